/*
 * Holds what the campaign tests share: it signs a user in, writes raw records into the fake
 * service, builds the model over the client's stores and runs the loop until the model is quiet.
 * The seeding helpers write to the service and not to the client's stores, so a test seeds first
 * and fetches or initialises the model afterwards. The user's roles are read through a callback,
 * which lets a test change them before or after the model exists. Dashboard events and reported
 * failures go into one list in the order they happen, so comparing that list also shows what did
 * not follow.
 */
#pragma once

// The campaign model against a signed-in session of the fake service on
// virtual time: the real stores of customer 7, the service's campaign
// endpoint (fake_campaigns.h) and a campaign tree the test seeds. The user's
// roles are facts the test writes down; the events of the bus and the
// reported failures are noted as texts.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "applications/campaign/state/zq_campaign_model.h"
#include "core/events/app_events.h"
#include "core/models/shared/zq_small_models.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/core/user/user_fixture.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_storage.h"

namespace tavrix::testing {

class CampaignFixture : public UserModelFixture {
 public:
  static constexpr std::int64_t kCustomer = 7;
  static constexpr std::int64_t kUser = 70;

  CampaignFixture() {
    seedCustomer(kCustomer, "Bakery");
    make();
    // The listener adds an entry for each event, so a dashboard update sent twice shows up as two
    // texts.
    subscriptions.push_back(bus.on<ZQDashboardUpdateRequestEvent>().listen(
        [this](const std::shared_ptr<const ZQDashboardUpdateRequestEvent>&) { noted.push_back("dashboard"); }));
  }
  ~CampaignFixture() override {
    // Null when the test made no model. Some tests dispose their model themselves, and since
    // campaign points to that same object, dispose() has to bear a second call.
    if (campaign) campaign->dispose();
  }

  // Passes on the number of definitions seeded up to this moment. Definitions seeded later are not
  // in that count, and the test has to fetch them itself.
  void startSession() {
    const auto authId = signIn("anna", "anna@bakery.test");
    start(userRecord(kUser, kCustomer, authId), 0, definitionCount);
  }
  // The busy model and the stores are shared by the models built here, so a second model starts
  // with what the first one left in them. The callbacks capture the fixture, which therefore has
  // to outlive the model.
  ZQCampaignModelServices services(bool single = false) {
    return ZQCampaignModelServices{.client = &client,
                                   .bus = &bus,
                                   .busy = busy,
                                   .user = [this] { return user; },
                                   .configuration = customerConfiguration,
                                   .files = files,
                                   .folders = folders,
                                   .definitions = definitions,
                                   .locale = [] { return std::string("nl_NL"); },
                                   .newUuid = [this] { return "tb-" + std::to_string(++uuids); },
                                   .reportError = [this](const std::string& text) { noted.push_back("report " + text); },
                                   .updateDistribution = nullptr,
                                   .forSingleCampaign = single};
  }
  // Replaces the held model without disposing it, and the destructor disposes just the last one. A
  // test that builds several in a row disposes each before making the next.
  std::shared_ptr<ZQCampaignModel> makeCampaign(bool single = false) {
    campaign = std::make_shared<ZQCampaignModel>(services(single));
    return campaign;
  }

