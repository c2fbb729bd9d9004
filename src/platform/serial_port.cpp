/*
 * Maps the settings' serial port names to device paths.
 */
#include "platform/serial_port.h"

namespace rlx {

std::string SerialDevicePath(std::string_view portName, std::string_view usbAdapterDevice)
{
    // Subtracts one from the digit: "3" becomes /dev/ttyS2.
    if (portName.size() == 1 && portName[0] >= '1' && portName[0] <= '4')
        return "/dev/ttyS" + std::string(1, static_cast<char>(portName[0] - 1));
    if (portName == "USB_Adapter")
        return usbAdapterDevice.empty() ? std::string("/dev/ttyUSB0") : std::string(usbAdapterDevice);
    return std::string(portName);
}

} // namespace rlx
