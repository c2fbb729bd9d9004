/*
 * Tests the notes dialog that the notes commands open over an open logfile, acting as the user
 * through CModalAnswerer, so each ShowNotes call runs the command and expects exactly one dialog
 * to be answered before it returns. The parameterised fixture writes a synthesised logfile for
 * each case, opens it and clears the prompter, so later checks see only what the notes said. The
 * shared cases cover saving and reading back, accepting unchanged notes, the width limits of a
 * field and of the free text, a logfile replaced while its dialog is open, and an opening handed
 * over mid-dialog. Two further fixtures cover the combined Runlogix notes and the question a
 * Veltrix logfile's run notes ask on Cancel.
 */
#include "ui/notes/notes_dialog.h"

#include "synth/chronova_synth.h"
#include "synth/synth_file.h"
#include "synth/veltrix_synth.h"
#include "ui/doc_test_support.h"
#include "ui/modal_answer.h"
#include "ui/notes/notes_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <filesystem>
#include <functional>

namespace rlx::ui::test {
namespace {

// Only the edition is set; every other synthesis option keeps its default, so both Chronova
// editions differ only in edition.
std::vector<std::uint8_t> ChronovaBytes(EChronovaEdition edition)
{
    SChronovaSynthOptions options;
    options.edition = edition;
    return SynthesizeChronova(options).bytes;
}

// One row per logfile family and notes command; bytes is a function so that each test synthesises
// its own fresh file.
struct SNotesCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
    ECommand command;
    const char* title;
    const char* field; // a one-line field of the notes, typed into and read back
    // The number of characters the field's edit keeps when more are typed; the largest here is 32,
    // so 100 typed characters always overflow it.
    int fieldWidth;
    std::size_t textWidth; // the bytes the free text may take, line ends as CR LF
};

const std::vector<SNotesCase>& NotesCases()
{
    // Built once and returned by reference, so ValuesIn and the name generator read the same eight
    // rows. Both Runlogix rows share one title and a text width of 2199, the run notes width,
    // while every other logfile-notes row has 2237.
    static const std::vector<SNotesCase> cases{
        {"RunlogixRunNotes", [] { return SynthesizeRunlogix({}).bytes; }, ECommand::RunNotes,
         "Runlogix Combined Logfile and Run Notes", "Track", 32, 2199},
        {"RunlogixLogfileNotes", [] { return SynthesizeRunlogix({}).bytes; }, ECommand::LogfileNotes,
         "Runlogix Combined Logfile and Run Notes", "E.T. 1320", 16, 2199},
        {"VeltrixLogfileNotes", [] { return SynthesizeVeltrix({}).bytes; }, ECommand::LogfileNotes,
         "Veltrix Logfile Notes", "Description", 32, 2237},
        {"VeltrixRunNotes", [] { return SynthesizeVeltrix({}).bytes; }, ECommand::RunNotes, "Veltrix Run Notes",
         "Left Rear", 16, 2199},
        {"ZavIrorLogfileNotes", [] { return ChronovaBytes(EChronovaEdition::DragPro); }, ECommand::LogfileNotes,
         "Chronova Zav Iror Logfile Notes", "Date", 11, 2237},
        {"ZavIrorRunNotes", [] { return ChronovaBytes(EChronovaEdition::DragPro); }, ECommand::RunNotes,
         "Chronova Zav Iror Run Notes", "P3", 16, 2199},
        {"SportsmanLogfileNotes", [] { return ChronovaBytes(EChronovaEdition::Drag); }, ECommand::LogfileNotes,
         "Chronova Sportsman Drag Logfile Notes", "Time", 11, 2237},
        {"SportsmanRunNotes", [] { return ChronovaBytes(EChronovaEdition::Drag); }, ECommand::RunNotes,
         "Chronova Sportsman Drag Run Notes", "T4", 16, 2199},
    };
    return cases;
}

// The edit of a one-line field on whichever page of the dialog shows it.
QLineEdit* FieldEdit(const CNotesDialog& dialog, const char* name)
{
    // Forms are searched in order and the first edit of that name wins; nullptr when no page has
    // it, so callers either ASSERT on it or read it conditionally.
    for (CNotesForm* form : dialog.Forms()) {
        if (QLineEdit* edit = form->LineEdit(name))
            return edit;
    }
    return nullptr;
}

QPlainTextEdit* TextEdit(const CNotesDialog& dialog)
{
    // The free text is taken from the first form, so the dialog must have at least one form.
    return dialog.Forms().front()->TextEdit();
}

// A logfile of the case's type, open in a document.
class NotesDialogTest : public DocumentTest, public ::testing::WithParamInterface<SNotesCase> {
protected:
    NotesDialogTest()
    {
        int error = 0;
        // The error code is only streamed into the failure message; the test still goes on to open
        // the path.
        EXPECT_TRUE(WriteSynthBytes(m_path, GetParam().bytes(), error)) << error;
        OpenAndSettle(m_path);
        m_prompter.Clear(); // what the opening said
    }

