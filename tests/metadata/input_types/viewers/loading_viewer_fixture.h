#pragma once

// Viewers that load what they show, mounted under a signed-in session of the
// fake service: the session's client, stores, cache, bus and busy model are
// provided, and the viewers come from the system's component registry.

#include <memory>
#include <string>
#include <vector>

#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/shared/zq_small_models.h"
#include "engine/view/pointer_views.h"
#include "tests/metadata/input_types/viewers/viewer_test_support.h"
#include "tests/metadata/metadata_fixture.h"

namespace tavrix::testing {

class LoadingViewerFixture : public MetadataFixture {
 public:
  ~LoadingViewerFixture() override {
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
    if (users) users->dispose();
  }

  void SetUp() override {
    startSession();
    users = std::make_shared<UsersStore>(client, bus, model);
    // The store takes the customer from the model's announcement.
    bus.fire(UserInfoModelEvent(model));
    advance(0);
  }

  // The viewer of the tag under the session's providers.
  void showViewer(const std::string& tag, const MetadataViewerParameters& parameters) {
    showView(viewerOf(tag, parameters));
  }
  void showView(engine::view::ViewPtr view) {
    using test_support::provide;
    view = provide(std::shared_ptr<Client>(std::shared_ptr<void>(), &client), view);
    view = provide(cache, view);
    view = provide(std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus), view);
    view = provide(users, view);
    view = provide(busy, view);
    show(std::move(view));
  }
  // Frames until the texts shown hold the text.
  void showsSoon(const std::string& text) {
    pump([&] {
      frame();
      auto shown = texts();
      return std::find(shown.begin(), shown.end(), text) != shown.end();
    });
  }
  std::vector<std::string> tooltips() {
    std::vector<std::string> out;
    for (const auto* node : backend.host().findAll<engine::view::TooltipView>()) {
      out.push_back(node->viewAs<engine::view::TooltipView>()->params.message);
    }
    return out;
  }

  std::shared_ptr<SimpleCaching> cache = std::make_shared<SimpleCaching>(bus);
  std::shared_ptr<UsersStore> users;
  std::shared_ptr<ZQBusyModel> busy = std::make_shared<ZQBusyModel>();
};

}  // namespace tavrix::testing
