/*
 * Loads a shop file with the folders and files of its set, and turns the amounts entered for them
 * into one cart line. start() fetches the record and hands it to update(), which settles on the
 * shop file, finds the definition that names the folder and starts addFolder() for the folders
 * below it. Those loads finish in their own order, so they share groups_ and rely on the delayed
 * sort for a steady view. order() does nothing until update() has set prepared_; the inherited
 * state machine then works through the overridden hooks.
 */
#include "applications/shop/zq_shop_trunk_order.h"

#include <algorithm>
#include <stdexcept>

#include "applications/shop/zq_shop_trunk_order_items.h"
#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/models/shared/app_helpers.h"
#include "core/services/checked_call.h"
#include "core/text/text.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart_item.h"

namespace tavrix {

using engine::async::Future;

namespace {

constexpr engine::async::Millis kTrunkSortDelay{30};

const engine::log::Logger& trunkOrderLog() { return engine::log::Logger::get("ZQShopOrderTrunkFormSlideout"); }

// Decimal digits with an optional sign, nothing around them.
std::optional<std::int64_t> parseWholeAmount(const std::string& text) {
  // Rejects text such as "1.5" or " 12" before parsing; a sign in an odd place, as in "1-2", is
  // left to parseIntStrict.
  if (text.empty() || text.find_first_not_of("+-0123456789") != std::string::npos) return std::nullopt;
  return parseIntStrict(text);
}

}  // namespace

ZQShopOrderTrunkFormParameters ZQShopOrderTrunkFormParameters::fromPayload(const std::string& payload) {
  ZQShopOrderTrunkFormParameters out;
  // An empty payload is read as {}, so it ends like an unreadable one: the defaults are returned
  // with empty still true, and start() does nothing.
  auto json = JsonObjectV2::fromJsonString(payload.empty() ? "{}" : payload);
  if (!json || json->isEmpty()) return out;
  out.empty = false;
  out.id = json->getInteger("id");
  out.entityClass = json->getString("@class", "");
  return out;
}

ZQShopTrunkOrder::ZQShopTrunkOrder(Setup setup) : setup_(std::move(setup)) {}

ZQShopTrunkOrder::~ZQShopTrunkOrder() { dispose(); }

void ZQShopTrunkOrder::dispose() {
  // The pending sort is registered under this address and name, so it must be withdrawn before the
  // object goes; disposing guard_ then cuts off the callbacks and awaits bound to it.
  engine::async::cancelDebounce({this, "sortAndRedraw"});
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

std::int64_t ZQShopTrunkOrder::customerId() const {
  return setup_.user && setup_.user->customerId() ? *setup_.user->customerId() : 0;
}

std::string ZQShopTrunkOrder::recordName() const { return record_ ? record_->name : std::string(); }

std::string ZQShopTrunkOrder::transformCaption(const std::string& name) {
  // The last dot decides: if the preview table knows "pdf", "menu.v2.pdf" becomes "menu.v2", while
  // "menu.v2" keeps its name when "v2" is unknown to it.
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return name;
  if (FilesWithPreview::getMappedType(name.substr(dot + 1)).empty()) return name;
  return name.substr(0, dot);
}

Future<void> ZQShopTrunkOrder::start(ZQShopOrderTrunkFormParameters parameters) {
  if (parameters.empty || !setup_.client) co_return;
  auto client = setup_.client;
  const std::int64_t customer = customerId();
  const std::int64_t id = parameters.id;
  Future<std::shared_ptr<IDatabaseObject>> finding;
  if (parameters.entityClass == "TavrixShopCartItem") {
    finding = client->tavrixShopCartItemPersister.findById(customer, id).then(
        [](const std::shared_ptr<TavrixShopCartItem>& line) { return std::shared_ptr<IDatabaseObject>(line); });
  } else if (parameters.entityClass == "TavrixFile") {
    finding = client->tavrixFilePersister.findById(customer, id).then(
        [](const std::shared_ptr<TavrixFile>& file) { return std::shared_ptr<IDatabaseObject>(file); });
  } else {
    trunkOrderLog().finest("Not implemented");
    doDisable();
    co_return;
  }
  const auto found = co_await engine::async::outcomeOf(guard_, finding);
  if (found.failed()) {
    doDisable();
    co_return;
  }
  std::shared_ptr<IDatabaseObject> record = found.value();
  if (!record) co_return;
  record_ = record;
  notifyListeners();
  auto loading = update(record);
  co_await guard_.bind(loading);
}

Future<void> ZQShopTrunkOrder::update(std::shared_ptr<IDatabaseObject> record) {
  if (updated_) co_return;
  // Set before the first co_await, so a second call during loading returns at once and no folder
  // is added twice.
  updated_ = true;
  std::int64_t fileId = record->id.value_or(0);
  if (auto line = std::dynamic_pointer_cast<TavrixShopCartItem>(record)) {
    // A cart line points at its shop file through belongsToId. Its amounts are keyed by file id
    // and are kept for addFile(); entries that are not integers are passed over.
    fileId = line->belongsToId;
    if (line->amounts) {
      const auto& data = line->amounts->data();
      for (const auto& key : data->keys()) {
        const Value value = data->get(key);
        if (value.isInt()) previousAmounts_[key] = value.asInt();
      }
    }
  }
  auto client = setup_.client;
  auto finding = client->tavrixFilePersister.findById(customerId(), fileId);
  const auto found = co_await engine::async::outcomeOf(guard_, finding);
  if (found.failed()) {
    doDisable();
    co_return;
  }
  auto file = found.value();
  if (!file) co_return;
  record_ = file;
  const auto ids = file->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  if (setup_.definitions) {
    for (const auto& d : setup_.definitions->find()) {
      // The first matching definition in the store's order wins: it must have this input type and
      // be listed on the file.
      if (d && d->id && d->inputType == "ShopTrunkOrderButton" && std::find(ids.begin(), ids.end(), *d->id) != ids.end()) {
        trunkDefinition_ = d;
        break;
      }
    }
  }
  if (trunkDefinition_) {
    const Value folder = file->getField(trunkDefinition_->name);
    // The field may hold a number or text: 12 and "12" both give 12, while null and "abc" give 0.
    const std::int64_t folderId =
        folder.isInt() ? folder.asInt() : folder.isNull() ? 0 : parseWholeAmount(folder.toString()).value_or(0);
    auto listing = client->tavrixFolderPersister.findIdsByParentId(customerId(), folderId);
    const auto listed = co_await engine::async::outcomeOf(guard_, listing);
    if (listed.failed()) {
      doDisable();
      co_return;
    }
    // Started without awaiting, so the folders load side by side and one that fails leaves the
    // others alone.
    for (std::int64_t id : listed.value()) addFolder(id);
    notifyListeners();
  }
  notifyListeners();
  if (!trunkDefinition_) co_return;
  // The callback holds the store weakly, so it does not keep it alive; once the store is gone,
  // lookups give null.
  std::weak_ptr<MetadataDefinitionsStore> definitions = setup_.definitions;
  initAdditemToShopCart({.client = setup_.client,
                         .eventBus = setup_.bus,
                         .userInfo = setup_.user,
                         .findDefinition = [definitions](std::int64_t id) {
                           auto store = definitions.lock();
                           return store ? store->findById(id) : nullptr;
                         },
                         .locale = setup_.locale,
                         .texts = setup_.texts,
                         .owner = record_,
                         .definition = trunkDefinition_});
  prepared_ = true;
  notifyListeners();
}

Future<void> ZQShopTrunkOrder::addFolder(std::int64_t folderId) {
  auto client = setup_.client;
  const std::int64_t customer = customerId();
  auto finding = client->tavrixFolderPersister.findById(customer, folderId);
  const auto found = co_await engine::async::outcomeOf(guard_, finding);
  if (found.failed() || !found.value() || !found.value()->active) co_return;
  const auto& folder = *found.value();
  // The group goes in before its files are read, since addFile() looks it up by id; until a file
  // arrives shownGroups() leaves it out.
  groups_.push_back({.id = folderId, .label = folder.name, .sortKey = folder.sortKey, .files = {}});
  sortAndRedraw();
  auto reading = collectStream(client->tavrixFilePersister.findByParentId(customer, folderId));
  const auto files = co_await engine::async::outcomeOf(guard_, reading);
  if (files.failed()) co_return;
  for (const auto& file : files.value()) {
    if (file) addFile(*file);
  }
  sortAndRedraw();
}

void ZQShopTrunkOrder::addFile(const TavrixFile& file) {
  if (!file.active || !file.id) return;
  // Searched anew for each file, as groups_ may have grown or been sorted while the files were
  // loading, which would spoil a kept reference.
  auto group = std::find_if(groups_.begin(), groups_.end(),
                            [&file](const ZQShopTrunkGroup& g) { return g.id == file.parentId.value_or(0); });
  if (group == groups_.end()) return;
  const Value least = file.getField("media_aantal");
  const std::int64_t minimum = least.isInt() ? least.asInt() : least.isNull() ? 0 : parseWholeAmount(least.toString()).value_or(0);
  const std::string key = std::to_string(*file.id);
  auto previous = previousAmounts_.find(key);
  // An amount from the cart line being changed goes before the minimum: with 10 kept for file 42
  // and a minimum of 5, count is 10; without a kept amount it is 5.
  group->files.push_back({.domId = "shopitem_" + key,
                          .recordId = *file.id,
                          .name = ZQShopTrunkOrderItems::itemName(file.name),
                          .sortKey = file.sortKey.value_or(""),
                          .label = ZQShopTrunkOrderItems::shortDescription(file.getString("media_omschrijving")),
                          .minimum = minimum,
                          .count = previous != previousAmounts_.end() ? previous->second : minimum});
}

void ZQShopTrunkOrder::sortGroups(std::vector<ZQShopTrunkGroup>& groups) {
  std::stable_sort(groups.begin(), groups.end(),
                   [](const ZQShopTrunkGroup& a, const ZQShopTrunkGroup& b) {
                     return text::compareUtf16(a.sortText(), b.sortText()) < 0;
                   });
}

void ZQShopTrunkOrder::sortAndRedraw() {
  engine::async::debounce({this, "sortAndRedraw"}, kTrunkSortDelay, guard_.bind([this] {
                            sortGroups(groups_);
                            notifyListeners();
                          }));
}

std::vector<const ZQShopTrunkGroup*> ZQShopTrunkOrder::shownGroups() const {
  std::vector<const ZQShopTrunkGroup*> out;
  for (const auto& g : groups_) {
    // The pointers lead into groups_ and hold until it is next changed or sorted, so use them at
    // once.
    if (!g.files.empty()) out.push_back(&g);
  }
  return out;
}

bool ZQShopTrunkOrder::expanded(std::size_t index) const { return expanded_ && *expanded_ == index; }

void ZQShopTrunkOrder::setExpanded(std::size_t index, bool open) {
  if (open) {
    expanded_ = index;
  } else if (expanded_ == index) {
    // Closing counts for the open group alone: if group 2 was opened while 1 was open, a late
    // close for 1 changes nothing.
    expanded_.reset();
  }
  notifyListeners();
}

Future<void> ZQShopTrunkOrder::order() {
  trunkOrderLog().finest("_ON_OrderClick");
  if (!prepared_) return Future<void>::value();
  return doOrder();
}

std::map<std::string, std::int64_t> ZQShopTrunkOrder::collectAmounts() const {
  std::map<std::string, std::int64_t> amounts;
  for (const auto& group : groups_) {
    for (const auto& item : group.files) {
      const auto text = setup_.amountText ? setup_.amountText(item.recordId) : std::nullopt;
      if (!text) {
        // A file whose input is not drawn still counts, with its stored amount.
        amounts[std::to_string(item.recordId)] = item.count;
        continue;
      }
      const auto amount = parseWholeAmount(*text);
      // Empty text is refused here too, so an emptied input raises this error instead of counting
      // as zero.
      if (!amount) throw std::invalid_argument("Not a whole number: " + *text);
      amounts[std::to_string(item.recordId)] = *amount;
    }
  }
  return amounts;
}

void ZQShopTrunkOrder::doAddExtraDataToOrderLine(TavrixShopCartItem& line) {
  auto amounts = JsonBlob::create();
  // Written under the file ids as integers, the form in which update() reads them back when the
  // line is changed later.
  for (const auto& [key, amount] : collectAmounts()) amounts->set(key, Value(amount));
  line.amounts = amounts;
  line.trunk = true;
}

void ZQShopTrunkOrder::doDisable() { trunkOrderLog().finest("doDisable"); }
void ZQShopTrunkOrder::doEnable() { trunkOrderLog().finest("doEnable"); }

void ZQShopTrunkOrder::onAddedToShopCart() {
  trunkOrderLog().finest("onAddedToShopCart");
  if (setup_.close) setup_.close();
}

}  // namespace tavrix
