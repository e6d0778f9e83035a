#pragma once

// The ids that a list shows, cut into pages, with the page numbers that the
// pager offers. Every change goes through one recomputation; listeners hear
// of a change once, in a micro-task.

#include <cstdint>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

struct ZQPagingModelParams {
  int take = 0;
};

class ZQPagingModel : public ZQChangeNotifier {
 public:
  using Ids = std::vector<std::int64_t>;

  explicit ZQPagingModel(int pagingLimit, ZQPagingModelParams params = {});
  ~ZQPagingModel() override;

  int pagingLimit() const { return pagingLimit_; }
  int take() const { return take_; }
  int skip() const { return skip_; }
  int pageCount() const { return pageCount_; }
  int currentPage() const { return currentPage_; }
  const Ids& unfilteredIds() const { return unfilteredIds_; }
  const Ids& filteredIds() const { return filteredIds_; }
  const Ids& filteredVersions() const { return filteredVersions_; }
  const Ids& pageIds() const { return pageIds_; }
  const Ids& pageVersions() const { return pageVersions_; }
  const std::vector<int>& pagingNumbers() const { return pagingNumbers_; }

  // False, doing nothing, when the three lists equal the held ones; else
  // takes copies, recomputes with force and gives true.
  bool setData(const Ids& filteredIds, const Ids& filteredVersions, const Ids& unfilteredIds);
  void setTake(int take);
  // Ignored outside 0..pageCount-1 and for the current page.
  void gotoPage(int page);
  void gotoFirstPage() { gotoPage(0); }
  void gotoLastPage() { gotoPage(pageCount_ - 1); }
  void gotoNextPage() { gotoPage(currentPage_ + 1); }
  void gotoPreviousPage() { gotoPage(currentPage_ - 1); }
  // The first page whose slice holds the id, or -1 (always -1 with take 0).
  int findPageContaining(std::int64_t id) const;
  bool isUnfilteredEmpty() const { return unfilteredIds_.empty(); }
  bool isFilteredEmpty() const { return filteredIds_.empty(); }

 private:
  struct PageState {
    int pageCount, currentPage, skip, take;
    Ids pageIds, pageVersions;
    std::vector<int> pagingNumbers;
    bool operator==(const PageState&) const = default;
  };
  PageState state() const;
  bool recompute(bool force);

  int pagingLimit_;
  int take_;
  int skip_ = 0;
  int pageCount_ = 0;
  int currentPage_ = -1;
  Ids unfilteredIds_, filteredIds_, filteredVersions_, pageIds_, pageVersions_;
  std::vector<int> pagingNumbers_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
