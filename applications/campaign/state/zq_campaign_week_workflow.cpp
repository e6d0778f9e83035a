// The week workflow of the campaign model: publish, unpublish, approve,
// disapprove and delete a week, close and reopen a shop order, export the
// week to the web shop, the deadline mail job and the abroad-stores flag.
//
// Each state change reads the folder again from the service, writes its
// flag and stores it; only once the service has confirmed the store are the
// archives cleaned up, the job changed and the mails sent.

#include <stdexcept>

#include "applications/campaign/state/zq_campaign_folders.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_service_call.h"
#include "applications/campaign/state/zq_campaign_week_calls.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/values/record_ids.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;
using Folder = ZQCampaignModel::Folder;
using Change = ZQCampaignWeekChange;

namespace {


// Every folder of the stream, or the stream's failure.
ea::Future<std::vector<Folder>> collectedFolders(ea::Stream<Folder> stream) {
  // Held by a shared pointer in all three callbacks, so the completer and the list live as long as
  // a callback that may still use them.
  struct State {
    ea::Completer<std::vector<Folder>> completer;
    std::vector<Folder> items;
  };
  auto state = std::make_shared<State>();
  auto result = state->completer.future();
  ea::StreamSubscription sub = stream.listen([state](const Folder& f) { state->items.push_back(f); },
                                             [state](std::exception_ptr e) {
                                               // The first outcome wins: a completer takes one
                                               // result, so an error followed by the end of the
                                               // stream, or by another error, must not complete it
                                               // twice.
                                               if (!state->completer.isCompleted()) state->completer.completeError(e);
                                             },
                                             [state] {
                                               if (!state->completer.isCompleted()) {
                                                 state->completer.complete(std::move(state->items));
                                               }
                                             });
  auto items = co_await result;
  sub.cancel();
  co_return items;
}

}  // namespace

// Looked up by its configured name at each call, and null when there is no folder store. Callers
// test the result before they take its id.
Folder ZQCampaignModel::dnaFolder() const {
  return services_.folders ? services_.folders->findByName(configuration().folderDna()) : nullptr;
}

// Reads the open week again, so that a change is written onto the service's present record and not
// onto the copy the model holds. weekFolder_ itself is not replaced by the result.
ea::Future<Folder> ZQCampaignModel::refetchWeek(const std::string& label, const std::string& notFound) {
  return refetchFolder(weekFolder_, label, notFound);
}

ea::Future<Folder> ZQCampaignModel::refetchUserOrder(const std::string& label, const std::string& notFound) {
  return refetchFolder(userOrderFolder_, label, notFound);
}

// The parameters are taken by value because notFound is still needed after the coroutine has been
// suspended, when the strings that the callers passed by reference may be gone.
ea::Future<Folder> ZQCampaignModel::refetchFolder(Folder folder, std::string label, std::string notFound) {
  Client* client = services_.client;
  const std::int64_t customerId = folder ? folder->customerId : 0, id = campaign_calls::idOf(folder);
  auto finding = campaign_calls::labelled<Folder>(label, [client, customerId, id] {
    return client->tavrixFolderPersister.findById(customerId, id);
  });
  const auto found = co_await guard_.bind(finding);
  // A call that gave no value and a call that gave a null folder end alike: notFound is reported
  // and the caller gets null, its sign to stop without a report of its own.
  if (!found || !*found) {
    report(notFound);
    co_return nullptr;
  }
  co_return *found;
}

ea::Future<bool> ZQCampaignModel::updateFolder(Folder folder, const std::string& label) {
  Client* client = services_.client;
  auto updating = campaign_calls::labelled<bool>(label, [client, folder] { return client->tavrixFolderPersister.update(folder); });
  const auto updated = co_await guard_.bind(updating);
  // A call that gave no value counts as not stored, so the caller sees false both for a refusal
  // and for a missing answer.
  co_return updated.value_or(false);
}

