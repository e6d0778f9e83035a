/*
 * Checks how calls travel over a named channel: a call looks its handler up by name in a
 * ChannelRegistry, so a handler set through one MethodChannel object answers calls made through
 * another. The handler runs inside the invoking call, while its outcome reaches the caller through
 * a future that the tests read after running the scheduler until idle. The fixture gives each of
 * its tests a fresh registry and virtual clock. The last test uses the process-wide registry
 * instead and therefore removes its handler again.
 */
#include "engine/channels/method_channel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/async/virtual_scheduler.h"

namespace engine::channels {
namespace {

using async::Completer;
using async::Future;

class MethodChannelTest : public ::testing::Test {
 protected:
  template <class T>
  static std::exception_ptr errorOf(const Future<T>& future) {
    try {
      future.get();
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }

  async::VirtualScheduler scheduler_;
  async::ScopedScheduler scoped_{scheduler_};
  ChannelRegistry registry_;
};

TEST_F(MethodChannelTest, CallWithoutHandlerFailsAsMissingPlugin) {
  MethodChannel channel("tavrix/test", registry_);
  // With no handler the call itself does not throw; the failure is kept in the returned future and
  // surfaces at get().
  auto result = channel.invokeMethod("open", Json{{"path", "/tmp/a"}});
  scheduler_.runUntilIdle();
  ASSERT_TRUE(result.hasError());
  try {
    result.get();
    FAIL();
  } catch (const MissingPluginException& e) {
    EXPECT_EQ(e.channel(), "tavrix/test");
    EXPECT_EQ(e.method(), "open");
    EXPECT_STREQ(e.what(), "No implementation found for method open on channel tavrix/test");
  }
}

TEST_F(MethodChannelTest, HandlerGetsMethodAndArgumentsAndAnswersLater) {
  std::vector<std::pair<std::string, Json>> calls;
  // The completer is made inside the handler but kept out here, so the test decides when the call
  // is answered. A second call replaces it, which is harmless once the first has been completed.
  std::optional<Completer<Json>> pending;
  MethodChannel plugin("tavrix/test", registry_);
  plugin.setMethodCallHandler([&](std::string method, Json arguments) {
    calls.emplace_back(std::move(method), std::move(arguments));
    pending.emplace();
    return pending->future();
  });

  MethodChannel channel("tavrix/test", registry_);
  // nlohmann reads a braced list as an object only if each element is a pair starting with a
  // string. So the outer list becomes an object, while {1, 2} stays an array.
  Json arguments = {{"b", 1}, {"a", {1, 2}}};
  auto result = channel.invokeMethod("pick", arguments);
  arguments["b"] = 2;  // the handler got its own copy

  // The scheduler has not run since invokeMethod, so this also shows that the handler is called
  // synchronously.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, "pick");
  EXPECT_EQ(calls[0].second.dump(), R"({"b":1,"a":[1,2]})");  // key order kept
  scheduler_.runUntilIdle();
  EXPECT_FALSE(result.isCompleted());

  pending->complete(Json::array({"/x", "/y"}));
  scheduler_.runUntilIdle();
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.get(), Json::array({"/x", "/y"}));

  // A call without arguments passes JSON null.
  (void)channel.invokeMethod("ping");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].second.is_null());
}

TEST_F(MethodChannelTest, HandlerFailuresReachTheAwaitingCaller) {
  // Three ways to fail: throwing a platform error straight from the handler, returning a future
  // that already holds one, and throwing the missing-plugin error. The caller's co_await must see
  // them alike, as exceptions.
  registry_.setHandler("tavrix/test", [](std::string method, Json) -> Future<Json> {
    if (method == "throw") throw PlatformException("bad_args", "no path", "details");
    if (method == "fail") return Future<Json>::error(PlatformException("io", "cannot read"));
    throw MissingPluginException("tavrix/test", method);
  });

  struct Outcome {
    std::string code;
    std::string message;
  };
  std::vector<Outcome> outcomes;
  // The coroutine reads its captures through the lambda object, so `call` has to live until the
  // scheduler is idle. `method` is taken by value because a reference to the temporary argument
  // would dangle after the first suspension.
  auto call = [&](std::string method) -> Future<void> {
    try {
      co_await registry_.invoke("tavrix/test", method, Json());
      outcomes.push_back({"none", ""});
    } catch (const PlatformException& e) {
      outcomes.push_back({e.code(), e.message()});
    } catch (const MissingPluginException& e) {
      outcomes.push_back({"missing", e.method()});
    }
  };
  call("throw");
  call("fail");
  call("unknown");
  scheduler_.runUntilIdle();

  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[0].code, "bad_args");
  EXPECT_EQ(outcomes[0].message, "no path");
  EXPECT_EQ(outcomes[1].code, "io");
  EXPECT_EQ(outcomes[2].code, "missing");
  EXPECT_EQ(outcomes[2].message, "unknown");
}

