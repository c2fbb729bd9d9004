/*
 * Writes a text trace of CAN records beside a logfile. Create opens the file and writes its first
 * line, Trace formats each record into the reused m_line buffer and writes it, and Close flushes
 * and closes the file. Write keeps the first errno and skips every later write, so a failure is
 * reported once, by Close.
 */
#include "formats/runlogix/autodump.h"

#include "core/byte_order.h"
#include "core/text.h"
#include "formats/runlogix/can_messages.h"
#include "platform/file.h"
#include "platform/prompter.h"

#include <algorithm>
#include <cerrno>

namespace rlx {

namespace {

constexpr std::size_t kRequesterNameLength = 8;

// The requester's name: the data bytes up to the first zero, padded with spaces to 8 characters.
void AppendRequesterName(std::string& out, const SCanRecord& record)
{
    const auto end = std::find(record.data.begin(), record.data.end(), std::uint8_t{0});
    out.append(record.data.begin(), end);
    // Both lengths are 8, so a name with no zero byte fills all 8 columns and gets no padding.
    out.append(kRequesterNameLength - static_cast<std::size_t>(end - record.data.begin()), ' ');
}

void AppendSessionControl(std::string& out, const SCanRecord& record)
{
    // Bytes 1 to 4 hold the value in little-endian order; the time-shift sub-types and unknown
    // ones append nothing, so the text after " - " stays empty.
    const auto value = static_cast<std::int32_t>(ReadLE32(record.data, 1));
    switch (record.data[0]) {
    case sscZEROTIMEOFFSET:
        out += Sprintf("sscZEROTIMEOFFSET %d", value);
        break;
    case sscTRUNCATE:
        out += Sprintf("sscTRUNCATE %d", value);
        break;
    case sscRESTORETRUNCATE:
        out += "sscRESTORETRUNCATE";
        break;
    default:
        break;
    }
}

void AppendMessageText(std::string& out, const SCanRecord& record)
{
    // Session control is handled first because CanMessageName gives it no name, and its text
    // depends on its sub-type.
    if (record.identifier == kIdSessionControl) {
        AppendSessionControl(out, record);
        return;
    }
    out += CanMessageName(record.identifier);
    if (record.identifier == kIdVersion) {
        out += Sprintf(" %d", record.data[0]);
    } else if (CarriesRequesterName(record.identifier)) {
        out += " by '";
        AppendRequesterName(out, record);
        out += '\'';
    }
}

} // namespace

std::string AutodumpPathOf(std::string_view logfilePath)
{
    return std::string(logfilePath) + " DUMP.TXT";
}

void AppendTraceLine(std::string& out, const SCanRecord& record)
{
    out += Sprintf("%04X [%d]", static_cast<unsigned>(record.identifier), record.length);
    const std::size_t shown = std::min<std::size_t>(record.length, SCanRecord::kDataSize);
    for (std::size_t i = 0; i < shown; ++i)
        out += Sprintf(" %02X", record.data[i]);
    // Pads 3 columns for each missing byte so that " - " lines up: identifier 0x0380 with length 1
    // shows "0380 [1] 05" and then 21 spaces, while a length above 8 shows 8 bytes and no padding.
    out.append(3 * (SCanRecord::kDataSize - shown), ' ');
    out += " - ";
    AppendMessageText(out, record);
    out += "\r\n";
}

bool CAutodump::Create(std::string_view logfilePath, CPrompter& prompter)
{
    m_path = AutodumpPathOf(logfilePath);
    m_writeError = 0;
    m_file.reset(std::fopen(m_path.c_str(), "wb"));
    if (!m_file) {
        const int error = errno;
        prompter.Message(
            Sprintf("Error %d creating autodump file\n%s\n%s", error, m_path.c_str(), SystemErrorText(error).c_str()),
            "Autodump Error", EIcon::Error);
        return false;
    }
    Write("Dump of logfile: " + m_path + "\r\n");
    return true;
}

void CAutodump::Trace(const SCanRecord& record)
{
    if (!m_file)
        return;
    m_line.clear();
    AppendTraceLine(m_line, record);
    Write(m_line);
}

void CAutodump::Write(const std::string& text)
{
    if (m_writeError == 0 && std::fwrite(text.data(), 1, text.size(), m_file.get()) != text.size())
        m_writeError = errno;
}

bool CAutodump::Close(CPrompter& prompter)
{
    if (!m_file)
        return true;
    int error = m_writeError;
    // An earlier write error is reported ahead of a flush or close failure.
    if (std::fflush(m_file.get()) != 0 && error == 0)
        error = errno;
    // The file is released first so that SCloser does not close it a second time when m_file is
    // destroyed.
    if (std::fclose(m_file.release()) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return true;
    prompter.Message(
        Sprintf("Error %d closing autodump file\n%s\n%s", error, m_path.c_str(), SystemErrorText(error).c_str()),
        "Autodump Error", EIcon::Error);
    return false;
}

} // namespace rlx
