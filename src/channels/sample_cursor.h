#pragma once

#include "channels/channel_continuous.h"

#include <cstdint>

namespace rlx {

// Reads a channel's samples at base indexes first, first + 1, ... up to the end of the run, each exactly
// as GetSample (index, valid, wantFiltered) reads it, but keeps its place itself instead of in the
// channel: a pass holds it in its own frame, so a read is an array step while the samples lie in one
// block, and any number of passes may read one channel at once. Full-rate channels without a shift are
// read a block at a time; others (variable rate, single value, shifted) one sample at a time.
// The channel must not change while the cursor is in use.
class CSampleCursor {
public:
    // A first index below 0 starts at 0.
    CSampleCursor(const CLgvChannelContinuous& channel, int firstBaseIndex, bool wantFiltered);

    // The sample at the next base index; false once past the end of the run.
    [[nodiscard]] bool Next(std::int32_t& value)
    {
        if (m_next == m_end && !Refill())
            return false;
        value = *m_next++;
        return true;
    }

private:
    // Points at the samples from the next base index on; false past the end of the run.
    [[nodiscard]] bool Refill();
    // The run of samples that the block holding baseIndex stores from there on; false when it stores none.
    [[nodiscard]] bool TakeBlockRun(int baseIndex, int lastIndex);
    // The zeros from baseIndex to the end of its block or of the run, where no block stores samples.
    void TakeZeroRun(int baseIndex, int lastIndex);

    const CLgvChannelContinuous& m_channel;
    bool m_wantFiltered;
    bool m_readsBlocks;
    // The samples still to read before the next refill, and the base index that follows them.
    const std::int32_t* m_next = nullptr;
    const std::int32_t* m_end = nullptr;
    std::int64_t m_indexAfter;
    // A sample read on its own.
    std::int32_t m_single = 0;
};

} // namespace rlx
