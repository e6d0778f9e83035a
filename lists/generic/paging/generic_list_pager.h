#pragma once

// GenericListPager: the outer component of the generic list frame. It makes
// a GenericListPaging (generic_list_paging.h) when it is first built, over
// the record store and the list filters it finds above itself, and provides
// the paging model to its child (the provider does not own it: the pager
// disposes it when it goes away). The pager bar and the page-size select
// below it find that model.
//
//   GenericListPager::of<FilesStore, TavrixFile>({.child = list, .parentId = folderId, .take = 10})
//
// A changed parentId, filter, take or pagingLimit is not followed: give the
// pager a new key to start paging afresh. A new sorter or transformer object
// is followed, and a new default selection is taken.

#include <functional>
#include <memory>
#include <optional>

#include "core/models/lists/list_filter_object.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "lists/generic/paging/generic_list_paging.h"

namespace tavrix {

struct GenericListPagerParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  // Where the store and the list filters are found; of<S, T> sets both.
  std::function<std::shared_ptr<IRecordProvider>(BuildContext&)> findStore{};
  std::function<GenericListFiltering(BuildContext&)> findFiltering{};
  std::optional<std::int64_t> parentId{};
  std::function<bool(const ModelPtr&)> filter{};
  RecordSorter sorter{};
  RecordTransformer transformer{};
  std::function<void(const GenericListRecords&)> onRecordsChanged{};
  std::function<void(const std::shared_ptr<ZQPagingModel>&)> onPagingModelCreated{};
  RecordIds defaultSelection{};
  int take = 0;
  int pagingLimit = 5;
};

// The list filters of records of type R provided above the context, as the
// pager applies them: the four slots of ZQListFilteringModel<R>, in order.
template <class R>
GenericListFiltering listFilteringOf(BuildContext& context) {
  auto model = ZQProvider<ZQListFilteringModel<R>>::maybeOf(context);
  if (!model) return {};
  return {.notifier = model, .current = [model]() -> RecordListFilter {
            auto filters = model->asList();
            bool any = false;
            for (const auto& f : filters) any = any || static_cast<bool>(f);
            if (!any) return {};
            return [filters](const std::vector<ModelPtr>& records) {
              std::vector<std::shared_ptr<R>> typed;
              typed.reserve(records.size());
              for (const auto& record : records) {
                if (auto r = std::dynamic_pointer_cast<R>(record)) typed.push_back(std::move(r));
              }
              typed = ZQListFilteringMixin::listFilter<R>(filters, std::move(typed));
              return std::vector<ModelPtr>(typed.begin(), typed.end());
            };
          }};
}

class GenericListPager final
    : public engine::view::ParamsView<GenericListPager, GenericListPagerParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // A pager over the store of type S provided above it (a missing provider
  // fails the pager's start) and the list filters of records of type T.
  template <class S, class T>
  static engine::view::ViewPtr of(GenericListPagerParams params) {
    params.findStore = [](BuildContext& context) -> std::shared_ptr<IRecordProvider> {
      ZQProvider<S>::of(context);
      return ZQProvider<S>::maybeOf(context);
    };
    params.findFiltering = [](BuildContext& context) { return listFilteringOf<T>(context); };
    return make(std::move(params));
  }
};

}  // namespace tavrix
