#include "applications/shop/zq_shop_order_record.h"

#include <algorithm>

#include "applications/shop/zq_shop_texts.h"
#include "applications/slideouts/zq_slideout_records.h"
#include "applications/slideouts/zq_validation_summary.h"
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

constexpr const char* kTransformed = "__isTransformed";

using Label = std::string_view (ZQShopTexts::*)() const;

std::shared_ptr<TavrixMetadataDefinition> definition(const char* sortKey, const char* name, const char* inputType,
                                                     Label label) {
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  d->sortKey = sortKey;
  d->name = name;
  d->inputType = inputType;
  d->label = JsonBlob::fromMap(
      Value(getLabelObject((ZQShopTexts(TextLanguage::en).*label)(), (ZQShopTexts(TextLanguage::nl).*label)())));
  return d;
}

// The definitions "active" and "name" of the store, each once.
void addActiveAndName(TavrixShopCart& order, const MetadataDefinitionsStore* definitions, engine::log::Logger* log) {
  auto ids = order.metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  for (const char* name : {"active", "name"}) {
    auto found = definitions ? definitions->findByName(name) : nullptr;
    if (!found) {
      if (log) log->warning(std::string(name) + " is absent");
      continue;
    }
    const std::int64_t id = found->id.value_or(0);
    if (isRecordId(Value(id)) && std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
  }
  order.metadataDefinitionIds = std::move(ids);
  order.setField(kTransformed, Value(true));
}

}  // namespace

ZQDefinitions zqShopOrderListDefinitions() {
  using T = ZQShopTexts;
  return {definition("Z01", "orderId", "TextInput", &T::orderIdLabel),
          definition("Z02", "userName", "TextInput", &T::orderUserLabel),
          definition("Z03", "productionPath", "TextInput", &T::productionFolderLabel),
          definition("Z04", "createdAt", "PersistTime", &T::lastModifiedLabel),
          definition("Z05", "reference", "TextInput", &T::orderReferenceLabel),
          definition("Z06", "finalized", "CheckBox", &T::finalizedLabel),
          definition("Z07", "processed", "CheckBox", &T::processedLabel)};
}

ZQDefinitions zqShopOrderViewerDefinitions() {
  using T = ZQShopTexts;
  return {definition("Z01", "orderId", "TextInput", &T::orderIdLabel),
          definition("Z02", "userName", "TextInput", &T::orderUserLabel),
          definition("Z03", "productionPath", "TextInput", &T::productionFolderLabel),
          definition("Z04", "createdAt", "PersistTime", &T::lastModifiedLabel),
          definition("Z05", "reference", "TextInput", &T::orderReferenceLabel),
          definition("Z06", "address", "TextArea", &T::deliveryAddressLabel),
          definition("Z07", "finalized", "CheckBox", &T::finalizedLabel),
          definition("Z08", "processed", "CheckBox", &T::processedLabel)};
}

ZQDefinitions zqShopOrderEditorDefinitions() {
  using T = ZQShopTexts;
  return {definition("Z01", "productionPath", "TextInput", &T::productionFolderLabel),
          definition("Z02", "reference", "TextInput", &T::orderReferenceLabel),
          definition("Z03", "address", "TextInput", &T::deliveryAddressLabel),
          definition("Z04", "finalized", "CheckBox", &T::finalizedLabel),
          definition("Z05", "processed", "CheckBox", &T::processedLabel),
          definition("Z06", "sendProcessedMail", "CheckBox", &T::sendProcessedMailLabel),
          definition("Z07", "userName", "TextInput", &T::orderUserNameLabel)};
}

std::shared_ptr<TavrixShopCart> zqShopOrderPayload(const ValueMap* parameters, const ShopCartsStore* carts) {
  if (!carts) return IDatabaseObject::forClass<TavrixShopCart>(EntityClass::TavrixShopCart);
  return ZQSlideoutRecords::payload<TavrixShopCart>(parameters, *carts);
}

void zqMarkShopOrderUnprepared(TavrixShopCart& order) { order.setField(kTransformed, Value(false)); }

bool zqShopOrderPrepared(const TavrixShopCart& order) { return order.getBoolean(kTransformed, false); }

void zqPrepareShopOrderForViewer(TavrixShopCart& order, const CustomersStore* customers,
                                 const MetadataDefinitionsStore* definitions) {
  if (zqShopOrderPrepared(order)) return;
  const bool known = customers && customers->findById(order.customerId);
  if (!known) {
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
    entries.push_back({.name = name,
                       .id = newUuid ? newUuid() : std::string(),
                       .expanded = false,
                       .text = value.isString() ? value.asString() : value.toString()});
  }
  return entries;
}

void ZQShopOrderLogs::tapped(std::size_t index, bool wasOpen) {
  for (auto& entry : entries_) entry.expanded = false;
  if (index < entries_.size()) entries_[index].expanded = !wasOpen;
}

// ---- Editor ----

ZQShopOrderEditorRound::ZQShopOrderEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                                               std::shared_ptr<TavrixShopCart> order)
    : ZQRecordEditorRound(std::move(services), std::move(info), std::move(order), "TavrixShopCart") {}

ea::Future<void> ZQShopOrderEditorRound::store(const TavrixText& texts) { return save(texts); }

ea::Future<std::shared_ptr<TavrixValidationResult>> ZQShopOrderEditorRound::callValidate(
    const std::shared_ptr<IDatabaseObject>&) {
  // An order is written as it stands: there is nothing to validate.
  return ea::Future<std::shared_ptr<TavrixValidationResult>>::value(ZQValidationSummary::emptyReport());
}

ea::Future<void> ZQShopOrderEditorRound::writeStored(const TavrixText& texts, bool) {
  return closeAfterUpdate(
      services_.session.client->tavrixShopCartPersister.update(std::static_pointer_cast<TavrixShopCart>(record())), texts);
}

ea::Future<void> ZQShopOrderEditorRound::writeNew(const TavrixText& texts, bool editNext) {
  return writeStored(texts, editNext);
}

}  // namespace tavrix
