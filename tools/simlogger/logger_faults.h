#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

// The troubles a simulated logger can put on the line. Each is placed at fixed blocks so that a test
// knows what to expect; none forges the prompt or a flow-control byte, which no line noise can be told
// from.
struct SLoggerFaults {
    bool noise = false;        // one byte changed in the first sending of every fifth block
    bool garble = false;       // one byte changed in every sending of block 1: it never gets through
    bool drop = false;         // one byte lost in the first sending of every seventh block
    bool stall = false;        // the logger goes quiet for stallTime in the middle of block 6
    bool prompt = false;       // the logger stops with its prompt in the middle of block 2
    bool duplicate = false;    // the "Y" for block 4 is lost: the logger waits, then sends it again
    bool absurdAnthem = false; // the anthem announces more blocks than any memory holds
    bool wrongSpeed = false;   // a speed change is echoed but the logger stays at its speed
    std::chrono::milliseconds stallTime{3000};

    [[nodiscard]] bool CorruptsSending(std::int64_t block, bool firstSending) const
    {
        return (noise && firstSending && block % 5 == 2) || (garble && block == 1);
    }
    [[nodiscard]] bool DropsFromBlock(std::int64_t block) const { return drop && block % 7 == 3; }
    [[nodiscard]] bool StallsInBlock(std::int64_t block) const { return stall && block == 6; }
    [[nodiscard]] bool PromptsInBlock(std::int64_t block) const { return prompt && block == 2; }
    [[nodiscard]] bool LosesAnswerTo(std::int64_t block) const { return duplicate && block == 4; }
};

// The fault names, for help texts: noise, garble, drop, stall, prompt, duplicate, absurd-anthem, wrong-speed.
[[nodiscard]] std::vector<std::string> LoggerFaultNames();
// A comma-separated list of fault names; none (with error telling why) for an unknown name.
[[nodiscard]] std::optional<SLoggerFaults> ParseLoggerFaults(std::string_view list, std::string& error);

} // namespace rlx