    // Runs the notes command; answer acts as the user on the dialog it opens.
    void ShowNotes(const std::function<void(CNotesDialog&)>& answer)
    {
        // The answerer lives only for this call, so its polling stops before the next one starts.
        // The command runs the dialog modally and returns after it closes, which is why the count
        // can be checked straight after.
        const CModalAnswerer<CNotesDialog> answerer(answer);
        EXPECT_TRUE(m_documents.HandleCommand(GetParam().command));
        EXPECT_EQ(answerer.Answers(), 1);
        // Lets whatever the command queued after the dialog closed run before the test goes on.
        Settle();
    }
    // What the notes show in the case's field.
    QString ShownField()
    {
        QString shown;
        // Rejecting means reading the field never saves anything; shown stays empty when the field
        // is not found.
        ShowNotes([&shown](CNotesDialog& dialog) {
            if (QLineEdit* edit = FieldEdit(dialog, GetParam().field))
                shown = edit->text();
            dialog.reject();
        });
        return shown;
    }
    // std::filesystem::file_size throws if the logfile is missing.
    std::uintmax_t FileSize() const { return std::filesystem::file_size(m_path); }

    std::string m_path = m_folder.File("Run 1 - notes.log");
};

TEST_P(NotesDialogTest, SavedNotesReadBack)
{
    // The first dialog writes both a field and two lines of text; the two later dialogs read them
    // back separately, so each check sees only what the save put in the file.
    ShowNotes([](CNotesDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(GetParam().title));
        QLineEdit* edit = FieldEdit(dialog, GetParam().field);
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("Typed 1"));
        TextEdit(dialog)->setPlainText(QStringLiteral("First line\nSecond line"));
        dialog.accept();
    });
    // An empty list means saving produced no message at all.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});

    EXPECT_EQ(ShownField(), QStringLiteral("Typed 1"));
    ShowNotes([](CNotesDialog& dialog) {
        EXPECT_EQ(TextEdit(dialog)->toPlainText(), QStringLiteral("First line\nSecond line"));
        dialog.reject();
    });
}

