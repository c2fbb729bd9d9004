/*
 * Lays out printed output: two-line column headings cut from channel names, a sample table with
 * one row per unit of the front logfile, rows split into pages, a font narrow enough for a row,
 * and a picture's printed height. CSampleTable fixes its columns and unit range in its
 * constructor. It then turns a row index into a time and cell text on demand, through its
 * reference to the front logfile. FindPrintFont only calls the given measure and reports failures
 * through the prompter.
 */
#include "export/printout_layout.h"

#include "channels/channel.h"
#include "channels/sample_text.h"
#include "logfile/logfile.h"
#include "platform/prompter.h"

#include <algorithm>

namespace rlx {

namespace {

constexpr std::string_view kHeadingBreaks = " -,:;";
constexpr const char* kPrintCaption = "Print";
constexpr int kFontTries = 50;
constexpr int kWidthStepPercent = 2;
constexpr int kColumnGap = 1;

std::string_view TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string HeadingLine(std::string_view text)
{
    // Trims before cutting so leading blanks do not use up the six characters, and again after so
    // a cut ending on a blank leaves none behind.
    return std::string(TrimSpaces(TrimSpaces(text).substr(0, kHeadingLineLength)));
}

// The break after the last mark that leaves both lines short enough.
std::optional<SHeadingLines> BreakAtMark(std::string_view name)
{
    // Starts at index min(size, 7) - 1 and walks back, so the first mark accepted is the last
    // usable one. A mark at index 6 works only if it is a space, since any other mark would make
    // the first line seven long. Example: "Left-Temp" breaks at the dash into "Left-" and "Temp".
    for (std::size_t at = std::min(name.size(), kHeadingLineLength + 1); at-- > 0;) {
        if (kHeadingBreaks.find(name[at]) == std::string_view::npos)
            continue;
        const std::size_t firstEnd = name[at] == ' ' ? at : at + 1;
        const std::string_view first = TrimSpaces(name.substr(0, firstEnd));
        const std::string_view second = TrimSpaces(name.substr(at + 1));
        if (!first.empty() && first.size() <= kHeadingLineLength && second.size() <= kHeadingLineLength)
            return SHeadingLines{std::string(first), std::string(second)};
    }
    return std::nullopt;
}

// The last unit at or before ticks: the conversion rounds up.
std::int32_t UnitAtOrBefore(const CLgvLogfile& logfile, std::int64_t ticks)
{
    const std::int32_t unit = logfile.TicksToUnits(ticks);
    return logfile.UnitsToTicks(unit) > ticks ? unit - 1 : unit;
}

} // namespace

SHeadingLines SplitHeading(std::string_view name)
{
    name = TrimSpaces(name);
    if (name.size() <= kHeadingLineLength)
        return {std::string(name), {}};
    if (std::optional<SHeadingLines> lines = BreakAtMark(name))
        return *lines;
    // Example: in "Oil Pressure" (12 characters) the space leaves "Pressure", eight long, so the
    // name is cut in the middle, (12 + 1) / 2 = 6, giving "Oil Pr" and "essure"; an odd length
    // puts the extra character first.
    const std::size_t middle = (name.size() + 1) / 2;
    return {HeadingLine(name.substr(0, middle)), HeadingLine(name.substr(middle))};
}

CSampleTable::CSampleTable(const CLgvLogfile& front, const std::vector<CLgvChannel*>& channels, std::int64_t viewStart,
                           std::int64_t viewEnd)
    : m_front(front)
{
    // Example: weights 5, 0 and 7 give columns starting at 0 and 6, the weight-0 channel skipped
    // with no gap counted for it, and Characters() of 13.
    for (CLgvChannel* channel : channels) {
        const int weight = channel->GetPrintWeight();
        if (weight <= 0)
            continue;
        if (!m_columns.empty())
            m_characters += kColumnGap;
        m_columns.push_back({channel, m_characters, weight, SplitHeading(channel->GetName())});
        m_characters += weight;
    }
    // Rows outside the front run would hold nothing of it.
    const std::int32_t runLength = std::max(front.GetRunLength(), 0);
    // runLength is kept at least 0 so both clamps have low <= high; m_firstUnit, clamped first, is
    // the low bound for m_lastUnit, which keeps RowCount at least 1.
    m_firstUnit = std::clamp(front.TicksToUnits(viewStart), 0, runLength);
    m_lastUnit = std::clamp(UnitAtOrBefore(front, viewEnd), m_firstUnit, runLength);
}

std::int64_t CSampleTable::RowTime(int row) const
{
    return m_front.UnitsToTicks(m_firstUnit + row);
}

std::vector<std::string> CSampleTable::RowCells(int row) const
{
    const std::int64_t ticks = RowTime(row);
    std::vector<std::string> cells;
    cells.reserve(m_columns.size());
    for (const SPrintColumn& column : m_columns)
        cells.push_back(SampleTextAt(*column.channel, ticks, column.width, ESwitchText::Words));
    return cells;
}

std::string CSampleTable::RowText(int row) const
{
    std::string text;
    // Fields line up with each column's firstCharacter only when every cell is exactly its
    // column's width.
    for (const std::string& cell : RowCells(row)) {
        if (!text.empty())
            text.append(kColumnGap, ' ');
        text += cell;
    }
    return text;
}

int SampleRowsPerPage(int linesPerPage)
{
    // Example: 60 lines leave 57 rows; a page of three or fewer lines still gets one row, so page
    // counting never divides by zero.
    return std::max(linesPerPage - kHeadingLines, 1);
}

int SamplePageCount(int rowCount, int rowsPerPage)
{
    // Rounds up: 100 rows at 57 per page give (100 + 56) / 57 = 2 pages; no rows still give one
    // page.
    return std::max((rowCount + rowsPerPage - 1) / rowsPerPage, 1);
}

std::optional<SPrintFont> FindPrintFont(int pageWidth, bool landscape, int characters, const FontMeasure& measure,
                                        CPrompter& prompter)
{
    // Example: a page 4800 dots wide gives 2 * 4800 / 80 = 120 in portrait and 2 * 4800 / 128 = 75
    // in landscape.
    const int characterHeight = 2 * pageWidth / (landscape ? 128 : 80);
    if (characterHeight <= 0 || measure(characterHeight, 100).lineHeight <= 0) {
        prompter.Message("Unable to obtain text height", kPrintCaption, EIcon::Error);
        return std::nullopt;
    }
    for (int attempt = 0; attempt < kFontTries; ++attempt) {
        // Widths tried are 100, 98 and on down to 2 percent over the fifty tries.
        const int widthPercent = 100 - attempt * kWidthStepPercent;
        const SFontMetrics metrics = measure(characterHeight, widthPercent);
        if (metrics.averageCharWidth <= 0 || metrics.lineHeight <= 0) {
            prompter.Message("Unable to obtain text width", kPrintCaption, EIcon::Error);
            return std::nullopt;
        }
        // Compared as a product, so that no division rounds a character that does not fit into one that does.
        if (std::int64_t{metrics.averageCharWidth} * std::max(characters, 1) <= pageWidth)
            return SPrintFont{characterHeight, widthPercent, metrics};
    }
    prompter.Message("Unable to find suitable font for printing notes", kPrintCaption, EIcon::Error);
    return std::nullopt;
}

int PrintedPictureHeight(int pictureWidth, int pictureHeight, int printableWidth, int dotsPerInchX, int dotsPerInchY)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || dotsPerInchX <= 0)
        return 0;
    // 64-bit products cannot overflow. Example: an 800 x 600 picture on 4000 dots at 300 dpi
    // across and 600 down gives 600 * 4000 * 600 / (300 * 800) = 6000.
    return static_cast<int>(std::int64_t{pictureHeight} * printableWidth * dotsPerInchY /
                            (std::int64_t{dotsPerInchX} * pictureWidth));
}

} // namespace rlx
