#pragma once

#include <string_view>

namespace rlx {

// A printer page being filled with text lines, in the printer's device units. The context keeps
// the vertical position of the next line so that every notes printout on a page continues where
// the previous one stopped.
class CPrintContext {
public:
    virtual ~CPrintContext() = default;

    virtual int GetLineHeight() const = 0;
    virtual void EndPage() = 0;
    virtual void StartPage() = 0;
    // The view repeats its page header at the top of every new page; it may move the line position
    // below what it drew.
    virtual void PrintPageHeader() = 0;
    virtual void DrawText(int x, int y, std::string_view text) = 0;

    int GetLinePosition() const { return m_linePosition; }
    void SetLinePosition(int y) { m_linePosition = y; }

    // The printable page and the widest character of the notes font, set by the view before the
    // notes are printed; notes printouts break their lines at the page width.
    void SetPage(int height, int width, int widestCharWidth)
    {
        m_pageHeight = height;
        m_pageWidth = width;
        m_widestCharWidth = widestCharWidth;
    }
    int GetPageHeight() const { return m_pageHeight; }
    int GetPageWidth() const { return m_pageWidth; }
    int GetWidestCharWidth() const { return m_widestCharWidth; }

private:
    int m_linePosition = 0;
    int m_pageHeight = 0;
    int m_pageWidth = 0;
    int m_widestCharWidth = 0;
};

} // namespace rlx