// Accepting without any edit must leave the file's size and the posted command list as they were;
// the Runlogix save below, by contrast, posts ReopenAllLogfiles.
TEST_P(NotesDialogTest, UnchangedNotesWriteNothing)
{
    const std::uintmax_t before = FileSize();
    const std::size_t postedBefore = m_window.posted.size();

    ShowNotes([](CNotesDialog& dialog) { dialog.accept(); });

    EXPECT_EQ(FileSize(), before);
    EXPECT_EQ(m_window.posted.size(), postedBefore);
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_P(NotesDialogTest, TypingStopsAtTheWidthOfEachField)
{
    ShowNotes([](CNotesDialog& dialog) {
        QLineEdit* edit = FieldEdit(dialog, GetParam().field);
        ASSERT_NE(edit, nullptr);
        edit->clear();
        // 100 characters exceed every case's fieldWidth, so the edit's length is the cut-off, not
        // the input.
        edit->insert(QString(100, QLatin1Char('x')));
        EXPECT_EQ(edit->text().size(), GetParam().fieldWidth);

        // 10,000 characters pasted into the text, in lines: each line end takes two bytes in the logfile.
        QString pasted;
        // Each line is 19 characters plus a newline, 20 in all, so the loop ends at exactly 10,000
        // characters, 500 lines.
        while (pasted.size() < 10'000)
            pasted += QStringLiteral("0123456789abcdefghi\n");
        TextEdit(dialog)->clear();
        TextEdit(dialog)->insertPlainText(pasted);
        const QString kept = TextEdit(dialog)->toPlainText();
        // Counting each newline twice gives the logfile bytes. For 2199: 104 whole lines of 21
        // bytes make 2184, then 15 more characters, so kept.size() is 2095 and the newline count
        // 104.
        EXPECT_EQ(kept.size() + kept.count(QLatin1Char('\n')), GetParam().textWidth);
        // The cut keeps a prefix of what was pasted and drops the rest; nothing is rearranged.
        EXPECT_TRUE(pasted.startsWith(kept));
        dialog.accept();
    });

    // A second dialog shows the saved values, so the limits also held through saving and reading
    // the file back.
    ShowNotes([](CNotesDialog& dialog) {
        EXPECT_EQ(FieldEdit(dialog, GetParam().field)->text(), QString(GetParam().fieldWidth, QLatin1Char('x')));
        const QString kept = TextEdit(dialog)->toPlainText();
        EXPECT_EQ(kept.size() + kept.count(QLatin1Char('\n')), GetParam().textWidth);
        dialog.reject();
    });
}

TEST_P(NotesDialogTest, ALogfileReplacedWhileItsNotesAreOpenIsNotWritten)
{
    // The replacement sits beside the logfile and is renamed over it only once the dialog is open,
    // so the document's file changes after its notes were read.
    const std::string replacement = m_folder.Write("replacement.log", "not a logfile");
    ShowNotes([this, &replacement](CNotesDialog& dialog) {
        std::filesystem::rename(replacement, m_path);
        FieldEdit(dialog, GetParam().field)->setText(QStringLiteral("Lost?"));
        dialog.accept();
        // Refused: the dialog stays, with what was typed.
        EXPECT_TRUE(dialog.isVisible());
        // The refused dialog is closed directly so that the command, and ShowNotes, can return.
        dialog.done(QDialog::Rejected);
    });

    // The replacement's content is untouched, so nothing was written into the file that took the
    // logfile's place.
    EXPECT_EQ(m_folder.Read("Run 1 - notes.log"), "not a logfile");
    ASSERT_FALSE(m_prompter.Messages().empty());
    EXPECT_EQ(m_prompter.Messages()[0].text, "The logfile\n" + m_path +
                                                 "\nwas deleted or replaced while its notes were open.\nThe notes "
                                                 "were not saved.");
    EXPECT_TRUE(m_prompter.Messages()[0].caption.ends_with("Notes Error"));
}

// A second start hands a logfile over while the notes are open: it opens once they are saved.
TEST_P(NotesDialogTest, AnOpeningHandedOverWhileTheNotesAreOpenWaitsForThem)
{
    const std::string other = WriteRun("Run 2 - other.log");
    ShowNotes([this, &other](CNotesDialog& dialog) {
        // Asking to open another logfile during the dialog does not switch the active document
        // yet; it stays on m_path.
        m_documents.OpenPath(QString::fromStdString(other));
        EXPECT_EQ(ActivePath(), m_path);
        FieldEdit(dialog, GetParam().field)->setText(QStringLiteral("Kept"));
        dialog.accept();
    });
    // After the dialog is accepted and ShowNotes has settled, the handed-over logfile is the
    // active one.
    EXPECT_EQ(ActivePath(), other);

    // Reopening the first logfile shows "Kept", so its notes were saved before the other logfile
    // took over.
    OpenAndSettle(m_path);
    EXPECT_EQ(ShownField(), QStringLiteral("Kept"));
}

// Each instance is named after its case, such as
// Types/NotesDialogTest.SavedNotesReadBack/VeltrixRunNotes.
INSTANTIATE_TEST_SUITE_P(Types, NotesDialogTest, ::testing::ValuesIn(NotesCases()),
                         [](const ::testing::TestParamInfo<SNotesCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

// ---- What only one family does -------------------------------------------------------------------------

class RunlogixNotesTest : public DocumentTest {
protected:
    RunlogixNotesTest() { OpenAndSettle(m_path); }

    // Written by WriteRun, whose logfile has a Driver field in its run notes.
    std::string m_path = WriteRun("Run 1 - notes.log");
};

TEST_F(RunlogixNotesTest, SavingAppendsTheBlockAndReopensEveryLogfile)
{
    const std::uintmax_t before = std::filesystem::file_size(m_path);
    // Created before the command so that its polling is already running when the dialog opens.
    const CModalAnswerer<CNotesDialog> answerer([](CNotesDialog& dialog) {
        FieldEdit(dialog, "Driver")->setText(QStringLiteral("Pat"));
        dialog.accept();
    });

    EXPECT_TRUE(m_documents.HandleCommand(ECommand::RunNotes));

    // 1062 notes records of 8 bytes each (identifier, length, offset and three bytes; the last one byte).
    EXPECT_GT(std::filesystem::file_size(m_path), before);
    // Saving queues ReopenAllLogfiles as the last posted command; Settle then runs it.
    EXPECT_EQ(m_window.posted.back(), ECommand::ReopenAllLogfiles);
    Settle();
}

TEST_F(RunlogixNotesTest, SayTheyServeAsLogfileAndRunNotes)
{
    const CModalAnswerer<CNotesDialog> answerer([](CNotesDialog& dialog) {
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text() == QStringLiteral("For Runlogix, Logfile and Run notes are the same!");
        }));
        dialog.reject();
    });
    // The Logfile Notes command on a Runlogix file must show the label saying both kinds of notes
    // are the same.
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::LogfileNotes));
    EXPECT_EQ(answerer.Answers(), 1);
}

