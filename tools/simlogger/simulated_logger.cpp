/*
 * Plays a logger on a pseudo-terminal. Run waits for a command byte and Obey carries it out:
 * ServeDownload sends the memory as an anthem and then framed blocks answered one by one, while
 * ChangeSpeed and WriteConfigurationByte read echoed, escaped arguments. A command that arrives in
 * the middle of a download is handed back to Run, which obeys it next without reading again. The
 * faults act in SendBlock, ChangeSpeed and the answer loop. m_memory and m_record persist across
 * downloads, so a configuration written with "D" shows in the next download.
 */
#include "simlogger/simulated_logger.h"

#include "comm/serial_framing.h"

#include <algorithm>
#include <chrono>

namespace rlx {

namespace {

using namespace std::chrono_literals;

// How long the logger waits for the rest of a command before it forgets it.
constexpr auto kArgumentWait = 2s;
// How often the idle and answer loops come back to look at stop when nothing arrives.
constexpr auto kIdleWait = 50ms;
// A schema byte (memory byte 3) at or above this gives the larger configuration; see
// ConfigurationSize.
constexpr std::int64_t kFirstVeltrixSchema = 70;
constexpr std::size_t kVeltrixConfigurationSize = 1024;
constexpr std::size_t kChronovaConfigurationSize = 512;
// Announced in the anthem only under the absurdAnthem fault; the blocks actually sent still number
// BlockCount().
constexpr std::int64_t kAbsurdBlockCount = 999'999'999'999;
// Where in a block's sending the faults strike.
constexpr std::size_t kNoiseAt = 100;
// The drop fault erases the byte at this index, so the sending arrives one byte short.
constexpr std::size_t kDropAt = 50;

// A byte changed by noise, never into one the line reserves for flow control or the prompt.
std::uint8_t Noisy(std::uint8_t byte)
{
    // The masks are tried in order and the first result that is not reserved wins. Each mask is
    // nonzero, as is the last resort, so the byte always changes and the sending is always
    // corrupted.
    for (const std::uint8_t mask : {0x5A, 0x0F, 0x33}) {
        const auto changed = static_cast<std::uint8_t>(byte ^ mask);
        if (changed != kXon && changed != kXoff && changed != kHardwarePrompt)
            return changed;
    }
    return static_cast<std::uint8_t>(byte ^ 0x80);
}

// Argument escape codes 2 to 6 stand for the reserved bytes and 0. ReceiveArgument passes any
// other code through as it is, and code 1 instead takes the next byte literally.
std::optional<std::uint8_t> Unescaped(std::uint8_t code)
{
    switch (code) {
    case 2:
        return kXon;
    case 3:
        return kXoff;
    case 4:
        return kHardwarePrompt;
    case 5:
        return kBlockEndMarker;
    case 6:
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace

// m_line keeps a reference to m_terminal, which is declared before it and so is already built when
// m_line is.
CSimulatedLogger::CSimulatedLogger(std::vector<std::uint8_t> memory, SLoggerFaults faults, bool paced)
    : m_memory(std::move(memory)), m_faults(faults), m_line(m_terminal, paced)
{
    // Pads the memory with zeros up to a whole number of blocks, so SendBlock can always copy a
    // full block and BlockCount is exact; a memory one byte past a multiple gains a block less one
    // byte.
    m_memory.resize((m_memory.size() + kSerialBlockSize - 1) / kSerialBlockSize * kSerialBlockSize);
}

bool CSimulatedLogger::Open()
{
    return m_terminal.Open();
}

// The inner loop lets a command that broke off a download be obeyed at once, since its byte was
// already read.
void CSimulatedLogger::Run(const std::atomic<bool>& stop)
{
    while (!stop) {
        std::optional<std::uint8_t> command = m_line.Receive(kIdleWait);
        while (command && !stop)
            command = Obey(*command, stop);
    }
}

std::optional<std::uint8_t> CSimulatedLogger::Obey(std::uint8_t command, const std::atomic<bool>& stop)
{
    switch (command) {
    case 'd':
        return ServeDownload(stop);
    case 'B':
        ChangeSpeed(stop);
        break;
    case 'D':
        WriteConfigurationByte(stop);
        break;
    case 'x':
        // Back to the base speed, which follows the other end between 9600 and 14400.
        m_line.SetSpeed(0);
        break;
    default: // answers out of turn, the abort's "s", flow control
        break;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> CSimulatedLogger::ServeDownload(const std::atomic<bool>& stop)
{
    ++m_record.downloads;
    const std::int64_t blocks = m_faults.absurdAnthem ? kAbsurdBlockCount : BlockCount();
    // The anthem carries the schema byte, the sample count (the memory after the configuration,
    // two bytes per sample) and the block count; the log line shows the true count even when the
    // anthem lies.
    const std::int64_t samples = static_cast<std::int64_t>(m_memory.size() - ConfigurationSize()) / 2;
    Log("download: " + std::to_string(BlockCount()) + " blocks");
    const std::string anthem = AnthemText(m_memory.size() > 3 ? m_memory[3] : 0, samples, blocks);
    if (!m_line.Send(std::span(reinterpret_cast<const std::uint8_t*>(anthem.data()), anthem.size()), stop))
        return std::nullopt;
    std::int64_t current = 0;
    // Block 0 goes out unasked; every later block waits for the "Y" to the one before, and there
    // is no time limit on that answer.
    if (!SendBlock(current, true, stop))
        return std::nullopt;
    while (!stop) {
        const std::optional<std::uint8_t> answer = m_line.Receive(kIdleWait);
        if (!answer)
            continue;
        switch (*answer) {
        case 'Y':
            // Under the lost-answer fault one "Y" to this block is ignored as if never heard, so
            // the host must ask again; m_answerLost is never cleared, so this happens once per
            // logger, not once per download.
            if (m_faults.LosesAnswerTo(current) && !m_answerLost) {
                m_answerLost = true;
                break;
            }
            // The "Y" to the last block ends the download: with four blocks, the fourth "Y" brings
            // current to 4.
            if (++current == BlockCount()) {
                Log("download complete");
                return std::nullopt;
            }
            if (!SendBlock(current, true, stop))
                return std::nullopt;
            break;
        case 'N':
            // A "N" resends the same block as a repeat, which only the noise fault can touch.
            if (!SendBlock(current, false, stop))
                return std::nullopt;
            break;
        case 'x':
            m_line.SetSpeed(0);
            break;
        case 's':
            Log("download aborted");
            return std::nullopt;
        // These commands end the download and go back to Run to be obeyed.
        case 'd':
        case 'B':
        case 'D':
            return answer;
        default:
            break;
        }
    }
    return std::nullopt;
}

bool CSimulatedLogger::SendBlock(std::int64_t index, bool firstSending, const std::atomic<bool>& stop)
{
    ++m_record.blockSendings;
    const auto start = m_memory.begin() + static_cast<std::ptrdiff_t>(index) * kSerialBlockSize;
    std::array<std::uint8_t, kSerialBlockSize> data{};
    std::copy_n(start, kSerialBlockSize, data.begin());
    std::vector<std::uint8_t> sending = FrameBlock(data);
    if (m_faults.CorruptsSending(index, firstSending))
        sending[kNoiseAt] = Noisy(sending[kNoiseAt]);
    // Repeats return here, so the drop, prompt and stall faults strike first sendings only.
    if (!firstSending)
        return m_line.Send(sending, stop);
    if (m_faults.DropsFromBlock(index))
        sending.erase(sending.begin() + kDropAt);
    const std::span<const std::uint8_t> whole = sending;
    // The halves are taken after any drop; a 9-byte sending splits into 4 and 5.
    const std::span<const std::uint8_t> firstHalf = whole.first(whole.size() / 2);
    if (m_faults.PromptsInBlock(index)) {
        Log("stopping with the prompt");
        const std::uint8_t prompt[] = {kHardwarePrompt};
        (void)(m_line.Send(firstHalf, stop) && m_line.Send(prompt, stop));
        return false;
    }
    if (m_faults.StallsInBlock(index)) {
        Log("stalling");
        // Each step runs only if the one before succeeded.
        return m_line.Send(firstHalf, stop) && CLoggerLine::Pause(m_faults.stallTime, stop) &&
               m_line.Send(whole.subspan(firstHalf.size()), stop);
    }
    return m_line.Send(whole, stop);
}

void CSimulatedLogger::ChangeSpeed(const std::atomic<bool>& stop)
{
    if (!Echo('B', stop))
        return;
    const std::optional<std::uint8_t> code = ReceiveArgument(stop);
    const std::optional<int> baud = code ? SpeedOfCode(*code) : std::nullopt;
    if (!baud)
        return;
    // The speed asked is recorded before the wrongSpeed fault is checked, so the record shows
    // requests the logger then ignored; an unknown code is not recorded.
    m_record.speedsAsked.push_back(*baud);
    if (m_faults.wrongSpeed)
        return;
    Log("line speed " + std::to_string(*baud));
    // The echoes above went out at the old speed; only later bytes use the new one.
    m_line.SetSpeed(*baud);
}

void CSimulatedLogger::WriteConfigurationByte(const std::atomic<bool>& stop)
{
    if (!Echo('D', stop))
        return;
    std::array<std::uint8_t, 5> arguments{}; // page high, page low, 0, offset, value
    for (std::uint8_t& argument : arguments) {
        const std::optional<std::uint8_t> got = ReceiveArgument(stop);
        if (!got)
            return;
        argument = *got;
    }
    // Page high and page low make the upper bytes and the offset the lowest; the third argument is
    // read but unused. Page 0, 1 with offset 0x20 gives 0x120 (288).
    const std::size_t index = (std::size_t{arguments[0]} << 16 | std::size_t{arguments[1]} << 8) + arguments[3];
    // Writes outside the configuration are dropped without any sign to the host.
    if (index >= ConfigurationSize())
        return;
    m_memory[index] = arguments[4];
    m_record.writes.emplace_back(index, arguments[4]);
}

std::optional<std::uint8_t> CSimulatedLogger::ReceiveArgument(const std::atomic<bool>& stop)
{
    // Each byte is echoed as soon as it arrives; a byte missing after two seconds, or a failed
    // echo, abandons the whole command.
    const std::optional<std::uint8_t> code = m_line.Receive(kArgumentWait);
    if (!code || !Echo(*code, stop))
        return std::nullopt;
    // An escaped code becomes its byte; any other code stands for itself.
    if (*code != 1)
        return Unescaped(*code).value_or(*code);
    const std::optional<std::uint8_t> literal = m_line.Receive(kArgumentWait);
    if (!literal || !Echo(*literal, stop))
        return std::nullopt;
    return literal;
}

bool CSimulatedLogger::Echo(std::uint8_t byte, const std::atomic<bool>& stop)
{
    const std::uint8_t echo[] = {byte};
    return m_line.Send(echo, stop);
}

void CSimulatedLogger::Log(const std::string& line) const
{
    if (m_log)
        m_log(line);
}

std::int64_t CSimulatedLogger::BlockCount() const
{
    return static_cast<std::int64_t>(m_memory.size() / kSerialBlockSize);
}

std::size_t CSimulatedLogger::ConfigurationSize() const
{
    // A memory of three bytes or fewer counts as the smaller kind. The result never exceeds the
    // memory size, so the sample count in ServeDownload cannot go negative.
    const bool veltrix = m_memory.size() > 3 && m_memory[3] >= kFirstVeltrixSchema;
    return std::min(m_memory.size(), veltrix ? kVeltrixConfigurationSize : kChronovaConfigurationSize);
}

} // namespace rlx
