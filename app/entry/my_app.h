#pragma once

// The shop shell's root view: the application frame ZQApp with the shell's
// title, texts and the page router's pages, keyed by the customer theme so that a new theme
// replaces the whole frame.

#include "engine/view/view.h"

namespace tavrix {

class MyApp final : public engine::view::StatelessView {
 public:
  MyApp() = default;
  static engine::view::ViewPtr make() { return std::make_shared<const MyApp>(); }

  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
