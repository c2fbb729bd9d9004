// The download window on Qt's serial port against the simulated logger: the event loop drives the
// transfer, and Cancel ends it with what came kept.
#include "ui/comm/download_dialog.h"

#include "comm/logger_session.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace rlx::ui {
namespace {

using test::CLoggerThread;
using test::CTransferEnvironment;
using test::TBytes;

TEST(DownloadDialogTest, DownloadsAtTheNegotiatedSpeed)
{
    const TBytes memory = test::VeltrixMemory();
    CLoggerThread logger(memory);
    CTransferEnvironment transfer(57600);
    SDownloadJob job;
    job.portName = logger.PortPath();
    job.temporaryPath = transfer.TemporaryPath();

    EXPECT_TRUE(CDownloadDialog::Run(transfer.env, job, nullptr));
    logger.Stop();
    EXPECT_TRUE(transfer.Downloaded() == memory);
    EXPECT_EQ(logger.Logger().Record().speedsAsked, std::vector{57600});
    EXPECT_TRUE(transfer.prompter.Messages().empty());
}

TEST(DownloadDialogTest, CancelEndsTheDownload)
{
    const TBytes memory = test::VeltrixMemory();
    CLoggerThread logger(memory, {}, true); // at the line's pace, so that Cancel comes in the middle
    CTransferEnvironment transfer(57600);
    SDownloadJob job;
    job.portName = logger.PortPath();
    job.temporaryPath = transfer.TemporaryPath();
    CDownloadDialog dialog(transfer.env, job);
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (transfer.Downloaded().size() >= 1024)
            dialog.reject();
    });
    cancel.start(20);

    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    logger.Stop();
    const TBytes kept = transfer.Downloaded();
    EXPECT_GE(kept.size(), 1024u);
    EXPECT_LT(kept.size(), memory.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), memory.begin()));
}

} // namespace
} // namespace rlx::ui