// Gives the talkback address made here, which is also passed on when the order folders are
// created, or nullopt when the week was not found or not stored. The address is returned in the
// mailing branch as well, where no call uses it. A missing DNA folder is thrown and not reported.
ea::Future<std::optional<std::string>> ZQCampaignModel::doPublishWeek() {
  const std::string talkback = services_.newUuid();
  auto reading = refetchWeek("Find week folder by id for publishing", "Week folder not found for publishing");
  const Folder week = co_await guard_.bind(reading);
  if (!week) co_return std::nullopt;
  week->setField(configuration().metaCampaignWeekPublished(), Value(true));
  // Checked before the store: when the DNA folder is missing, the throw leaves the service's week
  // unpublished, and only the copy read above carries the flag.
  const Folder dna = dnaFolder();
  if (!dna) throw std::runtime_error("No DNA folder present");
  auto updating = updateFolder(week, "Update week folder for publishing");
  if (!co_await guard_.bind(updating)) {
    report("Failed to update week folder for publishing");
    co_return std::nullopt;
  }
  notifyListeners();
  auto deadline = doUpdateWeekDeadlineEmailFutureCall();
  // The deadline job is waited for, so it has been dealt with before order folders or mails are
  // started.
  co_await guard_.bind(deadline);
  const auto values = ZQCampaignWeekCallValues::of(configuration(), week->customerId, campaign_calls::idOf(dna), campaign_calls::idOf(week), locale());
  // The setting chooses one of two ways: with it on, only the creation of the order folders is
  // started and no mail is sent from here.
  if (configuration().campaignPrepareAllUserOrderFoldersAfterPublish()) {
    campaign_week_calls::createAllUserOrderFolders(*services_.client, values, talkback);
  } else {
    // Started one after the other, not waited for.
    auto shops = campaign_week_calls::mailShops(*services_.client, Change::published, values);
    // The chained step captures the client and a copy of the values, not the model, because it may
    // run after this coroutine has returned.
    Client* client = services_.client;
    shops.then([client, values] { return campaign_week_calls::mailManagers(*client, Change::published, values); });
  }
  co_return talkback;
}

// The change arrives as an int and is cast straight back, so callers must pass a cast value of
// Change. The managers' mails start only after the shops' call has ended. Without a DNA folder or
// an open week nothing is sent and nothing is reported.
ea::Future<void> ZQCampaignModel::mailWeek(int change) {
  const Folder dna = dnaFolder();
  if (!dna || !weekFolder_) co_return;
  const auto values =
      ZQCampaignWeekCallValues::of(configuration(), weekFolder_->customerId, campaign_calls::idOf(dna), campaign_calls::idOf(weekFolder_), locale());
  auto shops = campaign_week_calls::mailShops(*services_.client, static_cast<Change>(change), values);
  co_await guard_.bind(shops);
  auto managers = campaign_week_calls::mailManagers(*services_.client, static_cast<Change>(change), values);
  co_await guard_.bind(managers);
}

// Shared by unpublishing, approving and disapproving, which call it only after their flag is
// stored. The steps run one at a time: first the reminder job, then the production archive (true),
// then the ZIP of the manager reports (false).
ea::Future<void> ZQCampaignModel::cleanUpWeek() {
  auto job = removeWeekDeadlineEmailFutureCall();
  co_await guard_.bind(job);
  auto package = removeArchive(true);
  co_await guard_.bind(package);
  auto reports = removeArchive(false);
  co_await guard_.bind(reports);
}

// The common part of the week's flag changes: read again, apply the change, store. False means
// that the reason has already been reported, so callers just return. The text in what completes
// the messages: "approval" gives "Failed to update week folder for approval".
ea::Future<bool> ZQCampaignModel::changeWeek(std::string findLabel, std::string what,
                                             std::function<void(TavrixFolder&)> change) {
  auto reading = refetchWeek(findLabel, "Week folder not found for " + what);
  const Folder week = co_await guard_.bind(reading);
  if (!week) co_return false;
  change(*week);
  auto updating = updateFolder(week, "Update week folder for " + what);
  if (!co_await guard_.bind(updating)) {
    report("Failed to update week folder for " + what);
    co_return false;
  }
  co_return true;
}

ea::Future<void> ZQCampaignModel::doUnpublishWeek() {
  // The field's name is copied into the lambda now, since the change is applied only after the
  // week has been read again.
  auto changing = changeWeek("Find week folder by id for unpublishing", "unpublishing",
                             [field = configuration().metaCampaignWeekPublished()](TavrixFolder& week) {
                               week.setField(field, Value(false));
                             });
  if (!co_await guard_.bind(changing)) co_return;
  // Listeners hear of the stored flag at once, without waiting for the cleanup and the mails.
  notifyListeners();
  auto cleaning = cleanUpWeek();
  co_await guard_.bind(cleaning);
  auto mailing = mailWeek(static_cast<int>(Change::unpublished));
  co_await guard_.bind(mailing);
  fireDashboardUpdate();
}