class LegacyNotesTest : public DocumentTest {
protected:
    // A Veltrix logfile named race.log, whose run notes hold a Track field.
    LegacyNotesTest()
    {
        int error = 0;
        EXPECT_TRUE(WriteSynthBytes(m_path, SynthesizeVeltrix({}).bytes, error)) << error;
        OpenAndSettle(m_path);
        m_prompter.Clear(); // what the opening said
    }

    // Leaves the run notes with Cancel after typing; the answer to "Save changes?" is scripted.
    void TypeAndCancel(EAnswer answer)
    {
        // Scripted before the command, so the prompter gives this answer when the dialog asks on
        // Cancel.
        m_prompter.ScriptAnswer(answer);
        const CModalAnswerer<CNotesDialog> answerer([](CNotesDialog& dialog) {
            FieldEdit(dialog, "Track")->setText(QStringLiteral("Bristol"));
            dialog.reject();
            // With the Cancel answer the dialog stays open; done closes it without asking again,
            // so the command can return.
            if (dialog.isVisible()) // kept open by the answer
                dialog.done(QDialog::Rejected);
        });
        EXPECT_TRUE(m_documents.HandleCommand(ECommand::RunNotes));
    }
    QString ShownTrack()
    {
        QString shown;
        // Rejecting unchanged notes asks nothing, so reading the field leaves the prompter
        // untouched.
        const CModalAnswerer<CNotesDialog> answerer([&shown](CNotesDialog& dialog) {
            shown = FieldEdit(dialog, "Track")->text();
            dialog.reject();
        });
        EXPECT_TRUE(m_documents.HandleCommand(ECommand::RunNotes));
        return shown;
    }

    std::string m_path = m_folder.File("race.log");
};

struct SLeavingCase {
    const char* name;
    EAnswer answer;
    // The Track value the run notes show after leaving.
    const char* kept;
};

class LeavingChangedNotesTest : public LegacyNotesTest, public ::testing::WithParamInterface<SLeavingCase> {};

TEST_P(LeavingChangedNotesTest, AsksWhetherToSave)
{
    TypeAndCancel(GetParam().answer);

    ASSERT_EQ(m_prompter.Messages().size(), 1U);
    EXPECT_EQ(m_prompter.Messages()[0].text, "Notes have changed.\nSave changes?");
    EXPECT_TRUE(m_prompter.Messages()[0].question);
    EXPECT_EQ(ShownTrack(), QString::fromUtf8(GetParam().kept));
}

// Yes saves "Bristol"; No and Cancel both leave the synthesised track name, Cancel because the
// dialog is then closed with done, which does not save.
INSTANTIATE_TEST_SUITE_P(Answers, LeavingChangedNotesTest,
                         ::testing::Values(SLeavingCase{"Save", EAnswer::Yes, "Bristol"},
                                           SLeavingCase{"Discard", EAnswer::No, "Pinecrest Dragway"},
                                           SLeavingCase{"StayThenLeave", EAnswer::Cancel, "Pinecrest Dragway"}),
                         [](const ::testing::TestParamInfo<SLeavingCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST_F(LegacyNotesTest, UnchangedNotesAreLeftWithoutAQuestion)
{
    // Cancel on untouched notes must close without the "Save changes?" question.
    const CModalAnswerer<CNotesDialog> answerer([](CNotesDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(m_documents.HandleCommand(ECommand::RunNotes));
    EXPECT_TRUE(m_prompter.Messages().empty());
}

} // namespace
} // namespace rlx::ui::test
