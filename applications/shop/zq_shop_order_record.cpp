/*
 * Holds what the order slide-outs do with a web-shop order apart from drawing it. The extra fields
 * of list, viewer and editor are built from one table of names, input types and labels, with
 * overrides where a column differs. Preparation is guarded by a flag kept in the order itself: an
 * order is marked unprepared, prepared, and from then on left alone by further calls. The logs are
 * plain entries of which a tap opens one, and the editor's round sends both of its kinds of write
 * to the same cart update.
 */
#include "applications/shop/zq_shop_order_record.h"

#include <initializer_list>
#include <string_view>

#include "applications/shop/zq_shop_texts.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_validation_summary.h"
#include "core/events/app_events.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/customers_store.h"
#include "protocol/records/tavrix_customer.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/reactive/event_bus.h"
#include "core/values/record_ids.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

// The flag is a field of the order and not of a slide-out, so it goes wherever the order object
// goes.
constexpr const char* kTransformed = "__isTransformed";

using Label = std::string_view (ZQShopTexts::*)() const;

// The order's fields that its list, viewer and editor show, each with its
// input type and label.
struct OrderField {
  const char* name;
  const char* inputType;
  // A pointer to a member function, not a text, so that one table row can be asked for its label
  // in each language.
  Label label;
};

const OrderField kOrderFields[] = {
    {"orderId", "TextInput", &ZQShopTexts::orderIdLabel},
    {"userName", "TextInput", &ZQShopTexts::orderUserLabel},
    {"productionPath", "TextInput", &ZQShopTexts::productionFolderLabel},
    {"createdAt", "PersistTime", &ZQShopTexts::lastModifiedLabel},
    {"reference", "TextInput", &ZQShopTexts::orderReferenceLabel},
    {"finalized", "CheckBox", &ZQShopTexts::finalizedLabel},
    {"processed", "CheckBox", &ZQShopTexts::processedLabel},
    {"sendProcessedMail", "CheckBox", &ZQShopTexts::sendProcessedMailLabel},
};

std::shared_ptr<TavrixMetadataDefinition> definition(int index, const char* name, const char* inputType, Label label) {
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  // The zero keeps the order of the texts equal to that of the numbers up to 99: 3 gives "Z03" and
  // 12 gives "Z12", where "Z3" would sort after "Z12".
  d->sortKey = std::string(index < 10 ? "Z0" : "Z") + std::to_string(index);
  d->name = name;
  d->inputType = inputType;
  // The label holds the English and the Dutch text together. The temporary ZQShopTexts objects
  // live until the end of this statement, so the string views taken from them can still be read by
  // getLabelObject.
  d->label = JsonBlob::fromMap(
      Value(getLabelObject((ZQShopTexts(TextLanguage::en).*label)(), (ZQShopTexts(TextLanguage::nl).*label)())));
  return d;
}

// A field by its name, or one that the table does not hold (the address,
// whose input type differs between the viewer and the editor, and the
// editor's user name, labelled otherwise).
struct Column {
  const char* name;
  // Null here, or in the label, means that the value comes from the table.
  const char* inputType = nullptr;
  Label label = nullptr;
};

// The columns in their order, with the sort keys "Z01", "Z02", ...
ZQDefinitions definitions(std::initializer_list<Column> columns) {
  ZQDefinitions out;
  int index = 0;
  for (const auto& c : columns) {
    const OrderField* known = nullptr;
    for (const auto& f : kOrderFields) {
      // The string_view makes this a comparison of contents; two plain char pointers would be
      // compared by address.
      if (std::string_view(f.name) == c.name) known = &f;
    }
    // For a name outside the table known stays null, so such a column must bring both its input
    // type and its label, as "address" does. The index is raised before use, so the first column
    // gets "Z01".
    out.push_back(definition(++index, c.name, c.inputType ? c.inputType : known->inputType,
                             c.label ? c.label : known->label));
  }
  return out;
}

// The definitions "active" and "name" of the store, each once.
void addActiveAndName(TavrixShopCart& order, const MetadataDefinitionsStore* definitions, engine::log::Logger* log) {
  for (const char* name : {"active", "name"}) {
    // Without a logger, as for the viewer, absence passes in silence. A missing store counts as
    // both definitions being absent.
    if (log && (!definitions || !definitions->findByName(name))) log->warning(std::string(name) + " is absent");
  }
  if (definitions) ZQSlideoutRecords::addSystemFieldDefinitions(order, *definitions, {"active", "name"});
  // Set even when there was no store to take definitions from, so a later call does not try again.
  order.setField(kTransformed, Value(true));
}

}  // namespace

ZQDefinitions zqShopOrderListDefinitions() {
  return definitions({{"orderId"}, {"userName"}, {"productionPath"}, {"createdAt"}, {"reference"}, {"finalized"},
                      {"processed"}});
}

ZQDefinitions zqShopOrderViewerDefinitions() {
  return definitions({{"orderId"},
                      {"userName"},
                      {"productionPath"},
                      {"createdAt"},
                      {"reference"},
                      {"address", "TextArea", &ZQShopTexts::deliveryAddressLabel},
                      {"finalized"},
                      {"processed"}});
}