TEST_F(MethodChannelTest, ScopedHandlersNestAndRestore) {
  auto answer = [](int n) {
    // `n` is captured by value, since the handler outlives the call to `answer` that made it.
    return [n](std::string, Json) { return Future<Json>::value(Json(n)); };
  };
  auto ask = [&] {
    auto f = registry_.invoke("tavrix/test", "get", Json());
    scheduler_.runUntilIdle();
    // Folds a failed call into the text "missing", so one comparison covers both an answer and the
    // lack of a handler.
    return f.hasError() ? Json("missing") : f.get();
  };

  registry_.setHandler("tavrix/test", answer(1));
  {
    // The scope puts its handler in front and restores the previous one at its end: the answers go
    // 1, 2, 3, then back through 2 to 1.
    ScopedChannelHandler fake("tavrix/test", answer(2), registry_);
    EXPECT_EQ(ask(), 2);
    {
      ScopedChannelHandler inner("tavrix/test", answer(3), registry_);
      EXPECT_EQ(ask(), 3);
    }
    EXPECT_EQ(ask(), 2);
  }
  EXPECT_EQ(ask(), 1);
  registry_.removeHandler("tavrix/test");
  EXPECT_FALSE(registry_.hasHandler("tavrix/test"));
  EXPECT_EQ(ask(), "missing");
  {
    // Here there was no handler to restore, so the end of the scope has to leave the name without
    // one.
    ScopedChannelHandler fake("tavrix/test", answer(4), registry_);
    EXPECT_EQ(ask(), 4);
  }
  EXPECT_EQ(ask(), "missing");
}

TEST_F(MethodChannelTest, HandlerMayReplaceItselfWhileRunning) {
  std::string captured = "first";
  registry_.setHandler("tavrix/test", [this, captured](std::string, Json) {
    // Replacing the handler drops the registry's hold on the closure that is running. The call
    // must keep that closure alive itself, or the read of `captured` below would touch a destroyed
    // string.
    registry_.setHandler("tavrix/test", [](std::string, Json) { return Future<Json>::value(Json("second")); });
    return Future<Json>::value(Json(captured));  // reads its capture after being replaced
  });
  auto first = registry_.invoke("tavrix/test", "m", Json());
  // Already meets the replacement, although the scheduler has not run yet, because the first
  // handler ran within its invoke.
  auto second = registry_.invoke("tavrix/test", "m", Json());
  scheduler_.runUntilIdle();
  EXPECT_EQ(first.get(), "first");
  EXPECT_EQ(second.get(), "second");
}

TEST(ChannelRegistryInstance, IsOneSharedRegistry) {
  EXPECT_EQ(&ChannelRegistry::instance(), &ChannelRegistry::instance());
  MethodChannel channel("tavrix/default");
  EXPECT_FALSE(ChannelRegistry::instance().hasHandler("tavrix/default"));
  channel.setMethodCallHandler([](std::string, Json) { return Future<Json>::value(Json()); });
  EXPECT_TRUE(ChannelRegistry::instance().hasHandler("tavrix/default"));
  // An empty function unregisters the handler; it also leaves the shared registry without this
  // name for other tests.
  channel.setMethodCallHandler({});
  EXPECT_FALSE(ChannelRegistry::instance().hasHandler("tavrix/default"));
}

}  // namespace
}  // namespace engine::channels
