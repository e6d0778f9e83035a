#pragma once

// FilteredList<E>: the list under every collection of the grid's state
// manager (columns, rows, column groups).
//
// It keeps two views of one set of items. The original list holds every item
// in the order the grid keeps them; the effective list is what the grid
// shows: the items that pass an optional filter, cut to an optional range of
// positions. Reads (size, [], iteration, indexOf) go through the effective
// list; changes act on the original list and keep the effective list in step
// (positions given to insert/removeAt/set are effective positions).
//
//   FilteredList<int> list(std::make_shared<std::vector<int>>(std::vector{1, 2, 3, 4, 5, 6}));
//   list.setFilter([](int n) { return n % 2 == 0; });   // shows 2, 4, 6
//   list.removeAt(1);                                    // original: 1, 2, 3, 5, 6
//
// The original list is the owner's own vector, shared (never copied). The
// filtered items are cached and rebuilt after every change; the effective
// list is a view (a span) over the cache or the original list, cut by the
// range, so reading it costs nothing. A span is valid until the next change.
//
// Items are matched by equality (identity for shared pointers). Operations
// that test membership in the effective list (removeWhere, retainWhere,
// clear) use the positions the effective list was built from, so an item
// hidden by the filter is never taken for an equal shown one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavrix {

// First position (inclusive) and end position (exclusive) of a page.
struct FilteredListRange {
  long from = 0;
  long to = 0;
  void setRange(long first, long end) {
    from = first;
    to = end;
  }
  bool operator==(const FilteredListRange&) const = default;
};

class FilteredListIndexError : public std::runtime_error {
 public:
  FilteredListIndexError()
      : std::runtime_error("With the filter applied, the value cannot be found in the list by that index.") {}
};

template <class E>
class FilteredList {
 public:
  using List = std::vector<E>;
  using Filter = std::function<bool(const E&)>;

  // Wraps the given list (not a copy); a new empty list without one.
  explicit FilteredList(std::shared_ptr<List> original = nullptr)
      : original_(original ? std::move(original) : std::make_shared<List>()) {}

  // --- Reading (the effective list) ---

  std::span<const E> items() const {
    std::span<const E> base = baseList();
    if (!range_) return base;
    const std::size_t from = safeFrom(base.size()), to = safeTo(base.size());
    if (to <= from) return {};
    return base.subspan(from, to - from);
  }
  std::size_t size() const { return items().size(); }
  bool empty() const { return size() == 0; }
  // Throws std::out_of_range outside the effective list.
  const E& operator[](std::size_t position) const { return at(position); }
  const E& at(std::size_t position) const {
    std::span<const E> shown = items();
    if (position >= shown.size()) throw std::out_of_range("FilteredList: position " + std::to_string(position));
    return shown[position];
  }
  auto begin() const { return items().begin(); }
  auto end() const { return items().end(); }
  // Effective position of the first item equal to the item, or -1.
  long indexOf(const E& item) const {
    std::span<const E> shown = items();
    auto it = std::find(shown.begin(), shown.end(), item);
    return it == shown.end() ? -1 : static_cast<long>(it - shown.begin());
  }
  bool contains(const E& item) const { return indexOf(item) >= 0; }

  std::size_t originalLength() const { return original_->size(); }
  // Every item, filter and range ignored.
  const List& originalList() const { return *original_; }
  // The original list for changes to the items themselves that leave the
  // list's membership and order alone (no rebuild follows).
  List& originalItemsForUpdate() { return *original_; }
  // The filtered items when a filter is set, else the original items; the
  // range ignored. Paging counts its pages on it.
  std::span<const E> filterOrOriginalList() const { return baseList(); }

  bool hasFilter() const { return static_cast<bool>(filter_); }
  bool hasRange() const { return range_.has_value(); }
  const std::optional<FilteredListRange>& range() const { return range_; }

  // --- Setting ---