ea::Future<void> ZQCampaignModel::doApproveWeek() {
  auto changing = changeWeek("Find week folder by id for approval", "approval",
                             [field = configuration().metaCampaignWeekApproved()](TavrixFolder& week) {
                               week.setField(field, Value(true));
                             });
  if (!co_await guard_.bind(changing)) co_return;
  auto cleaning = cleanUpWeek();
  co_await guard_.bind(cleaning);
  // mailWeek() would return without a word when the DNA folder is missing, so the case is reported
  // here. The approval is already stored by then.
  if (!dnaFolder()) {
    report("DNA folder not found for mailing week approval");
    co_return;
  }
  auto mailing = mailWeek(static_cast<int>(Change::approved));
  co_await guard_.bind(mailing);
  fireDashboardUpdate();
}

ea::Future<void> ZQCampaignModel::doDisapproveWeek() {
  auto changing = changeWeek("", "disapproval",
                             [approved = configuration().metaCampaignWeekApproved(),
                              published = configuration().metaCampaignWeekPublished()](TavrixFolder& week) {
                               week.setField(approved, Value(false));
                               // Both flags go out in one store, so the service holds no state in
                               // between where the approval is gone but the week is still
                               // published.
                               week.setField(published, Value(false));
                             });
  if (!co_await guard_.bind(changing)) co_return;
  auto cleaning = cleanUpWeek();
  co_await guard_.bind(cleaning);
  auto mailing = mailWeek(static_cast<int>(Change::disapproved));
  co_await guard_.bind(mailing);
  fireDashboardUpdate();
}

// Does nothing without the DNA, week and data folders. The customer id is the user's here, whereas
// mailWeek() takes it from the week folder.
ea::Future<void> ZQCampaignModel::doUpdateWeekDeadlineEmailFutureCall() {
  const Folder dna = dnaFolder();
  if (!dna || !weekFolder_ || !dataFolder_) co_return;
  const auto values =
      ZQCampaignWeekCallValues::of(configuration(), user().customerId, campaign_calls::idOf(dna), campaign_calls::idOf(weekFolder_), locale());
  auto updating = campaign_week_calls::updateDeadline(*services_.client, values);
  co_await guard_.bind(updating);
}

ea::Future<void> ZQCampaignModel::removeWeekDeadlineEmailFutureCall() {
  if (!weekFolder_ || !dataFolder_) co_return;
  Client* client = services_.client;
  // Read into locals before the call, so that the lambda needs neither the model nor the folder
  // that is open when it runs.
  const std::int64_t customerId = user().customerId, weekId = campaign_calls::idOf(weekFolder_);
  auto removing = campaign_calls::labelled<void>("Remove week deadline reminder email future call", [client, customerId, weekId] {
    return client->tavrixCampaign.removeWeekDeadlineEmailFutureCall(customerId, weekId);
  });
  co_await guard_.bind(removing);
}

// The flag picks one of two archives, and must pick the same one for the lookup and for the
// labels. The deletion itself depends only on the id that was found.
ea::Future<void> ZQCampaignModel::removeArchive(bool production) {
  const Folder dna = dnaFolder();
  if (!dna || !weekFolder_ || !dataFolder_) co_return;
  Client* client = services_.client;
  const std::int64_t customerId = weekFolder_->customerId, dataId = campaign_calls::idOf(dataFolder_), dnaId = campaign_calls::idOf(dna),
                     weekId = campaign_calls::idOf(weekFolder_);
  auto finding = campaign_calls::labelled<std::optional<std::int64_t>>(
      production ? "Get production package archive file id" : "Get manager reports ZIP file id",
      [client, production, customerId, dataId, dnaId, weekId] {
        return production ? client->tavrixCampaign.getProductionArchiveId(customerId, dataId, dnaId, weekId)
                          : client->tavrixCampaign.getSheetsZipId(customerId, dataId, dnaId, weekId);
      });
  const auto found = co_await guard_.bind(finding);
  // No archive can show in three ways: the call gave no value, the service gave no id, or the id
  // is below 1. The order matters, as each test permits the next dereference. An id of 0 ends here
  // quietly; an id of 1 is deleted.
  if (!found || !*found || **found < 1) co_return;
  const std::int64_t archiveId = **found;
  auto deleting = campaign_calls::labelled<std::shared_ptr<TavrixFile>>(
      production ? "Delete production package archive file" : "Delete manager reports ZIP file",
      [client, customerId, archiveId] { return client->tavrixFilePersister.deleteById(customerId, archiveId); });
  co_await guard_.bind(deleting);
}

