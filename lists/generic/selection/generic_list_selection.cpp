/*
 * Keeps one selection model in step with its owner's settings and passes its changes back as id
 * lists. The state at the end makes, updates and destroys this object and provides the model to
 * the child. The owner's defaults are applied only when they change, so an ordinary rebuild keeps
 * what the user selected.
 */
#include "lists/generic/selection/generic_list_selection.h"

#include <stdexcept>

#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"

namespace tavrix {

namespace ev = engine::view;

GenericListSelecting::GenericListSelecting(const GenericListSelectionParams& params)
    : onSelectionChanged_(params.onSelectionChanged), defaultSelection_(params.defaultSelection), bus_(params.eventBus) {
  // Checked before the model is made, because the bus is dereferenced for it.
  if (!bus_) throw std::invalid_argument("GenericListSelection needs the event bus");
  model_ = std::make_shared<ZQSelectedItemsModel>(params.entityClass, params.multiSelect, *bus_, defaultSelection_);
  listener_.listen(model_, [this] {
    if (onSelectionChanged_) onSelectionChanged_(model_->selectedIds());
  });
  if (params.onSelectionModelCreated) params.onSelectionModelCreated(model_);
}

GenericListSelecting::~GenericListSelecting() {
  // Stops listening first, so disposing the model cannot call the owner back.
  listener_.reset();
  model_->dispose();
}

void GenericListSelecting::update(const GenericListSelectionParams& next) {
  // Replaced before any change below, so those changes are reported to the new callback.
  onSelectionChanged_ = next.onSelectionChanged;
  // Compared with the last default, not with the current selection. Order counts: {1, 2} and {2,
  // 1} are different defaults.
  if (next.defaultSelection != defaultSelection_) {
    defaultSelection_ = next.defaultSelection;
    if (model_->selectedIds() != defaultSelection_) {
      model_->doUnselectAll();
      model_->doSelectAll(defaultSelection_);
    }
  }
  // Comes after the default: when both differ, the selection ends empty and the new default is not
  // applied again.
  if (next.multiSelect != model_->multiSelect()) {
    model_->setMultiSelect(next.multiSelect);
    model_->doSelectNone();
  }
}

namespace {

class GenericListSelectionState final : public ev::State<GenericListSelection> {
 public:
  void initState() override { selecting_ = std::make_unique<GenericListSelecting>(view().params); }
  void didUpdateView(const GenericListSelection&) override { selecting_->update(view().params); }
  void dispose() override { selecting_.reset(); }

  ev::ViewPtr build(ev::BuildContext&) override {
    return ZQProvider<ZQSelectedItemsModel>::make(
        {.create = [model = selecting_->model()](BuildContext&) { return model; }, .child = view().params.child});
  }

 private:
  std::unique_ptr<GenericListSelecting> selecting_;
};

}  // namespace

std::unique_ptr<ev::StateBase> GenericListSelection::createState() const {
  return std::make_unique<GenericListSelectionState>();
}

}  // namespace tavrix
