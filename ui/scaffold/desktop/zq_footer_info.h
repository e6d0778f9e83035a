#pragma once

// The footer's information components: the maker's logo that opens the about
// dialog ("zq-about"), the build line ("zq-build-version"), the service's
// run mode in short ("zq-development-indicator") and a flexible gap
// ("zq-spacer").

#include <memory>
#include <optional>
#include <string>

#include "engine/async/lifetime_guard.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQAbout final : public engine::view::StatelessView {
 public:
  explicit ZQAbout(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

class ZQSpacer final : public engine::view::StatelessView {
 public:
  explicit ZQSpacer(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

class ZQDevelopmentIndicator final : public engine::view::StatefulView {
 public:
  explicit ZQDevelopmentIndicator(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

namespace desktop {

// The desktop's build line: "•••", the product name, the build, revision and
// version texts and the copyright notice between bullets set off by em
// spaces, and "•••".
class ZQBuildVersion final : public engine::view::StatelessView {
 public:
  explicit ZQBuildVersion(engine::view::KeyPtr key = {}) : StatelessView(std::move(key)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  static std::string line();
  // "© 2019-2026 Talvo Merisk"
  static std::string copyright();
};

}  // namespace desktop

namespace detail {

class ZQDevelopmentIndicatorState final : public engine::view::State<ZQDevelopmentIndicator> {
 public:
  void initState() override;
  void dispose() override { guard_.dispose(); }
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

 private:
  std::optional<std::string> answer_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
