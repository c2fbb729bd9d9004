/*
 * Checks how RouteRunCommand picks a route from the open mode, the number of open documents and
 * the logfile type code, and what it shows through the prompter. A recording prompter stands in
 * for the dialog, so each case can check the route and the messages it collected. With more than
 * one document, every mode is refused with one fixed message whose caption names the command. With
 * a single document, the outcome depends on the mode and the type.
 */
#include "core/run_commands.h"

#include "core/logfile_type.h"
#include "platform/recording_prompter.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

// One table row: the inputs to the router and the route and caption it must produce.
struct SRouteCase {
    EOpenMode mode;
    std::size_t documents;
    ELogfileType type;
    ERunCommandRoute expectedRoute;
    const char* expectedCaption; // of the overlay refusal; null when none is shown
};

class RunCommandRouteTest : public ::testing::TestWithParam<SRouteCase> {};

TEST_P(RunCommandRouteTest, RoutesTheCommand)
{
    const SRouteCase& c = GetParam();
    CRecordingPrompter prompter;

    // The router takes the type as the code TypeCode returns, not as the enum.
    EXPECT_EQ(RouteRunCommand(c.mode, c.documents, TypeCode(c.type), prompter), c.expectedRoute);

    // A null caption means the route must stay silent: any recorded message fails the case.
    if (c.expectedCaption == nullptr) {
        EXPECT_TRUE(prompter.Messages().empty());
        return;
    }
    // ASSERT rather than EXPECT, so Messages()[0] below is read only when exactly one message
    // exists.
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].text,
              "Can't change runs with multiple runs overlaid.\nPlease close logfiles and then open desired run.");
    EXPECT_EQ(prompter.Messages()[0].caption, c.expectedCaption);
}

// Opening a run on a single Runlogix logfile, and any mode on another type (Veltrix, DragPro),
// goes to RequestOpen without a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunCommandRouteTest,
    ::testing::Values(
        // Overlaid runs refuse every run command, with the command's own caption.
        SRouteCase{EOpenMode::FirstRun, 2, ELogfileType::Runlogix, ERunCommandRoute::Refused, "First Run"},
        SRouteCase{EOpenMode::NextRun, 3, ELogfileType::Veltrix, ERunCommandRoute::Refused, "Next Run"},
        SRouteCase{EOpenMode::PreviousRun, 2, ELogfileType::Drag, ERunCommandRoute::Refused, "Previous Run"},
        SRouteCase{EOpenMode::LastRun, 2, ELogfileType::Standard, ERunCommandRoute::Refused, "Last Run"},
        SRouteCase{EOpenMode::OpenRunAsked, 2, ELogfileType::Runlogix, ERunCommandRoute::Refused, "Open Run"},
        // A Runlogix logfile is one run: its first four commands move between logfiles.
        SRouteCase{EOpenMode::FirstRun, 1, ELogfileType::Runlogix, ERunCommandRoute::NavigateLogfiles, nullptr},
        SRouteCase{EOpenMode::NextRun, 1, ELogfileType::Runlogix, ERunCommandRoute::NavigateLogfiles, nullptr},
        SRouteCase{EOpenMode::PreviousRun, 1, ELogfileType::Runlogix, ERunCommandRoute::NavigateLogfiles, nullptr},
        SRouteCase{EOpenMode::LastRun, 1, ELogfileType::Runlogix, ERunCommandRoute::NavigateLogfiles, nullptr},
        SRouteCase{EOpenMode::OpenRunAsked, 1, ELogfileType::Runlogix, ERunCommandRoute::RequestOpen, nullptr},
        SRouteCase{EOpenMode::NextRun, 1, ELogfileType::Veltrix, ERunCommandRoute::RequestOpen, nullptr},
        SRouteCase{EOpenMode::FirstRun, 1, ELogfileType::DragPro, ERunCommandRoute::RequestOpen, nullptr}));

} // namespace
} // namespace rlx
