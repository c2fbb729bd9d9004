#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rlx {

class CFileSteps;

// The settings file: INI text whose sections and keys are compared without regard to case.
// Reads always reflect the file as it is on disk (it is parsed again only when its identity, size
// or modification time changed); every write goes to the disk at once, replacing the file
// atomically so that a crash or a full disk never leaves it half written. Lines the program does
// not touch (comments, unknown keys, their order) are kept as they are.
class CIniFile {
public:
    static constexpr std::size_t kMaxValueLength = 4095;

    // Writes go through steps (the system's own when null).
    explicit CIniFile(std::string path, CFileSteps* steps = nullptr);

    const std::string& Path() const { return m_path; }
    bool Exists() const;

    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Leading decimal digits with an optional minus sign; a present value that is not a number reads 0.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Creates the section and key when absent. False when the file could not be replaced, in which
    // case it is left exactly as it was; LastWriteError() then holds the system error number.
    [[nodiscard]] bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    [[nodiscard]] bool WriteInt(std::string_view section, std::string_view key, int value);
    int LastWriteError() const { return m_lastWriteError; }

    // Reads an integer the way settings values are read: "12abc" is 12, "abc" is 0, "-7" is -7.
    static int ParseLeadingInt(std::string_view text);

    // While one lives, reads look at the file on disk once, at the first of them, and read that state of
    // it (and what is written meanwhile): opening a run asks for dozens of settings and need not look at
    // the file for each of them.
    class CReadBatch {
    public:
        explicit CReadBatch(const CIniFile& settings);
        ~CReadBatch();
        CReadBatch(const CReadBatch&) = delete;
        CReadBatch& operator=(const CReadBatch&) = delete;

    private:
        const CIniFile& m_settings;
    };

private:
    struct SSection {
        std::size_t headerLine = 0;
        std::size_t lastLine = 0;                              // last line that belongs to the section
        std::unordered_map<std::string, std::size_t> keyLines; // lower-case key -> line of its first occurrence
    };
    struct SFileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t modifiedNs = 0;
        bool operator==(const SFileStamp&) const = default;
    };

    void RefreshLocked() const;
    void Parse(std::string text) const;
    const std::string* FindValueLineLocked(std::string_view section, std::string_view key) const;
    std::string ComposeWithLocked(std::string_view section, std::string_view key, std::string_view value) const;
    bool ReplaceFileLocked(const std::string& content);

    std::string m_path;
    CFileSteps* m_steps;
    mutable std::mutex m_mutex;
    // The file as last parsed; none before the first read and after a write.
    mutable std::optional<SFileStamp> m_stamp;
    mutable int m_readBatches = 0;            // living CReadBatch objects
    mutable bool m_lookedInBatch = false;     // at the file on disk, since the outermost batch began
    mutable std::vector<std::string> m_lines; // raw lines without their line end
    mutable bool m_crlf = false;
    mutable bool m_endsWithNewline = true;
    mutable std::unordered_map<std::string, SSection> m_sections; // lower-case name -> first occurrence
    int m_lastWriteError = 0;
};

} // namespace rlx
