/*
 * Binds one paging object to the life of a view: made when the state starts, told of rebuilds,
 * destroyed with the state. Record ids do not pass through here; the paging object reads the
 * store, and the child reaches the result through the provided model. Callbacks given to it read
 * the state's current view, so it must not outlive this state.
 */
#include "lists/generic/paging/generic_list_pager.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

class GenericListPagerState final : public ev::State<GenericListPager> {
 public:
  // The store and filters are looked up once, here; a later rebuild does not search again. With no
  // finder the store is null and the filtering is empty.
  void initState() override {
    const auto& p = view().params;
    auto store = p.findStore ? p.findStore(context()) : nullptr;
    GenericListFiltering filtering = p.findFiltering ? p.findFiltering(context()) : GenericListFiltering{};
    paging_ = std::make_unique<GenericListPaging>(GenericListPagingParams{
        .store = std::move(store),
        // Read afresh at each recompute, from the pager as last built.
        .parentId = [this] { return view().params.parentId; },
        .filtering = std::move(filtering),
        .filter = [this](const ModelPtr& record) { return !view().params.filter || view().params.filter(record); },
        .sorter = p.sorter,
        .transformer = p.transformer,
        .onRecordsChanged = [this](const GenericListRecords& lists) {
          // Looked up at call time, so a rebuilt pager's new callback is the one that hears.
          if (view().params.onRecordsChanged) view().params.onRecordsChanged(lists);
        },
        .onPagingModelCreated = p.onPagingModelCreated,
        .defaultSelection = p.defaultSelection,
        .take = p.take,
        .pagingLimit = p.pagingLimit});
  }

  void didUpdateView(const GenericListPager&) override {
    // Only these three fields are compared by update; the rest stay at their defaults and are
    // ignored.
    const auto& p = view().params;
    paging_->update({.sorter = p.sorter, .transformer = p.transformer, .defaultSelection = p.defaultSelection});
  }

  void dispose() override { paging_.reset(); }

  ev::ViewPtr build(ev::BuildContext&) override {
    return ZQProvider<ZQPagingModel>::make(
        {.create = [model = paging_->pagingModel()](BuildContext&) { return model; }, .child = view().params.child});
  }

 private:
  std::unique_ptr<GenericListPaging> paging_;
};

}  // namespace

std::unique_ptr<ev::StateBase> GenericListPager::createState() const { return std::make_unique<GenericListPagerState>(); }

}  // namespace tavrix
