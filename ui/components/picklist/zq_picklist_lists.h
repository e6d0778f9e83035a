#pragma once

// What the picklist and the list box decide, without a screen: the list
// box's selection after a click, the picklist's two lists as records move
// between them, the moves of the chosen records' block, and the limit on
// the number of chosen records. Items are matched by equality (records by
// identity: shared pointers).
//
//   ZQPicklistLists<RecordPtr> lists(available, chosen, /*maxItems*/ 5);
//   lists.add(leftSelection);                   // appended to the chosen, in that order
//   lists.moveBlock(rightSelection, ZQBlockMove::up);

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrix {

enum class ZQBlockMove { top, up, down, bottom };

// The positions (ascending, each below count) of the block after a move of
// the items at `selected`: the order of the old positions that make the new
// list. The block keeps its order and becomes contiguous: to the start, one
// place before its first item, one place after its last item, or to the end.
std::vector<std::size_t> blockMoveOrder(std::size_t count, const std::vector<std::size_t>& selected, ZQBlockMove move);

template <class T>
std::optional<std::size_t> positionOf(const std::vector<T>& items, const T& item) {
  auto it = std::find(items.begin(), items.end(), item);
  if (it == items.end()) return std::nullopt;
  return static_cast<std::size_t>(it - items.begin());
}

// The list box's selection.
template <class T>
class ZQListboxSelection {
 public:
  const std::vector<T>& selected() const { return selected_; }
  bool isSelected(const T& item) const { return positionOf(selected_, item).has_value(); }
  void clear() { selected_.clear(); }

  // A click on an item: with several allowed, it is added or taken away;
  // otherwise it becomes the selection, or is taken away when it was it.
  // The selection is then ordered by the items' positions in `items` (an
  // item not there first).
  void click(const T& item, const std::vector<T>& items, bool multiSelect) {
    const bool was = isSelected(item);
    if (multiSelect) {
      if (was) {
        std::erase(selected_, item);
      } else {
        selected_.push_back(item);
      }
    } else {
      selected_.clear();
      if (!was) selected_.push_back(item);
    }
    std::stable_sort(selected_.begin(), selected_.end(), [&items](const T& a, const T& b) {
      auto rank = [&items](const T& x) -> long long {
        auto p = positionOf(items, x);
        return p ? static_cast<long long>(*p) : -1;
      };
      return rank(a) < rank(b);
    });
  }

 private:
  std::vector<T> selected_;
};

// The picklist's available (left) and chosen (right) items.
template <class T>
class ZQPicklistLists {
 public:
  using Filter = std::function<std::vector<T>(const std::vector<T>&)>;

  ZQPicklistLists(std::vector<T> left, std::vector<T> right, int maxItems)
      : left_(std::move(left)), right_(std::move(right)), maxItems_(maxItems) {}

  const std::vector<T>& left() const { return left_; }
  const std::vector<T>& right() const { return right_; }
  int maxItems() const { return maxItems_; }

  // The limit would be passed by adding the selected left items.
  bool maxItemsReachedBySelection(std::size_t leftSelected) const {
    return maxItems_ > 0 && leftSelected + right_.size() > static_cast<std::size_t>(maxItems_);
  }
  // The limit would be passed by adding all items.
  bool maxItemsReachedByAll() const {
    return maxItems_ > 0 && left_.size() + right_.size() > static_cast<std::size_t>(maxItems_);
  }
  // "3/5": the chosen items with the selected left ones, of the limit.
  std::string counterText(std::size_t leftSelected) const {
    return std::to_string(leftSelected + right_.size()) + "/" + std::to_string(maxItems_);
  }

  bool canAdd(std::size_t leftSelected) const { return leftSelected > 0 && !maxItemsReachedBySelection(leftSelected); }
  bool canAddAll() const { return !left_.empty() && !maxItemsReachedByAll(); }
  bool canRemove(std::size_t rightSelected) const { return rightSelected > 0; }
  bool canRemoveAll() const { return !right_.empty(); }

  // The selected left items, in the selection's order, to the end of the
  // chosen ones. Nothing when the limit would be passed; false then.
  bool add(const std::vector<T>& selection) {
    if (maxItemsReachedBySelection(selection.size())) return false;
    transfer(selection, left_, right_);
    return true;
  }
  // Every left item that passes the filter, in the left order.
  bool addAll(const Filter& filter) {
    if (maxItemsReachedByAll()) return false;
    transfer(filter ? filter(left_) : left_, left_, right_);
    return true;
  }
  void remove(const std::vector<T>& selection) { transfer(selection, right_, left_); }
  void removeAll(const Filter& filter) { transfer(filter ? filter(right_) : right_, right_, left_); }

  // The positions of the selected chosen items, ascending.
  std::vector<std::size_t> blockOf(const std::vector<T>& selection) const {
    std::vector<std::size_t> positions;
    for (const auto& item : selection) {
      if (auto p = positionOf(right_, item)) positions.push_back(*p);
    }
    std::sort(positions.begin(), positions.end());
    return positions;
  }
  bool canMoveUp(const std::vector<T>& selection) const {
    auto block = blockOf(selection);
    return !block.empty() && block.front() > 0;
  }
  bool canMoveDown(const std::vector<T>& selection) const {
    auto block = blockOf(selection);
    return !block.empty() && block.back() + 1 < right_.size();
  }
  void moveBlock(const std::vector<T>& selection, ZQBlockMove move) {
    auto block = blockOf(selection);
    if (block.empty()) return;
    std::vector<T> moved;
    moved.reserve(right_.size());
    for (std::size_t from : blockMoveOrder(right_.size(), block, move)) moved.push_back(right_[from]);
    right_ = std::move(moved);
  }

 private:
  static void transfer(const std::vector<T>& items, std::vector<T>& from, std::vector<T>& to) {
    for (const auto& item : items) {
      if (auto p = positionOf(from, item)) {
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(*p));
        to.push_back(item);
      }
    }
  }

  std::vector<T> left_;
  std::vector<T> right_;
  int maxItems_ = 0;
};

}  // namespace tavrix
