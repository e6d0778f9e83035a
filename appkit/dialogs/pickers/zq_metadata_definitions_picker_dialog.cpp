/*
 * Shows a two-list dialog that edits the metadata definition ids of one record in place. show()
 * passes the record and the store found from the caller's context into the dialog; its state
 * splits the store's definitions with available() and chosen(). When the picklist reports a
 * membership change, the state reads the right list back through the picklist's key and hands it
 * to applyChosen(), which rewrites the record. The buttons therefore write nothing to the record:
 * they just decide the bool that the future completes with. A static initializer registers show()
 * as the picker of the definitions field.
 */
#include "appkit/dialogs/pickers/zq_metadata_definitions_picker_dialog.h"

#include <algorithm>
#include <optional>

#include "appkit/dialogs/pickers/zq_picker_modal.h"
#include "appkit/record_admin/zq_admin_texts.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/zq_record_list_labels.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/components/users/zq_record_fields.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& pickerLogger() { return engine::log::Logger::get("ZQMetadataDefinitionsPickerDialog"); }


// Widens the typed pointers to record pointers one by one; the definitions themselves stay shared
// with the store.
ZQRecordItems pickerItems(const ZQMetadataDefinitionsPickerDialog::Definitions& definitions) {
  return {definitions.begin(), definitions.end()};
}

class DefinitionsPickerState final : public ev::State<ZQMetadataDefinitionsPickerDialog> {
 public:
  void initState() override {
    // A store given in the params wins over one found above the dialog. Neither may exist, so
    // build() tests store_ before using it.
    store_ = view().params.definitions ? view().params.definitions : context().maybeRead<MetadataDefinitionsStore>();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    auto form = context.maybeRead<ZQFormFieldModel>();
    // With no form model above the dialog, a default-constructed one supplies the width.
    const double width = form ? form->slideoutWidth() : ZQFormFieldModel().slideoutWidth();
    // A record whose list label comes out empty is shown by its plain name, so no row is blank
    // unless the name is too.
    auto label = [](ev::BuildContext& c, const IDatabaseObject& record, const material::ZQLocaleModel*) {
      std::string text = ZQRecordListLabels::label(c, record);
      return text.empty() ? record.name : text;
    };
    ViewPtr search = ZQListFilterSimple::make(
        {.key = ev::key("picker-search"),
         .onFilter = guard().bind([this](ZQListFilterSimpleFilter f) { ON_ListFilterSimple(std::move(f)); }),
         .labelProvider = [](ev::BuildContext&, const IDatabaseObject& record, const ZQLocaleModelBase*) {
           return record.name;
         },
         .width = 200});
    const auto& record = view().params.record;
    ZQRecordItems left, right;
    // Both lists are computed anew in each build from the record's current ids, so a rebuild after
    // a search or a button click shows the moves already applied. Without a store or a record both
    // lists stay empty.
    if (store_ && record) {
      left = pickerItems(ZQMetadataDefinitionsPickerDialog::available(*store_, *record));
      right = pickerItems(ZQMetadataDefinitionsPickerDialog::chosen(*store_, *record));
    }
    // The key gives ON_MembershipChanged access to the picklist's state. The filter is null until
    // a search has been made, and it captures its own copy of search_, so a later search replaces
    // the filter with the next build rather than changing this one. The height is 480 - 200 = 280.
    ViewPtr picklist = ZQPicklist::make(
        {.key = picklistKey_,
         .height = ZQMetadataDefinitionsPickerDialog::kHeight - 200,
         .showOrderButtons = true,
         .filter = search_ ? std::function<ZQRecordItems(const ZQRecordItems&)>(
                                 [f = *search_](const ZQRecordItems& items) { return f(items); })
                           : nullptr,
         .itemsLeft = std::move(left),
         .itemsRight = std::move(right),
         .labelProviderLeft = label,
         .labelProviderRight = label,
         .onChanged = guard().bind([this] { ON_MembershipChanged(); }),
         .onOrderChanged = [] {}});
    const std::string title(ZQAdminTexts(texts).metadataDefinitionsTitle());
    return material::ZQDialog::make(
        {.width = width,
         .height = ZQMetadataDefinitionsPickerDialog::kHeight,
         .footer = material::ZQDialogFooter::make(
             {.children = {ev::Spacer(),
                           ZQCancelButton::make({.onPressed = guard().bind([this] { ON_CancelClick(); }),
                                                 .disabled = busy_,
                                                 .showLabel = true}),
                           ZQApplyButton::make({.onPressed = guard().bind([this] { ON_ApplyClick(); }),
                                                .disabled = busy_,
                                                .showLabel = true})}}),
         .body = material::ZQDialogBody::make({.children = {ev::SizedBox({.width = width - 40, .child = picklist})}}),
         .header = material::ZQDialogHeader::make({.title = [title] { return title; }, .actions = {search}}),
         .busy = busy_});
  }

