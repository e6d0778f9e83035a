#pragma once

// Shows the service's run mode as a band above its child, in a room of its
// own that covers nothing of the child, while the banner is active and the
// run mode names a development or staging server.
// The run mode is asked once, when the banner is first active; until the
// answer comes, when the request fails, while inactive and for any other run
// mode, the banner is hidden. The child keeps its place whether the banner
// shows or not, so that its state survives the banner coming and going.

#include <memory>
#include <optional>
#include <string>

#include "engine/async/lifetime_guard.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;

class ZQDevelopmentBanner final : public engine::view::StatefulView {
 public:
  explicit ZQDevelopmentBanner(engine::view::ViewPtr child, bool active = true, engine::view::KeyPtr key = {})
      : StatefulView(std::move(key)), child(std::move(child)), active(active) {}
  static engine::view::ViewPtr make(engine::view::ViewPtr child, bool active = true);

  // True for a run mode that contains "development" or "staging".
  static bool showsBanner(const std::string& runMode);

  std::unique_ptr<engine::view::StateBase> createState() const override;

  const engine::view::ViewPtr child;
  // The session controller activates the banner once a user is signed in.
  const bool active;
};

namespace detail {

class ZQDevelopmentBannerState final : public engine::view::State<ZQDevelopmentBanner> {
 public:
  // Takes the Client from the provider tree and, once active, asks for the
  // run mode.
  void initState() override;
  void didUpdateView(const ZQDevelopmentBanner& oldView) override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void dispose() override { guard_.dispose(); }

  const std::optional<std::string>& runMode() const { return runMode_; }

 private:
  void askRunMode();

  Client* client_ = nullptr;
  bool asked_ = false;
  std::optional<std::string> runMode_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
