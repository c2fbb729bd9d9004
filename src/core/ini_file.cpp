/*
 * Keeps an INI settings file as a list of raw lines plus a case-insensitive index of sections and
 * keys. Each read takes the mutex, calls RefreshLocked to reparse only when the file's stat stamp
 * changed, finds the line with FindValueLineLocked and parses that one line again. A write
 * refreshes first, builds the whole new text from a copy of the lines with ComposeWithLocked,
 * hands it to a replacing file and then marks the cache stale. CReadBatch objects share a counter
 * and a flag with RefreshLocked, so nested batches stat the file only once.
 */
#include "core/ini_file.h"

#include "core/text.h"
#include "platform/replacing_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <span>
#include <sstream>
#include <sys/stat.h>

namespace rlx {

namespace {

std::string_view Trim(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "[name]" with optional blanks around it; the name is whatever stands between the brackets.
bool ParseSectionHeader(std::string_view line, std::string_view& name)
{
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[')
        return false;
    // The first ']' closes the name and anything after it is ignored, so "[a] ; note" names
    // section "a" and "[]" names the empty section.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(line.substr(1, close - 1));
    return true;
}

// "key=value"; comment lines (';') and lines without an equals sign hold no key.
bool ParseKeyLine(std::string_view line, std::string_view& key, std::string_view& value)
{
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';')
        return false;
    // The equals sign is searched in the untrimmed line and only the first one splits, so "a=b=c"
    // gives key "a" and value "b=c"; "=x" has an empty key and is rejected.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    key = Trim(line.substr(0, equals));
    value = Trim(line.substr(equals + 1));
    return !key.empty();
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = std::move(content).str();
    return true;
}

} // namespace

CIniFile::CIniFile(std::string path, CFileSteps* steps) : m_path(std::move(path)), m_steps(steps) {}

bool CIniFile::Exists() const
{
    struct stat info {};
    // Only an existing regular file counts; a directory at the path reads as absent.
    return ::stat(m_path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int CIniFile::ParseLeadingInt(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    // Digits accumulate in a long long capped at INT_MAX + 1, so "-2147483648" still reaches
    // INT_MIN after negation and "99999999999" caps at 2147483648, then clamps to INT_MAX. Parsing
    // stops at the first non-digit, and a lone sign yields 0.
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = std::min<long long>(value * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

CIniFile::CReadBatch::CReadBatch(const CIniFile& settings) : m_settings(settings)
{
    // Batches nest: each one adds to a count kept in the settings object under its mutex.
    std::lock_guard lock(m_settings.m_mutex);
    ++m_settings.m_readBatches;
}

CIniFile::CReadBatch::~CReadBatch()
{
    std::lock_guard lock(m_settings.m_mutex);
    // Only when the last batch ends is the flag cleared, so the next read outside any batch stats
    // the file again.
    if (--m_settings.m_readBatches == 0)
        m_settings.m_lookedInBatch = false;
}

void CIniFile::RefreshLocked() const
{
    // Inside a batch the first call stats the file and later calls return at once with the lines
    // already parsed.
    if (m_readBatches > 0) {
        if (m_lookedInBatch)
            return;
        m_lookedInBatch = true;
    }
    struct stat info {};
    // When stat fails or the path is not a regular file, the stamp keeps its defaults with size
    // -1; a still-missing file then compares equal and is not parsed again.
    SFileStamp stamp;
    if (::stat(m_path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    }
    // An empty m_stamp, as before the first read or after a write, never equals a stamp, so the
    // file is parsed.
    if (stamp == m_stamp)
        return;
    std::string text;
    // A missing or unreadable file parses as empty text, so the settings read as defaults rather
    // than keeping older lines.
    if (stamp.size < 0 || !ReadWholeFile(m_path, text))
        text.clear();
    Parse(std::move(text));
    m_stamp = stamp;
}

void CIniFile::Parse(std::string text) const
{
    m_lines.clear();
    m_sections.clear();
    m_crlf = false;
    m_endsWithNewline = text.empty() || text.back() == '\n';

    std::size_t start = 0;
    // A trailing newline produces no empty last line because the loop ends when start reaches the
    // end; m_endsWithNewline lets ComposeWithLocked put it back.
    while (start < text.size()) {
        // Only the first line's trailing '\r' decides whether lines added later get one.
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Lines keep their carriage return, so that a rewrite reproduces untouched lines byte for byte.
        if (m_lines.empty() && end > start && text[end - 1] == '\r')
            m_crlf = true;
        m_lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    SSection* current = nullptr;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string_view name;
        if (ParseSectionHeader(m_lines[i], name)) {
            // A repeated section header continues nowhere: lookups use the first occurrence.
            auto [it, inserted] = m_sections.try_emplace(LowerCase(name));
            // Lines under a repeated header are skipped, which keeps them out of the earlier
            // section's keys and lastLine.
            current = inserted ? &it->second : nullptr;
            if (current) {
                current->headerLine = i;
                current->lastLine = i;
            }
            continue;
        }
        // Keys before the first header belong to no section and can not be read.
        if (!current)
            continue;
        current->lastLine = i;
        std::string_view key;
        std::string_view value;
        // For a duplicate key the first line wins, the same line ComposeWithLocked later rewrites.
        if (ParseKeyLine(m_lines[i], key, value))
            current->keyLines.try_emplace(LowerCase(key), i);
    }
}

const std::string* CIniFile::FindValueLineLocked(std::string_view section, std::string_view key) const
{
    const auto sectionIt = m_sections.find(LowerCase(Trim(section)));
    if (sectionIt == m_sections.end())
        return nullptr;
    const auto keyIt = sectionIt->second.keyLines.find(LowerCase(Trim(key)));
    if (keyIt == sectionIt->second.keyLines.end())
        return nullptr;
    // The pointer is into m_lines and stays valid only while the mutex is held and no reparse
    // happens.
    return &m_lines[keyIt->second];
}

std::string CIniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    std::lock_guard lock(m_mutex);
    RefreshLocked();
    const std::string* line = FindValueLineLocked(section, key);
    if (!line)
        return std::string(defaultValue);
    std::string_view name;
    std::string_view value;
    // The line was indexed as a key line, so parsing it again succeeds.
    ParseKeyLine(*line, name, value);
    return std::string(value.substr(0, kMaxValueLength));
}

int CIniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    std::lock_guard lock(m_mutex);
    RefreshLocked();
    const std::string* line = FindValueLineLocked(section, key);
    if (!line)
        return defaultValue;
    std::string_view name;
    std::string_view value;
    ParseKeyLine(*line, name, value);
    // A present value that is not numeric reads 0, not defaultValue.
    return ParseLeadingInt(value.substr(0, kMaxValueLength));
}

std::string CIniFile::ComposeWithLocked(std::string_view section, std::string_view key, std::string_view value) const
{
    // Works on a copy so that m_lines still matches the disk if the replacement fails.
    std::vector<std::string> lines = m_lines;
    // Only the '\r' is stored per line, since '\n' is added when the lines are joined.
    const std::string newLineEnd = m_crlf ? "\r" : "";
    const std::string keyLine = std::string(Trim(key)) + "=" + std::string(value) + newLineEnd;
    const auto sectionIt = m_sections.find(LowerCase(Trim(section)));
    if (sectionIt == m_sections.end()) {
        // Blank means empty after Trim; a blank line then separates the new section from the text
        // before it.
        if (!lines.empty() && !Trim(lines.back()).empty())
            lines.push_back(newLineEnd);
        std::string header = "[";
        header.append(Trim(section)).append("]").append(newLineEnd);
        lines.push_back(std::move(header));
        lines.push_back(keyLine);
    } else {
        const SSection& found = sectionIt->second;
        const auto keyIt = found.keyLines.find(LowerCase(Trim(key)));
        if (keyIt != found.keyLines.end()) {
            // Keep the key as the file spells it; only the value changes.
            std::string& line = lines[keyIt->second];
            const std::string ending = !line.empty() && line.back() == '\r' ? "\r" : "";
            // Leading blanks before the key are dropped, and the line keeps its own '\r' whatever
            // the file's style.
            line = std::string(Trim(line.substr(0, line.find('=')))) + "=" + std::string(value) + ending;
        } else {
            // After the section's last non-blank line, so that blank separators stay between sections.
            std::size_t insertAfter = found.lastLine;
            while (insertAfter > found.headerLine && Trim(lines[insertAfter]).empty())
                --insertAfter;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAfter) + 1, keyLine);
        }
    }

    std::string content;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        content += lines[i];
        // The last line gets '\n' if the file had one or if lines were added, so "[a]\nx=1" stays
        // without one when x changes but gains one when a key is added.
        if (i + 1 < lines.size() || m_endsWithNewline || lines.size() > m_lines.size())
            content += '\n';
    }
    return content;
}

bool CIniFile::ReplaceFileLocked(const std::string& content)
{
    // The settings file is always either the old or the new version, never a mixture.
    CReplacingFile file(m_steps);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
    // Each step runs only if the one before succeeded; on any failure the replacing file's last
    // error is kept.
    if (file.Create(m_path) && file.Write(std::span(bytes, content.size())) && file.Commit())
        return true;
    m_lastWriteError = file.LastError();
    return false;
}

bool CIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::lock_guard lock(m_mutex);
    // A write keeps what others wrote meanwhile, also within a batch of reads.
    m_lookedInBatch = false;
    RefreshLocked();
    // A value holds one line: a line break in it would smuggle in keys or sections of its own.
    std::string oneLine(value.substr(0, std::min(value.find_first_of("\r\n"), kMaxValueLength)));
    if (!ReplaceFileLocked(ComposeWithLocked(section, key, oneLine)))
        return false;
    // A failed write leaves m_stamp set, because the disk still matches the cached lines.
    m_lastWriteError = 0;
    // The next read parses what was just written.
    m_stamp.reset();
    // Within a batch the next read then looks at the disk again instead of returning the lines
    // from before the write.
    m_lookedInBatch = false;
    return true;
}

bool CIniFile::WriteInt(std::string_view section, std::string_view key, int value)
{
    // std::to_string gives plain decimal with a leading '-', which ParseLeadingInt reads back
    // exactly.
    return WriteString(section, key, std::to_string(value));
}

} // namespace rlx
