#pragma once

#include <optional>

namespace rlx {

// A channel that stores one sample per so many base indexes, over the integer or switch channel class
// it extends. TRate says how, as plain data with its arithmetic:
//   Divisor()                the base indexes per stored sample,
//   StorageIndex(baseIndex)  the stored sample a base index reads,
//   NextIndex(baseIndex)     the next base index that reads another stored sample, or none where the
//                            channel steps to it one index at a time,
//   Stride()                 how far a pass over the run may step between stored samples.
template <class TChannel, class TRate> class CLgvSpacedChannel : public TChannel {
public:
    using TChannel::TChannel;

    [[nodiscard]] int GetSampleDivisor() const override { return m_rate.Divisor(); }
    [[nodiscard]] int ToStorageIndex(int baseIndex) const override { return m_rate.StorageIndex(baseIndex); }
    [[nodiscard]] int NextIndex(int baseIndex) const override
    {
        if (const std::optional<int> next = m_rate.NextIndex(baseIndex))
            return *next;
        return this->StepToOtherStorage(baseIndex, +1);
    }
    [[nodiscard]] int PreviousIndex(int baseIndex) const override { return this->StepToOtherStorage(baseIndex, -1); }
    [[nodiscard]] int GetStride() const override { return m_rate.Stride(); }

protected:
    const TRate& Rate() const { return m_rate; }
    // The channel's rate follows the divisor.
    void SetRate(const TRate& rate)
    {
        m_rate = rate;
        this->SetRateDivisor(m_rate.Divisor());
    }

private:
    TRate m_rate{};
};

} // namespace rlx