 private:
  // Reads the complete right list, not the single item moved, so the record's ids are replaced as
  // a whole. Without a mounted picklist or a record there is nothing to write, and it returns.
  void ON_MembershipChanged() {
    auto* picklist = picklistKey_->currentState<ZQPicklistState>();
    const auto& record = view().params.record;
    if (!picklist || !record) return;
    ZQMetadataDefinitionsPickerDialog::applyChosen(*record, picklist->itemsRight());
  }
  // The search text is logged before the filter is moved into search_; after the move it could no
  // longer be relied on. setState then rebuilds the picklist with the new filter.
  void ON_ListFilterSimple(ZQListFilterSimpleFilter filter) {
    ZQTracerMixin::trace(pickerLogger(), "ON_ListFilterSimple");
    pickerLogger().finest("filter on: " + filter.search());
    setState([&] { search_ = std::move(filter); });
  }
  void ON_ApplyClick() {
    ZQTracerMixin::trace(pickerLogger(), "ON_ApplyClick");
    setState([this] { busy_ = true; });
    ev::closeDialog<bool>(context(), true);
  }
  void ON_CancelClick() {
    ZQTracerMixin::trace(pickerLogger(), "ON_CancelClick");
    setState([this] { busy_ = true; });
    // busy_ has already disabled both buttons while the 500 ms run. The dialog can leave the tree
    // in that time, so mounted() is tested before context() is used.
    closing_ = engine::async::Timer::run(engine::async::Millis(ZQMetadataDefinitionsPickerDialog::kCancelDelay), [this] {
      if (mounted()) ev::closeDialog<bool>(context(), false);
    });
  }

  std::shared_ptr<MetadataDefinitionsStore> store_;
  std::optional<ZQListFilterSimpleFilter> search_;
  // Set by Apply and by Cancel and not cleared again, since either one ends the dialog.
  bool busy_ = false;
  engine::async::ScopedTimer closing_;
  std::shared_ptr<ev::GlobalKey> picklistKey_ = std::make_shared<ev::GlobalKey>();
};

// The definitions field opens the picker for its record.
const bool kPickerRegistered = [] {
  // Runs during static initialization, so the field needs no call from elsewhere to get its
  // picker. The field expects a text result, hence the bool becomes "true" or "false".
  ZQRecordField::setPickerDialog(
      ZQRecordFieldKind::metadataDefinitions,
      [](ev::BuildContext& context, std::shared_ptr<IDatabaseObject> record) {
        return ZQMetadataDefinitionsPickerDialog::show(context, std::move(record)).then([](bool applied) {
          return std::string(applied ? "true" : "false");
        });
      });
  return true;
}();

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataDefinitionsPickerDialog::createState() const {
  return std::make_unique<DefinitionsPickerState>();
}

// The params are captured by value because the builder runs on the overlay's behalf, apart from
// this call's locals. A dialog that closes without a result counts as false.
engine::async::Future<bool> ZQMetadataDefinitionsPickerDialog::show(ev::BuildContext& context,
                                                                   std::shared_ptr<IDatabaseObject> record) {
  ZQMetadataDefinitionsPickerDialogParams params{.record = std::move(record),
                                                 .definitions = context.maybeRead<MetadataDefinitionsStore>()};
  return ev::showDialog<bool>(
             context, [params](ev::BuildContext&) { return make(params); }, kZQPickerModal)
      .then([](const std::optional<bool>& result) { return result.value_or(false); });
}

// An inactive definition that the record lacks appears in neither list. With A active and carried,
// B active and lacking, C inactive and carried, D inactive and lacking, this gives B and chosen()
// gives A and C.
ZQMetadataDefinitionsPickerDialog::Definitions ZQMetadataDefinitionsPickerDialog::available(
    const MetadataDefinitionsStore& store, const IDatabaseObject& record) {
  Definitions out;
  for (const auto& d : store.find()) {
    if (d->active && record.notHasMetadataDefinitionId(*d)) out.push_back(d);
  }
  return out;
}

// There is no test of active here on purpose of the write-back: applyChosen() replaces the ids
// with those of the right list, so an inactive definition left out would lose its link at the next
// move.
ZQMetadataDefinitionsPickerDialog::Definitions ZQMetadataDefinitionsPickerDialog::chosen(
    const MetadataDefinitionsStore& store, const IDatabaseObject& record) {
  Definitions out;
  for (const auto& d : store.find()) {
    if (record.hasMetadataDefinitionId(*d)) out.push_back(d);
  }
  return out;
}

// Null items, items without an id and repeats are skipped, the first occurrence setting the
// position: ids 7, none, 3, 7 become 7, 3. An empty list clears the record's ids.
void ZQMetadataDefinitionsPickerDialog::applyChosen(IDatabaseObject& record,
                                                    const std::vector<std::shared_ptr<IDatabaseObject>>& chosen) {
  std::vector<std::int64_t> ids;
  for (const auto& item : chosen) {
    if (item && item->id && std::find(ids.begin(), ids.end(), *item->id) == ids.end()) ids.push_back(*item->id);
  }
  record.metadataDefinitionIds = std::move(ids);
}

}  // namespace tavrix
