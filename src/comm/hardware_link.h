#pragma once

#include "comm/download.h"

#include <cstdint>
#include <span>
#include <string>

namespace rlx {

// How the configuration copy reaches the hardware: a transfer of configuration pages each
// way. The viewer runs them in its download window; the tests and the command line on the spot.
class CHardwareLink {
public:
    virtual ~CHardwareLink() = default;

    // Downloads the hardware's configuration into image (four pages); true when the transfer completed.
    [[nodiscard]] virtual bool DownloadConfiguration(std::span<std::uint8_t> image) = 0;
    // Writes the bytes of newImage's first pages that differ from oldImage and that the configuration's
    // kind lets be written; true when the transfer completed.
    [[nodiscard]] virtual bool UploadChanges(std::span<std::uint8_t> oldImage, std::span<const std::uint8_t> newImage,
                                             int pages) = 0;
};

// The link over a serial port, each transfer run to its end on this thread.
class CSerialHardwareLink final : public CHardwareLink {
public:
    CSerialHardwareLink(CSerialPort& port, CLgvEnvironment& env, CDownloadView& view, std::string portName,
                        SDownloadTimings timings = {});

    [[nodiscard]] bool DownloadConfiguration(std::span<std::uint8_t> image) override;
    [[nodiscard]] bool UploadChanges(std::span<std::uint8_t> oldImage, std::span<const std::uint8_t> newImage,
                                     int pages) override;

private:
    [[nodiscard]] bool Run(SDownloadJob job);

    CSerialPort& m_port;
    CLgvEnvironment& m_env;
    CDownloadView& m_view;
    std::string m_portName;
    SDownloadTimings m_timings;
};

} // namespace rlx
