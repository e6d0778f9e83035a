/*
 * Checks two asynchronous front ends, one that opens a file through a platform channel and one
 * that reads and writes preferences in the shared store. The opener is answered by a handler
 * registered in the test, so running the virtual scheduler is enough to complete its futures.
 * Preference calls with a store also need GLib's main context to turn, which await() does before
 * it runs the scheduler. Both fixtures build on PlatformTest for the scratch folder and the log.
 */
#include "core/platform/zq_file_open.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "core/platform/platform_channels.h"
#include "core/platform/preference_store.h"
#include "core/platform/zq_preferences.h"
#include "engine/channels/channel_registry.h"
#include "tests/core/platform/platform_test_support.h"

namespace tavrix {
namespace {

using engine::async::Future;
using engine::channels::Json;

class FileOpenTest : public testing::PlatformTest {};

TEST_F(FileOpenTest, ReportsTheOpenersOutcomeAsAResult) {
  std::vector<Json> calls;
  // The handler keeps a reference to calls, which is therefore declared first and outlives it.
  engine::channels::ScopedChannelHandler opener(platform_channels::kOpenFileService, [&](std::string method, Json args) {
    EXPECT_EQ(method, "open");
    calls.push_back(args);
    return Future<Json>::value(Json{{"type", "noAppToOpen"}, {"message", "No application knows this file"}});
  });
  auto future = ZQFileOpen::open("/home/u/clip.mkv");
  scheduler_.runUntilIdle();
  ASSERT_TRUE(future.isCompleted());
  EXPECT_EQ(future.get().type, "noAppToOpen");
  EXPECT_EQ(future.get().message, "No application knows this file");
  ASSERT_EQ(calls.size(), 1u);
  // The whole JSON text is compared, so an additional argument would fail the test too.
  EXPECT_EQ(calls[0].dump(), R"({"path":"/home/u/clip.mkv"})");
  EXPECT_EQ(logLines(), std::vector<std::string>{"INFO ZQFileOpen: ZQOpenFile.open(/home/u/clip.mkv)"});
}

TEST_F(FileOpenTest, FailuresOfTheOpenerReachTheCaller) {
  engine::channels::ScopedChannelHandler opener(platform_channels::kOpenFileService, [](std::string, Json) {
    return Future<Json>::error(engine::channels::PlatformException("error", "D-Bus unavailable"));
  });
  // The call stands outside EXPECT_THROW: open() itself returns normally and the error waits in
  // the future until get().
  auto failed = ZQFileOpen::open("/x");
  scheduler_.runUntilIdle();
  EXPECT_THROW(failed.get(), engine::channels::PlatformException);

  // With the handler gone from the registry, the same call ends in a different exception type.
  engine::channels::ChannelRegistry::instance().removeHandler(platform_channels::kOpenFileService);
  auto missing = ZQFileOpen::open("/x");
  scheduler_.runUntilIdle();
  EXPECT_THROW(missing.get(), engine::channels::MissingPluginException);
}

class PreferencesTest : public testing::PlatformTest {
 protected:
  // The base constructor has already made dir_, so the store's path can be built from it here.
  PreferencesTest() { PreferenceStore::setShared(std::make_shared<PreferenceStore>((dir_ / "prefs.conf").string())); }
  // Runs before the base destructor deletes the folder that holds the store's file.
  ~PreferencesTest() override { PreferenceStore::setShared(nullptr); }

  // The store works on a background thread and answers through GLib's main
  // context; five seconds of real time at most.
  template <class T>
  T await(Future<T> future) {
    bool expired = false;
    // The loop below blocks while it waits for an event. This timer also wakes it, so a store that
    // never answers ends in a failed expectation and not in a hang.
    const guint guard = g_timeout_add(5000, [](gpointer flag) {
      *static_cast<bool*>(flag) = true;
      return G_SOURCE_REMOVE;
    }, &expired);
    while (!future.isCompleted() && !expired) g_main_context_iteration(nullptr, TRUE);
    // A timer that has fired has already removed itself. One that hasn't must go now, because it
    // points to the local variable expired.
    if (!expired) g_source_remove(guard);
    // Lets work queued on the virtual scheduler finish before the future is examined.
    scheduler_.runUntilIdle();
    EXPECT_TRUE(future.isCompleted());
    return future.get();
  }
};

TEST_F(PreferencesTest, TextsAndFlagsRoundTrip) {
  EXPECT_EQ(await(ZQPreferences::getBool("fixed.drawer.only.icons")), std::nullopt);
  await(ZQPreferences::set("fixed.drawer.only.icons", true));
  EXPECT_EQ(await(ZQPreferences::getBool("fixed.drawer.only.icons")), true);

  await(ZQPreferences::set("theme.mode", "dark"));
  EXPECT_EQ(await(ZQPreferences::getString("theme.mode")), "dark");
  EXPECT_EQ(await(ZQPreferences::getBool("theme.mode")), std::nullopt);
}

TEST_F(PreferencesTest, CallsTakeEffectInTheirOrder) {
  // Not awaited one by one: the reads still see the writes made before them.
  auto first = ZQPreferences::set("userlocale", "nl_NL");
  auto read = ZQPreferences::getString("userlocale");
  auto second = ZQPreferences::set("userlocale", "en_US");
  auto flag = ZQPreferences::set("userlocale", false);
  auto last = ZQPreferences::getBool("userlocale");
  // The read lies between two writes of the same key: nl_NL shows that it saw the first and not
  // the second.
  EXPECT_EQ(await(read), "nl_NL");
  EXPECT_EQ(await(last), false);
  // These three were never awaited themselves; they are complete because the later read has been
  // answered.
  EXPECT_TRUE(first.isCompleted() && second.isCompleted() && flag.isCompleted());
}

TEST_F(PreferencesTest, OtherKindsAreLoggedAndDropped) {
  await(ZQPreferences::set("window.width", "1280"));
  records_.clear();
  for (const Json& value : {Json(1440), Json(1.5), Json(nullptr), Json::array({1}), Json::object()}) {
    await(ZQPreferences::set("window.width", value));
  }
  EXPECT_EQ(logLines(), std::vector<std::string>(5, "SEVERE ZQPreferences: Invalid Type"));
  // The five refused values have left the earlier text untouched.
  EXPECT_EQ(await(ZQPreferences::getString("window.width")), "1280");
}

TEST_F(PreferencesTest, WithoutAStoreEveryOperationFails) {
  PreferenceStore::setShared(nullptr);
  // 5 is a number, a kind that is logged and dropped when there is a store. The empty log at the
  // end shows that the missing store was noticed first.
  auto set = ZQPreferences::set("k", 5);  // fails before the type is looked at
  auto getString = ZQPreferences::getString("k");
  auto getBool = ZQPreferences::getBool("k");
  // No GLib turn is needed here, since the calls fail without a store to wait for.
  scheduler_.runUntilIdle();
  EXPECT_THROW(set.get(), PreferenceStoreError);
  EXPECT_THROW(getString.get(), PreferenceStoreError);
  EXPECT_THROW(getBool.get(), PreferenceStoreError);
  EXPECT_TRUE(records_.empty());
}

}  // namespace
}  // namespace tavrix
