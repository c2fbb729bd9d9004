/*
 * Base behaviour of every channel. It stores one sample per base index, so storage index, next and
 * previous index are the identity and ±1, and the divisor is 1. Format and title calls that a
 * class does not override report an invalid call through the environment's prompter and return
 * empty text. Display properties are reloaded from the settings through GetChannelProperties. An
 * export cursor walks the rows, and StepToOtherStorage gives classes that store fewer samples
 * their stepping.
 */
#include "channels/channel.h"

#include "channels/display_props.h"
#include "core/environment.h"
#include "platform/prompter.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace rlx {

CLgvChannel::CLgvChannel(std::int32_t id, std::int32_t sampleType, std::string name, std::string typeKey,
                         CLgvRun& logfile, bool present, bool recorded, std::int32_t reserved, std::string key)
    : m_id(id), m_sampleType(sampleType), m_name(std::move(name)), m_typeKey(std::move(typeKey)), m_key(std::move(key)),
      m_recorded(recorded), m_reserved(reserved), m_present(present), m_logfile(&logfile)
{
    // A channel is born with its display and filter properties from the settings file.
    ReloadProperties();
}

CLgvChannel::~CLgvChannel() = default;

void CLgvChannel::ApplyFilter(int /*lastIndex*/, CLgvChannel* /*driveshaft*/) {}

std::string CLgvChannel::FormatBool(int /*width*/, std::int32_t /*value*/) const
{
    ShowInvalidCall("Invalid Call to CLgvChannel::Format(char*,int,SAMP_BOOL)", "Format");
    return {};
}

std::string CLgvChannel::FormatTime(int /*width*/, std::int64_t /*ticks*/) const
{
    ShowInvalidCall("Invalid Call to CLgvChannel::Format(char*,int,SAMP_TIME)", "Format");
    return {};
}

std::string CLgvChannel::FormatInt(int /*width*/, std::int32_t /*value*/) const
{
    ShowInvalidCall("Invalid Call to CLgvChannel::Format(char*,int,SAMP_INT)", "Format");
    return {};
}

int CLgvChannel::GetPrintWeight()
{
    return 0;
}

std::string CLgvChannel::GetHorizontalTitle() const
{
    ShowInvalidCall("Invalid Call to CLgvChannel::GetHorizontalTitle(void)", "GetHorizontalTitle");
    return {};
}

bool CLgvChannel::ExportValue(std::string& out, bool lastInRow)
{
    AppendExportCell(out, "?", lastInRow);
    return true;
}

int CLgvChannel::GetSampleDivisor() const
{
    return 1;
}

int CLgvChannel::ToStorageIndex(int baseIndex) const
{
    return baseIndex;
}

int CLgvChannel::NextIndex(int baseIndex) const
{
    return baseIndex + 1;
}

int CLgvChannel::PreviousIndex(int baseIndex) const
{
    return baseIndex - 1;
}

bool CLgvChannel::ReloadProperties()
{
    CChannelDisplayProps record;
    // GetChannelProperties is handed this channel and applies the settings to it, so m_drawEnable
    // is read after it returns.
    GetChannelProperties(record, this, m_logfile->GetEnvironment());
    return m_drawEnable;
}

bool CLgvChannel::Refresh()
{
    ReloadProperties();
    // The shown range is copied from whichever of the raw or filtered ranges is in use after the
    // reload.
    m_displayMin = m_useFiltered ? m_filteredMin : m_rawMin;
    m_displayMax = m_useFiltered ? m_filteredMax : m_rawMax;
    return m_useFiltered;
}

bool CLgvChannel::TakeMissingRecordNotice()
{
    // exchange sets the flag and returns its old value, so the result is true on the first call
    // and false on every later one.
    return !std::exchange(m_missingRecordNoticeTaken, true);
}

void CLgvChannel::SetFilterNumbers(float width, float offset, float halfLife, int zero)
{
    m_filterWidth = width;
    m_filterOffset = offset;
    m_filterHalfLife = halfLife;
    m_filterZero = zero;
}

void CLgvChannel::SetOwnScale(bool ownScale, std::int32_t bottom, std::int32_t span)
{
    m_ownScale = ownScale;
    m_scaleBottom = bottom;
    m_scaleSpan = span;
}

void CLgvChannel::ResetFilteredRange()
{
    // Put back to an empty range, so the first WidenFilteredRange sets both ends to that value.
    m_filteredMin = kSampIntMax;
    m_filteredMax = kSampIntMin;
}

CLgvChannel::EExportRow CLgvChannel::AdvanceExportCursor()
{
    // The cursor covers 0 to LastIndex inclusive. With a run length of 2, successive calls give
    // First, Next, Next, then PastEnd.
    if (m_exportCursor > LastIndex())
        return EExportRow::PastEnd;
    const bool first = m_exportCursor == 0;
    ++m_exportCursor;
    return first ? EExportRow::First : EExportRow::Next;
}

void CLgvChannel::AppendExportCell(std::string& out, std::string_view text, bool lastInRow)
{
    out += text;
    // A cell ends in a comma, and the last cell of a row ends in ";\r\n".
    out += lastInRow ? ";\r\n" : ",";
}

int CLgvChannel::WeightWhenDrawn(int weight)
{
    return ReloadProperties() ? weight : 0;
}

// For a class whose ToStorageIndex were baseIndex / 4, a call from 5 with direction +1 steps
// through 6 and 7 and returns 8. When the stored sample never changes, the call returns int's
// lowest or highest value.
int CLgvChannel::StepToOtherStorage(int baseIndex, int direction) const
{
    // Stepped in 64 bits and stopped at the ends of the index range, so that no step can overflow.
    constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
    const int storageIndex = ToStorageIndex(baseIndex);
    std::int64_t index = baseIndex;
    do {
        index += direction;
    } while (index > kLowest && index < kHighest && ToStorageIndex(static_cast<int>(index)) == storageIndex);
    return static_cast<int>(index);
}

void CLgvChannel::ShowInvalidCall(std::string_view text, std::string_view caption) const
{
    m_logfile->GetEnvironment().prompter.Message(text, caption, EIcon::Error);
}

void CLgvChannel::AttachFrequency(CLgvChannelIsFrequency* frequency)
{
    // Called only by the friend CLgvChannelIsFrequency; it marks the channel as a frequency and
    // keeps the pointer without owning it.
    m_isFrequency = true;
    m_frequency = frequency;
}

} // namespace rlx
