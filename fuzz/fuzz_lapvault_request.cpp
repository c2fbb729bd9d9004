// Answers arbitrary bytes as a Lapvault request about a small run: nothing may crash, a request that is
// refused leaves a message and no answer, and an answer is always a JSON array with a result in every
// query of the request.
#include "channels/channel_bool.h"
#include "channels/channel_int.h"
#include "channels/channel_time.h"
#include "core/app_config.h"
#include "core/environment.h"
#include "core/ini_file.h"
#include "export/lapvault.h"
#include "fuzz_support.h"
#include "logfile/logfile.h"
#include "platform/recording_prompter.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using rlx::fuzz::Require;

// Two seconds in 1 ms units with the zero point at 0.5 s: an engine that runs up and down, a driveshaft
// that follows it, a switch and the time axis, all under the labels a request names.
class CFuzzRun final : public rlx::CLgvLogfile {
public:
    static constexpr int kRunLength = 2000;

    explicit CFuzzRun(rlx::CLgvEnvironment& env) : CLgvLogfile(nullptr, env)
    {
        (void)SetTimeScale(rlx::kRunlogixTimeScale);
        SetRunLength(kRunLength);
        SetZeroOffset(500);
        auto time = std::make_unique<rlx::CLgvChannelTime>(1000, rlx::SAMP_TIME, "TIME", "runlogix", *this, true, false,
                                                           0, "CID_TIME");
        time->SetPattern("%.0d%01d:%02d.%01d%01d%01d%.0d");
        Channels().push_back(std::move(time));
        AddInt(11, "Engine RPM", [](int i) { return (i * 37) % 9000; });
        AddInt(12, "Drvshf RPM", [](int i) { return i > 700 ? (i - 700) * 3 : 0; });
        auto transbrake = std::make_unique<rlx::CLgvChannelBool>(16, rlx::SAMP_BOOL, "Transbrake", "runlogix", *this,
                                                                 true, true, 0, "CID_SWITCH_1");
        for (int i = 0; i <= kRunLength; ++i)
            transbrake->AddSwitchSample(i < 700 ? 1 : 0, false, i);
        Channels().push_back(std::move(transbrake));
    }

private:
    template <class TRpm> void AddInt(std::int32_t cid, const char* name, TRpm rpmAt)
    {
        auto channel = std::make_unique<rlx::CLgvChannelInt>(cid, rlx::SAMP_INT, name, "runlogix", *this, true, true, 0,
                                                             "CID_UNKNOWN");
        for (int i = 0; i <= kRunLength; ++i)
            channel->AddSample(rpmAt(i) * 10000, false, i);
        Channels().push_back(std::move(channel));
    }
};

struct SFuzzExchange {
    rlx::CRecordingPrompter prompter;
    rlx::CIniFile settings{rlx::fuzz::FuzzFolder() + "/Runlogix.ini"};
    rlx::CLgvSwitches switches;
    rlx::CLgvEnvironment env{prompter, settings, switches};
    CFuzzRun run{env};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SFuzzExchange exchange;
    const std::string request = rlx::fuzz::WriteFile("LapvaultDataExport.txt", data, size);
    const std::string answerFolder = rlx::fuzz::FuzzFolder() + "/answers";
    const std::string answer = answerFolder + "/LV 1.json";
    std::remove(answer.c_str());
    exchange.prompter.Clear();

    const rlx::SLapvaultResult result =
        rlx::AnswerLapvaultRequest(exchange.run, "/events/Run 1.log", {request, answerFolder}, exchange.prompter);

    const std::string written = rlx::fuzz::ReadFile(answer);
    if (result.outcome != rlx::ELapvaultOutcome::Answered) {
        Require(result.outcome == rlx::ELapvaultOutcome::Refused);
        Require(exchange.prompter.Messages().size() == 1 && written.empty());
        return 0;
    }
    Require(exchange.prompter.Messages().empty());
    const auto parsed = nlohmann::ordered_json::parse(written, nullptr, false);
    const auto asked =
        nlohmann::ordered_json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
    Require(parsed.is_array() && asked.is_array() && parsed.size() == asked.size());
    for (const auto& query : parsed)
        Require(query.contains("result") && !query.contains("processed"));
    return 0;
}
