#pragma once

// Wraps a page and moves the user between the login route and the home
// route whenever the session changes: to the home route when a session has
// started, to the login route when it has ended (each announcement of the
// session manager, and each SignedOutEvent on the bus, also when no
// navigation happens). It reads the event bus, the session manager and the
// user model from the session controller's providers. ZQSessionRouter is the
// shell's form of it, between "/login" and "/dashboard".

#include <memory>
#include <string>

#include "engine/view/view.h"

namespace tavrix {

struct SessionRouterParams {
  engine::view::KeyPtr key{};
  std::string loginRoute{};
  std::string homeRoute{};
  engine::view::ViewPtr child{};
};

class SessionRouter final : public engine::view::StatefulView {
 public:
  explicit SessionRouter(SessionRouterParams params) : StatefulView(params.key), params(std::move(params)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const SessionRouterParams params;
};

class ZQSessionRouter final : public engine::view::StatelessView {
 public:
  explicit ZQSessionRouter(engine::view::ViewPtr child) : child_(std::move(child)) {}
  static engine::view::ViewPtr make(engine::view::ViewPtr child) {
    return std::make_shared<const ZQSessionRouter>(std::move(child));
  }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

 private:
  engine::view::ViewPtr child_;
};

}  // namespace tavrix
