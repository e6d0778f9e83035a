/*
 * Times parsing, reading and writing JSON settings, and turning single values into text and back.
 * settingsText builds the input, and its option count sets the size: parsing and writing run with
 * 10 and 1,000 options, reads with 50. The input is prepared before each loop, so its cost stays
 * out of the measured time.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "core/json/json_object_v2.h"
#include "core/json/type_helper.h"

namespace tavrix {
namespace {

// A metadata definition's settings: a few scalars, a label per language and a
// list of option objects.
std::string settingsText(int options) {
  std::string text = R"({"required": true, "maxLength": 120, "label": {"en_US": "Colour", "nl_NL": "Kleur"}, "objects": [)";
  for (int i = 0; i < options; ++i) {
    // The comma goes before each option but the first, so 0 options still give a valid, empty
    // array.
    if (i > 0) text += ',';
    const std::string n = std::to_string(i);
    // For i = 3 this gives key "k3", value "v3", sortKey "3" as a string, and the labels "Option
    // 3" and "Optie 3".
    text += R"({"active": true, "key": "k)" + n + R"(", "value": "v)" + n + R"(", "sortKey": ")" + n +
            R"(", "label": {"en_US": "Option )" + n + R"(", "nl_NL": "Optie )" + n + R"("}})";
  }
  return text + "]}";
}

void BM_ParseSettings(benchmark::State& state) {
  const std::string text = settingsText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(JsonObjectV2::fromJsonString(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSettings)->Arg(10)->Arg(1000);

void BM_TypedReadsAndQueries(benchmark::State& state) {
  auto settings = JsonObjectV2::fromJsonString(settingsText(50));
  for (auto _ : state) {
    benchmark::DoNotOptimize(settings->getBoolean("required"));
    benchmark::DoNotOptimize(settings->getInteger("maxLength"));
    benchmark::DoNotOptimize(settings->doQuery<std::string>("label/nl_NL"));
    benchmark::DoNotOptimize(settings->getObjects("objects"));
  }
}
BENCHMARK(BM_TypedReadsAndQueries);

void BM_WriteSettings(benchmark::State& state) {
  auto settings = JsonObjectV2::fromJsonString(settingsText(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(settings->toString());
}
BENCHMARK(BM_WriteSettings)->Arg(10)->Arg(1000);

void BM_MetadataValueRoundTrip(benchmark::State& state) {
  const TypeHelper& helper = ClientTypeHelper::instance();
  const Value values[] = {Value(42), Value(2.5), Value("text"), Value(DateTime::utc(2024, 3, 5, 14, 7, 9)),
                          Value::intList({1, 2, 3})};
  for (auto _ : state) {
    // One iteration takes all five values to text and back, so the reported time is that of five
    // round trips.
    for (const Value& v : values) {
      benchmark::DoNotOptimize(helper.unstringify(helper.safeType(v), helper.stringify(v)));
    }
  }
}
BENCHMARK(BM_MetadataValueRoundTrip);

}  // namespace
}  // namespace tavrix