  // Stores the filter (none removes it) and rebuilds the filtered items.
  void setFilter(Filter filter) {
    filter_ = std::move(filter);
    updateFilteredList();
  }
  // The same, where the filter's answers for the original items are known
  // already: known[i] is 1 where item i passes, 0 where it fails, any other
  // value where the filter is asked (one per original item).
  void setFilter(Filter filter, std::span<const std::uint8_t> known) {
    filter_ = std::move(filter);
    if (!filter_ || known.size() != original_->size()) {
      updateFilteredList();
      return;
    }
    filtered_.clear();
    // Room for every item that may pass, at once: growing as they come
    // would copy the list and take new memory several times over.
    filtered_.reserve(known.size() - static_cast<std::size_t>(std::count(known.begin(), known.end(), 0)));
    for (std::size_t i = 0; i < known.size(); ++i) {
      const E& item = (*original_)[i];
      if (known[i] == 1 || (known[i] != 0 && filter_(item))) filtered_.push_back(item);
    }
  }
  // Stores the range; the effective list is cut on every read.
  void setRange(std::optional<FilteredListRange> range) { range_ = range; }

  // --- Changing ---

  void add(E item) {
    original_->push_back(std::move(item));
    updateFilteredList();
  }
  void addAll(std::vector<E> items) {
    original_->insert(original_->end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    updateFilteredList();
  }
  // Inserts before the shown item at the position; at or past the end, right
  // after the last shown item.
  void insert(std::size_t position, E item) {
    std::vector<E> items;
    items.push_back(std::move(item));
    insertAll(position, std::move(items));
  }
  void insertAll(std::size_t position, std::vector<E> items) {
    const std::size_t at = toOriginalIndexForInsert(position);
    original_->insert(original_->begin() + static_cast<std::ptrdiff_t>(std::min(at, original_->size())),
                      std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    updateFilteredList();
  }
  // Replaces the shown item at the position.
  void set(std::size_t position, E item) {
    at(position);
    (*original_)[toOriginalIndex(position)] = std::move(item);
    updateFilteredList();
  }
  // Removes the shown item at the position and returns it.
  E removeAt(std::size_t position) {
    at(position);
    const std::size_t index = toOriginalIndex(position);
    E removed = std::move((*original_)[index]);
    original_->erase(original_->begin() + static_cast<std::ptrdiff_t>(index));
    updateFilteredList();
    return removed;
  }
  E removeLast() {
    if (empty()) throw std::out_of_range("FilteredList: removeLast of an empty list");
    return removeAt(size() - 1);
  }
  // False when the item is not shown; otherwise removes the first equal item
  // of the original list.
  bool remove(const E& item) {
    if (!contains(item)) return false;
    return removeFromOriginal(item);
  }
  // Removes the shown items that pass (removeWhere) or fail (retainWhere)
  // the test; hidden items stay.
  void removeWhere(const std::function<bool(const E&)>& test) {
    removeShown([&](const E& item) { return test(item); });
  }
  void retainWhere(const std::function<bool(const E&)>& test) {
    removeShown([&](const E& item) { return !test(item); });
  }
  // Removes every shown item; hidden items stay.
  void clear() {
    removeShown([](const E&) { return true; });
  }
  bool removeFromOriginal(const E& item) {
    auto it = std::find(original_->begin(), original_->end(), item);
    if (it == original_->end()) return false;
    original_->erase(it);
    updateFilteredList();
    return true;
  }
  void removeWhereFromOriginal(const std::function<bool(const E&)>& test) {
    std::erase_if(*original_, test);
    updateFilteredList();
  }
  void clearFromOriginal() {
    original_->clear();
    updateFilteredList();
  }
  // Sorts the original list, stably; the effective list follows.
  void sort(const std::function<bool(const E&, const E&)>& less) {
    std::stable_sort(original_->begin(), original_->end(), less);
    updateFilteredList();
  }
  // Sorts the original list stably by a key taken once per item: keyOf(item)
  // gives the key, less(a, b) orders two keys. Cheaper than sort() when the
  // key is costly to reach.
  template <class KeyOf, class Less>
  void sortByKey(KeyOf keyOf, Less less) {
    using Key = std::decay_t<decltype(keyOf(std::declval<const E&>()))>;
    std::vector<std::pair<Key, std::uint32_t>> keyed;
    keyed.reserve(original_->size());
    for (std::size_t i = 0; i < original_->size(); ++i) {
      keyed.emplace_back(keyOf((*original_)[i]), static_cast<std::uint32_t>(i));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    std::vector<std::uint32_t> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed) order.push_back(entry.second);
    arrange(order);
  }
  // Puts the original list in the given order: order[i] is the original
  // index of the item that comes i-th (each index once).
  void arrange(std::span<const std::uint32_t> order) {
    List sorted;
    sorted.reserve(original_->size());
    for (std::uint32_t index : order) sorted.push_back(std::move((*original_)[index]));
    original_->swap(sorted);
    updateFilteredList();
  }
  // Sets the original list's length (new items are default values).
  void setLength(std::size_t length) {
    original_->resize(length);
    updateFilteredList();
  }
  // Not supported.
  [[noreturn]] void fillRange(std::size_t, std::size_t, const E&) { throw std::logic_error("fillRange"); }
  [[noreturn]] void removeRange(std::size_t, std::size_t) { throw std::logic_error("removeRange"); }

 private:
  std::span<const E> baseList() const {
    return filter_ ? std::span<const E>(filtered_) : std::span<const E>(*original_);
  }
  std::size_t safeFrom(std::size_t base) const {
    if (range_->from < 0) return 0;
    if (range_->from > static_cast<long>(base) - 1) return base;
    return static_cast<std::size_t>(range_->from);
  }
  std::size_t safeTo(std::size_t base) const {
    if (range_->to < 0) return 0;
    if (range_->to >= static_cast<long>(base)) return base;
    return static_cast<std::size_t>(range_->to);
  }

  void updateFilteredList() {
    filtered_.clear();
    if (!filter_) {
      filtered_.shrink_to_fit();
      return;
    }
    for (const E& item : *original_) {
      if (filter_(item)) filtered_.push_back(item);
    }
  }

  // The original position of the shown item at the effective position.
  std::size_t toOriginalIndex(std::size_t position) const {
    std::span<const E> shown = items();
    if (shown.empty() || (!filter_ && !range_)) return position;
    if (!filter_) return safeFrom(original_->size()) + position;
    const E& item = shown[position];
    auto it = std::find(original_->begin(), original_->end(), item);
    if (it == original_->end()) throw FilteredListIndexError();
    return static_cast<std::size_t>(it - original_->begin());
  }
  std::size_t toOriginalIndexForInsert(std::size_t position) const {
    const std::size_t n = size();
    if (n == 0) return (filter_ || range_) ? 0 : position;
    if (position > n - 1) return toOriginalIndex(n - 1) + 1;
    return toOriginalIndex(position);
  }

  // Removes the original items that are shown and pass the test.
  template <class Test>
  void removeShown(const Test& test) {
    std::vector<bool> shown(original_->size(), !filter_ && !range_);
    if (filter_ || range_) {
      const std::size_t base = baseList().size();
      const std::size_t from = range_ ? safeFrom(base) : 0, to = range_ ? safeTo(base) : base;
      std::size_t baseIndex = 0;
      for (std::size_t i = 0; i < original_->size(); ++i) {
        const bool inBase = !filter_ || (baseIndex < filtered_.size() && filtered_[baseIndex] == (*original_)[i]);
        if (!inBase) continue;
        shown[i] = baseIndex >= from && baseIndex < to;
        ++baseIndex;
      }
    }
    List kept;
    kept.reserve(original_->size());
    for (std::size_t i = 0; i < original_->size(); ++i) {
      if (!(shown[i] && test((*original_)[i]))) kept.push_back(std::move((*original_)[i]));
    }
    original_->swap(kept);
    updateFilteredList();
  }

  std::shared_ptr<List> original_;
  Filter filter_;
  std::optional<FilteredListRange> range_;
  List filtered_;
};

}  // namespace tavrix
