#pragma once

#include "ui/doc_test_support.h"

#include <QProcess>
#include <QRegularExpression>

#include <cstdlib>
#include <optional>
#include <string>

namespace rlx::ui::test {

// The program's data folder is the given one while the object lives.
class CScopedDataFolder {
public:
    explicit CScopedDataFolder(const std::string& folder)
    {
        if (const char* previous = std::getenv("RUNLOGIX_HOME"))
            m_previous = previous;
        ::setenv("RUNLOGIX_HOME", folder.c_str(), 1);
    }
    ~CScopedDataFolder()
    {
        if (m_previous)
            ::setenv("RUNLOGIX_HOME", m_previous->c_str(), 1);
        else
            ::unsetenv("RUNLOGIX_HOME");
    }
    CScopedDataFolder(const CScopedDataFolder&) = delete;
    CScopedDataFolder& operator=(const CScopedDataFolder&) = delete;

private:
    std::optional<std::string> m_previous;
};

// What a PDF reader finds in a printed file, through the poppler tools the dependency script installs.
inline QString RunPdfTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    EXPECT_TRUE(tool.waitForFinished(60'000)) << program.toStdString() << " did not run: is poppler-utils installed?";
    EXPECT_EQ(tool.exitCode(), 0) << program.toStdString() << ": " << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

inline int PdfPageCount(const QString& pdf)
{
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunPdfTool(QStringLiteral("pdfinfo"), {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// The text of pages first to last, laid out as printed.
inline QString PdfText(const QString& pdf, int first, int last)
{
    return RunPdfTool(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                       QString::number(last), pdf, QStringLiteral("-")});
}

// A document window with the time graph and the readout over a synthesised run, printed into PDF files.
class PrintTest : public DocumentTest {
protected:
    PrintTest() { m_documents.SetPaneFactory(MakeStandardPane); }

    // Opens a run of the given seconds and lays its window out as the user sees it.
    void OpenRun(double seconds = 6.0)
    {
        SSynthOptions options;
        options.seconds = seconds;
        OpenAndSettle(WriteRun("Run 1 - pass.log", options));
        ASSERT_NE(m_documents.Frame(), nullptr);
        m_documents.Frame()->resize(1200, 700);
    }
    CTimePane& TimePane() { return *m_documents.Frame()->TimePane(); }
    QString Pdf(const std::string& name = "printout.pdf") const { return QString::fromStdString(m_folder.File(name)); }
};

} // namespace rlx::ui::test