// Deleting means storing the folder as inactive; the record stays. It works on the folder given,
// not on the open week, and then makes the year inactive too if no active folder is left in it.
ea::Future<void> ZQCampaignModel::doDeleteWeek(Folder given) {
  Client* client = services_.client;
  const std::int64_t customerId = user().customerId, id = campaign_calls::idOf(given);
  auto finding = campaign_calls::labelled<Folder>("Find week folder by id for deletion", [client, customerId, id] {
    return client->tavrixFolderPersister.findById(customerId, id);
  });
  const auto found = co_await guard_.bind(finding);
  if (!found || !*found) {
    report("Week folder not found for deletion");
    co_return;
  }
  const Folder week = *found;
  week->active = false;
  auto updating = updateFolder(week, "Update week folder for deletion");
  co_await guard_.bind(updating);
  const std::optional<std::int64_t> yearId = week->parentId;
  auto listing = ZQClientCallMixin::doClientCall<std::vector<Folder>>(
      [client, customerId, yearId] { return collectedFolders(client->tavrixFolderPersister.findByParentId(customerId, yearId)); },
      {.description = "Find child folders of deleted week folder"});
  const auto children = co_await guard_.bind(listing);
  // Without a list it is unknown whether the year still has active weeks, so the year is left
  // alone.
  if (!children) co_return;
  // One active child keeps the year: with two inactive children and an active third, the loop
  // returns at the third. An empty list, or one with only inactive children, goes on to deactivate
  // the year.
  for (const auto& c : *children) {
    if (c && c->active) co_return;
  }
  const std::int64_t year = yearId.value_or(0);
  auto yearFinding = campaign_calls::labelled<Folder>("Find year folder by id for deletion of week folder", [client, customerId, year] {
    return client->tavrixFolderPersister.findById(customerId, year);
  });
  const auto yearFound = co_await guard_.bind(yearFinding);
  if (!yearFound || !*yearFound) {
    report("Year folder not found for deletion of week folder");
    co_return;
  }
  (*yearFound)->active = false;
  auto yearUpdating = updateFolder(*yearFound, "Update year folder for deletion of week folder");
  co_await guard_.bind(yearUpdating);
  auto refreshing = services_.folders->fetchById(Value(year), {.ifNotPresent = false, .silent = false});
  // The outcome is taken but not looked at, so a failed refresh of the local store does not keep
  // the model from letting go of the year below.
  co_await ea::outcomeOf(guard_, refreshing);
  auto clearing = setYearFolder(nullptr);
  co_await guard_.bind(clearing);
}

ea::Future<void> ZQCampaignModel::doApproveUserOrder() {
  auto reading = refetchUserOrder("Find user order folder by id for approval", "User order folder not found for approval");
  const Folder order = co_await guard_.bind(reading);
  if (!order) co_return;
  // Approving closes the order. The flag is set on the record just read, and the mail goes out
  // only after the service has confirmed the store.
  order->setField(configuration().metaCampaignOrderClosed(), Value(true));
  auto updating = updateFolder(order, "Update user order folder for approval");
  if (!co_await guard_.bind(updating)) {
    report("Failed to update user order folder for approval");
    co_return;
  }
  Client* client = services_.client;
  auto& c = configuration();
  auto mailing = campaign_calls::labelled<void>("Send email for approved user order",
                                   [client, order, weekId = campaign_calls::idOf(weekFolder_), address = c.metaBrevoEmailSenderAddress(),
                                    name = c.metaBrevoEmailSenderName()] {
                                     return client->tavrixCampaign.mailCampaignUserOrderApproved(
                                         order->customerId, order->name, weekId, address, name);
                                   });
  co_await guard_.bind(mailing);
  fireDashboardUpdate();
}

