#pragma once

// The shop shell's root view: the application frame ZQApp with the shell's
// title, texts and pages, keyed by the customer theme so that a new theme
// replaces the whole frame.

#include "engine/view/view.h"

namespace tavrix {

class MyApp final : public engine::view::StatelessView {
 public:
  MyApp() = default;
  static engine::view::ViewPtr make() { return std::make_shared<const MyApp>(); }

  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

// The page shown where the page router's pages go, until the router exists:
// the application's name and its build version. It carries the root
// navigator's key.
engine::view::ViewPtr placeholderPage();

}  // namespace tavrix
