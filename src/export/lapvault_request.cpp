#include "core/ini_file.h"
#include "core/text.h"
#include "export/lapvault_query.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rlx {

namespace {

using Json = nlohmann::ordered_json;

// Seconds beyond this many are far outside any recording, and stay in range when made ticks.
constexpr double kLargestValue = 1e9;
constexpr int kMaxDepth = 32;

ELapvaultOption OptionOf(std::string_view text)
{
    constexpr std::pair<std::string_view, ELapvaultOption> kOptions[] = {
        {"Value", ELapvaultOption::Value}, {"Max", ELapvaultOption::Max},       {"Min", ELapvaultOption::Min},
        {"Avg", ELapvaultOption::Avg},     {"StdDev", ELapvaultOption::StdDev}, {"Time", ELapvaultOption::Time},
    };
    for (const auto& [name, option] : kOptions) {
        if (EqualsNoCase(name, text))
            return option;
    }
    return ELapvaultOption::Other;
}

ELapvaultOperator OperatorOf(std::string_view text)
{
    if (text == "@")
        return ELapvaultOperator::At;
    if (text == ">")
        return ELapvaultOperator::After;
    if (text == "<")
        return ELapvaultOperator::Before;
    return ELapvaultOperator::Other;
}

// A decimal number as a float scan reads it: what does not start with one is 0.
double NumberOf(const std::string& text)
{
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) ? std::clamp(value, -kLargestValue, kLargestValue) : 0.0;
}

// "number" asks for integers; otherwise the digits follow the first "l" ("decimal2"), or the whole text
// is read when it has none.
int DecimalsOf(const std::string& type)
{
    if (type == "number")
        return -1;
    const std::size_t l = type.find('l');
    const int decimals = CIniFile::ParseLeadingInt(l == std::string::npos ? type : type.substr(l + 1));
    return std::max(decimals, -1);
}

// Reads one query; the JSON library throws when a member is missing or not of its kind.
SLapvaultQuery QueryOf(const Json& element)
{
    SLapvaultQuery query;
    const Json& channel = element.at("channel");
    query.isArray = channel.is_array();
    if (query.isArray) {
        for (const Json& label : channel)
            query.labels.push_back(label.get<std::string>());
    } else {
        query.labels.push_back(channel.get<std::string>());
    }
    query.option = OptionOf(element.at("option").get<std::string>());
    query.op = OperatorOf(element.at("operator").get<std::string>());
    query.value = NumberOf(element.at("value").get<std::string>());
    if (query.op == ELapvaultOperator::At)
        query.decimals = DecimalsOf(element.at("type").get<std::string>());
    return query;
}

} // namespace

std::optional<SLapvaultRequest> ParseLapvaultRequest(std::string_view text, std::string& error)
{
    SLapvaultRequest request;
    try {
        // Nothing a query needs nests deeply; deeper values are dropped while reading and the request
        // refused, as writing them back would recurse as deep as they go.
        bool tooDeep = false;
        request.document = Json::parse(text, [&tooDeep](int depth, Json::parse_event_t, Json&) {
            tooDeep = tooDeep || depth > kMaxDepth;
            return !tooDeep;
        });
        if (tooDeep) {
            error = Sprintf("The Lapvault request nests values more than %d levels deep.", kMaxDepth);
            return std::nullopt;
        }
        for (const Json& element : request.document.get_ref<const Json::array_t&>())
            request.queries.push_back(QueryOf(element));
    } catch (const Json::exception& exception) {
        error = exception.what();
        return std::nullopt;
    }
    for (const SLapvaultQuery& query : request.queries) {
        if (query.labels.size() > SLapvaultQuery::kMaxLabels) {
            error = Sprintf("A Lapvault query names %zu channels; at most %zu can be answered.", query.labels.size(),
                            SLapvaultQuery::kMaxLabels);
            return std::nullopt;
        }
    }
    return request;
}

Json LapvaultAnswerDocument(const SLapvaultRequest& request, const std::vector<Json>& results)
{
    Json answer = request.document;
    for (std::size_t i = 0; i < answer.size() && i < results.size(); ++i) {
        Json& query = answer[i];
        query["result"] = results[i];
        for (const char* working : {"processed", "max_value", "min_value"})
            query.erase(working);
    }
    return answer;
}

} // namespace rlx
