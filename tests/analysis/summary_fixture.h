#pragma once

// Synthesised runs written into a test's folder and summed up as a comparison sums them up.

#include "analysis/logfile_summaries.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rlx::test {

class SummaryFixture : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        return environment.folder.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::vector<SSummarizedRun> Summarize(const std::vector<std::string>& paths)
    {
        return SummarizeLogfiles(paths, environment.env);
    }
    // The one run of a logfile, which must have been summed up.
    SRunSummary SummaryOf(const std::string& path)
    {
        const std::vector<SSummarizedRun> runs = Summarize({path});
        EXPECT_EQ(runs.size(), 1u);
        if (runs.empty() || !runs.front().summary) {
            ADD_FAILURE() << (runs.empty() ? "no run" : runs.front().problem);
            return {};
        }
        return *runs.front().summary;
    }

    SLogfileEnvironment environment;
};

// The figure's value; fails the test when the summary has no such figure or it is empty.
inline double ValueOf(const SRunSummary& summary, const std::string& label)
{
    const SFigure* figure = summary.Find(label);
    if (figure == nullptr || !figure->value) {
        ADD_FAILURE() << label << (figure == nullptr ? " is missing" : " is empty");
        return 0.0;
    }
    return *figure->value;
}

inline bool IsEmpty(const SRunSummary& summary, const std::string& label)
{
    const SFigure* figure = summary.Find(label);
    return figure != nullptr && !figure->value;
}

} // namespace rlx::test
