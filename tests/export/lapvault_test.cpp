/*
 * Checks Lapvault queries against a scripted run, and checks the file exchange built on those
 * queries. ParseLapvaultRequest turns a JSON array text into queries or into an error text, and
 * AnswerLapvaultQueries gives one JSON result per query from the run's channels.
 * LapvaultAnswerFileName derives the answer file's name from the logfile path.
 * AnswerLapvaultRequest reads the request file, answers it, writes the answer into the answer
 * folder and reports failures through the prompter. ReadLapvaultExchange takes both locations from
 * the settings or from the home folder.
 */
#include "export/lapvault.h"
#include "export/lapvault_query.h"

#include "channels/channel_bool.h"
#include "channels/channel_time.h"
#include "logfile/scripted_logfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rlx {
namespace {

using Json = nlohmann::ordered_json;

// A run of 3 s in 1 ms units whose zero point lies at 1 s, so a query's "value" of s seconds reads base
// index 1000 + 1000 s. Engine RPM rises to 3000 at index 1800 and falls again (3000 - |i - 1800|),
// the driveshaft reads i RPM at index i, the two exhaust temperatures stay at 10.0 and 15.7 and the
// transbrake is on up to index 1200.
class CLapvaultRun : public test::CScriptedLogfile {
public:
    // Samples sit at indexes 0 to kRunLength inclusive, so every channel holds 3001 of them.
    static constexpr int kRunLength = 3000;

    explicit CLapvaultRun(CLgvEnvironment& env) : CScriptedLogfile(nullptr, env)
    {
        (void)SetTimeScale(12000);
        SetRunLength(kRunLength);
        SetZeroOffset(1000);
        auto time =
            std::make_unique<CLgvChannelTime>(1000, SAMP_TIME, "TIME", "runlogix", *this, true, false, 0, "CID_TIME");
        time->SetPattern("%.0d%01d:%02d.%01d%01d%01d%.0d");
        Channels().push_back(std::move(time));
        AddIntChannel(11, "Engine RPM", [](int i) { return 3000 - std::abs(i - 1800); });
        AddIntChannel(12, "Drvshf RPM", [](int i) { return i; });
        AddIntChannel(40, "EGT 1", [](int) { return 10; });
        AddIntChannel(
            41, "EGT 2", [](int) { return 15; }, 7000);
        auto transbrake = std::make_unique<CLgvChannelBool>(16, SAMP_BOOL, "Transbrake", "runlogix", *this, true, true,
                                                            0, "CID_SWITCH_1");
        // Transbrake reads 1 for indexes 0 to 1200 and 0 afterwards. A query at 0.1 s after zero
        // reads index 1100 and so gets ON.
        for (int i = 0; i <= kRunLength; ++i)
            transbrake->AddSwitchSample(i <= 1200 ? 1 : 0, false, i);
        Channels().push_back(std::move(transbrake));
    }

private:
    // Stores each sample as whole × 10000 + fraction, so whole 15 with fraction 7000 reads 15.7.
    // The dynamic_cast to a reference throws std::bad_cast if MakeChannel returns a channel that
    // is not continuous.
    template <class TRpm> void AddIntChannel(std::int32_t cid, std::string name, TRpm wholeAt, int fraction = 0)
    {
        auto channel = MakeChannel(cid, std::move(name));
        auto& integer = dynamic_cast<CLgvChannelContinuous&>(*channel);
        for (int i = 0; i <= kRunLength; ++i)
            integer.AddSample(wholeAt(i) * 10000 + fraction, false, i);
        Channels().push_back(std::move(channel));
    }
};

// One table row. name becomes the test's name suffix, and result is the exact JSON expected: a
// string for most options, but a number for Max and Min over a list of labels.
struct SQueryCase {
    const char* name;
    const char* query;
    Json result;
};

class LapvaultQueryTest : public ::testing::TestWithParam<SQueryCase> {
protected:
    test::SLogfileEnvironment environment;
    // run is built from environment.env, so environment must stay declared before it; members are
    // initialized in declaration order.
    CLapvaultRun run{environment.env};
};

TEST_P(LapvaultQueryTest, IsAnsweredFromTheRun)
{
    std::string error;
    // Each case holds a single query, wrapped in brackets because a request must be an array.
    const std::optional<SLapvaultRequest> request =
        ParseLapvaultRequest(std::string("[") + GetParam().query + "]", error);
    ASSERT_TRUE(request.has_value()) << error;
    // One result comes back per query, in query order.
    const std::vector<Json> results = AnswerLapvaultQueries(run, request->queries);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], GetParam().result);
}

