/*
 * Draws the sheet around a ZQListFilterSheetModel and turns its buttons and row callbacks into
 * calls on that model. Edits made in a row go to the model without a rebuild, while changes from
 * elsewhere (add, clear, undo, load, a removal) are followed by rebuild(), which gives the rows a
 * new generation. Apply and Save first flush the rows' waiting reports, so the model holds the
 * last edit before it is read. Cancel and Apply close the sheet only after the model's
 * asynchronous work has completed. The Load and Save dialogs come from the parameters or else from
 * a shared pair of defaults.
 */
#include "ui/scaffold/desktop/zq_list_filter_edit_sheet.h"

#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/small/zq_floating_buttons.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/scaffold/desktop/zq_list_filter_list.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const engine::log::Logger& listFilterEditSheetLogger() { return engine::log::Logger::get("ZQListFilterEditSheet"); }

// The opening bracket is already one character, so a separator is added from the second condition
// on: a and b give "[a, b]", and no conditions give "[]".
std::string listText(const std::vector<ListFilterObject>& conditions) {
  std::string text = "[";
  for (const auto& c : conditions) text += (text.size() > 1 ? ", " : "") + c.toString();
  return text + "]";
}

// The gaps between the footer's groups take all the free space (the
// footer's own leading gap next to nothing).
ev::ViewPtr gap() { return ev::Spacer({.flex = 1000}); }

}  // namespace

namespace {

struct SheetDialogs {
  ZQListFilterSetsDialog save;
  ZQListFilterSetsDialog load;
};

// A local static is constructed on the first call, so the dialogs can be registered during the
// start of the program, whatever the order in which other static objects are initialised.
SheetDialogs& sheetDialogs() {
  static SheetDialogs dialogs;
  return dialogs;
}

}  // namespace

// Replaces both defaults together; an empty function leaves sheets that bring no dialog of their
// own without that button.
void ZQListFilterEditSheet::setDialogs(ZQListFilterSetsDialog save, ZQListFilterSetsDialog load) {
  sheetDialogs() = {std::move(save), std::move(load)};
}
const ZQListFilterSetsDialog& ZQListFilterEditSheet::defaultSaveDialog() { return sheetDialogs().save; }
const ZQListFilterSetsDialog& ZQListFilterEditSheet::defaultLoadDialog() { return sheetDialogs().load; }

std::unique_ptr<ev::StateBase> ZQListFilterEditSheet::createState() const {
  return std::make_unique<detail::ZQListFilterEditSheetState>();
}

// The builder owns its copy of the parameters, because it runs after the caller's arguments may be
// gone. A result of true means that close() ran, after Cancel as well as after Apply.
engine::async::Future<std::optional<bool>> ZQListFilterEditSheet::show(ev::BuildContext& context, ZQListFilterEditSheetParams params) {
  return ev::showDialog<bool>(
      context, [params = std::move(params)](ev::BuildContext&) { return make(params); }, {.dismissible = false});
}

