/*
 * Checks how a customer's fonts are found, examined and registered. The fixture seeds a folder and
 * file records in a fake store, answers the font information and link calls, and serves the same
 * fixture font for each file. load() runs the loader once; the tests then compare the available
 * and missing names, the registry, the number of information calls and the order of events. The
 * registry is shared by the whole process, so each fixture uses a folder and a family name of its
 * own.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/events/app_events.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "core/services/font_loading.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/fixture_fonts.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;
using fake::Json;

// Shared by the user and the seeded records, which have to belong to the same customer. The last
// test also expects this value, 7, in the text of the requests.
constexpr std::int64_t kFontCustomer = 7;

// Only the sign-in state and the customer can be changed; the tests use them to reach the public
// look-up and the case without a customer.
struct FontUser : IStoreUserInfo {
  bool signedIn = true;
  std::optional<std::int64_t> customer = kFontCustomer;
  bool isSignedIn() const override { return signedIn; }
  bool hasConnection() const override { return true; }
  std::optional<std::int64_t> customerId() const override { return customer; }
  bool impersonatesUser() const override { return false; }
  std::optional<std::int64_t> userId() const override { return 70; }
  std::optional<std::string> userName() const override { return "fonts@example.org"; }
  bool isRootUser() const override { return false; }
  bool isAdministrator() const override { return false; }
  bool isManager() const override { return false; }
};

std::string sha256Of(const std::string& bytes) {
  // The length is passed explicitly because font data contains zero bytes, at which a plain C
  // string would end. The returned text belongs to the caller and is freed after copying.
  gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, bytes.data(), static_cast<gssize>(bytes.size()));
  std::string text(digest);
  g_free(digest);
  return text;
}

class FontLoaderTest : public ::testing::Test {
 protected:
  FontLoaderTest() {
    std::ifstream in(fixture_fonts::path(), std::ios::binary);
    fontBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    directory = fs::temp_directory_path() / ("fonts-" + std::to_string(g_random_int()));
    FontRegistry::instance().setDirectory(directory.string());
    // Families registered by an earlier test stay in the registry. A random name keeps them from
    // being found here, which matters where a test expects no family at all.
    family = "Brand" + std::to_string(g_random_int());
    // The table is read at the time of the call, so a test can change an entry between two loads.
    // An unknown file gets a null answer.
    service.handle("tavrixFontInfo", "getInfo", [this](const fake::CallRequest& r) -> Json {
      ++infoCalls;
      auto it = infos.find(r.arguments.at("fileId").get<std::int64_t>());
      return it == infos.end() ? Json(nullptr) : it->second;
    });
    service.handle("tavrixStorage", "getFontLink", [this](const fake::CallRequest& r) -> Json {
      const auto id = r.arguments.at("fileId").get<std::int64_t>();
      // Must match the path under which seedFont() serves the bytes.
      return service.address() + "fonts/" + std::to_string(id);
    });
    sub = bus->all().listen([this](const EventPtr& e) {
      // Only these two types are noted, as short texts, so that a test can compare their order as
      // a list.
      if (std::dynamic_pointer_cast<const FontsToLoadEvent>(e)) events.push_back("to load");
      if (std::dynamic_pointer_cast<const FontLoadedEvent>(e)) events.push_back("loaded");
    });
  }
  ~FontLoaderTest() override {
    sub.cancel();
    fs::remove_all(directory);
  }

  std::int64_t seedFolder() {
    auto folder = IDatabaseObject::forClass(EntityClass::TavrixFolder);
    folder->customerId = kFontCustomer;
    folder->name = "Fonts";
    folder->active = true;
    Json json = Json::parse(folder->toString());
    // Without an id the store assigns one, which is returned and serves as the parent of the font
    // files.
    json.erase("id");
    return records.seed("TavrixFolder", json)["id"].get<std::int64_t>();
  }
  // A font file record served with the bytes, announced with the digest (the
  // bytes' own unless given) and the weight and style.
  std::int64_t seedFont(std::int64_t folder, const std::string& name, const std::string& weight,
                        const std::string& style = "normal", std::optional<std::string> digest = std::nullopt,
                        bool active = true) {
    auto file = IDatabaseObject::forClass(EntityClass::TavrixFile);
    file->customerId = kFontCustomer;
    file->parentId = folder;
    file->name = name;
    file->active = active;
    Json json = Json::parse(file->toString());
    json.erase("id");
    const auto id = records.seed("TavrixFile", json)["id"].get<std::int64_t>();
    // The bytes are the real font even when another digest is announced; that is how a test
    // creates a mismatch.
    service.serveBody("/fonts/" + std::to_string(id), fontBytes);
    infos[id] = Json{{"__className__", "TavrixFontInfoResult"},
                     {"name", name},
                     {"postscriptName", name},
                     {"family", family},
                     {"familyParsed", family},
                     {"style", style},
                     {"styleParsed", style},
                     {"weight", weight},
                     {"weightParsed", weight},
                     {"symbol", false},
                     {"sha256hash", digest.value_or(sha256Of(fontBytes))},
                     {"length", static_cast<std::int64_t>(fontBytes.size())}};
    return id;
  }
  void load() {
    fake::awaitFuture(ZQFontLoaderMixin::doLoadFonts(client, bus, user, fonts));
    // The future may be done before the last event has reached its listeners, so one more turn is
    // run before the events are compared.
    fake::runUntilLaterTurn();
  }

  fake::FakeService service;
  fake::FakeRecordStore records{service};
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), engine::rpc::FailedCallHook{});
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::shared_ptr<FontUser> user = std::make_shared<FontUser>();
  std::shared_ptr<ZQFontAvailabilityModel> fonts = std::make_shared<ZQFontAvailabilityModel>();
  std::map<std::int64_t, Json> infos;
  int infoCalls = 0;
  std::string fontBytes;
  std::string family;
  fs::path directory;
  std::vector<std::string> events;
  engine::async::StreamSubscription sub;
};

// Five files are seeded and four are active. Three names become available and one is missing, but
// only two fonts are registered, since Regular and Copy have the same digest.
TEST_F(FontLoaderTest, FamiliesAreRegisteredFromCheckedFilesOnly) {
  ASSERT_FALSE(fontBytes.empty()) << "the fixture font is made by the build";
  const auto folder = seedFolder();
  seedFont(folder, "Regular.ttf", "normal");
  seedFont(folder, "Copy.ttf", "normal");  // the same file under another name
  seedFont(folder, "Bold.ttf", "bold", "italic", sha256Of("other bytes"));
  const auto broken = seedFont(folder, "Broken.ttf", "normal");
  // An empty name in the answer makes the font count as missing. It is set after seeding because
  // seedFont() fills in the entry.
  infos[broken]["name"] = "";
  seedFont(folder, "Old.ttf", "normal", "normal", std::nullopt, false);

  load();
  EXPECT_EQ(fonts->getAvailable(), (std::vector<std::string>{"Bold.ttf", "Copy.ttf", "Regular.ttf"}));
  EXPECT_EQ(fonts->getMissing(), std::vector<std::string>{"Broken.ttf"});
  EXPECT_EQ(events, (std::vector<std::string>{"to load", "loaded"}));
  const auto* variants = FontRegistry::instance().family(family);
  // Stops the test here, as the lines below follow the pointer.
  ASSERT_NE(variants, nullptr);
  ASSERT_EQ(variants->size(), 2u) << "one font per digest";
  const ZQDynamicFont& regular = variants->at(FontVariant{400, false});
  const ZQDynamicFont& bold = variants->at(FontVariant{500, true});
  EXPECT_TRUE(FontRegistry::instance().isUsable(regular.sha256));
  // Being available and being usable are separate: Bold.ttf is listed as available by its
  // information, while its bytes fail the digest check.
  EXPECT_FALSE(FontRegistry::instance().isUsable(bold.sha256)) << "bytes that do not match the digest are not used";
  EXPECT_EQ(infoCalls, 4) << "the inactive file is not examined";

  // A second load asks nothing about available names; a missing name stays
  // missing even though its information would now be found.
  infos[broken]["name"] = "Broken";
  events.clear();
  load();
  // Four calls from the first load and one from this one: the three available names are skipped.
  EXPECT_EQ(infoCalls, 5) << "only the missing name is asked about again";
  EXPECT_EQ(fonts->getMissing(), std::vector<std::string>{"Broken.ttf"});
  EXPECT_EQ(events, (std::vector<std::string>{"to load", "loaded"}));
}

// The files are examined in turn, and a name is noted before its style is looked up. So A and B
// are available, the run ends at "oblique", and C is never reached. Registration comes only after
// all files are examined, so even A is not registered, and no "loaded" event follows. The future
// still completes without an error.
TEST_F(FontLoaderTest, AStyleOutsideTheTableEndsTheRunUnregistered) {
  const auto folder = seedFolder();
  seedFont(folder, "A.ttf", "normal");
  seedFont(folder, "B.ttf", "normal", "oblique");
  seedFont(folder, "C.ttf", "normal");
  load();
  EXPECT_EQ(fonts->getAvailable(), (std::vector<std::string>{"A.ttf", "B.ttf"})) << "names taken stay";
  EXPECT_EQ(FontRegistry::instance().family(family), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"to load"});
}

TEST_F(FontLoaderTest, WithoutAFolderOrACustomerNothingIsLoaded) {
  load();
  // Signed in, a missing folder ends the run at once, without an event.
  EXPECT_EQ(service.calls().size(), 1u) << "only the folder look-up";
  EXPECT_TRUE(events.empty());

  // Nobody signed in: the public folder of the customer.
  user->signedIn = false;
  std::vector<std::string> asked;
  // The handlers write to a local list, so each load must be finished before the test returns;
  // load() waits for that.
  service.handle("tavrixPublicApi", "findFolderByName", [&](const fake::CallRequest& r) -> Json {
    asked.push_back(r.arguments.dump());
    return nullptr;
  });
  service.handle("tavrixPublicApi", "findFilesByParentId", [&](const fake::CallRequest& r) -> Json {
    asked.push_back(r.arguments.dump());
    return Json::array();
  });
  load();
  // Signed out, a null folder does not end the run: the files are asked for with parent 0. The
  // requests are compared as text, so the order of the keys counts too. The empty file list then
  // ends the run before any event.
  EXPECT_EQ(asked, (std::vector<std::string>{R"({"customerId":7,"parentId":0,"name":"Fonts"})",
                                             R"({"customerId":7,"parentId":0})"}));
  EXPECT_TRUE(events.empty());

  // Comes last, because without a customer the loader fails with an error and does not return
  // quietly. The check accepts it whether thrown by the call or while awaiting the future.
  user->customer.reset();
  EXPECT_THROW(fake::awaitFuture(ZQFontLoaderMixin::doLoadFonts(client, bus, user, fonts)), std::logic_error);
}

}  // namespace
}  // namespace tavrix
