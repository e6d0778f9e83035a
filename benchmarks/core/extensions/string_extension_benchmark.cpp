/*
 * Times three string helpers on short fixed inputs, handing each result to DoNotOptimize so that
 * the compiler cannot drop the call.
 */
#include "core/extensions/string_extension.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kKey = "0f6c2a8e-4b1d-4c55-9a61-3e2d7b9c1a44/Été plan – week 12";

// fastHash serves as the hash of in-memory keys: it must stay cheap.
void BM_FastHash(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tavrix::StringExtension::fastHash(kKey));
}
BENCHMARK(BM_FastHash);

void BM_ToSafeFilename(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tavrix::StringExtension::toSafeFilename(kKey));
}
BENCHMARK(BM_ToSafeFilename);

void BM_CompareToIgnoreCase(benchmark::State& state) {
  for (auto _ : state) {
    // Ignoring case, the names first differ after 14 characters, at C against u, so the shared
    // beginning is compared too.
    benchmark::DoNotOptimize(tavrix::StringExtension::compareToIgnoreCase("Formula_Guide_Coated", "formula_guide_uncoated"));
  }
}
BENCHMARK(BM_CompareToIgnoreCase);

}  // namespace
