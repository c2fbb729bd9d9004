// runlogix: the logfile viewer.
#include "core/app_config.h"
#include "core/environment.h"
#include "core/first_start.h"
#include "core/ini_file.h"
#include "core/open_request.h"
#include "platform/media_source.h"
#include "platform/paths.h"
#include "ui/doc_template.h"
#include "ui/main_window.h"
#include "ui/print/print_pdf_command.h"
#include "ui/qt_prompter.h"
#include "ui/render_command.h"
#include "ui/single_instance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>
#include <QStatusBar>

#include <cstdio>
#include <optional>
#include <variant>

namespace {

using namespace rlx;
using rlx::ui::CMainWindow;
using rlx::ui::CSingleInstance;

// Exit codes for failures and usage mistakes; 0 is success.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Caps each side that --size may give; ParseSize rejects anything larger.
constexpr int kLargestPictureSide = 16384;
const QSize kDefaultPictureSize(1600, 900);

// What the program makes for a script instead of showing its window.
enum class EScriptOutput { None, Render, PrintPdf };

// The parsed command line. The output file, size and printout matter only when output is Render or
// PrintPdf.
struct SArguments {
    QStringList logfiles;
    EScriptOutput output = EScriptOutput::None;
    QString outputFile;
    QSize size = kDefaultPictureSize;
    ui::EPrintout printout = ui::EPrintout::Graphics;
};

// Accepts "WxH" with one to five digits per side, so toInt cannot overflow. "1600x900" gives 1600
// by 900. "0x900" is empty and rejected, and "20000x10" exceeds 16384.
std::optional<QSize> ParseSize(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.isEmpty() || size.width() > kLargestPictureSide || size.height() > kLargestPictureSide)
        return std::nullopt;
    return size;
}

// Prints the message prefixed with the program name to stderr; the return value serves directly as
// the exit code.
int Usage(const QString& text)
{
    std::fprintf(stderr, "runlogix: %s\n", text.toLocal8Bit().constData());
    return kExitUsage;
}

// Reads the command line before the application object exists, so that help, mistakes and a picture for
// a script need no display. An exit code when the program ends here.
std::variant<SArguments, int> ParseArguments(int argc, char** argv)
{
    // argv[0] is kept, because QCommandLineParser::parse takes the first word as the program name.
    QStringList words;
    for (int index = 0; index < argc; ++index)
        words.append(QString::fromLocal8Bit(argv[index]));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Views drag-racing data-logger logfiles."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on the command line options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption render(QStringLiteral("render"),
                                    QStringLiteral("Save a picture of the logfiles' window as PNG instead of "
                                                   "showing it; several logfiles are overlaid."));
    const QCommandLineOption printPdf(QStringLiteral("print-pdf"),
                                      QStringLiteral("Print the logfiles' window into a PDF file instead of showing "
                                                     "it, as printing to a PDF printer does; several logfiles are "
                                                     "overlaid."));
    const QCommandLineOption numeric(QStringLiteral("numeric"),
                                     QStringLiteral("With --print-pdf: print the numeric samples of the shown "
                                                    "stretch instead of the graphics screen."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The file that --render (PNG) or --print-pdf (PDF) writes."),
                                    QStringLiteral("OUT"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Window size for --render and --print-pdf (default 1600x900)."),
                                  QStringLiteral("WxH"));
    parser.addOptions({render, printPdf, numeric, output, size});
    parser.addPositionalArgument(QStringLiteral("logfiles"), QStringLiteral("Logfiles to open."),
                                 QStringLiteral("[LOGFILE...]"));
    if (!parser.parse(words))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        // Without an application object the parser cannot know the program's name.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("runlogix"));
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("runlogix %s\n", kProgramVersion);
        return 0;
    }

    SArguments arguments;
    // Made absolute against the current directory, so the paths no longer depend on it when they
    // are handed on or opened later.
    for (const QString& logfile : parser.positionalArguments())
        arguments.logfiles.append(QDir::current().absoluteFilePath(logfile));
    // Checked in order: the two outputs exclude each other, and --numeric needs --print-pdf.
    if (parser.isSet(render) && parser.isSet(printPdf))
        return Usage(QStringLiteral("--render and --print-pdf go one at a time"));
    if (parser.isSet(numeric) && !parser.isSet(printPdf))
        return Usage(QStringLiteral("--numeric goes with --print-pdf"));
    // Without a script output the window is shown, and -o and --size would have no effect, so they
    // are rejected.
    if (!parser.isSet(render) && !parser.isSet(printPdf)) {
        if (parser.isSet(output) || parser.isSet(size))
            return Usage(QStringLiteral("-o and --size go with --render or --print-pdf"));
        return arguments;
    }
    arguments.output = parser.isSet(render) ? EScriptOutput::Render : EScriptOutput::PrintPdf;
    // Both script outputs need at least one logfile and an output file; the message names the one
    // that was asked for.
    if (arguments.logfiles.isEmpty() || !parser.isSet(output))
        return Usage(parser.isSet(render) ? QStringLiteral("--render needs at least one LOGFILE and -o OUT.png")
                                          : QStringLiteral("--print-pdf needs at least one LOGFILE and -o OUT.pdf"));
    arguments.outputFile = parser.value(output);
    if (parser.isSet(numeric))
        arguments.printout = ui::EPrintout::Numeric;
    if (parser.isSet(size)) {
        const std::optional<QSize> parsed = ParseSize(parser.value(size));
        if (!parsed)
            return Usage(QStringLiteral("--size takes WxH, e.g. 1600x900, each side 1 to %1").arg(kLargestPictureSide));
        arguments.size = *parsed;
    }
    return arguments;
}

