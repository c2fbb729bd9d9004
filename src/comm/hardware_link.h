#pragma once

#include "comm/download.h"

#include <cstdint>
#include <span>
#include <string>

namespace rlx {

// How the configuration copy reaches the hardware: a transfer of configuration pages each way. The viewer runs them in
// its download window; the tests and the command line on the spot.
class CHardwareLink {
public:
    virtual ~CHardwareLink() = default;

    // Downloads the hardware's configuration into image (four pages); true when the transfer completed.
    [[nodiscard]] bool DownloadConfiguration(std::span<std::uint8_t> image);
    // Writes the bytes of newImage's first pages that differ from oldImage and that the configuration's
    // kind lets be written; true when the transfer completed.
    [[nodiscard]] bool UploadChanges(std::span<std::uint8_t> oldImage, std::span<const std::uint8_t> newImage,
                                     int pages);

protected:
    // Runs one transfer to its end, on the link's own port; true when it completed.
    [[nodiscard]] virtual bool Transfer(SDownloadJob job) = 0;
};

// The link over a serial port, each transfer run to its end on this thread.
class CSerialHardwareLink final : public CHardwareLink {
public:
    CSerialHardwareLink(CSerialPort& port, CLgvEnvironment& env, CDownloadView& view, std::string portName,
                        SDownloadTimings timings = {});

private:
    [[nodiscard]] bool Transfer(SDownloadJob job) override;

    CSerialPort& m_port;
    CLgvEnvironment& m_env;
    CDownloadView& m_view;
    std::string m_portName;
    SDownloadTimings m_timings;
};

} // namespace rlx
