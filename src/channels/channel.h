#pragma once

#include "channels/run.h"
#include "core/sample.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace rlx {

class CLgvChannelIsFrequency;

// One signal of the open run: a recorded sensor, a derived quantity, a user calculated channel or
// the time axis. A channel addresses its samples by base index, the logfile's sample position
// (0 to the run length); each class maps that to where it stores its own samples. Drawing a trace or
// a readout column is the user interface's business and lives there, not here.
class CLgvChannel {
public:
    virtual ~CLgvChannel();
    CLgvChannel(const CLgvChannel&) = delete;
    CLgvChannel& operator=(const CLgvChannel&) = delete;

    // Computes the filtered array of a recorded channel after loading; driveshaft may be null.
    virtual void ApplyFilter(int lastIndex, CLgvChannel* driveshaft);
    // Sample text, right-aligned and cut to width when width >= 1. A class that does not hold that
    // kind of sample says so and returns "".
    [[nodiscard]] virtual std::string FormatBool(int width, std::int32_t value) const;
    [[nodiscard]] virtual std::string FormatTime(int width, std::int64_t ticks) const;
    [[nodiscard]] virtual std::string FormatInt(int width, std::int32_t value) const;
    // Characters a printed sample row gives this channel; 0 when it is not drawn.
    [[nodiscard]] virtual int GetPrintWeight();
    [[nodiscard]] virtual std::string GetHorizontalTitle() const;
    // Appends the next row's cell ("text," or "text;\r\n" at the end of a row); false once past the run.
    [[nodiscard]] virtual bool ExportValue(std::string& out, bool lastInRow);
    [[nodiscard]] virtual int GetSampleDivisor() const;
    [[nodiscard]] virtual int ToStorageIndex(int baseIndex) const;
    // The nearest base index after (before) baseIndex that reads another stored sample; the caller
    // bounds the range.
    [[nodiscard]] virtual int NextIndex(int baseIndex) const;
    [[nodiscard]] virtual int PreviousIndex(int baseIndex) const;

    // Reads the channel's display record and applies it; whether the channel is drawn.
    bool ReloadProperties();
    // ReloadProperties, then the shown range follows the array readers use; whether that is the
    // filtered one.
    bool Refresh();
    // True the first time only, so that a missing display record is mentioned once per channel and
    // not at every paint.
    [[nodiscard]] bool TakeMissingRecordNotice();
    // The export header starts every channel at row 0 again.
    void ResetExportCursor() { m_exportCursor = 0; }

    // Display and filter properties, applied from the display record.
    void SetDrawEnable(bool drawEnable) { m_drawEnable = drawEnable; }
    void SetUseFiltered(bool useFiltered) { m_useFiltered = useFiltered; }
    void SetFilterCode(int filterCode) { m_filterCode = filterCode; }
    void SetFilterParm(std::string filterParm) { m_filterParm = std::move(filterParm); }
    void SetFilterNumbers(float width, float offset, float halfLife, int zero);
    bool IsDrawEnabled() const { return m_drawEnable; }
    bool UsesFiltered() const { return m_useFiltered; }
    int GetFilterCode() const { return m_filterCode; }
    const std::string& GetFilterParm() const { return m_filterParm; }
    float GetFilterWidth() const { return m_filterWidth; }
    float GetFilterOffset() const { return m_filterOffset; }
    float GetFilterHalfLife() const { return m_filterHalfLife; }
    int GetFilterZero() const { return m_filterZero; }

    // The channel's own vertical scale, when the user gave it one.
    void SetOwnScale(bool ownScale, std::int32_t bottom, std::int32_t span);
    bool HasOwnScale() const { return m_ownScale; }
    std::int32_t GetScaleBottom() const { return m_scaleBottom; }
    std::int32_t GetScaleSpan() const { return m_scaleSpan; }

    // Ranges of the stored values; minimum starts at kSampIntMax and maximum at kSampIntMin.
    std::int32_t GetDisplayMin() const { return m_displayMin; }
    std::int32_t GetDisplayMax() const { return m_displayMax; }
    std::int32_t GetRawMin() const { return m_rawMin; }
    std::int32_t GetRawMax() const { return m_rawMax; }
    std::int32_t GetFilteredMin() const { return m_filteredMin; }
    std::int32_t GetFilteredMax() const { return m_filteredMax; }
    void ResetFilteredRange();
    void WidenFilteredRange(std::int32_t value)
    {
        m_filteredMin = std::min(m_filteredMin, value);
        m_filteredMax = std::max(m_filteredMax, value);
    }

