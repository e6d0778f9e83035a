/*
 * Works out how many columns fit a width and which item indices go into each. Items are first cut
 * into chunks by count, then single items move rightwards until no move helps, which keeps the
 * reading order.
 */
#include "ui/components/layout/zq_news_paper_columns.h"

#include <algorithm>
#include <cmath>

namespace tavrix::ZQNewsPaperColumns {

int columnCount(double width, double columnWidth) {
  // For a width of 1000 and columns of 300 this is trunc(960 / 320) = 3.
  const double fits = std::trunc((width - 40) / (columnWidth + 20));
  if (!(fits >= 1)) return 1;  // also for NaN
  // Capped before the cast, since converting a double too large for int is undefined.
  return fits > 10000 ? 10000 : static_cast<int>(fits);
}

std::vector<std::vector<std::size_t>> balanced(const std::vector<std::int64_t>& weights, int columns) {
  std::vector<std::vector<std::size_t>> chunks;
  const std::size_t n = weights.size();
  if (n == 0) return chunks;
  const std::size_t c = static_cast<std::size_t>(std::max(columns, 1));
  // Rounded up: 4 items in 3 columns give a size of 2, hence only two chunks.
  const std::size_t size = (n + c - 1) / c;
  std::vector<std::int64_t> sums;
  for (std::size_t start = 0; start < n; start += size) {
    std::vector<std::size_t> chunk;
    std::int64_t sum = 0;
    for (std::size_t i = start; i < std::min(n, start + size); ++i) {
      chunk.push_back(i);
      sum += weights[i];
    }
    chunks.push_back(std::move(chunk));
    sums.push_back(sum);
  }
  // One move per pass, from the right; stop when a pass moves nothing.
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t i = chunks.size() - 1; i >= 1 && !moved; --i) {
      if (sums[i] >= sums[i - 1] || chunks[i - 1].empty()) continue;
      const std::size_t last = chunks[i - 1].back();
      const std::int64_t w = weights[last];
      // For {4, 1, 1, 1, 0, 0} in two columns the sums go from 6 and 1 to 5 and 2, then 4 and 3.
      // Moving the 4 as well would give 0 and 7, so it stays.
      if (sums[i] + w < sums[i - 1] - w) {
        chunks[i - 1].pop_back();
        chunks[i].insert(chunks[i].begin(), last);
        sums[i - 1] -= w;
        sums[i] += w;
        moved = true;
      }
    }
  }
  return chunks;
}

}  // namespace tavrix::ZQNewsPaperColumns
