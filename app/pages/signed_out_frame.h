#pragma once

// What the window shows while nobody is signed in: the signed-out desktop
// of the edition that the --customer option names, where that edition has a
// login screen of its own (its desktop document's public section places the
// edition's login background and login dialog); else the shell's login and
// recovery pages. The edition's login dialog signs in as the shell's form
// does, and the signed-in frame follows.

#include <optional>
#include <string>

#include "engine/view/view.h"

namespace tavrix {

class SignedOutFrame final : public engine::view::StatefulView {
 public:
  // container: the login shell's branch ("/login" or "/recover"), shown by
  // the shell's login page.
  explicit SignedOutFrame(engine::view::ViewPtr container) : container(std::move(container)) {}
  static engine::view::ViewPtr make(engine::view::ViewPtr container) {
    return std::make_shared<const SignedOutFrame>(std::move(container));
  }
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The edition whose signed-out desktop shows for the command line's
  // customer option (empty for none): one with a login screen; none
  // otherwise.
  static std::optional<std::string> editionOf(const std::string& customerOption);

  const engine::view::ViewPtr container;
};

}  // namespace tavrix