// The time value is seconds from zero, so "1.5" reads index 2500, while "2.5" reads 3500, past the
// last index 3000, and gives "NAN". A label missing from the run also gives "NAN", as does an
// option the code does not know. The types decimal1 to decimal3 and a bare digit set the number of
// decimals written, and the type number writes none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LapvaultQueryTest,
    ::testing::Values(
        // 1.5 s after zero is index 2500: 3000 - 700.
        SQueryCase{"ValueAtInstant",
                   R"({"channel":"Engine RPM","option":"Value","operator":"@","value":"1.5","type":"number"})", "2300"},
        SQueryCase{"LabelsAndOptionsIgnoreCase",
                   R"({"channel":"engine rpm","option":"vALUE","operator":"@","value":"1.5","type":"number"})", "2300"},
        SQueryCase{"SwitchValueIsItsStateText",
                   R"({"channel":"Transbrake","option":"Value","operator":"@","value":"0.1","type":"number"})", "ON"},
        SQueryCase{"ValueOutsideTheRun",
                   R"({"channel":"Engine RPM","option":"Value","operator":"@","value":"2.5","type":"number"})", "NAN"},
        SQueryCase{"ValueOfUnknownLabel",
                   R"({"channel":"Boost","option":"Value","operator":"@","value":"1","type":"number"})", "NAN"},
        // Whole parts 10 and 15: (10 + 15) / 2 is 12 before any decimals are written.
        SQueryCase{"AvgDividesWholeNumbersFirst",
                   R"({"channel":["EGT 1","EGT 2"],"option":"Avg","operator":"@","value":"1","type":"decimal2"})",
                   "12.00"},
        SQueryCase{"AvgAsNumberDropsThePoint",
                   R"({"channel":["EGT 1","EGT 2"],"option":"Avg","operator":"@","value":"1","type":"number"})", "12"},
        SQueryCase{"TypeWithoutAnLReadsWhole",
                   R"({"channel":["EGT 1","EGT 2"],"option":"Avg","operator":"@","value":"1","type":"3"})", "12.000"},
        SQueryCase{"MaxOfArrayIsAnInteger",
                   R"({"channel":["EGT 1","EGT 2"],"option":"Max","operator":"@","value":"1","type":"number"})", 15},
        SQueryCase{"MinOfArrayIsAnInteger",
                   R"({"channel":["EGT 2","EGT 1"],"option":"Min","operator":"@","value":"1","type":"number"})", 10},
        SQueryCase{"MaxWithOneMatchingLabelKeepsNan",
                   R"({"channel":["EGT 1","Boost"],"option":"Max","operator":"@","value":"1","type":"number"})", "NAN"},
        // Mean 12.5, both 2.5 away.
        SQueryCase{"StdDevOfArray",
                   R"({"channel":["EGT 1","EGT 2"],"option":"StdDev","operator":"@","value":"1","type":"decimal3"})",
                   "2.500"},
        SQueryCase{"StdDevOfOneValueIsZero",
                   R"({"channel":["EGT 2"],"option":"StdDev","operator":"@","value":"1","type":"decimal1"})", "0.0"},
        // After 1 s: indexes 2001 to 3000, the engine falling from 2799 to 1800.
        SQueryCase{"MaxAfterATime",
                   R"({"channel":"Engine RPM","option":"Max","operator":">","value":"1","type":"number"})", "2799"},
        SQueryCase{"MinAfterATime",
                   R"({"channel":"Engine RPM","option":"Min","operator":">","value":"1","type":"number"})", "1800"},
        // Before 0.5 s: indexes 0 to 1499, the engine rising to 2699.
        SQueryCase{"MaxBeforeATime",
                   R"({"channel":"Engine RPM","option":"Max","operator":"<","value":"0.5","type":"number"})", "2699"},
        SQueryCase{"MaxAfterTheRunEnds",
                   R"({"channel":"Engine RPM","option":"Max","operator":">","value":"2","type":"number"})", "NAN"},
        SQueryCase{"MaxOfUnknownLabel",
                   R"({"channel":"Boost","option":"Max","operator":">","value":"0","type":"number"})", "NAN"},
        // The driveshaft first exceeds 1000 RPM at index 1001, 1 ms after zero.
        SQueryCase{"TimeAboveAValue",
                   R"({"channel":"Drvshf RPM","option":"Time","operator":">","value":"1000","type":"number"})",
                   "0:00.001"},
        SQueryCase{"TimeAboveAValueNeverReached",
                   R"({"channel":"Drvshf RPM","option":"Time","operator":">","value":"5000","type":"number"})", "NAN"},
        SQueryCase{"UnknownOptionKeepsNan",
                   R"({"channel":"Engine RPM","option":"Median","operator":">","value":"0","type":"number"})", "NAN"}),
    [](const ::testing::TestParamInfo<SQueryCase>& testCase) { return std::string(testCase.param.name); });

