/*
 * Shows grids inside dialogs: a general popup that builds a grid from its parameters, and two uses
 * of it, one to choose the shown columns and one to edit filters. The constructor opens the dialog
 * at once and keeps a future that completes after it closes. A choice in the popup's grid closes
 * the dialog with the event as its result, and a continuation then hands that event to the caller.
 * The column popup ties its callback to the grid's lifetime, while the filter popup shares
 * ownership of a state object that its callbacks reach weakly.
 */
#include "grid/ui/mosla_grid_popup.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "grid/manager/mosla_grid_popups.h"
#include "grid/ui/mosla_grid.h"

namespace tavrix {

namespace ev = engine::view;

// open() reads params_, so params_ must be declared before closed_ in the class: members are
// initialised in the order of their declaration.
MoslaGridPopup::MoslaGridPopup(MoslaGridPopupParams params) : params_(std::move(params)), closed_(open()) {}

engine::async::Future<void> MoslaGridPopup::open() {
  // The dialog and its continuation own what they use: the popup object may
  // be gone long before the dialog closes.
  const MoslaGridPopupParams p = params_;
  auto dialog = showDialog<MoslaGridOnSelectedEvent>(*p.context, [p](ev::BuildContext& dialogContext) -> ev::ViewPtr {
    return ev::SizedBox({.width = p.width + 6,
                     .height = p.height,
                     .child = MoslaGrid::make({.columns = p.columns,
                                               .rows = p.rows,
                                               .onLoaded = p.onLoaded,
                                               .callbacks = {.onChanged = p.onChanged,
                                                             .onSelected =
                                                                 [&dialogContext](const MoslaGridOnSelectedEvent& e) {
                                                                   // The event becomes the dialog's result instead of
                                                                   // going straight to the caller, so the caller's
                                                                   // onSelected runs from the continuation below and
                                                                   // not from inside the popup's own grid.
                                                                   closeDialog<MoslaGridOnSelectedEvent>(dialogContext, e);
                                                                 },
                                                             .onRowChecked = p.onRowChecked},
                                               .createHeader = p.createHeader,
                                               .configuration = p.configuration,
                                               .mode = mode})});
  });
  return dialog.then([onSelected = p.onSelected](const std::optional<MoslaGridOnSelectedEvent>& event) {
    // There is no event when the dialog closes without a choice, and onSelected may be unset, as
    // for the columns popup. The returned future completes in either case.
    if (event && onSelected) onSelected(*event);
  });
}

namespace {

// Add a filter row, remove the chosen rows (or the current one), clear.
ev::ViewPtr filterHeader(std::weak_ptr<MoslaFilterPopupState> weak) {
  // Builds the three buttons alike; the member function pointer is the only link to what each one
  // does.
  auto button = [weak](const char* icon, const char* tooltip, void (MoslaFilterPopupState::*action)()) {
    return ev::Button({.child = ev::Image({.iconName = icon, .width = 18, .height = 18}),
                   .onPressed = [weak, action] {
                     // A press after the state has gone does nothing. While the action runs, the
                     // locked pointer keeps the state alive.
                     if (auto f = weak.lock()) ((*f).*action)();
                   },
                   .flat = true,
                   .tooltip = tooltip});
  };
  return ev::Row({.children = {button("list-add", "Add", &MoslaFilterPopupState::handleAddButton),
                           button("list-remove", "Remove", &MoslaFilterPopupState::handleRemoveButton),
                           button("edit-clear", "Clear", &MoslaFilterPopupState::handleClearButton)},
              .spacing = 4});
}

}  // namespace

// Risk: the pop-up's callbacks reach the grid's state manager by reference;
// they are bound to its life, and the modal pop-up closes before the grid
// can go.
void showSetColumnsPopup(ev::BuildContext& context, MoslaGridStateManager& grid) {
  // The popup object is a temporary that ends with this statement; the dialog lives on with its
  // copy of the parameters. No onSelected is given, because every tick reaches the grid through
  // onRowChecked as it happens and nothing is left to hand over on closing.
  MoslaGridPopup({.context = &context,
                  .columns = MoslaSetColumnsPopup::columns(grid.configuration().localeText),
                  .rows = MoslaSetColumnsPopup::rows(grid),
                  .onLoaded = [](const MoslaGridOnLoadedEvent& e) { MoslaSetColumnsPopup::onLoaded(*e.stateManager); },
                  .onRowChecked = grid.bindToLifetime(
                      [&grid](const MoslaGridOnRowCheckedEvent& e) { MoslaSetColumnsPopup::onRowChecked(e, grid); }),
                  .configuration = MoslaSetColumnsPopup::configuration(grid),
                  .width = MoslaSetColumnsPopup::width,
                  .height = MoslaSetColumnsPopup::height});
}

// The filter pop-up's state lives until its dialog closes; the pop-up grid's
// callbacks reach it weakly, so it stops listening to that grid while the
// grid is still there.
void showFilterPopup(ev::BuildContext& context, MoslaGridStateManager& grid, const MoslaColumnPtr& column,
                     std::function<void()> onClosed) {
  auto filter = std::make_shared<MoslaFilterPopupState>(grid, column, std::move(onClosed));
  std::weak_ptr<MoslaFilterPopupState> weak = filter;
  // Both handlers are taken once, here, and copied into the callbacks below, which run them only
  // while the state still exists.
  auto onChanged = filter->onChanged();
  auto onSelected = filter->onSelected();
  MoslaGridPopup popup({.context = &context,
                        .columns = filter->columns(),
                        .rows = filter->initialRows(),
                        .onLoaded = [weak](const MoslaGridOnLoadedEvent& e) {
                          if (auto f = weak.lock()) f->onLoaded(*e.stateManager);
                        },
                        .createHeader = [weak](MoslaGridStateManager&) { return filterHeader(weak); },
                        .onChanged = [weak, onChanged](const MoslaGridOnChangedEvent& e) {
                          if (weak.lock()) onChanged(e);
                        },
                        .onSelected = [weak, onSelected](const MoslaGridOnSelectedEvent& e) {
                          // Called from the continuation in open(), once the dialog has its
                          // result, so the state has to outlive the dialog by that step.
                          if (weak.lock()) onSelected(e);
                        },
                        .configuration = filter->configuration(),
                        .width = MoslaFilterPopupState::width,
                        .height = MoslaFilterPopupState::height});
  // The empty continuation is there to own the state after this function returns; without it the
  // state could go at once and the weak callbacks would do nothing. It hangs on the future that
  // completes after onSelected has run, so a final choice still finds the state.
  popup.closed().then([filter] {});
}

}  // namespace tavrix
