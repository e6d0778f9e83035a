/*
 * Checks how desktop configuration documents are found, read and turned into lists of component
 * tags, and how the customer option gives way to an impersonation. The fixture serves three small
 * JSON texts from memory and drives futures on a virtual scheduler: a test starts a load, lets the
 * scheduler run dry and then asks the model for tags by section and list. Two tests read the
 * packaged documents through the application's asset bundle instead, so they also guard the
 * shipped data. The last test works on the event bus, where an event shows its effect once the
 * microtasks have run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/events/app_events.h"
#include "core/models/config/asset_bundle.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_desktop_configuration_model.h"
#include "core/reactive/event_bus.h"
#include "engine/async/virtual_scheduler.h"
#include "tests/support/memory_assets.h"

namespace tavrix {
namespace {

using engine::async::Future;

using tavrix::testing::MemoryAssets;

// The 3 among the private desktop tags is there to be dropped, and there is no blocked section, so
// asking for its tags has to give an empty list.
const char* kDefault = R"({"public":{"desktop":["zq-login-page"]},"private":{"desktop":["zq-default",3]}})";
const char* kRoot = R"({"private":{"desktop":["zq-root"]}})";

class ConfigurationTest : public ::testing::Test {
 protected:
  // File names are snake-case keys: TalvoMerisk is looked up as talvo_merisk.json. Nothing is
  // registered for Wistar & Co, which forces the fall back, and listed.json is valid JSON but no
  // object.
  ConfigurationTest() {
    assets->documents["assets/configuration/desktop/default_config.json"] = kDefault;
    assets->documents["assets/configuration/desktop/talvo_merisk.json"] = kRoot;
    assets->documents["assets/configuration/desktop/listed.json"] = "[1,2]";
  }
  template <class T>
  T run(const Future<T>& f) {
    // The queued work has to run before the future is looked at. EXPECT is used because ASSERT
    // needs a function that returns void; get() then passes a failure on to the caller.
    scheduler.runUntilIdle();
    EXPECT_TRUE(f.isCompleted());
    return f.get();
  }
  engine::async::VirtualScheduler scheduler;
  // Refers to the scheduler, so it is declared after it and thereby destroyed before it.
  engine::async::ScopedScheduler scope{scheduler};
  std::shared_ptr<MemoryAssets> assets = std::make_shared<MemoryAssets>();
};

TEST_F(ConfigurationTest, DefaultDocumentWithoutAName) {
  ZQDesktopConfigurationModel model(assets);
  EXPECT_TRUE(model.tags("private", "desktop").empty());
  EXPECT_TRUE(run(model.loadConfiguration()));
  EXPECT_EQ(model.tags("private", "desktop"), std::vector<std::string>{"zq-default"}) << "non-texts are left out";
  EXPECT_TRUE(model.tags("blocked", "header").empty());
  // The same snake-case key again: nothing is read.
  assets->reads.clear();
  // False means that the key was loaded already; with force the same key is read again and gives
  // true.
  EXPECT_FALSE(run(model.loadConfiguration({.customerName = "default_config"})));
  EXPECT_TRUE(assets->reads.empty());
  EXPECT_TRUE(run(model.loadConfiguration({.customerName = "default_config", .force = true})));
}

TEST_F(ConfigurationTest, CustomerDocumentAndFallBack) {
  ZQDesktopConfigurationModel model(assets);
  int defaultsLoaded = 0;
  auto defaults = [&] {
    ++defaultsLoaded;
    return Future<void>::value();
  };
  EXPECT_TRUE(run(model.loadConfiguration({.customerName = "TalvoMerisk", .loadDefaults = defaults})));
  EXPECT_EQ(model.tags("private", "desktop"), std::vector<std::string>{"zq-root"});
  EXPECT_TRUE(run(model.loadConfiguration({.customerName = "TalvoMerisk", .loadDefaults = defaults})))
      << "a camel-case name is read every time";
  // A customer without its own document gets the default one, and the
  // defaults are loaded once per key.
  defaultsLoaded = 0;
  // False tells that the customer's own document was not used, although tags were loaded. The
  // callback ran once for the customer's key and once for default_config, which makes two.
  EXPECT_FALSE(run(model.loadConfiguration({.customerName = "Wistar & Co", .loadDefaults = defaults})));
  EXPECT_EQ(model.tags("private", "desktop"), std::vector<std::string>{"zq-default"});
  EXPECT_EQ(defaultsLoaded, 2);
  // A document that is a list counts as missing.
  EXPECT_FALSE(run(model.loadConfiguration({.customerName = "listed"})));
  EXPECT_EQ(model.loadedKey(), "default_config");
}

TEST_F(ConfigurationTest, PackagedDefaultDocumentHasTheThreeSections) {
  auto bundle = AssetBundle::application();
  ZQDesktopConfigurationModel model(bundle);
  EXPECT_TRUE(run(model.loadConfiguration()));
  for (auto section : {"public", "blocked", "private"}) {
    EXPECT_FALSE(model.tags(section, "offstage").empty()) << section;
  }
  // A path that climbs out of the asset root has to end in an exception, not in a text.
  EXPECT_THROW(run(bundle->loadString("../CMakeLists.txt")), std::runtime_error);
}

TEST_F(ConfigurationTest, PackagedDocumentsNameOnlyDesktopComponentTags) {
  // The desktop components of the component registry and the edition
  // components that a desktop shows.
  const std::set<std::string> known = {
      "zq-desktop-background", "zq-selectable-desktop-background", "zq-about", "zq-build-version",
      "zq-chat-listener", "zq-development-indicator", "zq-error-handler", "zq-future-calls-info", "zq-mail-queue",
      "zq-maintenance-poller", "zq-notifications", "zq-server-time", "zq-spacer", "zq-status-panel",
      "zq-used-storage", "zq-web-socket-info", "zq-selectable-customer-logo", "zq-selectable-customer-title",
      "zq-user-info", "zq-default-tabbed-application-container", "zq-talvo-merisk-desktop-background",
      "zq-talvo-merisk-homepage", "zq-talvo-merisk-linkedin", "zq-talvo-merisk-tabbed-application-container",
      "zq-fenwo-desktop-background", "zq-fenwo-tabbed-application-container"};
  std::set<std::string> withEditions = known;
  // Four editions times three parts add twelve tags, such as "zq-qo-login-dialog". A document that
  // names a new component fails this test until its tag is added here or in the set above.
  for (const char* edition : {"wistar-co", "qo", "talvo-media-manager", "brantel"}) {
    for (const char* part : {"login-background", "login-dialog", "tabbed-application-container"}) {
      withEditions.insert(std::string("zq-") + edition + "-" + part);
    }
  }
  auto bundle = AssetBundle::application();
  auto paths = run(bundle->listAssets());
  int documents = 0;
  for (const auto& path : paths) {
    // Searching backwards from position 0 can match at the start only, so this is a prefix test.
    if (path.rfind("assets/configuration/desktop/", 0) != 0) continue;
    ++documents;
    ZQDesktopConfigurationModel model(bundle);
    // The prefix has 29 characters and ".json" has 5: for the 48 characters of
    // "assets/configuration/desktop/default_config.json" the key is the 14 from position 29,
    // "default_config".
    const std::string key = path.substr(29, path.size() - 29 - 5);
    EXPECT_TRUE(run(model.loadConfiguration({.customerName = key}))) << path;
    for (auto section : {"public", "blocked", "private"}) {
      for (auto list : {"header", "desktop", "footer", "offstage"}) {
        for (const auto& tag : model.tags(section, list)) EXPECT_TRUE(withEditions.contains(tag)) << path << ": " << tag;
      }
      EXPECT_FALSE(model.tags(section, "desktop").empty()) << path << " " << section;
    }
  }
  // Without this count the loop would pass when no document is listed at all. It has to change
  // along with the number of packaged documents.
  EXPECT_EQ(documents, 7) << "the default one and one per customer edition";
}

TEST_F(ConfigurationTest, CommandLineOptionsAndOverride) {
  EventBus bus;
  ZQConfigurationModel plain(bus, {});
  EXPECT_EQ(plain.host(), "http://localhost:8080/");
  EXPECT_EQ(plain.customer(), "");
  ZQConfigurationModel model(bus, {.host = "http://service:9/", .customer = "Fenwo", .help = false});
  EXPECT_EQ(model.customer(), "Fenwo");
  // Both models listen to the same bus. The impersonation sets an override only in the model that
  // was given a customer, and the sign-out below takes it away, so "Fenwo" applies again.
  bus.fire(UserIsImpersonatingEvent(nullptr));
  scheduler.flushMicrotasks();
  EXPECT_EQ(model.customer(), "") << "the option stops applying after an impersonation";
  EXPECT_EQ(plain.customerOverride, std::nullopt) << "no option, nothing to stop";
  bus.fireEvent(SignedOutEvent::instance());
  scheduler.flushMicrotasks();
  EXPECT_EQ(model.customer(), "Fenwo");
  EXPECT_TRUE(model.lettrixGeneratorAvailable());
  // No client was handed to this model, and asking for one throws instead of giving null.
  EXPECT_THROW(model.client(), std::logic_error);
}

}  // namespace
}  // namespace tavrix
