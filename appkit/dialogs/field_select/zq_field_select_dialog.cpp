/*
 * Lets the user pick and order the fields of a list, and keep or recall named sets of fields. The
 * main dialog's state holds the choice in lists_. Changes in the picklist go into lists_ and out
 * to the caller's callbacks at once, so Apply only confirms them and Cancel has to send the
 * original fields again. Save and Load open two smaller dialogs that share FieldSetsState, which
 * reads the kept sets through the application and closes the dialog after a short delay. Each
 * show() turns a close without a result into false or an empty list.
 */
#include "appkit/dialogs/field_select/zq_field_select_dialog.h"

#include <cctype>
#include <optional>

#include "appkit/dialogs/field_select/zq_field_select_lists.h"
#include "appkit/dialogs/zq_list_filter_saved_entries.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/zq_record_list_labels.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& selectLogger() { return engine::log::Logger::get("ZQFieldSelectDialog"); }
const engine::log::Logger& saveLogger() { return engine::log::Logger::get("ZQFieldSelectSaveDialog"); }
const engine::log::Logger& fieldSelectLoadLogger() { return engine::log::Logger::get("ZQFieldSelectLoadDialog"); }

// Shared by all three dialogs: not dismissible, over a half-transparent black barrier.
constexpr ev::DialogOptions kModal{.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)};

// Copies the text into the returned function, which may be called long after the viewed characters
// are gone.
std::function<std::string()> said(std::string_view text) {
  return [text = std::string(text)] { return text; };
}

