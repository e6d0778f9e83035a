#pragma once

// What the generic list's pager does, without its view: it owns the list's
// ZQPagingModel, listens to the record store, to its own paging model and to
// the list filters, and 150 ms after the last change of a burst recomputes the
// three id lists (every id under the parent, the ids that pass the filters in
// display order, and their versions), which the paging model cuts into pages.
//
//   GenericListPaging paging({.store = files, .parentId = [this] { return folderId_; },
//                             .filter = [this](const ModelPtr& r) { return listed(r); },
//                             .onRecordsChanged = [this](const auto& lists) { show(lists.page); },
//                             .take = 10, .pagingLimit = 5});
//   paging.pagingModel();            // what the pager bar and the list read
//
// The store is read synchronously at each recompute, so the three lists
// always describe one moment of the store; the paging model takes them on
// the next turn of the loop, and the owner hears of every recompute then,
// whether or not the lists changed. The first recompute runs 150 ms after
// the start. A default selection opens, once, the page that holds its first
// id, as soon as a recompute finds that id among the filtered ones.
//
// Destroying the object cancels a pending recompute and a queued hand-over,
// stops listening and disposes the paging model.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/models/lists/zq_paging_model.h"
#include "core/models/record_stores/i_record_provider.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"

namespace tavrix {

class ZQChangeNotifier;

using RecordIds = std::vector<std::int64_t>;
// The records that pass, in order; given and giving records of one store.
using RecordListFilter = std::function<std::vector<ModelPtr>(const std::vector<ModelPtr>&)>;
// Shared so that a replaced one is told from the same one: the pager
// recomputes when it is given a different object, not when it is rebuilt
// with the same.
using RecordSorter = std::shared_ptr<const std::function<int(const ModelPtr&, const ModelPtr&)>>;
using RecordTransformer = std::shared_ptr<const std::function<ModelPtr(const ModelPtr&)>>;

// The list filters of the providers above a list, whatever their record
// type: the notifier to follow and the function that applies the filters
// set at the moment it is asked (none while no filter is set).
struct GenericListFiltering {
  std::shared_ptr<ZQChangeNotifier> notifier{};
  std::function<RecordListFilter()> current{};
};

// The three lists after a recompute.
struct GenericListRecords {
  RecordIds unfiltered;
  RecordIds filtered;
  RecordIds page;
};

struct GenericListPagingParams {
  std::shared_ptr<IRecordProvider> store{};
  // Read at each recompute; none lists every record of the store.
  std::function<std::optional<std::int64_t>()> parentId{};
  GenericListFiltering filtering{};
  // Read at each recompute; none keeps every record.
  std::function<bool(const ModelPtr&)> filter{};
  RecordSorter sorter{};
  RecordTransformer transformer{};
  std::function<void(const GenericListRecords&)> onRecordsChanged{};
  std::function<void(const std::shared_ptr<ZQPagingModel>&)> onPagingModelCreated{};
  RecordIds defaultSelection{};
  int take = 0;
  int pagingLimit = 5;
};

class GenericListPaging {
 public:
  static constexpr std::chrono::milliseconds kRecomputeDelay{150};

  explicit GenericListPaging(GenericListPagingParams params);
  ~GenericListPaging();
  GenericListPaging(const GenericListPaging&) = delete;
  GenericListPaging& operator=(const GenericListPaging&) = delete;

  const std::shared_ptr<ZQPagingModel>& pagingModel() const { return paging_; }
  const std::shared_ptr<IRecordProvider>& store() const { return params_.store; }

  // The owner built the pager again: a new default selection is taken (the
  // page is not moved again), and a sorter or transformer that is another
  // object asks for a recompute. Other changes are not followed.
  void update(const GenericListPagingParams& next);

  // Asks for a recompute 150 ms from now; a pending one is put off. The
  // first recompute, as the pager is made, runs at once (in a micro-task).
  void changed();
  // The recompute itself, at once: reads the store and hands the lists to the
  // paging model on the next turn of the loop.
  void recompute();
  bool recomputePending() const;
  // How many recomputes ran (for the tests of the debounce).
  int recomputeCount() const { return recomputes_; }

 private:
  void handOver(const RecordIds& unfiltered, const RecordIds& filtered, const RecordIds& versions);

  GenericListPagingParams params_;
  std::shared_ptr<ZQPagingModel> paging_;
  engine::view::ListenerBinding<ZQPagingModel> pagingListener_;
  engine::view::ListenerBinding<ZQChangeNotifier> filteringListener_;
  engine::view::ListenerBinding<IRecordProvider> storeListener_;
  bool defaultPagePending_ = true;
  // The page of the last lists handed over.
  RecordIds reportedPage_;
  int recomputes_ = 0;
  // Last: the recompute's timer and hand-over die first.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
