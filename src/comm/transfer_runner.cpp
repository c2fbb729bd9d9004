/*
 * Drives a CDownload to its end on the calling thread. It calls Start once, then calls Service
 * repeatedly, and between steps waits until the port is readable or the next step is due.
 */
#include "comm/transfer_runner.h"

#include "platform/serial_port.h"

#include <thread>

namespace rlx {

CDownload::EResult RunTransfer(CDownload& download, CSerialPort& port)
{
    download.Start();
    for (;;) {
        download.Service();
        if (download.Result() != CDownload::EResult::Running)
            return download.Result();
        // Rounding up means 0.3 ms left waits 1 ms instead of looping back at zero.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(download.NextDue() - CDownload::TClock::now());
        if (wait.count() <= 0)
            continue;
        if (port.IsOpen())
            port.WaitReadable(wait);
        else
            std::this_thread::sleep_for(wait);
    }
}

} // namespace rlx
