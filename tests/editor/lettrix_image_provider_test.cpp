// The application's image provider against the fake service: the fallback
// picture without a call, the preview links of one or several pages, the
// session's authorisation only for links of the service's own origin, page
// boxes in millimetres, and PDF files told by their names.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/json/json_text.h"
#include "core/models/record_stores/store_user_info.h"
#include "editor/app/zq_lettrix_image_provider.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_service/memory_key_manager.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::lettrix {
namespace {

// A fixed signed-in user whose customer id, 7, equals that of the file record seeded in SetUp.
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

// A picture's bytes with a PNG header of 4 by 3 pixels.
std::string pngOf4By3() {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The length is given because the bytes contain zeros, at which a plain literal would end: 4 for
  // the chunk length, 4 for its name and 4 each for width and height make 16. No pixel data
  // follows, so the size can only be read from the header.
  bytes += std::string("\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x03", 16);
  return bytes;
}

class ImageProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service.setRecording(true);
    client->setAuthenticationKeyManager(std::make_shared<fake::MemoryKeyManager>("secret-key"));
    provider.setClient(client);
    provider.setUserInfoModel(std::make_shared<Customer7>());
    // A constant clock, so nothing that depends on the time changes between runs.
    provider.now = [] { return 1234; };
    auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    file->id = 812;
    file->customerId = 7;
    // The capitals are deliberate input: the PDF check at the end has to accept the extension in
    // either case.
    file->name = "Flyer.PDF";
    // The preview test expects this number back in the link request, which shows that the version
    // comes from the file's record.
    file->version = 3;
    records.seed("TavrixFile", nlohmann::json::parse(jsonEncode(Value(file->toMap()))));
  }
  template <class T>
  T settle(const engine::async::Future<T>& f) {
    // Runs the scheduler's microtasks along with the service until the future completes, since the
    // provider's answers pass through both.
    return fake::settleWithMicrotasks(time.scheduler, f);
  }
  std::vector<std::string> pathsCalled() const {
    std::vector<std::string> paths;
    for (const auto& c : service.calls()) paths.push_back(c.path);
    return paths;
  }

  tavrix::testing::VirtualTime time;
  fake::FakeService service;
  // A second server with its own address, which plays the foreign origin in the authorisation
  // test.
  fake::FakeService elsewhere;
  fake::FakeRecordStore records{service};
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), [](auto&&...) {});
  ZQLettrixImageProvider provider;
};

TEST_F(ImageProviderTest, TheDefaultImageIsTheFallbackWithoutACall) {
  const auto before = service.calls().size();
  const auto image = settle(provider.getImage(Value("default"), 0, 1));
  ASSERT_TRUE(image);
  EXPECT_GT(image->width, 0);
  // Compared with the count taken before the request, so calls made during set-up do not matter.
  EXPECT_EQ(service.calls().size(), before);
  EXPECT_EQ(settle(provider.getPageCount(Value("default"))), 1);
  EXPECT_EQ(settle(provider.getImageIsPdf(Value("default"))), false);
}

TEST_F(ImageProviderTest, PreviewsOfOneOrSeveralPagesAndTheAuthorisationOnlyAtHome) {
  std::vector<nlohmann::json> asked;
  service.serveBody("/previews/812.png", pngOf4By3());
  std::string host = service.address();
  // The handler captures host by reference and reads it at each call, so assigning host later
  // steers the next link. A value without a question mark is a base address and gets the 812
  // picture appended; one with a question mark is returned whole, which is why the later links end
  // in one.
  service.handle("tavrixStorage", "getPreviewLink", [&](const fake::CallRequest& r) -> fake::Json {
    asked.push_back(r.arguments);
    return host.find("?") == std::string::npos ? host + "previews/812.png?v=1" : host;
  });
  auto image = settle(provider.getImage(Value(std::int64_t{812}), 2, 1));
  ASSERT_TRUE(image);
  // 4 by 3 are the sizes in the generated header, so this is the served picture and not the
  // fallback.
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 3);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].value("index", -1), 0) << "one page: the first, whatever page is asked";
  EXPECT_EQ(asked[0].value("version", -1), 3);

  // The session's key goes to the service's own links only, never to a
  // host that a link names.
  std::vector<std::optional<std::string>> home, away;
  // Both raw handlers note the header, or its absence, and then answer 404. The request is thus
  // recorded, while the provider still has to cope with a failed download.
  service.handleRaw("/previews/home.png", [&](const fake::RawRequest& r) {
    home.push_back(r.header("Authorization"));
    return 404u;
  });
  elsewhere.handleRaw("/previews/away.png", [&](const fake::RawRequest& r) {
    away.push_back(r.header("Authorization"));
    return 404u;
  });
  host = service.address() + "previews/home.png?";
  // The last two arguments are the page index and the page count: index 2 of 3 is passed on,
  // whereas index 2 of 1 above became 0.
  image = settle(provider.getImage(Value(std::int64_t{812}), 2, 3));
  EXPECT_EQ(asked.back().value("index", -1), 2) << "several pages: the page asked";
  host = elsewhere.address() + "previews/away.png?";
  image = settle(provider.getImage(Value(std::int64_t{812}), 0, 1));
  ASSERT_TRUE(image) << "a link that fails gives the fallback picture";
  // Exactly one request at each host shows that the header checks below look at real downloads and
  // that a failed one is not repeated.
  ASSERT_EQ(home.size(), 1u);
  ASSERT_EQ(away.size(), 1u);
  EXPECT_TRUE(home[0].has_value());
  // The message is evaluated only if the check fails, that is when the optional holds a value, so
  // the dereference is valid there.
  EXPECT_FALSE(away[0].has_value()) << *away[0];
}

TEST_F(ImageProviderTest, BoxesInMillimetresAndPdfFilesByName) {
  service.handle("tavrixPdfInfo", "getTrimbox", [](const fake::CallRequest&) -> fake::Json {
    // A4 in points, already rounded to six decimals. Times 25.4 / 72 the width gives about
    // 210.00000016, which EXPECT_DOUBLE_EQ would reject, so the provider has to round the
    // millimetres as well.
    return {{"__className__", "TavrixPdfTrimboxResult"}, {"llx", 0.0}, {"lly", 0.0}, {"urx", 595.275591}, {"ury", 841.889764}};
  });
  const auto box = settle(provider.getTrimbox(Value(std::int64_t{812}), 0));
  ASSERT_TRUE(box);
  EXPECT_DOUBLE_EQ(box->urx, 210);
  EXPECT_DOUBLE_EQ(box->ury, 297);
  EXPECT_EQ(settle(provider.getImageIsPdf(Value(std::int64_t{812}))), true);
}

}  // namespace
}  // namespace tavrix::lettrix
