/*
 * Maps fault names to SLoggerFaults flags through one table. LoggerFaultNames lists the names in
 * table order, and ParseLoggerFaults walks a comma-separated list, setting the flag for each name.
 */
#include "simlogger/logger_faults.h"

namespace rlx {

namespace {

struct SFaultName {
    const char* name;
    // A member pointer lets the same table both name a fault and set its flag.
    bool SLoggerFaults::*flag;
};

constexpr SFaultName kFaults[] = {
    {"noise", &SLoggerFaults::noise},
    {"garble", &SLoggerFaults::garble},
    {"drop", &SLoggerFaults::drop},
    {"stall", &SLoggerFaults::stall},
    {"prompt", &SLoggerFaults::prompt},
    {"duplicate", &SLoggerFaults::duplicate},
    {"absurd-anthem", &SLoggerFaults::absurdAnthem},
    {"wrong-speed", &SLoggerFaults::wrongSpeed},
};

} // namespace

std::vector<std::string> LoggerFaultNames()
{
    std::vector<std::string> names;
    for (const SFaultName& fault : kFaults)
        names.emplace_back(fault.name);
    return names;
}

std::optional<SLoggerFaults> ParseLoggerFaults(std::string_view list, std::string& error)
{
    SLoggerFaults faults;
    // Each pass takes the text up to the next comma. Empty names, as in "noise,,drop" or after a
    // trailing comma, are skipped, and a repeated name sets its flag again.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (name.empty())
            continue;
        bool known = false;
        for (const SFaultName& fault : kFaults) {
            if (name == fault.name) {
                faults.*fault.flag = true;
                known = true;
            }
        }
        // The first unknown name ends the parse, and the flags set so far are discarded:
        // "stall,foo" gives "unknown fault 'foo'".
        if (!known) {
            error = "unknown fault '" + std::string(name) + "'";
            return std::nullopt;
        }
    }
    // An empty list returns every flag false.
    return faults;
}

} // namespace rlx
