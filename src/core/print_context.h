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

private:
    int m_linePosition = 0;
};

} // namespace rlx