// Seven queries answered in one request must give the same list as each query answered alone, so
// scans that share a channel must not change each other's results.
TEST(LapvaultQueries, ManyScansOfOneChannelAnswerLikeEachAlone)
{
    test::SLogfileEnvironment environment;
    CLapvaultRun run(environment.env);
    const char* const queries[] = {
        R"({"channel":"Engine RPM","option":"Max","operator":">","value":"1"})",
        R"({"channel":"Engine RPM","option":"Min","operator":">","value":"1"})",
        R"({"channel":"Engine RPM","option":"Max","operator":"<","value":"0.5"})",
        R"({"channel":"Engine RPM","option":"Max","operator":">","value":"-0.2"})",
        R"({"channel":"Engine RPM","option":"Min","operator":">","value":"-1"})",
        R"({"channel":"Engine RPM","option":"Time","operator":">","value":"2999"})",
        R"({"channel":"Drvshf RPM","option":"Time","operator":">","value":"2"})",
    };
    std::string all = "[";
    std::vector<Json> alone;
    for (const char* query : queries) {
        std::string error;
        const auto request = ParseLapvaultRequest(std::string("[") + query + "]", error);
        ASSERT_TRUE(request) << error;
        alone.push_back(AnswerLapvaultQueries(run, request->queries).at(0));
        // Commas go between queries only, once the array already holds its first query.
        all += std::string(all.size() > 1 ? "," : "") + query;
    }
    std::string error;
    const auto request = ParseLapvaultRequest(all + "]", error);
    ASSERT_TRUE(request) << error;
    EXPECT_EQ(AnswerLapvaultQueries(run, request->queries), alone);
    // Worked out by hand: the peak at 1800 lies after -0.2 s (index 801 on); after -1 s (index 1 on) the
    // engine reads least at index 1, 3000 - 1799; 2999 RPM is first passed at the peak, 0.8 s after zero;
    // the driveshaft passes 2 RPM at index 3, 0.997 s before zero (the time text's leading 0 becomes -).
    EXPECT_EQ(alone[3], "3000");
    EXPECT_EQ(alone[4], "1201");
    EXPECT_EQ(alone[5], "0:00.800");
    EXPECT_EQ(alone[6], "-:00.997");
}

struct SRefusedCase {
    const char* name;
    std::string request;
    const char* messageStart;
};

class LapvaultRefusedTest : public ::testing::TestWithParam<SRefusedCase> {};

TEST_P(LapvaultRefusedTest, SaysWhyAndAnswersNothing)
{
    std::string error;
    EXPECT_FALSE(ParseLapvaultRequest(GetParam().request, error).has_value());
    // rfind at position 0 returns 0 only when error begins with the expected text.
    EXPECT_EQ(error.rfind(GetParam().messageStart, 0), 0u) << error;
}

// Builds a one-query Max request that names count labels, "EGT 0" up to "EGT count-1".
std::string ChannelList(int count)
{
    std::string labels;
    for (int i = 0; i < count; ++i)
        labels += (i ? ",\"EGT " : "\"EGT ") + std::to_string(i) + "\"";
    return R"([{"channel":[)" + labels + R"(],"option":"Max","operator":"@","value":"1","type":"number"}])";
}

// Malformed JSON and wrong member types come back as the JSON library's own exception texts, and a
// missing value, or a missing type on an @ query, gives out_of_range.403. More than 20 labels, or
// nesting deeper than 32 levels, is refused with a text of its own; 40 brackets go past that
// depth.
INSTANTIATE_TEST_SUITE_P(
    Requests, LapvaultRefusedTest,
    ::testing::Values(
        SRefusedCase{"NotJson", "channel=Engine", "[json.exception.parse_error.101]"},
        SRefusedCase{"NotAnArray", R"({"channel":"Engine RPM"})", "[json.exception.type_error.303]"},
        SRefusedCase{"ElementNotAnObject", R"(["Engine RPM"])", "[json.exception.type_error.304]"},
        SRefusedCase{"MemberMissing", R"([{"channel":"Engine RPM","option":"Max","operator":">"}])",
                     "[json.exception.out_of_range.403]"},
        SRefusedCase{"ValueIsANumber", R"([{"channel":"Engine RPM","option":"Max","operator":">","value":1}])",
                     "[json.exception.type_error.302]"},
        SRefusedCase{"LabelIsANumber", R"([{"channel":[12],"option":"Max","operator":">","value":"1"}])",
                     "[json.exception.type_error.302]"},
        SRefusedCase{"InstantWithoutType", R"([{"channel":"Engine RPM","option":"Value","operator":"@","value":"1"}])",
                     "[json.exception.out_of_range.403]"},
        SRefusedCase{"TwentyFiveChannels", ChannelList(25), "A Lapvault query names 25 channels; at most 20"},
        SRefusedCase{"NestedTooDeep", std::string(40, '[') + std::string(40, ']'),
                     "The Lapvault request nests values more than 32 levels deep."}),
    [](const ::testing::TestParamInfo<SRefusedCase>& testCase) { return std::string(testCase.param.name); });

