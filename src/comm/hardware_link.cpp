/*
 * The two public transfers fill in an SDownloadJob and hand it to Transfer(). The serial link adds
 * its port name, runs a CDownload to its end through RunTransfer on its port, and closes it
 * whatever the result.
 */
#include "comm/hardware_link.h"

#include "comm/transfer_runner.h"

namespace rlx {

namespace {

constexpr int kConfigurationPages = 4;

} // namespace

CSerialHardwareLink::CSerialHardwareLink(CSerialPort& port, CLgvEnvironment& env, CDownloadView& view,
                                         std::string portName, SDownloadTimings timings)
    : m_port(port), m_env(env), m_view(view), m_portName(std::move(portName)), m_timings(timings)
{
}

bool CHardwareLink::DownloadConfiguration(std::span<std::uint8_t> image)
{
    SDownloadJob job;
    job.memory = image;
    job.pages = kConfigurationPages;
    return Transfer(job);
}

bool CHardwareLink::UploadChanges(std::span<std::uint8_t> oldImage, std::span<const std::uint8_t> newImage, int pages)
{
    SDownloadJob job;
    job.memory = oldImage;
    job.upload = newImage;
    job.pages = pages;
    return Transfer(job);
}

bool CSerialHardwareLink::Transfer(SDownloadJob job)
{
    job.portName = m_portName;
    CDownload download(m_port, m_env, m_view, std::move(job), m_timings);
    const bool completed = RunTransfer(download, m_port) == CDownload::EResult::Completed;
    // Close runs after a failed transfer as well, before the result is returned.
    download.Close();
    return completed;
}

} // namespace rlx