// A later start hands its logfiles to the copy that runs and ends.
int HandOverAndEnd(CSingleInstance& instance, const QStringList& logfiles)
{
    // Success means the running copy took the logfiles; this start then ends with 0.
    if (instance.HandOver(logfiles))
        return 0;
    std::fprintf(stderr, "runlogix: another copy is running, but it did not take the logfiles over: %s\n",
                 instance.ErrorText().toLocal8Bit().constData());
    return kExitFailed;
}

} // namespace

int main(int argc, char** argv)
{
    const std::variant<SArguments, int> parsed = ParseArguments(argc, argv);
    // An int means parsing ended the program, whether for help, version or a usage error.
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    const SArguments& arguments = std::get<SArguments>(parsed);

    // Output for a script is made without any display.
    const bool forScript = arguments.output != EScriptOutput::None;
    // A platform the user chose is kept. This must happen before the application object exists,
    // which reads the variable.
    if (forScript && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("runlogix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Runlogix"));
    QApplication::setApplicationVersion(QString::fromUtf8(kProgramVersion));
    QApplication::setDesktopFileName(QStringLiteral("runlogix"));

    // Output for a script stands apart from the copy the user works with.
    std::optional<CSingleInstance> instance;
    if (!forScript) {
        instance.emplace(CSingleInstance::ServerPathForUser());
        switch (instance->Start()) {
        case CSingleInstance::ERole::Second:
            return HandOverAndEnd(*instance, arguments.logfiles);
        // When it cannot tell whether another copy runs, the program warns and goes on as if it
        // were the first.
        case CSingleInstance::ERole::Alone:
            std::fprintf(stderr, "runlogix: cannot tell whether another copy runs (%s); starting anyway\n",
                         instance->ErrorText().toLocal8Bit().constData());
            break;
        case CSingleInstance::ERole::First:
            break;
        }
    }

    CIniFile ini(SettingsFilePath());
    ui::CQtPrompter prompter;
    // For a script the prompter is not interactive, so no dialog waits for an answer.
    prompter.SetInteractive(!forScript);
    CLgvSwitches switches;
    CLgvSettings settings(ini);
    // GetConfig reports its own failure through the prompter; only the exit code remains.
    if (!GetConfig(ini, prompter, switches, settings))
        return kExitFailed;

    CLgvEnvironment env{prompter, ini, switches};
    COpenRequestStack requests;
    CMainWindow window(env, settings, requests);
    prompter.SetParent(&window, window.statusBar());
    // Both script outputs return here, before instance is used below.
    if (arguments.output == EScriptOutput::Render)
        return ui::RunRenderCommand(window.Documents(), arguments.logfiles, arguments.outputFile, arguments.size);
    if (arguments.output == EScriptOutput::PrintPdf)
        return ui::RunPrintPdfCommand(window.Documents(), arguments.logfiles, arguments.outputFile, arguments.size,
                                      arguments.printout, prompter);

    // instance is engaged here: a script start returned above, and every other start emplaced it.
    QObject::connect(&*instance, &CSingleInstance::HandOverReceived, &window, &CMainWindow::OnHandOver);
    CMountTableWatcher mountTable;
    window.WatchMedia(mountTable);
    for (const QString& logfile : arguments.logfiles)
        window.Documents().OpenPath(logfile);
    window.ShowAtStart();

    TransferOldLogfilesOnce(env, DataFolder(), HomeFolder());
    // The wizard is posted as a command, so that it runs from the event loop once exec starts.
    if (SdCardSetupPending(ini))
        window.PostCommand(ui::ECommand::SdCardSetupWizard);
    return QApplication::exec();
}