// An empty text is blank, and so is one of spaces and tabs. The loop reads unsigned char because
// std::isspace is undefined for negative values, which a plain char can hold for letters outside
// ASCII.
bool blank(const std::string& text) {
  for (unsigned char c : text) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

ZQRecordItems asItems(const std::vector<ZQFieldSelectLists::Definition>& definitions) {
  return {definitions.begin(), definitions.end()};
}

// ---- The field selection dialog ----

class ZQFieldSelectDialogState final : public ev::State<ZQFieldSelectDialog> {
 public:
  void initState() override {
    const auto& p = view().params;
    // The store may be absent. lists_ then stays unset, both sides of the picklist are empty, Save
    // is disabled, and the handlers that need lists_ check for it.
    definitions_ = ZQProvider<MetadataDefinitionsStore>::maybeOf(context());
    if (definitions_) {
      lists_.emplace(*definitions_, p.entityClass, p.excludedFields, p.fields);
      updateLists();
    }
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    auto label = [](ev::BuildContext& c, const IDatabaseObject& record, const material::ZQLocaleModel*) {
      std::string text = ZQRecordListLabels::label(c, record);
      // A record without a label text is shown by its name, so that no row is empty.
      return text.empty() ? record.name : text;
    };
    ViewPtr search = ZQListFilterSimple::make(
        {.key = ev::key("field-search"),
         .onFilter = guard().bind([this](ZQListFilterSimpleFilter f) { ON_ListFilterSimple(std::move(f)); }),
         .labelProvider = [](ev::BuildContext& c, const IDatabaseObject& record, const ZQLocaleModelBase*) {
           return ZQRecordListLabels::label(c, record);
         },
         .width = 200});
    ViewPtr picklist = ZQPicklist::make(
        {.key = picklistKey_,
         .height = 420,
         .showOrderButtons = true,
         .maxItems = view().params.maxItems,
         .filter = search_ ? std::function<ZQRecordItems(const ZQRecordItems&)>(
                                 [f = *search_](const ZQRecordItems& items) { return f(items); })
                           : nullptr,
         .itemsLeft = left_,
         .itemsRight = right_,
         .labelProviderLeft = label,
         .labelProviderRight = label,
         .onChanged = guard().bind([this] { ON_Changed(false); }),
         .onOrderChanged = guard().bind([this] { ON_Changed(true); })});
    // An empty choice cannot be saved. The save dialog returns the saved fields, and an empty list
    // stands for a cancel there.
    const bool canSave = lists_ && !lists_->fields().empty();
    return material::ZQDialog::make(
        {.width = ZQFieldSelectDialog::kWidth,
         .height = ZQFieldSelectDialog::kHeight,
         .footer = material::ZQDialogFooter::make(
             {.children = {ZQLoadButton::make({.onPressed = guard().bind([this] { ON_LoadClick(); }),
                                               .showLabel = true,
                                               .tooltip = said(texts.loadSettingsLabel())}),
                           ZQSaveButton::make({.onPressed = guard().bind([this] { ON_SaveClick(); }),
                                               .disabled = !canSave,
                                               .showLabel = true,
                                               .tooltip = said(texts.saveSettingsLabel())}),
                           ev::Spacer(),
                           ZQCancelButton::make({.onPressed = guard().bind([this] { ON_CancelClick(); }),
                                                 .showLabel = true,
                                                 .tooltip = said(texts.closePopupLabel())}),
                           ZQApplyButton::make({.onPressed = guard().bind([this] { ON_ApplyClick(); }),
                                                .showLabel = true,
                                                .tooltip = said(texts.applySettingsLabel())})}}),
         .body = material::ZQDialogBody::make(
             {.children = {ev::SizedBox({.width = ZQFieldSelectDialog::kWidth - 40, .child = picklist})}}),
         .header = material::ZQDialogHeader::make(
             {.title = said(texts.selectedFieldsLabel()), .actions = {search}})});
  }

 private:
  // Needs lists_ to be set, which both callers make sure of. It has to follow each change made to
  // lists_ from outside the picklist, or the picklist would be built from the earlier items.
  void updateLists() {
    left_ = asItems(lists_->available());
    right_ = asItems(lists_->chosen());
  }

  void ON_ListFilterSimple(ZQListFilterSimpleFilter filter) {
    ZQTracerMixin::trace(selectLogger(), "ON_ListFilterSimple");
    selectLogger().finest("filter on: " + filter.search());
    // Searching changes what the picklist is given as a filter and leaves lists_, and so the
    // chosen fields, as they are.
    setState([&] { search_ = std::move(filter); });
  }

  // The chooser's chosen items became the fields: added or removed, or moved.
  void ON_Changed(bool reordered) {
    // The chosen items are read from the picklist's own state through its key. While the picklist
    // has no state there is nothing to read, and the event is dropped.
    auto* picklist = picklistKey_->currentState<ZQPicklistState>();
    if (!picklist || !lists_) return;
    // lists_ is updated before the callback, which passes on lists_->fields(). Doing it in
    // setState also rebuilds the footer, where Save depends on whether fields are chosen. left_
    // and right_ are not renewed here.
    setState([&] { lists_->setChosen(picklist->itemsRight()); });
    const auto& p = view().params;
    const auto& callback = reordered ? p.onFieldsReordered : p.onFieldsChanged;
    if (callback) callback(lists_->fields());
  }

  void ON_ApplyClick() {
    ZQTracerMixin::trace(selectLogger(), "ON_ApplyClick");
    // onApply gets no fields, because the callbacks in ON_Changed() have already delivered them.
    if (view().params.onApply) view().params.onApply();
    close(true);
  }

  void ON_CancelClick() {
    ZQTracerMixin::trace(selectLogger(), "ON_CancelClick");
    const auto& p = view().params;
    // The caller has followed each change while the dialog was open, so the original fields are
    // sent again to undo them, before onCancel is told. Without lists_ these are the fields the
    // dialog was opened with.
    if (p.onFieldsChanged) p.onFieldsChanged(lists_ ? lists_->originalFields() : p.fields);
    if (p.onCancel) p.onCancel();
    close(false);
  }

  void ON_SaveClick() {
    ZQTracerMixin::trace(selectLogger(), "ON_SaveClick");
    // Saves the fields as they stand now, whether applied or not. The answer is only logged, and
    // this dialog stays open.
    if (!lists_) return;
    ZQFieldSelectSaveDialog::show(context(), {.cookieSettingsName = view().params.cookieSettingsName,
                                              .fields = lists_->fields()})
        .then(guard().bind([](const std::vector<std::string>& saved) {
          selectLogger().finest("SAVE DIALOG RETURNED " + std::to_string(saved.size()) + " fields");
        }));
  }

  void ON_LoadClick() {
    ZQTracerMixin::trace(selectLogger(), "ON_LoadClick");
    ZQFieldSelectLoadDialog::show(context(), {.cookieSettingsName = view().params.cookieSettingsName})
        .then(guard().bind([this](const std::vector<std::string>& loaded) {
          selectLogger().finest("LOAD DIALOG RETURNED " + std::to_string(loaded.size()) + " fields");
          // An empty list means that loading was cancelled, or that the kept set holds no names.
          // The present choice then stays and no callback runs.
          if (loaded.empty() || !lists_) return;
          setState([&] {
            // setFields() comes first, because updateLists() copies both sides out of lists_.
            lists_->setFields(loaded);
            updateLists();
          });
          const auto& p = view().params;
          // A loaded set takes effect at once, without a click on Apply. The fields are passed on
          // before onApply, so that the caller applies the new ones. This dialog stays open.
          if (p.onFieldsChanged) p.onFieldsChanged(lists_->fields());
          if (p.onApply) p.onApply();
        }));
  }

  void close(bool applied) {
    // Once the state is unmounted there is no dialog left to close, and its context must not be
    // used.
    if (mounted()) ev::closeDialog<bool>(context(), applied);
  }

  // Declared before lists_, which is built from this store, so that it is destroyed after it.
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::optional<ZQFieldSelectLists> lists_;
  ZQRecordItems left_;
  ZQRecordItems right_;
  std::optional<ZQListFilterSimpleFilter> search_;
  // Kept for the life of the state, so that rebuilds reuse the same key and ON_Changed() can find
  // the picklist's state.
  std::shared_ptr<ev::GlobalKey> picklistKey_ = std::make_shared<ev::GlobalKey>();
};

// ---- The kept column sets ----

// What the save and load dialogs share: the kept sets, read when they open.
class FieldSetsState {
 protected:
  // S is the dialog state that derives from this class. It is passed in because the context,
  // setState() and the lifetime guard belong to the State base and not to this one.
  template <class S>
  void readSets(S& state, const ZQFieldSelectSetDialogParams& p) {
    auto application = ZQProvider<IApplication>::maybeOf(state.context());
    if (!application) return;
    // The application is stored first, since the saved entries are built on it. Without an
    // application saved_ stays null and saving does nothing.
    application_ = application;
    saved_ = std::make_unique<ZQListFilterSavedEntries>(p.cookieSettingsName, *application_, ZQFieldSelectSets::kPrefix);
    // The empty setState changes no field; it makes the dialog build again once the entries have
    // arrived. The callback holds the state by reference, so it is bound to the state's lifetime
    // guard.
    saved_->load().then(state.lifetimeGuard().bind([&state] { state.setState({}); }));
  }
  ViewPtr setsList(std::function<void(const ZQRecordPtr&)> onClick) const {
    return ev::SizedBox({.width = 360, .child = savedEntriesListbox(saved_.get(), std::move(onClick))});
  }
  // The function keeps its own copy of the fields, as it runs after the click handler has
  // returned. The timer is stored in closing_ so that dispose() can cancel it. It calls close()
  // from outside the state class, which is why close() is public in both states.
  template <class S>
  void closeLater(S& state, std::vector<std::string> fields) {
    closing_ = engine::async::Timer::run(engine::async::Millis(ZQFieldSelectSets::kCloseDelay),
                                         state.lifetimeGuard().bind([&state, fields] { state.close(fields); }));
  }

  std::shared_ptr<IApplication> application_;
  // Declared after application_, so it is destroyed first.
  std::unique_ptr<ZQListFilterSavedEntries> saved_;
  // Set when a save or an apply begins and not cleared again. It disables the buttons until the
  // delayed close.
  bool busy_ = false;
  engine::async::ScopedTimer closing_;
};

ViewPtr setDialog(std::string_view title, std::vector<ViewPtr> body, std::vector<ViewPtr> footer,
                  bool busy) {
  // The leading spacer takes up the free width, so the buttons stand at the end of the footer.
  std::vector<ViewPtr> buttons{ev::Spacer()};
  for (auto& b : footer) buttons.push_back(std::move(b));
  return material::ZQDialog::make({.width = 400,
                                   .height = 420,
                                   .footer = material::ZQDialogFooter::make({.children = std::move(buttons)}),
                                   .body = material::ZQDialogBody::make({.children = std::move(body)}),
                                   .header = material::ZQDialogHeader::make({.title = said(title)}),
                                   .busy = busy});
}

class ZQFieldSelectSaveDialogState final : public ev::State<ZQFieldSelectSaveDialog>, public FieldSetsState {
 public:
  void initState() override { readSets(*this, view().params); }
  // Stops a delayed close that is still waiting when the dialog goes away.
  void dispose() override { closing_.cancel(); }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    ViewPtr name = material::ZQTextInput::make({.key = nameKey_,
                                                .label = said(texts.name()),
                                                .hint = said(texts.nameLabel()),
                                                .onChanged = [this](const std::string& text) { ON_TextChanged(text); }});
    return setDialog(texts.saveSettingsLabel(),
        {ev::Expanded({.child = setsList([this](const ZQRecordPtr& r) { ON_ItemClick(r); })}), ev::SizedBox({.height = 20}),
         name},
        {ZQCancelButton::make({.onPressed = [this] { close({}); }, .disabled = busy_, .showLabel = true,
                               .tooltip = said(texts.cancel())}),
         ZQSaveButton::make({.onPressed = [this] { ON_SaveClick(); }, .disabled = busy_ || blank(name_), .showLabel = true,
                             .tooltip = said(texts.saveSettingsLabel())})},
        busy_);
  }

  void close(std::vector<std::string> fields) {
    if (mounted()) ev::closeDialog<std::vector<std::string>>(context(), std::move(fields));
  }

 private:
  void ON_ItemClick(const ZQRecordPtr& record) {
    ZQTracerMixin::trace(saveLogger(), "ON_ItemClick");
    // Remembers which kept set was clicked. Later typing changes name_ but not this: click "A",
    // type "B", and saveField() gets the name "B" together with the replaced name "A". If no set
    // was clicked it is given no replaced name.
    replaced_ = record->name;
    const std::string text = record->name.empty() ? "--" : record->name;
    setState([&] { name_ = record->name; });
    if (auto* field = nameKey_->currentState<material::ZQTextInputState>()) field->setText(text);
  }
  // Rebuilds on each edit, because the Save button depends on whether the name is blank.
  void ON_TextChanged(const std::string& text) { setState([&] { name_ = text; }); }
  void ON_SaveClick() {
    ZQTracerMixin::trace(saveLogger(), "ON_SaveClick");
    // The button's own conditions are repeated here, and a missing saved_ is caught as well. A
    // name of blanks alone is refused; other names are passed on as typed, without trimming.
    if (busy_ || blank(name_) || !saved_) return;
    setState([this] { busy_ = true; });
    const auto& fields = view().params.fields;
    // "names" is the key the load dialog reads back with getStrings(), so the two have to change
    // together.
    saved_->saveField(name_, "names", Value::stringList(fields), "List<String>", replaced_);
    // The saved fields become the dialog's result once the delay has passed.
    closeLater(*this, fields);
  }

  std::string name_;
  std::optional<std::string> replaced_;
  std::shared_ptr<ev::GlobalKey> nameKey_ = std::make_shared<ev::GlobalKey>();
};

