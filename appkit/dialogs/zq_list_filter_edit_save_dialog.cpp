/*
 * Stores the conditions passed to show() under a typed or clicked name and returns the same
 * conditions. The state reads the saved entries when it opens; typing and clicking both feed
 * name_, and a click also sets replaced_. Save hands both to the shared entries object, which
 * updates its list and starts the write, then a timer closes the dialog. The dialog does not wait
 * for the write, and the future yields an empty list after Cancel.
 */
#include "appkit/dialogs/zq_list_filter_edit_save_dialog.h"

#include "appkit/dialogs/zq_list_filter_saved_entries.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/picklist/zq_listbox.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& saveLogger() { return engine::log::Logger::get("ZQListFilterEditSaveDialog"); }

// True for an empty text as well as for one of white space only. The bytes are taken as unsigned
// because std::isspace is undefined for negative values, which a plain char can have in UTF-8
// text.
bool blank(const std::string& text) {
  for (unsigned char c : text) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

class ZQListFilterEditSaveDialogState final : public ev::State<ZQListFilterEditSaveDialog> {
 public:
  void initState() override {
    if (!view().params.application) return;
    saved_ = std::make_unique<ZQListFilterSavedEntries>(view().params.settingsName, *view().params.application);
    // The list is built from saved_, so it needs a rebuild once the read has filled it.
    saved_->load().then(guard().bind([this] { setState(); }));
  }
  void dispose() override { closing_.cancel(); }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    ViewPtr list = savedEntriesListbox(saved_.get(), [this](const ZQRecordPtr& record) { ON_ItemClick(record); });
    ViewPtr name = material::ZQTextInput::make({.key = nameKey_,
                                                .label = [text = std::string(texts.name())] { return text; },
                                                .hint = [text = std::string(texts.nameLabel())] { return text; },
                                                .onChanged = [this](const std::string& text) { ON_TextChange(text); }});
    const bool canSave = !busy_ && !blank(name_);
    return material::ZQDialog::make(
        {.width = 400,
         .height = 420,
         .footer = material::ZQDialogFooter::make(
             {.children = {ev::Spacer(),
                           ZQCancelButton::make({.onPressed = [this] { cancel(); }, .disabled = busy_, .showLabel = true}),
                           ZQSaveButton::make({.onPressed = [this] { ON_SaveClick(); },
                                               .disabled = !canSave,
                                               .showLabel = true,
                                               .tooltip = [text = std::string(texts.saveSettingsLabel())] { return text; }})}}),
         .body = material::ZQDialogBody::make({.children = {ev::Expanded({.child = ev::SizedBox({.width = 360, .child = list})}), ev::SizedBox({.height = 20}), name}}),
         .header = material::ZQDialogHeader::make(
             {.title = [text = std::string(texts.saveFilterSettings())] { return text; }}),
         .busy = busy_});
  }

 private:
  void ON_TextChange(const std::string& text) { setState([&] { name_ = text; }); }

  // The text input keeps its own text, so the name is put there through the key and also into
  // name_, which the Save button and ON_SaveClick() read.
  void ON_ItemClick(const ZQRecordPtr& record) {
    replaced_ = record->name;
    if (auto* field = nameKey_->currentState<material::ZQTextInputState>()) field->setText(record->name);
    setState([&] { name_ = record->name; });
  }

  // The name is stored as typed, without trimming: "a" and "a " are two entries. busy_ is set
  // before saving, so a further click during the delay returns at the first line and does not save
  // twice.
  void ON_SaveClick() {
    if (busy_ || blank(name_) || !saved_) return;
    ZQTracerMixin::trace(saveLogger(), name_);
    setState([this] { busy_ = true; });
    saved_->save(name_, view().params.filters, replaced_);
    closing_ = engine::async::Timer::run(engine::async::Millis(ZQListFilterEditSaveDialog::kCloseDelay),
                                         guard().bind([this] { close(view().params.filters); }));
  }

  void cancel() { close({}); }
  void close(std::vector<ListFilterObject> result) {
    if (mounted()) ev::closeDialog<std::vector<ListFilterObject>>(context(), std::move(result));
  }

  std::unique_ptr<ZQListFilterSavedEntries> saved_;
  std::string name_;
  // The name clicked last; typing does not clear it, which makes a rename possible. Click "A",
  // change the text to "B" and save: the entry "A" goes and "B" is added.
  std::optional<std::string> replaced_;
  bool busy_ = false;
  // Held in the state so that each build passes the same key and ON_ItemClick() can find the
  // input's state through it.
  std::shared_ptr<ev::GlobalKey> nameKey_ = std::make_shared<ev::GlobalKey>();
  engine::async::ScopedTimer closing_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQListFilterEditSaveDialog::createState() const {
  return std::make_unique<ZQListFilterEditSaveDialogState>();
}

engine::async::Future<std::vector<ListFilterObject>> ZQListFilterEditSaveDialog::show(
    ev::BuildContext& context, const std::string& settingsName, const std::vector<ListFilterObject>& filters) {
  // The filters are copied into the params and these into the builder, so the dialog does not
  // depend on the caller's vector after show() returns.
  ZQListFilterEditSaveDialogParams params{.settingsName = settingsName,
                                          .filters = filters,
                                          .application = ZQProvider<IApplication>::maybeOf(context)};
  return ev::showDialog<std::vector<ListFilterObject>>(
             context, [params](ev::BuildContext&) { return make(params); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<std::vector<ListFilterObject>>& result) {
        return result.value_or(std::vector<ListFilterObject>{});
      });
}

}  // namespace tavrix
