/*
 * Derives a page from the filtered ids and the versions held beside them. setData, setTake and
 * gotoPage store their input and leave the rest to recompute, which fixes the page count, keeps
 * the current page in range, cuts the slices and builds the pager numbers. It compares the state
 * before and after to decide whether listeners need to hear of it.
 */
#include "core/models/lists/zq_paging_model.h"

#include <algorithm>

#include "engine/async/scheduler.h"

namespace tavrix {

ZQPagingModel::ZQPagingModel(int pagingLimit, ZQPagingModelParams params)
    : pagingLimit_(pagingLimit), take_(params.take) {
  // The page count goes from 0 to 1 here, so even a new, empty model schedules a notification.
  recompute(false);
}

ZQPagingModel::~ZQPagingModel() = default;

ZQPagingModel::PageState ZQPagingModel::state() const {
  return PageState{pageCount_, currentPage_, skip_, take_, pageIds_, pageVersions_, pagingNumbers_};
}

bool ZQPagingModel::setData(const Ids& filteredIds, const Ids& filteredVersions, const Ids& unfilteredIds) {
  // Compared element by element: equal hashes of different lists must not
  // keep a stale page.
  if (filteredIds == filteredIds_ && filteredVersions == filteredVersions_ && unfilteredIds == unfilteredIds_) {
    return false;
  }
  filteredIds_ = filteredIds;
  filteredVersions_ = filteredVersions;
  unfilteredIds_ = unfilteredIds;
  // Forced, because a change in the unfiltered ids or on another page does not show in PageState.
  recompute(true);
  return true;
}

void ZQPagingModel::setTake(int take) {
  if (take == take_) return;
  take_ = take;
  recompute(false);
}

void ZQPagingModel::gotoPage(int page) {
  // Pages count from 0. This test also makes gotoNextPage on the last page and gotoPreviousPage on
  // the first do nothing.
  if (page < 0 || page >= pageCount_ || page == currentPage_) return;
  currentPage_ = page;
  recompute(false);
}

int ZQPagingModel::findPageContaining(std::int64_t id) const {
  if (take_ <= 0) return -1;
  auto it = std::find(filteredIds_.begin(), filteredIds_.end(), id);
  if (it == filteredIds_.end()) return -1;
  // With take 10, an id at index 23 is on page 2.
  return static_cast<int>((it - filteredIds_.begin()) / take_);
}

bool ZQPagingModel::recompute(bool force) {
  PageState before = state();
  const auto sliceOf = [](const Ids& list, std::size_t from, std::size_t count) {
    // The versions are cut separately and may be fewer than the ids; a start past the end gives an
    // empty slice.
    if (from >= list.size()) return Ids{};
    return Ids(list.begin() + static_cast<std::ptrdiff_t>(from),
               list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), from + count)));
  };
  if (take_ > 0) {
    const int n = static_cast<int>(filteredIds_.size());
    // Rounds up: 21 ids with take 10 give 30 / 10 = 3 pages. No ids still give one page.
    pageCount_ = std::max(1, (n + take_ - 1) / take_);
    if (currentPage_ == -1) currentPage_ = 0;
    // When the list shrinks, the current page moves back to the last one left.
    currentPage_ = std::min(currentPage_, pageCount_ - 1);
    skip_ = take_ * currentPage_;
    pageIds_ = sliceOf(filteredIds_, static_cast<std::size_t>(skip_), static_cast<std::size_t>(take_));
    pageVersions_ = sliceOf(filteredVersions_, static_cast<std::size_t>(skip_), static_cast<std::size_t>(take_));
    pagingNumbers_.clear();
    if (pagingLimit_ < pageCount_) {
      // Centres the window on the current page, then shifts it back from the end. With limit 5 and
      // 12 pages, page 6 gives 4 to 8; page 11 starts at 9, is moved to 7 and gives 7 to 11.
      int start = std::max(0, currentPage_ - pagingLimit_ / 2);
      if (start + pagingLimit_ > pageCount_) start = pageCount_ - pagingLimit_;
      for (int i = 0; i < pagingLimit_; ++i) pagingNumbers_.push_back(start + i);
    } else {
      for (int i = 0; i < pageCount_; ++i) pagingNumbers_.push_back(i);
    }
  } else {
    // Without a positive take, everything is on one page.
    pageCount_ = 1;
    currentPage_ = 0;
    skip_ = 0;
    pageIds_ = filteredIds_;
    pageVersions_ = filteredVersions_;
    pagingNumbers_ = {0};
  }
  if (!force && before == state()) return false;
  // Bound to guard_ because the micro-task runs after this call has returned, when the model may
  // be gone.
  engine::async::scheduleMicrotask(guard_.bind([this] { notifyListeners(); }));
  return true;
}

}  // namespace tavrix
