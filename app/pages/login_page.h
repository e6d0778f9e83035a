#pragma once

// The login shell: LoginPage frames the active branch ("/login" or
// "/recover") above the build line, inside the session router and the
// scaffold; loginBasePage lays a part out: a header row of the part's
// components with the dark-mode toggle and the locale picker, and a card
// with the part's content centred below. LoginPart is the sign-in form.

#include <vector>

#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

class LoginPage final : public engine::view::StatelessView {
 public:
  explicit LoginPage(engine::view::ViewPtr container) : container_(std::move(container)) {}
  static engine::view::ViewPtr make(engine::view::ViewPtr container) {
    return std::make_shared<const LoginPage>(std::move(container));
  }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

 private:
  engine::view::ViewPtr container_;
};

engine::view::ViewPtr loginBasePage(engine::view::ViewPtr content, std::vector<engine::view::ViewPtr> headers = {});
// The colour of muted texts in loginBasePage's card: the muted text colour
// made to read on the card where the card is filled (in a light scheme).
engine::view::ColorRef loginMutedText(engine::view::BuildContext& context);

class LoginPart final : public engine::view::StatefulView {
 public:
  static engine::view::ViewPtr make() { return std::make_shared<const LoginPart>(); }
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