namespace detail {

void ZQListFilterEditSheetState::initState() {
  auto& application = ReadContext::read<IApplication>(context());
  auto uuids = ReadContext::maybeRead<IUuidFactory>(context());
  // A provided factory wins; otherwise the shared instance serves. The model stores the factory
  // and the application as references, so both must outlive it.
  const IUuidFactory& factory = uuids ? *uuids : static_cast<const IUuidFactory&>(ZQUuidFactory::instance());
  model_ = std::make_unique<ZQListFilterSheetModel>(
      ZQListFilterSheetModel::Params{.applicationSettingsName = view().params.applicationSettingsName,
                                     .cookieSettingsPrefix = view().params.cookieSettingsPrefix,
                                     .onListFilter = view().params.onListFilter},
      application, factory);
  // The first build comes before the stored conditions are read, so another one is needed to show
  // them and to enable Apply.
  model_->open().then(guard().bind([this] { rebuild(); }));
}

// The guard goes first, so that bound callbacks are cut off before the model drops its pending
// notification.
void ZQListFilterEditSheetState::dispose() {
  guard().dispose();
  if (model_) model_->close();
}

// Not called for ordinary edits: a new generation would restart the row in which the user is still
// typing.
void ZQListFilterEditSheetState::rebuild() {
  setState([this] { ++generation_; });
}

void ZQListFilterEditSheetState::close() {
  // Two presses on Cancel start two undos that both end here; only the first may close a dialog.
  if (closing_) return;
  closing_ = true;
  ev::closeDialog<bool>(context(), true);
}

void ZQListFilterEditSheetState::ON_FiltersChanged(std::vector<ListFilterObject> conditions) {
  // A removal has already put the default condition in the place of the
  // last one.
  if (conditions.empty()) return;
  model_->changed(std::move(conditions));
}

void ZQListFilterEditSheetState::ON_FilterRemoved(std::vector<ListFilterObject> conditions) {
  // The model may put a default condition in place of the last one removed, which the rows learn
  // of only through the rebuild.
  model_->removed(std::move(conditions));
  rebuild();
}

void ZQListFilterEditSheetState::ON_AddClick() {
  model_->add();
  rebuild();
}

void ZQListFilterEditSheetState::ON_ResetClick() {
  model_->clear();
  rebuild();
}

void ZQListFilterEditSheetState::ON_UndoClick() {
  model_->undo().then(guard().bind([this] { rebuild(); }));
}

void ZQListFilterEditSheetState::ON_CancelClick() {
  // Closing waits for undo, which ends by handing the stored conditions to the application; the
  // list behind the sheet is thus restored first.
  model_->undo().then(guard().bind([this] { close(); }));
}

void ZQListFilterEditSheetState::ON_ApplyClick() {
  if (!model_->canApply()) return;
  // The rows' last edits first.
  reports_->flush();
  // A flushed edit has reached the model through ON_FiltersChanged and left a notification
  // pending; apply() runs that at once and then stores the same conditions.
  model_->apply().then(guard().bind([this](bool) { close(); }));
}

const ZQListFilterSetsDialog& ZQListFilterEditSheetState::saveDialog() const {
  // A std::function without a target tests false, so a sheet that was given no dialog uses the
  // default, which may be empty too.
  return view().params.saveDialog ? view().params.saveDialog : ZQListFilterEditSheet::defaultSaveDialog();
}

const ZQListFilterSetsDialog& ZQListFilterEditSheetState::loadDialog() const {
  return view().params.loadDialog ? view().params.loadDialog : ZQListFilterEditSheet::defaultLoadDialog();
}

void ZQListFilterEditSheetState::ON_SaveClick() {
  if (!saveDialog()) return;
  // Without the flush, an edit made less than a pause ago would be absent from the conditions
  // handed to the dialog.
  reports_->flush();
  // The returned conditions are only logged; saving a named set leaves the sheet's own list as it
  // is.
  saveDialog()(context(), model_->settingsName(), model_->conditions()).then(guard().bind([](const std::vector<ListFilterObject>& saved) {
    listFilterEditSheetLogger().finest("SAVE DIALOG RETURNED " + listText(saved));
  }));
}

void ZQListFilterEditSheetState::ON_LoadClick() {
  if (!loadDialog()) return;
  loadDialog()(context(), model_->settingsName(), {}).then(guard().bind([this](const std::vector<ListFilterObject>& loaded) {
    listFilterEditSheetLogger().finest("LOAD DIALOG RETURNED " + listText(loaded));
    // A cancelled dialog returns nothing, and the current conditions then stay.
    if (loaded.empty()) return;
    // Loaded conditions count as an edit: the application hears of them after the pause, and they
    // are stored only by Apply.
    model_->changed(loaded);
    rebuild();
  }));
}

ev::ViewPtr ZQListFilterEditSheetState::build(ev::BuildContext& context) {
  const TavrixText& t = TavrixText::of(context);
  std::vector<ev::ViewPtr> footer;
  if (loadDialog()) {
    footer.push_back(ZQLoadButton::make({.key = ev::key("load"), .onPressed = [this] { ON_LoadClick(); }, .showLabel = true}));
  }
  if (saveDialog()) {
    footer.push_back(ZQSaveButton::make({.key = ev::key("save"), .onPressed = [this] { ON_SaveClick(); }, .showLabel = true}));
  }
  footer.push_back(gap());
  footer.push_back(ZQInlineFab::make({.key = ev::key("add"), .onPressed = [this] { ON_AddClick(); }}));
  footer.push_back(gap());
  footer.push_back(ZQCancelButton::make({.key = ev::key("cancel"), .onPressed = [this] { ON_CancelClick(); }, .showLabel = true}));
  footer.push_back(ZQClearButton::make({.key = ev::key("clear"), .onPressed = [this] { ON_ResetClick(); }, .showLabel = true}));
  footer.push_back(ZQUndoButton::make({.key = ev::key("undo"), .onPressed = [this] { ON_UndoClick(); }, .showLabel = true}));
  // Pressed before the stored conditions have been read, Apply would close
  // the sheet without storing them.
  footer.push_back(ZQApplyButton::make(
      {.key = ev::key("apply"), .onPressed = [this] { ON_ApplyClick(); }, .disabled = !model_->canApply(), .showLabel = true}));

  // 1200 - 2 * 56 = 1088 for the dialog, which leaves the rows 1048 after the 40 taken off below.
  constexpr double width = ZQListFilterEditSheet::kMaxWidth - 2 * ZQListFilterEditSheet::kSideMargin;
  auto rows = ZQListFilterListParts::rows(
      {.filters = model_->conditions(),
       .onFiltersChanged = [this](std::vector<ListFilterObject> c) { ON_FiltersChanged(std::move(c)); },
       .onFilterRemoved = [this](std::vector<ListFilterObject> c) { ON_FilterRemoved(std::move(c)); },
       .generation = generation_,
       .reports = reports_});
  const std::string title(t.listFilters());
  return material::ZQDialog::make({.width = width,
                         .height = ZQListFilterEditSheet::kHeight,
                         .footer = material::ZQDialogFooter::make({.children = std::move(footer)}),
                         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = ev::SizedBox({.width = width - 40, .child = rows})})}}),
                         .header = material::ZQDialogHeader::make({.title = [title] { return title; }})});
}

}  // namespace detail

}  // namespace tavrix
