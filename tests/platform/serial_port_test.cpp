#include "platform/pseudo_terminal.h"
#include "platform/termios_serial_port.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <vector>

namespace rlx {
namespace {

using namespace std::chrono_literals;

TEST(SerialPortTest, PortNamesMapToDevices)
{
    struct SCase {
        const char* name;
        const char* usbAdapter;
        const char* device;
    };
    const SCase cases[] = {
        {"1", "", "/dev/ttyS0"},
        {"4", "", "/dev/ttyS3"},
        {"USB_Adapter", "", "/dev/ttyUSB0"},
        {"USB_Adapter", "/dev/ttyACM1", "/dev/ttyACM1"},
        {"5", "", "5"},
        {"/dev/pts/7", "/dev/ttyACM1", "/dev/pts/7"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(SerialDevicePath(c.name, c.usbAdapter), c.device) << c.name;
}

// Reads from the pseudo-terminal's far end until count bytes came or a generous deadline passed.
std::vector<std::uint8_t> ReadFarEnd(CPseudoTerminal& terminal, std::size_t count)
{
    std::vector<std::uint8_t> got;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::uint8_t buffer[64];
        const auto read = terminal.Read(buffer, 100ms);
        if (!read)
            break;
        got.insert(got.end(), buffer, buffer + *read);
    }
    return got;
}

std::vector<std::uint8_t> ReadPort(CSerialPort& port, std::size_t count)
{
    std::vector<std::uint8_t> got;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        port.WaitReadable(100ms);
        std::uint8_t buffer[64];
        const auto read = port.Read(buffer);
        if (!read)
            break;
        got.insert(got.end(), buffer, buffer + *read);
    }
    return got;
}

class PseudoTerminalPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_terminal->Open());
        ASSERT_TRUE(m_port.Open(m_terminal->PortPath())) << m_port.LastErrorText();
    }

    std::unique_ptr<CPseudoTerminal> m_terminal = std::make_unique<CPseudoTerminal>();
    CTermiosSerialPort m_port;
};

// Every byte value crosses unchanged both ways, flow-control and line-end bytes included, at a speed
// the portable terminal interface can not set; the far end sees the speed.
TEST_F(PseudoTerminalPortTest, CarriesEveryByteRawAtAnySpeed)
{
    ASSERT_TRUE(m_port.Configure({14400}));
    EXPECT_EQ(m_terminal->PortBaud(), 14400);

    std::vector<std::uint8_t> all(256);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(i);
    // XON and XOFF are the line's flow control: the escaping never lets them through, nor do they.
    std::erase_if(all, [](std::uint8_t b) { return b == 17 || b == 19; });

    ASSERT_TRUE(m_port.Write(all));
    EXPECT_EQ(ReadFarEnd(*m_terminal, all.size()), all);
    ASSERT_TRUE(m_terminal->Write(all, 1s));
    EXPECT_EQ(ReadPort(m_port, all.size()), all);
}

TEST_F(PseudoTerminalPortTest, PurgeDropsWhatWasNotReadYet)
{
    ASSERT_TRUE(m_port.Configure({9600}));
    const std::uint8_t stale[] = {'s', 't', 'a', 'l', 'e'};
    ASSERT_TRUE(m_terminal->Write(stale, 1s));
    m_port.WaitReadable(1s);
    ASSERT_TRUE(m_port.Purge());

    std::uint8_t buffer[16];
    EXPECT_EQ(m_port.Read(buffer), 0u);
}

TEST_F(PseudoTerminalPortTest, ASecondUserFindsThePortBusy)
{
    CTermiosSerialPort second;
    EXPECT_FALSE(second.Open(m_terminal->PortPath()));
    EXPECT_EQ(second.LastError(), EBUSY);
}

// The device going away mid-transfer (a pulled USB adapter) fails reads and writes instead of looking
// like a quiet line.
TEST_F(PseudoTerminalPortTest, AVanishedDeviceFailsReadsAndWrites)
{
    ASSERT_TRUE(m_port.Configure({57600}));
    m_terminal.reset();

    std::uint8_t buffer[16];
    EXPECT_FALSE(m_port.Read(buffer).has_value());
    const std::uint8_t nack[] = {'N'};
    EXPECT_FALSE(m_port.Write(nack));
    EXPECT_NE(m_port.LastError(), 0);
}

TEST(SerialPortTest, OnlyTerminalDevicesOpen)
{
    test::CTempFolder folder;
    const std::string plainFile = folder.Write("not-a-port", "x");

    struct SCase {
        std::string path;
        int error;
    };
    const SCase cases[] = {{folder.File("missing"), ENOENT}, {plainFile, ENOTTY}};
    for (const SCase& c : cases) {
        CTermiosSerialPort port;
        EXPECT_FALSE(port.Open(c.path)) << c.path;
        EXPECT_EQ(port.LastError(), c.error) << c.path;
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(port.DeviceName(), c.path);
    }
}

} // namespace
} // namespace rlx
