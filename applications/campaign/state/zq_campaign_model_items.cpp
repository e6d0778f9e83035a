// The campaign model's writes of the week's items: ordering them all or
// none, an item's order flag and amounts, and its parallel reviewers.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "applications/campaign/state/zq_campaign_folders.h"
#include "applications/campaign/state/zq_campaign_list.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_model_parts.h"
#include "applications/campaign/state/zq_campaign_service_call.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/files_store.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

// The integers of a list field, as kept (a list) or as read back from the
// service (a JSON object holding the list); empty when missing.
std::vector<std::int64_t> integersOf(const IDatabaseObject& record, std::string_view field) {
  const Value value = record.getField(field);
  const Value list = value.isJsonObject() ? value.asJsonObject()->data() : value;
  std::vector<std::int64_t> out;
  // A field of any other kind counts as having no integers rather than as an error, and list
  // entries that are not integers are skipped below.
  if (!list.isList()) return out;
  for (const Value& e : *list.asList()) {
    if (e.isInt()) out.push_back(e.asInt());
  }
  return out;
}

}  // namespace

// Works through the ids one at a time, handing each to doUserOrderChangeItemOrder, so the next
// item starts only when the write before it has ended. The busy hold spans the whole run, pauses
// included.
ea::Future<void> ZQCampaignModel::doOrderFiles(const TavrixText& texts, std::vector<std::int64_t> fileIds, bool order) {
  CAMPAIGN_BUSY_HOLD;
  const ZQCampaignTexts t(texts);
  const std::string label(order ? t.orderAll() : t.doNotOrder());
  firePopup(label, 0);
  auto start = ea::Future<void>::delayed(ea::Millis(50));
  co_await guard_.bind(start);
  for (std::size_t i = 0; i < fileIds.size(); ++i) {
    firePopup(label, campaign_list::orderProgress(i, fileIds.size()));
    auto writing = doUserOrderChangeItemOrder(fileIds[i], "campaignItemOrder", order);
    // The outcome is taken as a value and dropped, so an item whose write fails does not keep the
    // ones after it from being written.
    co_await ea::outcomeOf(guard_, writing);
    auto pause = ea::Future<void>::delayed(ea::Millis(1));
    co_await guard_.bind(pause);
  }
  firePopup();
}

// Common last step of the item changes. The caller has already found the file in the store and set
// its fields; this looks the same id up again and sends that record to the service. With refetch
// the store then reads the file again, and settleMillis adds a pause before the caller goes on; 0
// means no pause.
ea::Future<void> ZQCampaignModel::writeItem(std::int64_t fileId, std::string label, bool refetch, int settleMillis) {
  auto file = services_.files->findById(fileId);
  Client* client = services_.client;
  auto writing = campaign_calls::labelled<bool>(std::move(label), [client, file] { return client->tavrixFilePersister.update(file, false); });
  co_await guard_.bind(writing);
  if (refetch) {
    auto fetching = services_.files->fetchById(Value(fileId), {.ifNotPresent = false});
    // By now the update has been sent, so a refetch that fails is ignored instead of making the
    // whole change fail.
    co_await ea::outcomeOf(guard_, fetching);
  }
  if (settleMillis > 0) {
    auto pause = ea::Future<void>::delayed(ea::Millis(settleMillis));
    co_await guard_.bind(pause);
  }
}

ea::Future<void> ZQCampaignModel::doUserOrderChangeItemAmount(std::int64_t fileId, std::string field,
                                                              std::string amount) {
  auto file = services_.files->findById(fileId);
  if (!file) co_return;
  const std::int64_t value = campaign_folders::integerOf(amount);
  // The order flag follows the amount: 12 sets it to true, while 0 or a negative number sets it to
  // false. Both fields are set before writeItem, so one update carries them together.
  file->setField("campaignItemOrder", Value(value > 0));
  file->setField(field, Value(value));
  auto writing = writeItem(fileId, "Update campaign item order amount", true, 100);
  co_await guard_.bind(writing);
}

ea::Future<void> ZQCampaignModel::doUserOrderChangeItemAmountMaximum(std::int64_t fileId, std::string field,
                                                                     std::string amount) {
  auto file = services_.files->findById(fileId);
  if (!file) co_return;
  // Unlike the plain amount, the maximum leaves the order flag as it is.
  file->setField(field, Value(campaign_folders::integerOf(amount)));
  auto writing = writeItem(fileId, "Update campaign item maximum order amount", true, 100);
  co_await guard_.bind(writing);
}

ea::Future<void> ZQCampaignModel::doUserOrderChangeItemAmountFixed(std::int64_t fileId, std::string field,
                                                                   bool value) {
  auto file = services_.files->findById(fileId);
  if (!file) co_return;
  file->setField(field, Value(value));
  auto writing = writeItem(fileId, "Update campaign item fixed order amount flag", false, 0);
  co_await guard_.bind(writing);
}

ea::Future<void> ZQCampaignModel::doUserOrderChangeItemOrder(std::int64_t fileId, std::string field, bool value) {
  auto file = services_.files->findById(fileId);
  if (!file) co_return;
  file->setField(field, Value(value));
  // The reverse of the link in doUserOrderChangeItemAmount: ordering an item whose amount is 0
  // makes the amount 1, while an amount of 5 stays 5. Clearing the flag keeps the amount, so
  // ordering the item again brings it back. Ordering all items passes through here too.
  if (value && file->getInteger("campaignItemOrderAmount") == 0) file->setField("campaignItemOrderAmount", Value(1));
  auto writing = writeItem(fileId, "Update campaign item order flag", false, 0);
  co_await guard_.bind(writing);
}

ea::Future<void> ZQCampaignModel::doWeekFileParallelReviewersUpdate(std::int64_t fileId, std::string field,
                                                                    std::vector<std::int64_t> reviewers) {
  auto file = services_.files->findById(fileId);
  if (!file) co_return;
  auto current = integersOf(*file, field);
  auto wanted = reviewers;
  // Sorting copies makes the comparison ignore order: kept 7, 3 against wanted 3, 7 writes
  // nothing. Duplicates still count, so 3, 3 differs from 3.
  std::sort(current.begin(), current.end());
  std::sort(wanted.begin(), wanted.end());
  if (current == wanted) co_return;
  std::vector<Value> values;
  // Built from the caller's list and not from the sorted copy, so the reviewers are stored in the
  // order given.
  for (std::int64_t r : reviewers) values.emplace_back(r);
  file->setField(field, Value::list(std::move(values)));
  writeItem(fileId, "Update parallel reviewers", false, 0);
}

}  // namespace tavrix
