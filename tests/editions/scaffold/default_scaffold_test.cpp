// The default edition's scaffold without a screen: its bar and desktop, and
// the default desktop configuration loaded once per scaffold.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/models/config/zq_desktop_configuration_model.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/services/font_loading.h"
#include "editions/configuration/zq_customer_callback_providers.h"
#include "editions/default/zq_default_scaffold.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "tests/core/user/user_fixture.h"
#include "tests/support/memory_assets.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix::testing {
namespace {

namespace ev = engine::view;

// Builds the default scaffold on a recording backend, under providers for the values it reads, and
// checks which desktop document its model has loaded. The constructor seeds the documents and then
// makes the session; show() wraps the scaffold in its providers, sets it as root and runs the loop
// so that the load can come through. The fixture's models outlive each root view, so a key loaded
// under one root can still be read under the next.
class DefaultScaffoldTest : public UserModelFixture {
 protected:
  DefaultScaffoldTest() {
    owner.scheduleFramesOnLoop();
    assets->documents["assets/configuration/desktop/default_config.json"] = R"({"public": {"desktop": []}})";
    assets->documents["assets/configuration/desktop/acme.json"] = R"({"public": {"desktop": []}})";
    make();
  }
  // Members are destroyed after this body, so the empty root takes the scaffold down while the
  // models it reads and the backend are still alive.
  ~DefaultScaffoldTest() override {
    owner.setRootView(ev::Empty(), backend.host());
    deliver();
  }

  template <class T>
  static ev::ViewPtr provideValue(std::shared_ptr<T> value, ev::ViewPtr child) {
    // The closure holds the shared pointer, so the provider hands out the fixture's own instance
    // and the test sees what the scaffold did to it.
    return ZQProvider<T>::make({.create = [value](ev::BuildContext&) { return value; }, .child = std::move(child)});
  }
  // The scaffold below the session's values it reads.
  void show(ev::ViewPtr scaffold) {
    ev::ViewPtr root = std::move(scaffold);
    root = provideValue(desktop, root);
    root = provideValue(fonts, root);
    root = provideValue(customerConfiguration, root);
    root = provideValue(definitions, root);
    // The type is named here because deduction would provide the value as NoSettings instead of
    // the interface.
    root = provideValue<IApplication>(application, root);
    root = provideValue(model, root);
    root = provideValue(layout, root);
    // An aliasing pointer with an empty owner: the bus can be passed on without the provider ever
    // deleting it. The client goes the same way.
    root = provideValue(std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus), root);
    root = provideValue(std::shared_ptr<Client>(std::shared_ptr<void>(), &client), root);
    owner.setRootView(std::move(root), backend.host());
    settleDesktop();
  }
  void settleDesktop() {
    // A delivery can queue work for the next round, so one pass may stop halfway; the count keeps
    // the loop bounded.
    for (int i = 0; i < 5; ++i) {
      scheduler.runUntilIdle();
      deliver();
    }
  }
  std::vector<std::string> shownTexts() {
    std::vector<std::string> out;
    for (auto* n : backend.host().findAll<ev::TextView>()) out.push_back(n->viewAs<ev::TextView>()->params.text);
    return out;
  }

  class NoSettings final : public IApplication {
   public:
    engine::async::Future<std::string> getCookie(const std::string&) override {
      return engine::async::Future<std::string>::value("");
    }
    engine::async::Future<void> setCookie(const std::string&, const std::string&) override {
      return engine::async::Future<void>::value();
    }
  };

  std::shared_ptr<MemoryAssets> assets = std::make_shared<MemoryAssets>();
  std::shared_ptr<ZQDesktopConfigurationModel> desktop = std::make_shared<ZQDesktopConfigurationModel>(assets);
  std::shared_ptr<ZQFontAvailabilityModel> fonts = std::make_shared<ZQFontAvailabilityModel>();
  std::shared_ptr<NoSettings> application = std::make_shared<NoSettings>();
  std::shared_ptr<ZQScaffoldModel> layout = std::make_shared<ZQScaffoldModel>();
  ev::RecordingBackend backend;
  // Declared after the backend it refers to, so it is destroyed first.
  ev::BuildOwner owner{backend};
};

TEST_F(DefaultScaffoldTest, ItsModelLoadsTheDefaultConfigurationOncePerScaffold) {
  show(std::make_shared<const ZQDefaultScaffold>());
  EXPECT_EQ(desktop->loadedKey(), "default_config");
  const auto texts = shownTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Talvo Media Manager"), texts.end()) << "the bar's heading";

  // Another document meanwhile; building the same scaffold again loads nothing.
  settle(desktop->loadConfiguration({.customerName = "Acme"}));
  EXPECT_EQ(desktop->loadedKey(), "acme");
  // The new view takes the place of an equal one, whose model stays, so "acme" survives. The empty
  // root further down breaks that link.
  show(std::make_shared<const ZQDefaultScaffold>());
  EXPECT_EQ(desktop->loadedKey(), "acme");

  // A scaffold made anew loads the default again.
  show(ev::Empty());
  show(std::make_shared<const ZQDefaultScaffold>());
  EXPECT_EQ(desktop->loadedKey(), "default_config");
}

}  // namespace
}  // namespace tavrix::testing