TEST(LapvaultRequest, TwentyChannelsAreStillAnswered)
{
    std::string error;
    // 20 labels is the largest count that is still accepted.
    EXPECT_TRUE(ParseLapvaultRequest(ChannelList(20), error).has_value()) << error;
}

struct SNameCase {
    const char* logfilePath;
    std::optional<std::string> answerName;
};

class LapvaultAnswerNameTest : public ::testing::TestWithParam<SNameCase> {};

TEST_P(LapvaultAnswerNameTest, ComesFromTheLogfileNameAlone)
{
    EXPECT_EQ(LapvaultAnswerFileName(GetParam().logfilePath), GetParam().answerName);
}

// Only the last path part is used, and each "Run" in it becomes "LV" and each ".log" becomes
// ".json", so "../../etc" parts are dropped. A name holding neither is kept as it stands. A last
// part that is empty, "." or ".." gives no name.
INSTANTIATE_TEST_SUITE_P(Names, LapvaultAnswerNameTest,
                         ::testing::Values(SNameCase{"/events/Bristol/Run 012 - Final.log", "LV 012 - Final.json"},
                                           SNameCase{"Run 3.log", "LV 3.json"},
                                           // Letter case must match exactly.
                                           SNameCase{"/card/RUNLGX01.LOG", "RUNLGX01.LOG"},
                                           SNameCase{"/x/RunRun.log.log", "LVLV.json.json"},
                                           SNameCase{"/x/../../etc/Run 1.log", "LV 1.json"},
                                           SNameCase{"/x/..", std::nullopt}, SNameCase{"/x/.", std::nullopt},
                                           SNameCase{"/x/", std::nullopt}, SNameCase{"", std::nullopt}));

// The exchange as a logfile opening runs it, in a folder of its own.
class LapvaultExchangeTest : public ::testing::Test {
protected:
    // What the channels said about their display records in the test's empty settings is no concern here.
    LapvaultExchangeTest() { environment.prompter.Clear(); }

    // Writes the text unchanged, in binary mode, replacing any earlier request.
    void WriteRequest(const std::string& text) const { std::ofstream(exchange.requestFile, std::ios::binary) << text; }
    // The default path "Run 7 - Q1.log" gives the answer name "LV 7 - Q1.json", which AnswerPath
    // spells out.
    SLapvaultResult Answer(const std::string& logfilePath = "/events/Run 7 - Q1.log")
    {
        return AnswerLapvaultRequest(run, logfilePath, exchange, environment.prompter);
    }
    std::string AnswerPath() const { return exchange.answerFolder + "/LV 7 - Q1.json"; }

    test::SLogfileEnvironment environment;
    // Built from environment.env, so it has to follow environment among the members.
    CLapvaultRun run{environment.env};
    SLapvaultExchange exchange{environment.folder.File("LapvaultDataExport.txt"),
                               environment.folder.File("Exports/Runlogix")};
};

TEST_F(LapvaultExchangeTest, AnswerIsTheRequestWithResultsInCompactJson)
{
    WriteRequest(R"([{"id":"q1","channel":"Engine RPM","option":"Value","operator":"@","value":"1.5",)"
                 R"("type":"number","processed":1,"max_value":"9"},)"
                 "\n"
                 R"({"id":7,"channel":"Drvshf RPM","option":"Max","operator":">","value":"1","result":"old"}])");

    const SLapvaultResult result = Answer();

    EXPECT_EQ(result.outcome, ELapvaultOutcome::Answered);
    EXPECT_EQ(result.answerPath, AnswerPath());
    // The answer keeps each query's members in their order and keeps any id, whatever its type. It
    // drops processed and max_value, replaces an existing result, and is written compactly on one
    // line even though the request spans two.
    EXPECT_EQ(environment.folder.Read("Exports/Runlogix/LV 7 - Q1.json"),
              R"([{"id":"q1","channel":"Engine RPM","option":"Value","operator":"@","value":"1.5",)"
              R"("type":"number","result":"2300"},)"
              R"({"id":7,"channel":"Drvshf RPM","option":"Max","operator":">","value":"1","result":"3000"}])");
    EXPECT_TRUE(environment.prompter.Messages().empty());
    // Nothing but the answer is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(exchange.answerFolder), {}), 1);
}

