/*
 * Checks that a window position and size written to the settings file read back the same. A
 * written record goes into a [window] section. Reading returns an empty optional when the record
 * is incomplete or unusable. An unwritable file makes the write return false.
 */
#include "core/window_placement.h"

#include "core/ini_file.h"
#include "platform/recording_prompter.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

TEST(WindowPlacement, RoundTripsThroughTheSettingsFile)
{
    test::CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", "[global]\nversion=8.0.0\n"));
    CRecordingPrompter prompter;
    // A negative left edge is kept, since a window may sit partly off screen.
    const SWindowPlacement placement{-40, 25, 1280, 720};
    ASSERT_TRUE(WriteWindowPlacement(ini, prompter, placement));
    EXPECT_EQ(ReadWindowPlacement(ini), placement);
    // The existing content stays, and [window] follows it after a blank line, with keys in the
    // order left, top, width, height.
    EXPECT_EQ(folder.Read("Runlogix.ini"),
              "[global]\nversion=8.0.0\n\n[window]\nleft=-40\ntop=25\nwidth=1280\nheight=720\n");
}

TEST(WindowPlacement, AnIncompleteOrUnusableRecordIsIgnored)
{
    // Each record lacks a key or holds an out-of-range value, and any one of these makes the whole
    // record unreadable.
    for (const char* window : {
             "",
             "left=10\ntop=10\nwidth=800\n",                  // no height
             "left=10\ntop=10\nwidth=99\nheight=600\n",       // narrower than any window
             "left=0\ntop=0\nwidth=1280\nheight=118\n",       // the bars alone, without the graph
             "left=10\ntop=10\nwidth=800\nheight=big\n",      // not a number: reads 0
             "left=-100001\ntop=10\nwidth=800\nheight=600\n", // far off any screen
             "left=10\ntop=10\nwidth=800\nheight=99999999999\n",
         }) {
        // A fresh folder per record keeps an earlier file from leaking into the next case.
        test::CTempFolder folder;
        const CIniFile ini(folder.Write("Runlogix.ini", std::string("[window]\n") + window));
        EXPECT_FALSE(ReadWindowPlacement(ini).has_value()) << window;
    }
}

TEST(WindowPlacement, AWindowTooSmallForTheGraphIsNotRemembered)
{
    test::CTempFolder folder;
    CIniFile ini(folder.Write("Runlogix.ini", "[window]\nleft=10\ntop=20\nwidth=800\nheight=600\n"));
    CRecordingPrompter prompter;
    // Returns true even though nothing is stored, so the earlier record stays as it was.
    EXPECT_TRUE(WriteWindowPlacement(ini, prompter, {0, 0, 1280, 118}));
    EXPECT_EQ(ReadWindowPlacement(ini), (SWindowPlacement{10, 20, 800, 600}));
}

TEST(WindowPlacement, AnUnwritableSettingsFileIsReported)
{
    test::CTempFolder folder;
    // The folder does not exist, so the file cannot be created.
    CIniFile ini(folder.File("missing folder/Runlogix.ini"));
    CRecordingPrompter prompter;
    EXPECT_FALSE(WriteWindowPlacement(ini, prompter, {0, 0, 800, 600}));
}

} // namespace
} // namespace rlx
