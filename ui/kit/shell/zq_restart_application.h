#pragma once

// Rebuilds the whole tree below it on request: its state keeps one key for
// its child, and a restart replaces that key, so every state and owned value
// below is disposed and made anew.

#include <memory>

#include "engine/view/view.h"

namespace tavrix {

class ZQRestartApplication final : public engine::view::StatefulView {
 public:
  explicit ZQRestartApplication(engine::view::ViewPtr child, engine::view::KeyPtr key = {})
      : StatefulView(std::move(key)), child(std::move(child)) {}
  static engine::view::ViewPtr make(engine::view::ViewPtr child);

  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Restarts the nearest ZQRestartApplication above the context; false when
  // there is none.
  static bool restartApp(engine::view::BuildContext& context);

  const engine::view::ViewPtr child;
};

namespace detail {

class ZQRestartApplicationState final : public engine::view::State<ZQRestartApplication> {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  // Gives the child a new key at the next frame.
  void restart();

 private:
  int generation_ = 0;
  engine::view::KeyPtr key_ = newKey();
  engine::view::KeyPtr newKey();
};

}  // namespace detail

}  // namespace tavrix
