#pragma once

// GenericList: the inner component of the generic list frame. It shows the
// current page of the paging model above it and rebuilds only what changed:
//
// - the page as a whole (containerBuilder) when the page's ids or the
//   versions of their records change;
// - with an itemBuilder, each item on its own when its record's version
//   changes, and its content when its selected state changes (it follows
//   the store and the selection model above it, keyed by the record id);
// - with a rowBuilder, the items are built directly with the page.
//
//   GenericList::make({.store = files,
//                      .containerBuilder = [](BuildContext&, const GenericListItems& items) {
//                        std::vector<ViewPtr> tiles;
//                        for (std::size_t i = 0; i < items.size(); ++i) tiles.push_back(items.item(i));
//                        return Wrap({.children = std::move(tiles)});
//                      },
//                      .itemBuilder = [](BuildContext&, IRecordProvider& store, bool selected, std::int64_t id) {
//                        return tile(store, id, selected);
//                      }})
//
// The container is given the page's ids and builds the items it shows: a
// drawn table or grid of a page of a hundred thousand records reads the ids
// and makes no view per record. GenericListItems::item builds one item and
// may be called only while the container builder runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/models/record_stores/i_record_provider.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "lists/generic/paging/generic_list_paging.h"

namespace tavrix {

// The items of the page, in page order.
class GenericListItems {
 public:
  GenericListItems(RecordIds ids, RecordIds versions, std::function<engine::view::ViewPtr(std::size_t)> item)
      : ids_(std::move(ids)), versions_(std::move(versions)), item_(std::move(item)) {}
  std::size_t size() const { return ids_.size(); }
  const RecordIds& ids() const { return ids_; }
  const RecordIds& versions() const { return versions_; }
  // The view of the item at the index; an empty view for a record that the
  // store no longer holds when the item needs one.
  engine::view::ViewPtr item(std::size_t index) const { return item_(index); }

 private:
  RecordIds ids_;
  RecordIds versions_;
  std::function<engine::view::ViewPtr(std::size_t)> item_;
};

struct GenericListParams {
  engine::view::KeyPtr key{};
  // The store whose records are listed (the one the pager above reads).
  std::shared_ptr<IRecordProvider> store{};
  std::function<engine::view::ViewPtr(engine::view::BuildContext&, const GenericListItems&)> containerBuilder{};
  // When given, builds every item directly.
  std::function<engine::view::ViewPtr(engine::view::BuildContext&, IRecordProvider& store, std::int64_t id)>
      rowBuilder{};
  // Otherwise each item is built by this under its record's and its
  // selection's followers.
  std::function<engine::view::ViewPtr(engine::view::BuildContext&, IRecordProvider& store, bool selected,
                                      std::int64_t id)>
      itemBuilder{};
};

class GenericList final : public engine::view::ParamsView<GenericList, GenericListParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
