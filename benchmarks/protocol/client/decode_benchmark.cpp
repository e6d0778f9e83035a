// Decoding a findByIds answer of 10,000 file records into records, against
// parsing the same text with the JSON library alone and with simdjson; and
// streaming 10,000 records from the fake service over loopback.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <nlohmann/json.hpp>

#include <string>

#include "benchmarks/instruction_count.h"
#include "protocol/client/client.h"
#include "protocol/client/wire_codec.h"
#include "protocol/client/wire_json.h"
#include "protocol/client/wire_json_decode.h"
#include "protocol/client/wire_text.h"
#include "protocol/records/tavrix_file.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {
namespace {

using Json = nlohmann::ordered_json;
// Measures decoding at several depths over one shared JSON text: parsing alone, text straight to
// records, and the way through a JSON tree, whole and split into its two steps. fileRecord makes
// the sample, and answerText joins 10,000 of them into the text. The streaming benchmark seeds the
// same records into a fake service and receives them through a client. Since each benchmark
// reports items per second on the same number of records, the figures can be set side by side.
constexpr int kRecords = 10000;

// The ordered JSON type keeps members as written, so the class name comes first in each object.
// Row ids are i * 10 + r: record 12 has rows 120 and 121, and no two records share one.
Json fileRecord(int i) {
  Json rows = Json::array();
  for (int r = 0; r < 2; ++r) {
    rows.push_back({{"__className__", "TavrixFileMetadata"},
                    {"id", i * 10 + r},
                    {"customerId", 1},
                    {"belongsToId", i},
                    {"definitionId", 40 + r},
                    {"key", r == 0 ? "campaignItemOrder" : "sortKey"},
                    {"value", std::to_string(i % 97)},
                    {"type", "String"}});
  }
  // The definition ids 40 and 41 match the two metadata rows. Customer 1 and parent 7 are also the
  // values that BM_StreamFromFakeService passes to findByParentId, so change them together.
  return {{"__className__", "TavrixFile"},
          {"id", i},
          {"customerId", 1},
          {"parentId", 7},
          {"name", "artwork-" + std::to_string(i) + ".pdf"},
          {"active", true},
          {"version", 3},
          {"createdAt", "2024-03-05T14:07:09.123Z"},
          {"createdBy", 2},
          {"updatedAt", "2024-03-06T10:00:00.000Z"},
          {"updatedBy", 2},
          {"sortKey", nullptr},
          {"copyOfId", nullptr},
          {"metadataDefinitionIds", {40, 41}},
          {"metadata", rows},
          {"userIds", Json::array()},
          {"userGroupIds", {1}},
          {"fileType", "pdf"},
          {"fileGroup", "Shop"},
          {"withHistory", false},
          {"belongsToId", nullptr},
          {"belongsToClass", nullptr}};
}

const std::string& answerText() {
  // Built at the first call and kept for the whole run. The benchmarks ask for it before their
  // loops, so making the text is never timed and all of them read the same bytes.
  static const std::string text = [] {
    Json answer = Json::array();
    for (int i = 1; i <= kRecords; ++i) answer.push_back(fileRecord(i));
    return answer.dump();
  }();
  return text;
}

void BM_ParseOnly(benchmark::State& state) {
  const std::string& text = answerText();
  for (auto _ : state) {
    // The tree is also destroyed inside the loop, so its release is part of the time.
    auto json = Json::parse(text);
    benchmark::DoNotOptimize(json);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor under decoding: simdjson's parse of the same text, its parser
// kept from one parse to the next, and every value of it visited once.
std::size_t visit(simdjson::dom::element element) {
  using Type = simdjson::dom::element_type;
  switch (element.type()) {
    case Type::ARRAY: {
      // A container counts as one besides its contents, so an empty one still adds to the sum.
      std::size_t sum = 1;
      for (simdjson::dom::element item : simdjson::dom::array(element)) sum += visit(item);
      return sum;
    }
    case Type::OBJECT: {
      std::size_t sum = 1;
      for (simdjson::dom::key_value_pair member : simdjson::dom::object(element)) {
        // Key lengths are added so that the keys are touched as well. {"id": 5} gives 1 + 2 + 5 =
        // 8; the total means nothing beyond proving that the values were read.
        sum += member.key.size() + visit(member.value);
      }
      return sum;
    }
    // The switch has already established the type, so the unchecked access here and in the cases
    // below cannot meet a mismatch.
    case Type::STRING: return element.get_string().value_unsafe().size();
    case Type::INT64: return static_cast<std::size_t>(element.get_int64().value_unsafe());
    case Type::UINT64: return static_cast<std::size_t>(element.get_uint64().value_unsafe());
    case Type::DOUBLE: return static_cast<std::size_t>(element.get_double().value_unsafe());
    case Type::BOOL: return element.get_bool().value_unsafe() ? 1 : 0;
    case Type::NULL_VALUE: return 0;
  }
  return 0;
}

void BM_SimdjsonParse(benchmark::State& state) {
  // simdjson reads a little beyond the end of its input, so the text is copied into a buffer with
  // padding. The copy is made once, before the timing.
  const simdjson::padded_string text(answerText());
  // Owns the memory behind the parsed document: the buffers are reused from one parse to the next,
  // and a root is valid only until the following parse.
  simdjson::dom::parser parser;
  bench::InstructionCount counted;
  for (auto _ : state) {
    counted.start();
    simdjson::dom::element root;
    if (parser.parse(text).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("simdjson refused the answer");
      break;
    }
    // simdjson has already parsed the document; the walk adds the cost of reaching each value,
    // which a decoder cannot avoid.
    benchmark::DoNotOptimize(visit(root));
    counted.stop();
  }
  counted.report(state);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DecodeToRecords(benchmark::State& state) {
  const std::string& text = answerText();
  bench::InstructionCount counted;
  for (auto _ : state) {
    counted.start();
    {
      // As the endpoint stubs decode their answers.
      auto records = WireText<std::vector<std::shared_ptr<TavrixFile>>>::decode(text);
      benchmark::DoNotOptimize(records);
    }
    counted.stop();
  }
  counted.report(state);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DecodeToRecords)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DecodeThroughTree(benchmark::State& state) {
  const std::string& text = answerText();
  for (auto _ : state) {
    // Goes by way of a complete JSON tree, which lives only for this statement. The difference
    // from BM_DecodeToRecords is the price of that detour.
    auto records = WireJson<std::vector<std::shared_ptr<TavrixFile>>>::decode(Json::parse(text));
    benchmark::DoNotOptimize(records);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DecodeThroughTree)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The two steps of the dynamic decoding apart, for the whole answer at once:
// the JSON tree as values, and the values as records.
void BM_TreeToValues(benchmark::State& state) {
  // Parsed once before the loop, leaving only the conversion to values in the time.
  const Json json = Json::parse(answerText());
  for (auto _ : state) {
    auto values = fromWire(json);
    benchmark::DoNotOptimize(values);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TreeToValues)->Unit(benchmark::kMillisecond);

void BM_ValuesToRecords(benchmark::State& state) {
  // Parsing and conversion both happen here, untimed; the loop decodes the same values over and
  // over.
  const Value values = fromWire(Json::parse(answerText()));
  for (auto _ : state) {
    auto records = Wire<std::vector<std::shared_ptr<TavrixFile>>>::decode(values);
    benchmark::DoNotOptimize(records);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ValuesToRecords)->Unit(benchmark::kMillisecond);

void BM_StreamFromFakeService(benchmark::State& state) {
  fake::FakeService service;
  fake::FakeRecordStore store(service);
  // Seeding comes before the client's first request and outside the loop.
  for (int i = 1; i <= kRecords; ++i) store.seed("TavrixFile", fileRecord(i));
  Client client(service.address(), [](auto&&...) {});
  for (auto _ : state) {
    std::size_t received = 0;
    // Set by the error callback as well as by the normal end, so a failed stream stops the wait at
    // once and is then reported through the count.
    bool done = false;
    auto subscription = client.tavrixFilePersister.findByParentId(1, 7).listen(
        [&](const std::shared_ptr<TavrixFile>&) { ++received; }, [&](std::exception_ptr) { done = true; },
        [&] { done = true; });
    // The callbacks refer to locals of this iteration, so the wait has to come before they go out
    // of scope. A stream that never ends is given up after five minutes.
    fake::runLoopUntil([&] { return done; }, std::chrono::minutes(5));
    if (received != kRecords) state.SkipWithError("not every record arrived");
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
// A fixed three iterations instead of a count chosen by running time, as each one streams all
// 10,000 records.
BENCHMARK(BM_StreamFromFakeService)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tavrix
