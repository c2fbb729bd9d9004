#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rlx {

class CLgvLogfile;

enum class ELapvaultOption { Value, Max, Min, Avg, StdDev, Time, Other };
enum class ELapvaultOperator { At, After, Before, Other };

// One question of the race-database program about the open run.
struct SLapvaultQuery {
    // More labels than this in one query can not be answered (the spread of at most 20 values is taken).
    static constexpr std::size_t kMaxLabels = 20;

    std::vector<std::string> labels;
    bool isArray = false; // "channel" named a list of labels, even of one
    ELapvaultOption option = ELapvaultOption::Other;
    ELapvaultOperator op = ELapvaultOperator::Other;
    // Seconds after the zero time, or a channel value for the time of a value.
    double value = 0.0;
    // Digits kept after the point of a computed text; -1 keeps none and drops the point.
    int decimals = 0;
};

// The request as the race-database program wrote it, and the questions read from it.
struct SLapvaultRequest {
    nlohmann::ordered_json document;
    std::vector<SLapvaultQuery> queries; // one per element of the document, in order
};

// Reads the request text: a JSON array of query objects. nullopt when it is no such request, with the
// reason in error (the JSON library's own text where it found the fault).
[[nodiscard]] std::optional<SLapvaultRequest> ParseLapvaultRequest(std::string_view text, std::string& error);

// The answer of every query against the open run of logfile, in order: a text, an integer, or the text
// "NAN" where the run gives no value. The run is read once per channel asked about, whatever the number
// of queries.
[[nodiscard]] std::vector<nlohmann::ordered_json> AnswerLapvaultQueries(CLgvLogfile& logfile,
                                                                        const std::vector<SLapvaultQuery>& queries);

// The answer document: the request with "result" set in each query and the working members removed.
[[nodiscard]] nlohmann::ordered_json LapvaultAnswerDocument(const SLapvaultRequest& request,
                                                            const std::vector<nlohmann::ordered_json>& results);

} // namespace rlx
