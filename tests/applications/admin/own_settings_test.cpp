// The signed-in user's own settings against the fake service: the record
// read again and locked, the height by its definitions, the password's
// strength and length before Save, what Validate and Save send, a lock
// another holds, and the lock given back with the user's id.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/admin/own_settings/zq_own_settings_model.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_user.h"
#include "tests/applications/admin/admin_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

class OwnSettingsTest : public AdminFixture {
 public:
  void SetUp() override {
    seedDefinitionNamed(901, "active", "BooleanInput");
    seedDefinitionNamed(902, "name");
    startAs({"uploader"});
  }
  void TearDown() override {
    if (model) model->dispose();
  }
  ZQOwnSettingsModel& openDialog() {
    model = std::make_shared<ZQOwnSettingsModel>(
        ZQOwnSettingsServices{.client = &client,
                              .bus = &bus,
                              .user = this->model_(),
                              .locale = [] { return std::string("en_US"); },
                              .texts = []() -> const TavrixText& { return en(); }},
        [this](bool saved) { closed.push_back(saved); });
    run(model->start());
    return *model;
  }
  std::shared_ptr<ZQUserInfoModel> model_() { return AdminFixture::model; }
  // The calls of a method, their bodies.
  std::vector<nlohmann::json> callsOf(const std::string& endpoint, const std::string& method) const {
    std::vector<nlohmann::json> out;
    for (const auto& call : service.calls()) {
      if (call.path.find(endpoint) == std::string::npos) continue;
      auto body = nlohmann::json::parse(call.body, nullptr, false);
      if (body.is_object() && body.value("method", "") == method) out.push_back(body);
    }
    return out;
  }
  std::string sentPassword(const std::string& method) const {
    auto calls = callsOf("tavrixUserPersister", method);
    if (calls.empty()) return "(no call)";
    for (const auto& row : calls.back()["user"].value("metadata", nlohmann::json::array())) {
      if (row.value("key", "") == "password") return row.value("value", "");
    }
    return "";
  }
  // The record as the form gives it back.
  std::shared_ptr<IDatabaseObject> formData() const { return ZQSlideoutRecords::copyOf(*model->record()); }

  std::shared_ptr<ZQOwnSettingsModel> model;
  std::vector<bool> closed;
};

TEST_F(OwnSettingsTest, TheHeightFollowsTheDefinitionsUpToItsLimit) {
  EXPECT_EQ(ZQOwnSettingsModel::heightFor(2), 332);
  EXPECT_EQ(ZQOwnSettingsModel::heightFor(0), 248);
  EXPECT_EQ(ZQOwnSettingsModel::heightFor(10), 520);
}

TEST_F(OwnSettingsTest, TheRecordIsReadAgainLockedAndGivenBackWithTheUsersId) {
  auto& m = openDialog();
  EXPECT_FALSE(m.busy());
  ASSERT_TRUE(m.hasRecord());
  EXPECT_EQ(m.record()->id, kUser);
  EXPECT_EQ(locks.locks().count({kCustomer, "TavrixUser", kUser}), 1u);
  m.dispose();
  settleCalls();
  const auto unlocks = callsOf("tavrixEntityLocks", "unlock");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0]["userId"], kUser);
  EXPECT_EQ(locks.locks().size(), 0u);
  model.reset();
}

// A lock another holds: the dialog does not edit beside it, nor give it back.
TEST_F(OwnSettingsTest, ARefusedLockClosesTheDialogAndLeavesTheLock) {
  locks.lock(kCustomer, "TavrixUser", kUser, 4711);
  auto& m = openDialog();
  EXPECT_THAT(closed, ElementsAre(false));
  EXPECT_THAT(errors, ElementsAre("Item is locked"));
  m.dispose();
  settleCalls();
  EXPECT_TRUE(callsOf("tavrixEntityLocks", "unlock").empty());
  EXPECT_EQ(locks.locks().count({kCustomer, "TavrixUser", kUser}), 1u);
  model.reset();
}

TEST_F(OwnSettingsTest, AWeakPasswordDisablesSaveUntilItIsStrongOrGone) {
  auto& m = openDialog();
  EXPECT_TRUE(m.saveEnabled()) << "no password typed";
  m.passwordChanged("abcdefghi");
  EXPECT_EQ(m.strength(), material::PasswordStrength::weak);
  EXPECT_FALSE(m.saveEnabled());
  m.passwordChanged("Zomer-Avond-2024");
  EXPECT_TRUE(m.saveEnabled());
  m.passwordChanged("");
  EXPECT_TRUE(m.saveEnabled());
  EXPECT_FALSE(m.encodedPassword());
}

TEST_F(OwnSettingsTest, ValidateSendsNoPasswordAndSaveSendsItsBase64Form) {
  auto& m = openDialog();
  m.passwordChanged("Zomer-Avond-2024");
  run(m.validate(formData()));
  EXPECT_EQ(sentPassword("validate"), "xxxxxxxxxxxxxxxx");
  EXPECT_THAT(oks, ElementsAre("All fields are valid"));
  EXPECT_TRUE(m.record()->getField("password").isNull());
  run(m.save(formData()));
  EXPECT_EQ(sentPassword("update"), "Wm9tZXItQXZvbmQtMjAyNA==");
  EXPECT_THAT(closed, ElementsAre(true));
  EXPECT_TRUE(m.record()->getField("password").isNull());
}

// A password shorter than six characters is weak, so Save is off already;
// Validate refuses it, and Save one longer than 127, before anything is sent.
TEST_F(OwnSettingsTest, APasswordOfTheWrongLengthIsRefusedBeforeAnythingIsSent) {
  auto& m = openDialog();
  m.passwordChanged("Ab1!");
  run(m.validate(formData()));
  std::string longOne = "Zomer-Avond-2024";
  while (longOne.size() <= 127) longOne += "Aa1-";
  m.passwordChanged(longOne);
  ASSERT_TRUE(m.saveEnabled());
  run(m.save(formData()));
  EXPECT_TRUE(callsOf("tavrixUserPersister", "validate").empty());
  EXPECT_TRUE(callsOf("tavrixUserPersister", "update").empty());
  EXPECT_THAT(errors, ElementsAre("1 invalid field", "1 invalid field"));
  EXPECT_TRUE(m.report() && !m.report()->report.empty());
  EXPECT_TRUE(closed.empty());
}

}  // namespace
}  // namespace tavrix::testing
