/*
 * Works out the new order of a list when its selected positions move together as one block: it
 * splits the positions into selected and others, then puts the block back among the others where
 * the move asks for it.
 */
#include "ui/components/picklist/zq_picklist_lists.h"

namespace tavrix {

std::vector<std::size_t> blockMoveOrder(std::size_t count, const std::vector<std::size_t>& selected, ZQBlockMove move) {
  std::vector<std::size_t> block;
  std::vector<std::size_t> rest;
  for (std::size_t i = 0; i < count; ++i) {
    (std::binary_search(selected.begin(), selected.end(), i) ? block : rest).push_back(i);
  }
  if (block.empty()) return rest;
  std::size_t start = 0;  // the block's first place in the new order
  switch (move) {
    case ZQBlockMove::top:
      start = 0;
      break;
    case ZQBlockMove::up:
      start = block.front() > 0 ? block.front() - 1 : 0;
      break;
    case ZQBlockMove::down: {
      // With 5 items and 1 and 3 selected, end is 4 and start 4 + 1 - 2 = 3, which gives 0, 2, 4,
      // 1, 3.
      const std::size_t end = std::min(block.back() + 1, count - 1);  // its last place
      start = end + 1 - block.size();
      break;
    }
    case ZQBlockMove::bottom:
      start = rest.size();
      break;
  }
  std::vector<std::size_t> order(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(start));
  order.insert(order.end(), block.begin(), block.end());
  order.insert(order.end(), rest.begin() + static_cast<std::ptrdiff_t>(start), rest.end());
  return order;
}

}  // namespace tavrix