class ZQFieldSelectLoadDialogState final : public ev::State<ZQFieldSelectLoadDialog>, public FieldSetsState {
 public:
  void initState() override { readSets(*this, view().params); }
  void dispose() override { closing_.cancel(); }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    return setDialog(texts.loadSettingsLabel(),
                     {ev::Expanded({.child = setsList([this](const ZQRecordPtr& r) { ON_ItemClick(r); })})},
                     {ZQCancelButton::make({.onPressed = [this] { close({}); }, .disabled = busy_, .showLabel = true,
                                            .tooltip = said(texts.cancel())}),
                      ZQApplyButton::make({.onPressed = [this] { ON_ApplyClick(); },
                                           .disabled = busy_ || blank(chosen_),
                                           .showLabel = true,
                                           .tooltip = said(texts.applySettingsLabel())})},
                     busy_);
  }

  void close(std::vector<std::string> fields) {
    if (mounted()) ev::closeDialog<std::vector<std::string>>(context(), std::move(fields));
  }

 private:
  void ON_ItemClick(const ZQRecordPtr& record) {
    ZQTracerMixin::trace(fieldSelectLoadLogger(), "ON_ItemClick");
    setState([&] {
      // A click only selects the set. Its name enables Apply, and its fields are copied here and
      // handed over when Apply is clicked.
      chosen_ = record->name;
      names_ = record->getStrings("names");
    });
  }
  void ON_ApplyClick() {
    if (busy_ || blank(chosen_)) return;
    std::string joined;
    // Builds the text for the trace line: the names "a", "b" and "c" become "a, b, c".
    for (const auto& n : names_) joined += (joined.empty() ? "" : ", ") + n;
    ZQTracerMixin::trace(fieldSelectLoadLogger(), "Should use " + joined);
    setState([this] { busy_ = true; });
    // The names are returned as they were stored. Checking them against the present definitions is
    // not done here.
    closeLater(*this, names_);
  }

  std::string chosen_;
  std::vector<std::string> names_;
};