    std::int32_t GetCid() const { return m_id; }
    std::int32_t GetSampleType() const { return m_sampleType; }
    // The display name ("Engine RPM"), shown in titles, messages and export headers.
    const std::string& GetName() const { return m_name; }
    // The type key of the owning logfile, which names the section of the channel's display record.
    const std::string& GetTypeKey() const { return m_typeKey; }
    // The settings key: the CID text ("CID_RPM", "CID_USER_%s").
    const std::string& GetKey() const { return m_key; }
    std::int32_t GetReserved() const { return m_reserved; }
    bool IsFrequency() const { return m_isFrequency; }
    CLgvChannelIsFrequency* GetFrequency() const { return m_frequency; }
    bool IsContinuous() const { return m_isContinuous; }
    bool IsRecorded() const { return m_recorded; }
    bool IsPresent() const { return m_present; }
    bool HasNonZero() const { return m_hasNonZero; }
    // The accelerometer-zero offset found by the filter.
    std::int32_t GetZeroOffset() const { return m_zeroOffset; }
    void SetZeroOffset(std::int32_t zeroOffset) { m_zeroOffset = zeroOffset; }
    CLgvRun& GetLogfile() const { return *m_logfile; }
    // Base index of the last read.
    std::int32_t GetCursor() const { return m_cursor; }
    // Added to every random read, to repair a channel that was recorded late.
    std::int32_t GetShift() const { return m_shift; }
    void SetShift(std::int32_t shift) { m_shift = shift; }

protected:
    CLgvChannel(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey, CLgvRun& logfile,
                bool present, bool recorded, std::int32_t reserved, std::string key);

    // Which row ExportValue writes: none once past the run, the first, or the one after the last.
    enum class EExportRow { PastEnd, First, Next };
    [[nodiscard]] EExportRow AdvanceExportCursor();
    static void AppendExportCell(std::string& out, std::string_view text, bool lastInRow);

    // The print weight of a class when the channel is drawn.
    [[nodiscard]] int WeightWhenDrawn(int weight);
    // The stepping of NextIndex (direction +1) and PreviousIndex (-1) for channels that store fewer
    // samples than there are base indexes.
    [[nodiscard]] int StepToOtherStorage(int baseIndex, int direction) const;
    void ShowInvalidCall(std::string_view text, std::string_view caption) const;

    std::int32_t LastIndex() const { return m_logfile->GetRunLength(); }
    void SetCursor(std::int32_t cursor) { m_cursor = cursor; }
    void SetContinuous(bool isContinuous) { m_isContinuous = isContinuous; }
    void MarkNonZero() { m_hasNonZero = true; }
    void WidenRawRange(std::int32_t value)
    {
        m_rawMin = std::min(m_rawMin, value);
        m_rawMax = std::max(m_rawMax, value);
    }
    // Maps the raw and filtered ranges through scale, as samples rescaled in place are; a range that holds
    // no value yet stays empty.
    template <class TScale> void ScaleRanges(TScale scale);

private:
    friend class CLgvChannelIsFrequency;
    void AttachFrequency(CLgvChannelIsFrequency* frequency);

    std::int32_t m_id;
    std::int32_t m_sampleType;
    std::string m_name;
    std::int32_t m_displayMin = kSampIntMax;
    std::int32_t m_displayMax = kSampIntMin;
    bool m_ownScale = false;
    std::int32_t m_scaleBottom = 0;
    std::int32_t m_scaleSpan = 1;
    std::int32_t m_filteredMin = kSampIntMax;
    std::int32_t m_filteredMax = kSampIntMin;
    std::int32_t m_rawMin = kSampIntMax;
    std::int32_t m_rawMax = kSampIntMin;
    std::string m_typeKey;
    bool m_drawEnable = true;
    std::string m_key;
    bool m_useFiltered = false;
    std::int32_t m_filterCode = 0;
    std::string m_filterParm;
    float m_filterWidth = 1.0f;
    float m_filterOffset = 0.0f;
    float m_filterHalfLife = 1.0f;
    std::int32_t m_filterZero = 0;
    bool m_isFrequency = false;
    bool m_isContinuous = false;
    bool m_recorded;
    std::int32_t m_reserved;
    bool m_hasNonZero = false;
    std::int32_t m_zeroOffset = 0;
    bool m_present;
    CLgvChannelIsFrequency* m_frequency = nullptr;
    CLgvRun* m_logfile;
    std::int32_t m_exportCursor = 0;
    std::int32_t m_cursor = 0;
    std::int32_t m_shift = 0;
    bool m_missingRecordNoticeTaken = false;
};

template <class TScale> void CLgvChannel::ScaleRanges(TScale scale)
{
    const auto scaleRange = [&scale](std::int32_t& low, std::int32_t& high) {
        if (low > high)
            return;
        const std::int32_t a = scale(low);
        const std::int32_t b = scale(high);
        low = std::min(a, b);
        high = std::max(a, b);
    };
    scaleRange(m_rawMin, m_rawMax);
    scaleRange(m_filteredMin, m_filteredMax);
}

} // namespace rlx
