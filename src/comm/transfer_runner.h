#pragma once

#include "comm/download.h"

namespace rlx {

// Runs a transfer to its end on this thread, waiting on the port between its steps: for the command
// line, the tests and callers without a window to keep alive.
CDownload::EResult RunTransfer(CDownload& download, CSerialPort& port);

} // namespace rlx