ea::Future<void> ZQCampaignModel::doDisapproveUserOrder() {
  auto reading =
      refetchUserOrder("Find user order folder by id for disapproval", "User order folder not found for disapproval");
  const Folder order = co_await guard_.bind(reading);
  if (!order) co_return;
  Client* client = services_.client;
  // The shop's id is read from the link in the order's name. A name that cannot be read leaves 0,
  // and the service is still asked, with 0 as the shop.
  std::int64_t shopId = 0;
  try {
    shopId = recordIdFromDnaLink(order->name);
  } catch (const std::exception&) {
  }
  const std::int64_t weekId = campaign_calls::idOf(weekFolder_);
  auto asking = campaign_calls::labelled<bool>("", [client, customerId = order->customerId, weekId, shopId] {
    return client->tavrixCampaign.isDnaRecordValidForCampaignWeek(customerId, weekId, shopId);
  });
  const auto valid = co_await guard_.bind(asking);
  // This tests whether there is an answer, not whether the answer is yes. A plain false goes on:
  // the order is reopened, but stored as inactive because the shop does not take part in the week.
  if (!valid) {
    report("Failed to determine if filiaal is open for disapproval of user order");
    co_return;
  }
  order->active = *valid;
  order->setField(configuration().metaCampaignOrderClosed(), Value(false));
  auto updating = updateFolder(order, "Update user order folder for disapproval");
  if (!co_await guard_.bind(updating)) {
    report("Failed to update user order folder for disapproval");
    co_return;
  }
  auto& c = configuration();
  auto mailing = campaign_calls::labelled<void>("Send email for disapproved user order",
                                   [client, order, weekId, address = c.metaBrevoEmailSenderAddress(),
                                    name = c.metaBrevoEmailSenderName()] {
                                     return client->tavrixCampaign.mailCampaignUserOrderDisapproved(
                                         order->customerId, order->name, weekId, address, name);
                                   });
  co_await guard_.bind(mailing);
  fireDashboardUpdate();
}

// Returns whether the export went through and reports nothing itself. busyPush() needs its
// busyPop(), so both calls are awaited as outcomes: a failed call becomes a value to test instead
// of an exception that would skip the pop.
ea::Future<bool> ZQCampaignModel::doExportToShop() {
  busyPush();
  bool exported = false;
  Client* client = services_.client;
  const std::int64_t customerId = user().customerId;
  const std::string shopName = configuration().folderShop();
  auto finding = campaign_calls::labelled<Folder>("Find shop folder by name for export", [client, customerId, shopName] {
    return client->tavrixFolderPersister.findByName(customerId, std::nullopt, shopName);
  });
  const auto found = co_await ea::outcomeOf(guard_, finding);
  if (!found.failed() && found.value() && *found.value()) {
    auto exporting = campaign_calls::labelled<std::int64_t>(
        "Export campaign to shop folder",
        [client, customerId, year = campaign_calls::idOf(yearFolder_), week = campaign_calls::idOf(weekFolder_), shop = campaign_calls::idOf(*found.value())] {
          return client->tavrixCampaign.exportCampaignToShop(customerId, year, week, shop);
        });
    const auto done = co_await ea::outcomeOf(guard_, exporting);
    // Any number returned counts as success; its value is not looked at.
    exported = !done.failed() && done.value().has_value();
  }
  busyPop();
  co_return exported;
}

// An empty name stands for a missing configuration, and the two methods below then treat the flag
// as absent.
std::string ZQCampaignModel::abroadToggleField() const {
  return services_.configuration ? services_.configuration->metaCampaignWeekAbroadToggle() : std::string();
}

bool ZQCampaignModel::abroadStoresCanOrder() const {
  const std::string field = abroadToggleField();
  if (!weekFolder_ || field.empty()) return false;
  const Value value = weekFolder_->getField(field);
  // A field that holds something other than a bool reads as off; the type is tested before
  // asBool() is called.
  return value.isBool() && value.asBool();
}

ea::Future<void> ZQCampaignModel::setAbroadStoresCanOrder(bool value) {
  const std::string field = abroadToggleField();
  const Folder week = weekFolder_;
  if (!week || field.empty() || !services_.client) co_return;
  // Unlike the week's other flags, this one is set on the folder the model holds, without reading
  // it again. abroadStoresCanOrder() therefore gives the new value before the service has
  // answered.
  week->setField(field, Value(value));
  auto updating = updateFolder(week, "Update week folder for abroad stores order toggle");
  co_await guard_.bind(updating);
  notifyListeners();
}

}  // namespace tavrix
