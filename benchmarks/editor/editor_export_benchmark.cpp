// The template document of 20 pages with 2,000 elements: exporting it to
// the PDF token tree's JSON text (building the tree and writing it) against
// writing the same tree, already built, with the JSON library (goal: at most
// 2x); and reading its text into the canvas model against parsing the text
// into the project's JSON tree (goal: at most 1.5x).

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "core/json/json_text.h"
#include "editor/pdflib_tokens/pdflib_tokens.h"
#include "tests/editor/lettrix_fixture.h"

namespace {

using tavrix::lettrix::testing::Canvas;

std::string element(int page, int i) {
  static const char* const kinds[] = {"rectangle", "ellipse", "circle", "triangle", "line", "placeholder", "text"};
  // Text is the last of the seven kinds, so i = 6, 13, ... 97 are texts: 14 on a page of 100.
  const std::string kind = kinds[i % 7];
  // The numbers are joined from an integer and a fixed fraction. Element 37 is a circle at dx
  // 145.5 (5 + 7 * 20) and dy 89.25 (5 + 3 * 28), turned by 15.0. Element 99 ends at 204 by 270,
  // still inside the page of 210 by 297.
  std::string json = R"({"type":")" + kind + R"(","id":"e)" + std::to_string(page) + "-" + std::to_string(i) +
                     R"(","offset":{"dx":)" + std::to_string(5 + i % 10 * 20) + R"(.5,"dy":)" + std::to_string(5 + i / 10 * 28) +
                     R"(.25},"size":{"width":18.5,"height":12.75},"angle":)" + std::to_string(i % 4 * 15) +
                     R"(.0,"strokeWidth":0.5,"fillColors":["FF12AB34"],"strokeColor":"FF0057B8")";
  if (kind == "text") {
    json += R"(,"textOffsetsY":[4.2,8.4],"textPdflib":["<fillcolor={spotname {black} 1}><save fontname={Roboto-Regular} encoding=unicode>First\u00A0line","second\u00A0line"],"usedFonts":["Roboto"])";
  }
  return json + "}";
}

std::string documentText() {
  std::string json = R"({"type":"lettrix","children":[)";
  for (int page = 0; page < 20; ++page) {
    if (page) json += ",";
    json += R"({"type":"page","id":"p)" + std::to_string(page) + R"(","size":{"width":210.0,"height":297.0},"children":[)";
    for (int i = 0; i < 100; ++i) json += (i ? "," : "") + element(page, i);
    json += "]}";
  }
  return json + "]}";
}

const std::vector<std::string> kFonts = {"Roboto-Regular.ttf", "Roboto-Bold.ttf"};

void BM_ExportToTokenJson(benchmark::State& state) {
  Canvas canvas;
  canvas.load(documentText());
  for (auto _ : state) {
    // Both steps are timed: building the token tree and writing it as text.
    std::string json = canvas.model.toPdflib(canvas.context(), kFonts)->toJson();
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_ExportToTokenJson)->Unit(benchmark::kMillisecond);

void BM_ReferenceWriteBuiltTreeWithJsonLibrary(benchmark::State& state) {
  Canvas canvas;
  canvas.load(documentText());
  // The tree is the export's own output parsed back, before timing starts. The ordered type keeps
  // the members in their written order, so dump writes the same content in the same sequence.
  const auto tree = nlohmann::ordered_json::parse(canvas.model.toPdflib(canvas.context(), kFonts)->toJson());
  for (auto _ : state) {
    std::string json = tree.dump();
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_ReferenceWriteBuiltTreeWithJsonLibrary)->Unit(benchmark::kMillisecond);

void BM_ReadDocument(benchmark::State& state) {
  Canvas canvas;
  const std::string text = documentText();
  for (auto _ : state) {
    const auto document = tavrix::jsonDecode(text);
    // The map is borrowed from document, which therefore has to live until the model has read it.
    // The same canvas model is filled anew in each iteration.
    canvas.model.fromMap(canvas.context(), *document.asMap());
    benchmark::DoNotOptimize(canvas.model.pageWidgets());
  }
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

void BM_ReferenceParseIntoJsonTree(benchmark::State& state) {
  const std::string text = documentText();
  for (auto _ : state) {
    // The same decoding as in BM_ReadDocument, without fromMap, so the difference between the two
    // is the cost of filling the model.
    auto document = tavrix::jsonDecode(text);
    benchmark::DoNotOptimize(document);
  }
}
BENCHMARK(BM_ReferenceParseIntoJsonTree)->Unit(benchmark::kMillisecond);

}  // namespace

