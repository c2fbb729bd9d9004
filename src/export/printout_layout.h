#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CLgvChannel;
class CLgvLogfile;
class CPrompter;

// ---- Column headings of the numeric printout ------------------------------------------------------

// A channel name on the two heading lines above its column.
struct SHeadingLines {
    std::string first;
    std::string second;

    bool operator==(const SHeadingLines&) const = default;
};

inline constexpr std::size_t kHeadingLineLength = 6;

// A name of at most six characters stays whole on the first line. A longer one is broken after the last
// space, dash, comma, colon or semicolon that leaves both lines at most six characters (a space is
// dropped, the other marks stay at the end of the first line), otherwise in the middle; each line then
// keeps at most six characters.
[[nodiscard]] SHeadingLines SplitHeading(std::string_view name);

// ---- The numeric printout's table ---------------------------------------------------------------------

// One column: a channel that is drawn, its place in a row counted in characters, and its heading.
struct SPrintColumn {
    CLgvChannel* channel = nullptr;
    int firstCharacter = 0;
    int width = 0;
    SHeadingLines heading;
};

// The samples of the shown channels, one row per logfile unit of the front logfile from the view's start
// to its end. Each channel takes as many characters of a row as its print weight, and a blank keeps it
// apart from the next (a full-width sample would otherwise run into its neighbour's); a channel that is
// not drawn (weight 0) has no column. Overlaid logfiles' channels read their samples at the row's time in
// their own units.
class CSampleTable {
public:
    CSampleTable(const CLgvLogfile& front, const std::vector<CLgvChannel*>& channels, std::int64_t viewStart,
                 std::int64_t viewEnd);

    // The characters of a row: the columns' widths and the blanks between them.
    int Characters() const { return m_characters; }
    const std::vector<SPrintColumn>& Columns() const { return m_columns; }
    // At least one row, even for a view narrower than one unit.
    int RowCount() const { return m_lastUnit - m_firstUnit + 1; }
    [[nodiscard]] std::int64_t RowTime(int row) const;
    // Each column's text for the row, right-aligned in its width.
    [[nodiscard]] std::vector<std::string> RowCells(int row) const;
    // The cells with the blanks between them.
    [[nodiscard]] std::string RowText(int row) const;

private:
    const CLgvLogfile& m_front;
    std::vector<SPrintColumn> m_columns;
    int m_characters = 0;
    std::int32_t m_firstUnit = 0;
    std::int32_t m_lastUnit = 0;
};

// Pages of sample rows: a page holds linesPerPage lines, the heading takes two of them and one stays
// free below it.
inline constexpr int kHeadingLines = 3;
[[nodiscard]] int SampleRowsPerPage(int linesPerPage);
[[nodiscard]] int SamplePageCount(int rowCount, int rowsPerPage);

// ---- The printing font --------------------------------------------------------------------------------

// Notes pages are set for this many characters across the page.
inline constexpr int kNotesCharacters = 128;

// What the printer reports for a font of a character height and a width in percent of its normal
// width; zero where it cannot tell.
struct SFontMetrics {
    int lineHeight = 0;
    int averageCharWidth = 0;
};
using FontMeasure = std::function<SFontMetrics(int characterHeight, int widthPercent)>;

struct SPrintFont {
    int characterHeight = 0;
    int widthPercent = 100;
    SFontMetrics metrics;
};

// The font for characters per page width: its height is twice the page width / 80 in portrait or / 128
// in landscape, and its width is lowered step by step (at most 50 tries) until the average character
// fits. Failures are told through the prompter (caption "Print") and give nothing.
[[nodiscard]] std::optional<SPrintFont> FindPrintFont(int pageWidth, bool landscape, int characters,
                                                      const FontMeasure& measure, CPrompter& prompter);

// ---- The printed picture ------------------------------------------------------------------------------

// The height that keeps a picture's proportions when it is stretched to the printable width of a printer
// with its dots per inch across and down; 0 for an empty picture.
[[nodiscard]] int PrintedPictureHeight(int pictureWidth, int pictureHeight, int printableWidth, int dotsPerInchX,
                                       int dotsPerInchY);

} // namespace rlx
