/*
 * Checks HasDocumentDialog, which tells whether a logfile type code offers the logfile notes, run
 * notes or export dialog. When the type offers the dialog, the call returns true and shows
 * nothing. When it does not, the call returns false after showing exactly one message with a given
 * text, caption and icon.
 */
#include "core/document_dialogs.h"

#include "core/logfile_type.h"
#include "platform/recording_prompter.h"

#include <gtest/gtest.h>

namespace rlx {
namespace {

struct SDialogCase {
    EDocumentDialog dialog;
    std::int32_t typeCode;
    const char* expectedText; // null: the type has the dialog
    const char* expectedCaption;
    // Error unless the case says otherwise; only the notes messages for Standard codes expect
    // Information.
    EIcon expectedIcon = EIcon::Error;
};

class DocumentDialogTest : public ::testing::TestWithParam<SDialogCase> {};

TEST_P(DocumentDialogTest, TellsWhatTheTypeOffers)
{
    const SDialogCase& c = GetParam();
    CRecordingPrompter prompter;

    const bool has = HasDocumentDialog(c.dialog, c.typeCode, prompter);

    // A null text marks the case where the dialog is offered, so no message may be shown.
    if (c.expectedText == nullptr) {
        EXPECT_TRUE(has);
        EXPECT_TRUE(prompter.Messages().empty());
        return;
    }
    EXPECT_FALSE(has);
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].text, c.expectedText);
    EXPECT_EQ(prompter.Messages()[0].caption, c.expectedCaption);
    EXPECT_EQ(prompter.Messages()[0].icon, c.expectedIcon);
}

// Codes are taken from ELogfileType, so the supported cases follow that enum's values.
constexpr std::int32_t kRunlogix = TypeCode(ELogfileType::Runlogix);
constexpr std::int32_t kVeltrix = TypeCode(ELogfileType::Veltrix);
constexpr std::int32_t kDragPro = TypeCode(ELogfileType::DragPro);
constexpr std::int32_t kDrag = TypeCode(ELogfileType::Drag);
constexpr const char* kUnknown = "I don't know how to handle this type of Logfile.";

// Codes 0, 6 and 81 are outside every known type: each gets the same unknown-type text, but with
// the caption of the dialog asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentDialogTest,
    ::testing::Values(
        // Every Standard code from 1 to 5; the run notes message keeps the logfile notes caption.
        SDialogCase{EDocumentDialog::LogfileNotes, 1, "Logfile notes for Standard Chronova not yet coded!",
                    "OnLogfileNotes", EIcon::Information},
        SDialogCase{EDocumentDialog::RunNotes, 5, "Run/Session notes for Standard Chronova not yet coded!",
                    "OnLogfileNotes", EIcon::Information},
        SDialogCase{EDocumentDialog::Export, 3, "Haven't coded EXPORT for Standard Chronova yet!", "OnExport"},
        SDialogCase{EDocumentDialog::LogfileNotes, 0, kUnknown, "OnLogfileNotes"},
        SDialogCase{EDocumentDialog::RunNotes, 6, kUnknown, "OnRunNotes"},
        SDialogCase{EDocumentDialog::Export, 81, kUnknown, "OnExport"},
        SDialogCase{EDocumentDialog::LogfileNotes, kRunlogix, nullptr, nullptr},
        SDialogCase{EDocumentDialog::RunNotes, kVeltrix, nullptr, nullptr},
        SDialogCase{EDocumentDialog::LogfileNotes, kDragPro, nullptr, nullptr},
        SDialogCase{EDocumentDialog::Export, kDrag, nullptr, nullptr}));

} // namespace
} // namespace rlx
