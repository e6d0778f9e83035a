#pragma once

// GenericListSelection: the middle component of the generic list frame. It
// makes the list's ZQSelectedItemsModel when it is first built (with the
// default selection as the first selected ids), provides it to its child
// (the provider does not own it: the component disposes it when it goes
// away) and tells its owner the selected ids, in selection order, after
// every change of the selection.
//
//   GenericListSelection::make({.entityClass = EntityClass::TavrixFile, .multiSelect = true,
//                               .eventBus = bus, .onSelectionChanged = [this](const RecordIds& ids) { ... },
//                               .child = list})
//
// Built again with another default selection it selects exactly that (unless
// that is the selection already); with another mode it empties the
// selection. What it does is GenericListSelecting's, tested without a view.

#include <functional>
#include <memory>

#include "core/models/lists/zq_selected_items_model.h"
#include "core/values/entity_class.h"
#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "lists/generic/paging/generic_list_paging.h"

namespace tavrix {

class EventBus;

struct GenericListSelectionParams {
  engine::view::KeyPtr key{};
  EntityClass entityClass = EntityClass::TavrixFile;
  bool multiSelect = false;
  engine::view::ViewPtr child{};
  RecordIds defaultSelection{};
  std::function<void(const RecordIds& selected)> onSelectionChanged{};
  // Called once, when the model is made.
  std::function<void(const std::shared_ptr<ZQSelectedItemsModel>&)> onSelectionModelCreated{};
  // Required: the model follows the deletions of records on it.
  std::shared_ptr<EventBus> eventBus{};
};

// The selection model of a list and how it follows its owner.
class GenericListSelecting {
 public:
  explicit GenericListSelecting(const GenericListSelectionParams& params);
  ~GenericListSelecting();
  GenericListSelecting(const GenericListSelecting&) = delete;
  GenericListSelecting& operator=(const GenericListSelecting&) = delete;

  const std::shared_ptr<ZQSelectedItemsModel>& model() const { return model_; }
  // The owner built the component again.
  void update(const GenericListSelectionParams& next);

 private:
  std::function<void(const RecordIds&)> onSelectionChanged_;
  RecordIds defaultSelection_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQSelectedItemsModel> model_;
  engine::view::ListenerBinding<ZQSelectedItemsModel> listener_;
};

class GenericListSelection final
    : public engine::view::ParamsView<GenericListSelection, GenericListSelectionParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
