/*
 * Turns store, filter and page changes into fresh id lists for the paging model. Changes meet in
 * one debounced recompute, which reads the store at once and queues the hand-over for a later turn
 * of the loop. Timer, micro-task and hand-over callbacks all go through the guard, since each
 * captures this object.
 */
#include "lists/generic/paging/generic_list_paging.h"

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/scheduler.h"

namespace tavrix {

namespace {

// The owner's address is part of the key, so two lists debounce apart; scheduling, cancelling and
// asking must all use this same key.
constexpr engine::async::DebounceKey recomputeKey(const GenericListPaging* owner) { return {owner, "recompute"}; }

}  // namespace

GenericListPaging::GenericListPaging(GenericListPagingParams params) : params_(std::move(params)) {
  paging_ = std::make_shared<ZQPagingModel>(params_.pagingLimit, ZQPagingModelParams{.take = params_.take});
  // Another page is told to the owner; the paging model's notice of the
  // lists just handed over is no change to follow.
  pagingListener_.listen(paging_, [this] {
    // With reportedPage_ at {1, 2}, a notice while the page is still {1, 2} is ignored, while a
    // move to {3, 4} asks for a recompute, which reports the new page.
    if (paging_->pageIds() != reportedPage_) changed();
  });
  if (params_.onPagingModelCreated) params_.onPagingModelCreated(paging_);
  if (params_.filtering.notifier) filteringListener_.listen(params_.filtering.notifier, [this] { changed(); });
  if (params_.store) storeListener_.listen(params_.store, [this] { changed(); });
  // The first lists are made at once: a list shown over records already
  // there (a folder just fetched) draws its first page in the next frame,
  // not after the wait that gathers later changes.
  engine::async::scheduleMicrotask(guard_.bind([this] { recompute(); }));
}

// Pending work and listeners go before the model is disposed, so nothing here reacts to the
// disposal. Others may still share the model, hence the explicit dispose.
GenericListPaging::~GenericListPaging() {
  engine::async::cancelDebounce(recomputeKey(this));
  guard_.dispose();
  filteringListener_.reset();
  pagingListener_.reset();
  storeListener_.reset();
  paging_->dispose();
}

void GenericListPaging::update(const GenericListPagingParams& next) {
  if (next.defaultSelection != params_.defaultSelection) params_.defaultSelection = next.defaultSelection;
  // Compares the shared pointers, not what the functions do: an equal sorter in a new object still
  // counts as a change. If the transformer differs too, both requests share one timer and give one
  // recompute.
  if (next.sorter != params_.sorter) {
    params_.sorter = next.sorter;
    changed();
  }
  if (next.transformer != params_.transformer) {
    params_.transformer = next.transformer;
    changed();
  }
}

void GenericListPaging::changed() {
  // Each call restarts the wait: changes at 0, 100 and 200 ms give one recompute at 350 ms.
  engine::async::debounce(recomputeKey(this), kRecomputeDelay, guard_.bind([this] { recompute(); }));
}

bool GenericListPaging::recomputePending() const { return engine::async::isDebouncePending(recomputeKey(this)); }

void GenericListPaging::recompute() {
  // A direct call also covers what the pending timer was waiting for, so that timer is dropped.
  engine::async::cancelDebounce(recomputeKey(this));
  ++recomputes_;
  if (!params_.store) return;
  const IRecordProvider& store = *params_.store;
  FindIdsArgs args;
  if (params_.parentId) {
    if (auto parent = params_.parentId()) args.parentId = Value(*parent);
  }
  // Must come before the filters are added below: the same args are reused, and at this point they
  // hold at most the parent.
  RecordIds unfiltered = store.findIds(args);
  if (params_.filtering.current) args.listFilter = params_.filtering.current();
  args.filter = params_.filter;
  if (params_.sorter) args.sorter = *params_.sorter;
  if (params_.transformer) args.transformer = *params_.transformer;
  RecordIds filtered = store.findIds(args);
  RecordIds versions = store.findVersions(filtered);
  engine::async::runLater(guard_.bind(
      [this, unfiltered = std::move(unfiltered), filtered = std::move(filtered), versions = std::move(versions)] {
        handOver(unfiltered, filtered, versions);
      }));
}

void GenericListPaging::handOver(const RecordIds& unfiltered, const RecordIds& filtered, const RecordIds& versions) {
  paging_->setData(filtered, versions, unfiltered);
  // Recorded before the default page is opened below, so that move differs from the reported page
  // and is followed like any other.
  reportedPage_ = paging_->pageIds();
  if (params_.onRecordsChanged) {
    params_.onRecordsChanged({.unfiltered = unfiltered, .filtered = paging_->filteredIds(), .page = paging_->pageIds()});
  }
  // Only the first default id is looked for. While it is missing the flag stays set and a later
  // hand-over tries again; once found, later hand-overs leave the page alone.
  if (defaultPagePending_ && !params_.defaultSelection.empty()) {
    const int page = paging_->findPageContaining(params_.defaultSelection.front());
    if (page >= 0) {
      defaultPagePending_ = false;
      paging_->gotoPage(page);
    }
  }
}

}  // namespace tavrix
