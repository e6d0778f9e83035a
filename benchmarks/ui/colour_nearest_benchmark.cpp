// The nearest book colour over the largest book (2,864 rows) costs at most
// 1.2 times one linear pass of the same distance over those rows (the
// reference, BM_LinearDistancePass): the search is that one pass, with no
// sort and no list of candidates.
//
//   build/app/benchmarks/ui/colour_nearest_benchmark --benchmark_repetitions=10

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "colours/colors/colors.h"

namespace {

using namespace tavrix;

const ColorTable& largestBook() { return *colorspace2table("CMYK_Coated"); }

const RGB kSearched(0x7A, 0x31, 0xC4, 255);

double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void BM_NearestInLargestBook(benchmark::State& state) {
  const ColorTable& book = largestBook();
  for (auto _ : state) benchmark::DoNotOptimize(findNearestV3(book, kSearched, 32));
}
BENCHMARK(BM_NearestInLargestBook)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

void BM_LinearDistancePass(benchmark::State& state) {
  const ColorTable& book = largestBook();
  for (auto _ : state) {
    double least = std::numeric_limits<double>::infinity();
    for (const auto& entry : book.colors) least = std::min(least, colorDistanceRgb(HEX2RGB(entry->hex), kSearched));
    benchmark::DoNotOptimize(least);
  }
}
BENCHMARK(BM_LinearDistancePass)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

}  // namespace
