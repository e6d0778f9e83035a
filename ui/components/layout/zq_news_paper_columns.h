#pragma once

// How the newspaper layout spreads weighted items over columns: as many
// columns of a width as fit, the items cut in reading order into chunks of
// equal count, then the chunks evened out by moving the last item of a
// heavier column to the top of the lighter column on its right, as long as
// the right one stays lighter. Items never move to the left.
//
//   auto columns = ZQNewsPaperColumns::balanced({4, 1, 1, 1, 0, 0}, 2);  // {{0}, {1, 2, 3, 4, 5}}

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavrix::ZQNewsPaperColumns {

// The number of columns of `columnWidth` that fit in `width`, with 20
// between them and 20 on each side; at least 1.
int columnCount(double width, double columnWidth);

// The items' indices in columns: chunks of ceil(n / columns) items in order
// (fewer chunks than columns when the items run out), then balanced.
std::vector<std::vector<std::size_t>> balanced(const std::vector<std::int64_t>& weights, int columns);

}  // namespace tavrix::ZQNewsPaperColumns
