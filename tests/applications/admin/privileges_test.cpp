// What the service lets each role write of the user records, and how the
// client tells a refusal: a manager sets no administrator's password, a
// user of no administering group writes only their own record and links it
// to no further shop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/admin/own_settings/zq_own_settings_model.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "engine/rpc/rpc_errors.h"
#include "protocol/records/tavrix_user.h"
#include "tests/applications/admin/admin_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

class PrivilegesTest : public AdminFixture {
 public:
  static constexpr std::int64_t kAdmin = 61, kOther = 62;

  void TearDown() override {
    if (own) own->dispose();
  }
  // An administrator and a plain user of the customer, beside the signed-in one.
  void startWithOthers(const std::vector<std::string>& groupNames) {
    startAs(groupNames);
    seedGroup(600, kCustomer, "admin", "admin");
    auto admin = userRecord(kAdmin, kCustomer, std::nullopt, std::vector<std::int64_t>{600});
    admin->name = "Ada";
    records.seed("TavrixUser", json(*admin));
    auto other = userRecord(kOther, kCustomer, std::nullopt);
    other->name = "Otto";
    records.seed("TavrixUser", json(*other));
  }
  // Whether the service takes the update of the stored user, as edited.
  bool updated(std::int64_t id, const std::function<void(TavrixUser&)>& edit) {
    auto user = settle(client.tavrixUserPersister.findById(kCustomer, id));
    EXPECT_TRUE(user);
    if (!user) return false;
    edit(*user);
    auto updating = client.tavrixUserPersister.update(user);
    pump([&] { return updating.isCompleted(); });
    if (!updating.hasError()) return true;
    EXPECT_THROW(updating.get(), engine::rpc::ForbiddenError);
    return false;
  }
  static void setPassword(TavrixUser& user) { user.setField("password", Value(std::string("Z2VoZWltMTI="))); }
  static void rename(TavrixUser& user) { user.name += " B."; }
  static void linkShops(TavrixUser& user, const std::string& ids) {
    user.setField("userShopDnaLinks", Value(ids));
  }

  std::shared_ptr<ZQOwnSettingsModel> own;
};

TEST_F(PrivilegesTest, AManagerEditsAnAdministratorButSetsNoPasswordOfOne) {
  startWithOthers({"manager"});
  EXPECT_TRUE(updated(kAdmin, rename));
  EXPECT_FALSE(updated(kAdmin, setPassword));
  EXPECT_TRUE(updated(kOther, setPassword)) << "a user of no administering group";
}

TEST_F(PrivilegesTest, AdministratorsSetEveryPassword) {
  startWithOthers({"admin"});
  EXPECT_TRUE(updated(kAdmin, setPassword));
  EXPECT_TRUE(updated(kOther, setPassword));
}

TEST_F(PrivilegesTest, AShopUserWritesOnlyItsOwnRecordAndLinksNoFurtherShop) {
  startWithOthers({"uploader"});
  // The stored links before each write.
  const auto linked = [this] {
    records.change("TavrixUser", kUser, [](fake::Json& me) {
      me["metadata"] = fake::Json::array({{{"key", "userShopDnaLinks"}, {"value", "[10,11]"}, {"type", "List<int>"}}});
    });
  };
  EXPECT_FALSE(updated(kOther, rename));
  linked();
  EXPECT_TRUE(updated(kUser, [](TavrixUser& u) { linkShops(u, "[11]"); })) << "one link fewer";
  linked();
  EXPECT_FALSE(updated(kUser, [](TavrixUser& u) { linkShops(u, "[11,12]"); }));
  linked();
  EXPECT_TRUE(updated(kUser, rename));
}

// In the user's own settings the refusal is told in the user's language and
// the dialog stays open with the edits.
TEST_F(PrivilegesTest, TheOwnSettingsTellARefusedShopLinkAndStayOpen) {
  startWithOthers({"uploader"});
  std::vector<bool> closed;
  own = std::make_shared<ZQOwnSettingsModel>(
      ZQOwnSettingsServices{.client = &client,
                            .bus = &bus,
                            .user = model,
                            .locale = [] { return std::string("nl_NL"); },
                            .texts = []() -> const TavrixText& { return nl(); }},
      [&closed](bool saved) { closed.push_back(saved); });
  run(own->start());
  auto data = ZQSlideoutRecords::copyOf(*own->record());
  data->setField("userShopDnaLinks", Value(std::string("[12]")));
  run(own->save(data));
  EXPECT_THAT(errors, ElementsAre("Toegang geweigerd"));
  EXPECT_TRUE(closed.empty());
  EXPECT_FALSE(own->busy());
}

}  // namespace
}  // namespace tavrix::testing