TEST_F(LapvaultExchangeTest, WithoutARequestNothingIsWrittenOrSaid)
{
    // With no request file there is nothing to answer and nothing to report.
    EXPECT_EQ(Answer().outcome, ELapvaultOutcome::NoRequest);
    EXPECT_FALSE(std::filesystem::exists(AnswerPath()));
    EXPECT_TRUE(environment.prompter.Messages().empty());
}

TEST_F(LapvaultExchangeTest, ABadRequestIsToldAndAnEarlierAnswerStays)
{
    WriteRequest(R"([{"channel":"Engine RPM","option":"Value","operator":"@","value":"1.5","type":"number"}])");
    // A first good request leaves an answer file whose text the later failure must not change.
    ASSERT_EQ(Answer().outcome, ELapvaultOutcome::Answered);
    const std::string earlier = environment.folder.Read("Exports/Runlogix/LV 7 - Q1.json");
    WriteRequest("[{\"channel\":");

    // The cut-off request is refused, and the parser's message appears under the Runlogix caption.
    EXPECT_EQ(Answer().outcome, ELapvaultOutcome::Refused);

    ASSERT_EQ(environment.prompter.Messages().size(), 1u);
    EXPECT_EQ(environment.prompter.Messages()[0].caption, "Runlogix");
    EXPECT_EQ(environment.prompter.Messages()[0].text.rfind("[json.exception.parse_error.101] parse error", 0), 0u);
    EXPECT_EQ(environment.folder.Read("Exports/Runlogix/LV 7 - Q1.json"), earlier);
}

TEST_F(LapvaultExchangeTest, AHugeRequestIsRefusedUnread)
{
    // The text is kMaxLapvaultRequestSize + 2 bytes, brackets around spaces, which is a
    // well-formed empty array just over the limit, so the refusal can only come from its size.
    std::string request(kMaxLapvaultRequestSize + 2, ' ');
    request.front() = '[';
    request.back() = ']';
    WriteRequest(request);

    EXPECT_EQ(Answer().outcome, ELapvaultOutcome::Refused);

    ASSERT_EQ(environment.prompter.Messages().size(), 1u);
    EXPECT_NE(environment.prompter.Messages()[0].text.find("is larger than 1048576 bytes"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(AnswerPath()));
}

TEST_F(LapvaultExchangeTest, ALogfileNameThatLeadsNowhereGetsNoAnswer)
{
    WriteRequest("[]");
    // A logfile path ending in ".." gives no answer name. The outcome is NotWritten even for a
    // valid empty request, and no fallback name such as "LV.json" is written one level up.
    EXPECT_EQ(Answer("/events/..").outcome, ELapvaultOutcome::NotWritten);
    EXPECT_FALSE(std::filesystem::exists(environment.folder.File("Exports/LV.json")));
}

TEST(LapvaultSettings, FoldersLieInTheHomeFolderUnlessAbsolute)
{
    test::SLogfileEnvironment environment;
    // With nothing configured, both locations lie in an Atmolinker folder under the home folder
    // passed in.
    const SLapvaultExchange defaults = ReadLapvaultExchange(environment.settings, "/home/pat");
    EXPECT_EQ(defaults.requestFile, "/home/pat/Atmolinker/LapvaultDataExport.txt");
    EXPECT_EQ(defaults.answerFolder, "/home/pat/Atmolinker/RunlogixExports");

    // An absolute folder is used as it stands, without a doubled slash after its trailing one,
    // while a relative folder is joined to the home folder.
    ASSERT_TRUE(environment.settings.WriteString("lapvault", "requestfolder", "/srv/exchange/"));
    ASSERT_TRUE(environment.settings.WriteString("lapvault", "answerfolder", "Lapvault/Answers"));
    const SLapvaultExchange configured = ReadLapvaultExchange(environment.settings, "/home/pat");
    EXPECT_EQ(configured.requestFile, "/srv/exchange/LapvaultDataExport.txt");
    EXPECT_EQ(configured.answerFolder, "/home/pat/Lapvault/Answers");
}

} // namespace
} // namespace rlx
