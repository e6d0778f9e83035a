/*
 * Drives the cookie settings mixin against an in-memory application whose futures already hold
 * their result, so the virtual scheduler alone decides when a load or save ends. Each test starts
 * an operation, passes its future to run(), which drains the scheduler before reading it, and then
 * looks at the component or at the stored map. What links one load to the next is the text kept in
 * that map.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/json/json_object_v2.h"
#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/reactive/i_application.h"
#include "engine/async/virtual_scheduler.h"

namespace tavrix {
namespace {

using engine::async::Future;

// Named settings kept in memory, with a switch that makes reads fail.
class MemoryApplication : public IApplication {
 public:
  std::map<std::string, std::string> settings;
  bool failReads = false;
  Future<std::string> getCookie(const std::string& name) override {
    if (failReads) return Future<std::string>::error(std::runtime_error("service down"));
    auto it = settings.find(name);
    // A name that was never stored gives the text "null" and not an error, so a first load takes
    // the successful path.
    return Future<std::string>::value(it == settings.end() ? "null" : it->second);
  }
  Future<void> setCookie(const std::string& name, const std::string& value) override {
    settings[name] = value;
    return Future<void>::value();
  }
};

class CookieSettingsTest : public ::testing::Test {
 protected:
  template <class T>
  T run(const Future<T>& f) {
    // Under virtual time nothing moves by itself; queued continuations run only here, so this has
    // to come before the future is read.
    scheduler.runUntilIdle();
    EXPECT_TRUE(f.isCompleted());
    return f.get();
  }
  engine::async::VirtualScheduler scheduler;
  // Declared after the scheduler because members are destroyed in reverse order: the scope must
  // end while the scheduler it refers to still exists.
  engine::async::ScopedScheduler scope{scheduler};
  MemoryApplication application;
};

TEST_F(CookieSettingsTest, FirstLoadGivesAnEmptyObjectAndASaveIsReadBack) {
  ZQCookieSettingsMixin component;
  component.cookieSettingsName = "zq-users-app-Fenwo";
  EXPECT_FALSE(component.cookieSettingsLoaded());
  auto loaded = component.doLoadCookieSettings(application);
  EXPECT_FALSE(component.cookieSettingsLoaded()) << "false while the load runs";
  EXPECT_TRUE(run(loaded)->isEmpty());
  EXPECT_TRUE(component.cookieSettingsLoaded());
  component.cookieSettings()->set("viewtype", Value("table"));
  component.cookieSettings()->set("showInactive", Value(true));
  run(component.doSaveCookieSettings(application));
  // The stored key is the settings name with "-gtk" appended, and the JSON keeps the order in
  // which the values were set.
  EXPECT_EQ(application.settings.at("zq-users-app-Fenwo-gtk"), R"({"viewtype":"table","showInactive":true})");

  ZQCookieSettingsMixin again;
  again.cookieSettingsName = "zq-users-app-Fenwo";
  auto back = run(again.doLoadCookieSettings(application));
  EXPECT_EQ(back->toString(), component.cookieSettings()->toString());
}

TEST_F(CookieSettingsTest, BadTextAndFailuresKeepTheLoadSilent) {
  ZQCookieSettingsMixin component;
  component.cookieSettingsName = "zq-shop-app-null";
  application.settings["zq-shop-app-null-gtk"] = "not json";
  EXPECT_TRUE(run(component.doLoadCookieSettings(application))->isEmpty());
  // Set in memory and never saved, while the map still holds "not json", so the "a" seen after the
  // failing load can only come from the component's own object.
  component.cookieSettings()->set("fields", Value("a"));
  application.failReads = true;
  auto kept = run(component.doLoadCookieSettings(application));
  EXPECT_EQ(kept->getString("fields"), "a") << "a failed load keeps the previous settings";
  EXPECT_TRUE(component.cookieSettingsLoaded());
}

TEST_F(CookieSettingsTest, TheLoadOutlivesTheComponent) {
  application.failReads = false;
  application.settings["zq-x-gtk"] = R"({"fields":"b"})";
  auto component = std::make_unique<ZQCookieSettingsMixin>();
  component->cookieSettingsName = "zq-x";
  auto loading = component->doLoadCookieSettings(application);
  // Destroyed before the scheduler has run, so whatever the load still has to do must not depend
  // on the component.
  component.reset();
  EXPECT_EQ(run(loading)->getString("fields"), "b") << "the load ends with what it read, the component gone";
}

}  // namespace
}  // namespace tavrix
