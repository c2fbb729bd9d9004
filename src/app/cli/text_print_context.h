#pragma once

#include "core/print_context.h"

#include <iosfwd>

namespace rlx::cli {

// A printer that is a text stream: one character per device unit across, one line per unit down, and
// pages that never end.
class CTextPrintContext final : public CPrintContext {
public:
    static constexpr int kCharactersPerLine = 132;

    explicit CTextPrintContext(std::ostream& out);

    int GetLineHeight() const override { return 1; }
    void EndPage() override {}
    void StartPage() override {}
    void PrintPageHeader() override {}
    void DrawText(int x, int y, std::string_view text) override;

private:
    std::ostream& m_out;
};

} // namespace rlx::cli
