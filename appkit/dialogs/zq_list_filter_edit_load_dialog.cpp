/*
 * Lets the user pick one saved filter and hands its conditions back through a future. show() looks
 * up the application and opens the modal view; its state reads the entries once, a click copies an
 * entry's name and conditions into the state, and Apply starts a timer that closes the dialog with
 * those conditions. Nothing is written to the setting here. busy_ covers the wait between Apply
 * and closing and disables both buttons.
 */
#include "appkit/dialogs/zq_list_filter_edit_load_dialog.h"

#include "appkit/dialogs/zq_list_filter_saved_entries.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/picklist/zq_listbox.h"
#include "ui/kit/material/zq_dialog.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& loadLogger() { return engine::log::Logger::get("ZQListFilterEditLoadDialog"); }

class ZQListFilterEditLoadDialogState final : public ev::State<ZQListFilterEditLoadDialog> {
 public:
  // Without an application saved_ stays null: the list is empty, nothing can be chosen and Apply
  // stays disabled, which leaves Cancel.
  void initState() override {
    if (!view().params.application) return;
    saved_ = std::make_unique<ZQListFilterSavedEntries>(view().params.settingsName, *view().params.application);
    // A build before the read ends shows an empty list; this rebuild brings in the names. The
    // guard drops the callback once the state is gone.
    saved_->load().then(guard().bind([this] { setState(); }));
  }
  void dispose() override { closing_.cancel(); }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    ViewPtr list = savedEntriesListbox(saved_.get(), [this](const ZQRecordPtr& record) { ON_ItemClick(record); });
    const bool canApply = !busy_ && chosen_ && !chosen_->empty();
    return material::ZQDialog::make(
        {.width = 400,
         .height = 420,
         .footer = material::ZQDialogFooter::make(
             {.children = {ev::Spacer(),
                           ZQCancelButton::make({.onPressed = [this] { cancel(); }, .disabled = busy_, .showLabel = true}),
                           ZQApplyButton::make({.onPressed = [this] { ON_ApplyClick(); },
                                                .disabled = !canApply,
                                                .showLabel = true,
                                                .tooltip = [text = std::string(texts.applySettingsLabel())] { return text; }})}}),
         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = ev::SizedBox({.width = 360, .child = list})})}}),
         .header = material::ZQDialogHeader::make(
             {.title = [text = std::string(texts.loadFilterSettings())] { return text; }}),
         .busy = busy_});
  }

 private:
  // Takes name and conditions in one step, so what Apply returns belongs to the name it traces.
  // The cast is needed because the listbox hands out base records and conditionsOf() reads a dummy
  // record.
  void ON_ItemClick(const ZQRecordPtr& record) {
    auto entry = std::dynamic_pointer_cast<TavrixDummyRecord>(record);
    if (!entry) return;
    setState([&] {
      chosen_ = entry->name;
      conditions_ = ZQListFilterSavedEntries::conditionsOf(*entry);
    });
  }

  // Tests the same conditions as the button, so a second click during the wait cannot start
  // another timer.
  void ON_ApplyClick() {
    if (busy_ || !chosen_ || chosen_->empty()) return;
    ZQTracerMixin::trace(loadLogger(), *chosen_);
    setState([this] { busy_ = true; });
    closing_ = engine::async::Timer::run(engine::async::Millis(ZQListFilterEditLoadDialog::kCloseDelay),
                                         guard().bind([this] { close(conditions_); }));
  }

  void cancel() { close({}); }
  void close(std::vector<ListFilterObject> result) {
    if (mounted()) ev::closeDialog<std::vector<ListFilterObject>>(context(), std::move(result));
  }

  std::unique_ptr<ZQListFilterSavedEntries> saved_;
  std::optional<std::string> chosen_;
  std::vector<ListFilterObject> conditions_;
  bool busy_ = false;
  engine::async::ScopedTimer closing_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQListFilterEditLoadDialog::createState() const {
  return std::make_unique<ZQListFilterEditLoadDialogState>();
}

engine::async::Future<std::vector<ListFilterObject>> ZQListFilterEditLoadDialog::show(ev::BuildContext& context,
                                                                                     const std::string& settingsName) {
  ZQListFilterEditLoadDialogParams params{.settingsName = settingsName,
                                          .application = ZQProvider<IApplication>::maybeOf(context)};
  return ev::showDialog<std::vector<ListFilterObject>>(
             context, [params](ev::BuildContext&) { return make(params); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<std::vector<ListFilterObject>>& result) {
        // A dialog closed without a result counts as no conditions. The caller therefore sees the
        // same empty list after Cancel and after applying an entry that holds none.
        return result.value_or(std::vector<ListFilterObject>{});
      });
}

}  // namespace tavrix
