#pragma once

#include "core/print_context.h"

#include <string>
#include <string_view>
#include <vector>

namespace rlx::test {

// A printer that keeps the lines printed on it, in order, whatever page they went to.
class CLinePrintContext final : public CPrintContext {
public:
    int GetLineHeight() const override { return 10; }
    void EndPage() override {}
    void StartPage() override {}
    void PrintPageHeader() override {}
    void DrawText(int /*x*/, int /*y*/, std::string_view text) override { lines.emplace_back(text); }

    std::vector<std::string> lines;
};

} // namespace rlx::test