ZQDefinitions zqShopOrderEditorDefinitions() {
  // The place in this list decides the sort key: productionPath gets "Z01" and userName "Z07".
  // Inserting a column renumbers those after it.
  return definitions({{"productionPath"},
                      {"reference"},
                      {"address", "TextInput", &ZQShopTexts::deliveryAddressLabel},
                      {"finalized"},
                      {"processed"},
                      {"sendProcessedMail"},
                      {"userName", "TextInput", &ZQShopTexts::orderUserNameLabel}});
}

std::shared_ptr<TavrixShopCart> zqShopOrderPayload(const ValueMap* parameters, const ShopCartsStore* carts) {
  // Callers dereference the result without a check, so without a store an empty order stands in
  // instead of null.
  if (!carts) return IDatabaseObject::forClass<TavrixShopCart>(EntityClass::TavrixShopCart);
  return ZQSlideoutRecords::payload<TavrixShopCart>(parameters, *carts);
}

void zqMarkShopOrderUnprepared(TavrixShopCart& order) { order.setField(kTransformed, Value(false)); }

// An order that never had the flag reads as not prepared.
bool zqShopOrderPrepared(const TavrixShopCart& order) { return order.getBoolean(kTransformed, false); }

void zqPrepareShopOrderForViewer(TavrixShopCart& order, const CustomersStore* customers,
                                 const MetadataDefinitionsStore* definitions) {
  if (zqShopOrderPrepared(order)) return;
  // Without a customers store every customer counts as unknown.
  const bool known = customers && customers->findById(order.customerId);
  if (!known) {
    // This writes to the order object itself, not to a copy for display. An order id "A17" becomes
    // "--" for an unknown customer and stays "A17" for a known one; only an empty id becomes
    // "n.v.t.".
    order.orderId = "--";
  } else if (order.orderId.empty()) {
    order.orderId = "n.v.t.";
  }
  addActiveAndName(order, definitions, nullptr);
}

void zqPrepareShopOrderForEditor(TavrixShopCart& order, const MetadataDefinitionsStore* definitions,
                                 engine::log::Logger& log) {
  if (zqShopOrderPrepared(order)) return;
  addActiveAndName(order, definitions, &log);
}

std::string zqShopOrderCaption(const TavrixShopCart& order, TextLanguage language) {
  return ZQShopTexts(language).shopOrderCaption(order.name);
}

// ---- Logs ----

std::vector<ZQShopOrderLog> ZQShopOrderLogs::fromAnswer(const JsonBlob& answer,
                                                        const std::function<std::string()>& newUuid) {
  std::vector<ZQShopOrderLog> entries;
  for (const auto& [name, value] : *answer.data()) {
    // Without a newUuid function the ids are empty and thus equal, so a caller that tells sections
    // apart by id must pass one. A string value is taken as its bare text.
    entries.push_back({.name = name,
                       .id = newUuid ? newUuid() : std::string(),
                       .expanded = false,
                       .text = value.isString() ? value.asString() : value.toString()});
  }
  return entries;
}

// The caller passes the old state because the loop clears it first. With section 1 open, a tap on
// 2 closes 1 and opens 2, while a tap on 1 leaves all closed. An index past the end only closes.
void ZQShopOrderLogs::tapped(std::size_t index, bool wasOpen) {
  for (auto& entry : entries_) entry.expanded = false;
  if (index < entries_.size()) entries_[index].expanded = !wasOpen;
}

// ---- Editor ----

ZQShopOrderEditorRound::ZQShopOrderEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                                               std::shared_ptr<TavrixShopCart> order)
    : ZQRecordEditorRound(std::move(services), std::move(info), std::move(order), "TavrixShopCart") {}

ea::Future<void> ZQShopOrderEditorRound::store(const TavrixText& texts) { return save(texts); }

// The report is empty and the future already completed, so a save has no service call to wait for
// at this step.
ea::Future<std::shared_ptr<TavrixValidationResult>> ZQShopOrderEditorRound::callValidate(
    const std::shared_ptr<IDatabaseObject>&) {
  // An order is written as it stands: there is nothing to validate.
  return ea::Future<std::shared_ptr<TavrixValidationResult>>::value(ZQValidationSummary::emptyReport());
}

ea::Future<void> ZQShopOrderEditorRound::writeStored(const TavrixText& texts, bool) {
  // The static cast has no check at run time: it relies on the record being the TavrixShopCart
  // that the constructor took. The flag for editing a next record is ignored.
  return closeAfterUpdate(
      services_.session.client->tavrixShopCartPersister.update(std::static_pointer_cast<TavrixShopCart>(record())), texts);
}

// isStored answers true for every record here; should a write as new be asked for all the same, it
// becomes the same update.
ea::Future<void> ZQShopOrderEditorRound::writeNew(const TavrixText& texts, bool editNext) {
  return writeStored(texts, editNext);
}

}  // namespace tavrix
