// The observer of the open routes.

#include <gtest/gtest.h>

#include "core/navigation/my_navigator_observer.h"
#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix {
namespace {

TEST(MyNavigatorObserverTest, KnowsWhetherADialogIsOpenAndStopsNotifyingOnceDisposed) {
  testing::LogCapture logs;
  MyNavigatorObserver observer;
  int notified = 0;
  observer.addListener([&] { ++notified; });
  observer.didPush({.name = "/dashboard"});
  EXPECT_FALSE(observer.isDialogActive());
  observer.didPush({.name = "error", .isDialog = true});
  EXPECT_TRUE(observer.isDialogActive());
  observer.dump();
  // The dump logs one record for each open route, the earliest pushed first.
  EXPECT_EQ(logs.messages("MyNavigatorObserver", engine::log::Level::INFO),
            (std::vector<std::string>{"/dashboard", "error"}));
  observer.didPop("error");
  EXPECT_FALSE(observer.isDialogActive());
  // Two pushes and one pop make three; dump() does not notify.
  EXPECT_EQ(notified, 3);

  observer.dispose();
  // Called directly after disposal, this must do nothing: the count stays at 3 and no error is
  // raised.
  observer.notifyListeners();
  EXPECT_EQ(notified, 3);
}

}  // namespace
}  // namespace tavrix