  // ---- The service's campaign tree ----
  std::int64_t folder(const std::string& name, std::optional<std::int64_t> parent, bool active = true,
                      std::vector<std::pair<std::string, bool>> flags = {}) {
    fake::Json f{{"id", nullptr},        {"customerId", kCustomer}, {"name", name},
                 {"active", active},     {"createdAt", fake::nowText()}, {"version", 1},
                 {"metadata", fake::Json::array()}};
    // A top-level folder has no parentId at all, rather than one that is null.
    if (parent) f["parentId"] = *parent;
    // Flags are stored as text: true becomes the value "true" under the type "bool".
    for (const auto& [key, value] : flags) {
      f["metadata"].push_back(fake::Json{{"customerId", kCustomer},
                                         {"belongsToId", 0},
                                         {"definitionId", 0},
                                         {"key", key},
                                         {"value", value ? "true" : "false"},
                                         {"type", "bool"}});
    }
    return records.seed("TavrixFolder", std::move(f))["id"].get<std::int64_t>();
  }
  // Both flags are written even when they are false, so an unpublished week carries a row with
  // "false" and does not lack the row.
  std::int64_t week(const std::string& name, std::int64_t year, bool published = false, bool approved = false,
                    bool active = true) {
    return folder(name, year, active, {{"campaignWeekPublished", published}, {"campaignWeekApproved", approved}});
  }
  // The file type is "pdf" whatever the name says, so "production-package.zip" is stored as a pdf
  // too. Rules that go by the name are not disturbed by this.
  std::int64_t item(std::int64_t parent, const std::string& name, fake::Json metadata = fake::Json::array()) {
    fake::Json f{{"customerId", kCustomer}, {"parentId", parent},        {"name", name},      {"active", true},
                 {"createdAt", fake::nowText()}, {"fileType", "pdf"}, {"version", 1}, {"metadata", std::move(metadata)}};
    return records.seed("TavrixFile", std::move(f))["id"].get<std::int64_t>();
  }
  // The value is text whatever the type: an amount of 3 is "3" with the type "int". A test that
  // needs another shape overwrites "value" afterwards.
  static fake::Json row(const std::string& key, const std::string& value, const std::string& type) {
    return fake::Json{{"customerId", kCustomer}, {"belongsToId", 0}, {"definitionId", 0},
                      {"key", key},             {"value", value},   {"type", type}};
  }
  // Ids count up from 500. The count is raised along with them, because startSession() hands it
  // on.
  std::int64_t seedDefinition(const std::string& name) {
    ++definitionCount;
    return UserModelFixture::seedDefinition(nextDefinition++, kCustomer, name, "CheckBox")["id"].get<std::int64_t>();
  }

  // The run ended because its owner was gone (DisposedError), not by itself.
  template <class T>
  static bool endedForGoneOwner(const engine::async::Future<T>& run) {
    if (!run.hasError()) return false;
    try {
      run.get();
    } catch (const engine::async::DisposedError&) {
      return true;
    } catch (...) {
    }
    return false;
  }

  // Runs the loop until the model rests: the calls answered, the debounces
  // and pauses over.
  void rest() {
    // Six rounds make 1200 ms of virtual time. Work that a timer starts in one round gets its
    // calls answered in the next, so a longer chain of pauses would need more rounds.
    for (int i = 0; i < 6; ++i) {
      settleCalls();
      advance(200);
    }
  }
  // Asks the service and not the folder store, so the result is what was stored and not what the
  // client holds. It is itself a findById, so read workflowCalls() before calling this.
  std::shared_ptr<TavrixFolder> fetched(std::int64_t id) { return settle(client.tavrixFolderPersister.findById(kCustomer, id)); }
  std::vector<std::string> names(const ZQCampaignModel::Folders& list) const {
    std::vector<std::string> out;
    for (const auto& f : list) out.push_back(f->name);
    return out;
  }
  // The methods of the folder persister and the campaign endpoint that
  // reached the service since `from`, in order.
  std::vector<std::string> workflowCalls(std::size_t from = 0) const {
    std::vector<std::string> out;
    const auto& all = service.calls();
    for (std::size_t i = from; i < all.size(); ++i) {
      // With exceptions switched off, a body that is not JSON parses to a discarded value, which
      // is no object and is skipped on the next line.
      const auto body = nlohmann::json::parse(all[i].body, nullptr, false);
      if (!body.is_object()) continue;
      const std::string method = body.value("method", "");
      // Campaign calls pass whatever their method. Of the folder persister just the read and the
      // write pass, so that other folder traffic does not disturb a comparison of the order.
      if (all[i].path.find("tavrixCampaign") != std::string::npos ||
          (all[i].path.find("tavrixFolderPersister") != std::string::npos &&
           (method == "findById" || method == "update"))) {
        out.push_back(method);
      }
    }
    return out;
  }

  fake::FakeStorage storage{service, records};
  fake::FakeCampaigns campaigns{service, records};
  std::shared_ptr<ZQBusyModel> busy = std::make_shared<ZQBusyModel>();
  // Manager and campaign user at once by default. Tests assign a whole new value when the role
  // matters, which resets the flags they do not name.
  ZQCampaignUser user{.signedIn = true, .customerId = kCustomer, .manager = true, .campaign = true};
  std::shared_ptr<ZQCampaignModel> campaign;
  std::vector<std::string> noted;
  std::size_t definitionCount = 0;
  std::int64_t nextDefinition = 500;
  // Raised before use, so the first address handed out is "tb-1".
  int uuids = 0;
};

}  // namespace tavrix::testing