// D is the dialog to show. The parameters are captured by value, because the builder may run after
// this function has returned. A close without a result becomes an empty list, so callers need not
// tell it from Cancel.
template <class D>
engine::async::Future<std::vector<std::string>> showSetDialog(ev::BuildContext& context, ZQFieldSelectSetDialogParams params) {
  return ev::showDialog<std::vector<std::string>>(
             context, [params](ev::BuildContext&) { return D::make(params); }, kModal)
      .then([](const std::optional<std::vector<std::string>>& result) { return result.value_or(std::vector<std::string>{}); });
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQFieldSelectDialog::createState() const {
  return std::make_unique<ZQFieldSelectDialogState>();
}

engine::async::Future<bool> ZQFieldSelectDialog::show(ev::BuildContext& context, ZQFieldSelectDialogParams params) {
  // True stands for Apply. Cancel and a close without an answer both give false.
  return ev::showDialog<bool>(
             context, [params](ev::BuildContext&) { return make(params); }, kModal)
      .then([](const std::optional<bool>& result) { return result.value_or(false); });
}

std::unique_ptr<ev::StateBase> ZQFieldSelectSaveDialog::createState() const {
  return std::make_unique<ZQFieldSelectSaveDialogState>();
}
engine::async::Future<std::vector<std::string>> ZQFieldSelectSaveDialog::show(ev::BuildContext& context,
                                                                              ZQFieldSelectSetDialogParams params) {
  // Gives the fields that were saved, or an empty list after Cancel.
  return showSetDialog<ZQFieldSelectSaveDialog>(context, std::move(params));
}

std::unique_ptr<ev::StateBase> ZQFieldSelectLoadDialog::createState() const {
  return std::make_unique<ZQFieldSelectLoadDialogState>();
}
engine::async::Future<std::vector<std::string>> ZQFieldSelectLoadDialog::show(ev::BuildContext& context,
                                                                              ZQFieldSelectSetDialogParams params) {
  // Gives the fields of the chosen set, in their stored order, or an empty list after Cancel.
  return showSetDialog<ZQFieldSelectLoadDialog>(context, std::move(params));
}

}  // namespace tavrix
