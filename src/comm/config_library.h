#pragma once

#include "comm/thinking_area.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CIniFile;

// The Library on Disk: named Veltrix and Chronova configuration profiles in the settings file. Section
// `configuration` lists the names ("config%d", 1 to 999); section "configuration,<name>" holds a
// profile's records, one key each.
class CConfigurationLibrary {
public:
    static constexpr int kMostProfiles = 999;

    explicit CConfigurationLibrary(CIniFile& settings) : m_settings(settings) {}

    [[nodiscard]] std::vector<std::string> ProfileNames() const;
    // A name the settings file can hold as a section: not empty, without line ends, brackets or other
    // control characters.
    [[nodiscard]] static bool IsStorableName(std::string_view name);
    [[nodiscard]] static std::string SectionName(std::string_view name);

    enum class ELoad {
        Loaded,
        NoSchema,    // the profile has no schema: there is no such profile
        Unsupported, // of a kind no editor exists for
        Invalid,     // a required record is missing, or a value is malformed or can not be converted
    };
    struct SLoaded {
        ELoad outcome = ELoad::Invalid;
        std::int64_t schema = 0;
        SThinkingArea area;
    };
    [[nodiscard]] SLoaded Load(std::string_view name) const;

    enum class EStore {
        Stored,
        Unsupported,   // of a kind no editor exists for
        Unconvertible, // a Veltrix area whose clock or engine settings give no samples per second or no RPM
        Full,          // every name is taken
        WriteFailed,   // the settings file could not be written: LastWriteError() says why
    };
    [[nodiscard]] EStore Store(const SThinkingArea& area, std::string_view name);
    [[nodiscard]] int LastWriteError() const;

private:
    // Lists name unless a listed name equals it without regard to case.
    [[nodiscard]] EStore ListName(std::string_view name);

    CIniFile& m_settings;
};

} // namespace rlx
