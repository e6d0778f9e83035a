#pragma once

// Shows the service's run mode as a corner banner over its child while the
// run mode names a development or staging server. The run mode is asked
// once, when the banner first appears; until the answer comes, when the
// request fails, and for any other run mode, the child is shown alone.

#include <memory>
#include <optional>
#include <string>

#include "engine/async/lifetime_guard.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;

class ZQDevelopmentBanner final : public engine::view::StatefulView {
 public:
  explicit ZQDevelopmentBanner(engine::view::ViewPtr child, engine::view::KeyPtr key = {})
      : StatefulView(std::move(key)), child(std::move(child)) {}
  static engine::view::ViewPtr make(engine::view::ViewPtr child);

  // True for a run mode that contains "development" or "staging".
  static bool showsBanner(const std::string& runMode);

  std::unique_ptr<engine::view::StateBase> createState() const override;

  const engine::view::ViewPtr child;
};

namespace detail {

class ZQDevelopmentBannerState final : public engine::view::State<ZQDevelopmentBanner> {
 public:
  // Takes the Client from the provider tree and asks for the run mode.
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void dispose() override { guard_.dispose(); }

  const std::optional<std::string>& runMode() const { return runMode_; }

 private:
  Client* client_ = nullptr;
  std::optional<std::string> runMode_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
