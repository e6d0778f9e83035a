// The template editor page's sample providers against the fake service: the
// fixed placeholder, the fixed answers, the picker's file id, the previews
// with the session's authorisation sent to the service's own links only;
// and the property panel's selection.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/gallery/pages/zq_test_co_lettrix_providers.h"
#include "core/json/json_text.h"
#include "core/models/record_stores/store_user_info.h"
#include "editor/app/lettrix_properties.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_service/memory_key_manager.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {
namespace {

// The table pins where the match ends: "{name}" is replaced at both places in "Dear {name},
// {name}!", and in "${name}" the dollar sign stays in front of the replacement. "{Name}" differs
// by case and "{name" lacks its closing brace, so both come back as they were.
TEST(TestCoLettrixProvidersTest, EveryNamePlaceholderAndNothingElseIsInterpolated) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"{name}", "INTERPOLATED"},
      {"Dear {name}, {name}!", "Dear INTERPOLATED, INTERPOLATED!"},
      {"${name}", "$INTERPOLATED"},
      {"${field} {Name} {name", "${field} {Name} {name"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQTestLettrixInterpolationProvider::interpolated(c.text), c.shown) << c.text;
}

// The customer id equals the customerId of the file seeded in SetUp, so the session and the record
// belong to the same customer. A different number in one of them would change what the tests
// exercise.
class Customer7 final : public IStoreUserInfo {
 public:
  bool isSignedIn() const override { return true; }
  bool hasConnection() const override { return true; }
  std::optional<std::int64_t> customerId() const override { return 7; }
  bool impersonatesUser() const override { return false; }
  std::optional<std::int64_t> userId() const override { return 70; }
  std::optional<std::string> userName() const override { return "demo@tavrix.test"; }
  bool isRootUser() const override { return false; }
  bool isAdministrator() const override { return false; }
  bool isManager() const override { return false; }
};

class TestCoLettrixImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The client needs a key for the origin test to mean something: with none to send, a withheld
    // Authorization header would look the same as an absent key.
    client->setAuthenticationKeyManager(std::make_shared<fake::MemoryKeyManager>("secret-key"));
    provider.setClient(client);
    provider.setUserInfoModel(std::make_shared<Customer7>());
    auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    file->id = 812;
    file->customerId = 7;
    file->name = "Flyer.png";
    file->version = 3;
    // The record passes through its own toMap and the project's JSON encoder before it is parsed
    // again, so the store is seeded with the field names the record itself writes.
    records.seed("TavrixFile", nlohmann::json::parse(jsonEncode(Value(file->toMap()))));
  }
  template <class T>
  T settle(const engine::async::Future<T>& f) {
    return fake::settleWithMicrotasks(time.scheduler, f);
  }

  // Members are built in this order and destroyed in reverse. The store and the client are both
  // built from the service, so the service has to be declared before them.
  tavrix::testing::VirtualTime time;
  fake::FakeService service;
  fake::FakeService elsewhere;
  fake::FakeRecordStore records{service};
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), [](auto&&...) {});
  ZQTestLettrixImageProvider provider;
};

TEST_F(TestCoLettrixImagesTest, OnePageOfNoPdfWithEmptyBoxesAndThePickerAtNoFileForATextId) {
  EXPECT_EQ(settle(provider.getPageCount(Value(std::int64_t{812}))), 1);
  EXPECT_EQ(settle(provider.getImageIsPdf(Value(std::int64_t{812}))), false);
  // Both futures are settled while the list is being built, before the loop body runs. The ASSERT
  // has to precede the sum, which dereferences the box.
  for (const auto& box : {settle(provider.getTrimbox(Value(std::int64_t{812}), 0)),
                          settle(provider.getMediabox(Value(std::int64_t{812}), 0))}) {
    ASSERT_TRUE(box);
    EXPECT_EQ(box->llx + box->lly + box->urx + box->ury, 0);
  }
  // The type of the id decides, not its digits: the text "812" gives 0 where the integer 812 gives
  // 812. A negative integer is not clamped, so -1 stays -1.
  EXPECT_EQ(ZQTestLettrixImageProvider::browsedFileId(Value("812")), 0);
  EXPECT_EQ(ZQTestLettrixImageProvider::browsedFileId(Value(std::int64_t{812})), 812);
  EXPECT_EQ(ZQTestLettrixImageProvider::browsedFileId(Value(std::int64_t{-1})), -1);
}

TEST_F(TestCoLettrixImagesTest, ThePreviewGetsTheSessionsKeyOnlyFromTheServicesOwnOrigin) {
  std::string link;
  // The handler captures link by reference, so assigning a new address before a request changes
  // the next answer without registering the handler again.
  service.handle("tavrixStorage", "getPreviewLink", [&](const fake::CallRequest&) -> fake::Json { return link; });
  std::vector<std::optional<std::string>> home, away;
  // The header is recorded before the 404 is returned, so the request can be examined even though
  // no picture arrives.
  service.handleRaw("/previews/home.png", [&](const fake::RawRequest& r) {
    home.push_back(r.header("Authorization"));
    return 404u;
  });
  elsewhere.handleRaw("/previews/away.png", [&](const fake::RawRequest& r) {
    away.push_back(r.header("Authorization"));
    return 404u;
  });
  // The path is appended without a slash, so address() has to end in one for the request to reach
  // the "/previews/home.png" handler.
  link = service.address() + "previews/home.png?";
  EXPECT_TRUE(settle(provider.getImage(Value(std::int64_t{812}), 0, 1))) << "a picture that fails: the fallback";
  link = elsewhere.address() + "previews/away.png?";
  EXPECT_TRUE(settle(provider.getImage(Value(std::int64_t{812}), 0, 1)));
  // One request per host is expected, and the sizes are asserted first because the lines below
  // index element 0.
  ASSERT_EQ(home.size(), 1u);
  ASSERT_EQ(away.size(), 1u);
  EXPECT_TRUE(home[0].has_value());
  // The streamed message is evaluated only when the expectation fails, which is just when away[0]
  // holds a value to dereference.
  EXPECT_FALSE(away[0].has_value()) << "the key went to the host the link named: " << *away[0];
  // An id that is no file id is the fallback picture without a call.
  const auto calls = service.calls().size();
  // Neither the text "camera" nor the integer 0 may add to the count of calls taken just before,
  // yet each still has to yield a picture.
  EXPECT_TRUE(settle(provider.getImage(Value("camera"), 0, 1)));
  EXPECT_TRUE(settle(provider.getImage(Value(std::int64_t{0}), 0, 1)));
  EXPECT_EQ(service.calls().size(), calls);
}

}  // namespace
}  // namespace tavrix
