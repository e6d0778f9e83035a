#include "app/router/session_router.h"

#include "app/router/app_route.h"
#include "app/session/session_manager.h"
#include "core/events/app_events.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/view/page_router.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using view::ViewPtr;

// The provided value, kept; throws ProviderNotFoundException when none.
template <class T>
std::shared_ptr<T> shared(view::BuildContext& context) {
  ReadContext::read<T>(context);
  return ReadContext::maybeRead<T>(context);
}

class SessionRouterState final : public view::State<SessionRouter> {
 public:
  void initState() override {
    ZQTracerMixin::trace(log());
    auto& context = this->context();
    bus_ = shared<EventBus>(context);
    sessionManager_ = shared<SessionManager>(context);
    userModel_ = shared<ZQUserInfoModel>(context);
    // A router that comes with a running session leaves the user where the
    // page router put them.
    signedIn_ = sessionManager_->isSignedIn() && userModel_->hasConnection();
    session_.listen(sessionManager_, [this] { ON_ChangedSessionStatus(); });
    bus_->registerHandler(this, &SessionRouterState::EB_SignedOut);
  }

  ViewPtr build(view::BuildContext&) override { return view().params.child; }

  void dispose() override {
    ZQTracerMixin::trace(log());
    bus_->unregisterHandler(this, &SessionRouterState::EB_SignedOut);
    session_.reset();
  }

  void EB_SignedOut(const SignedOutEvent&) {
    ZQTracerMixin::trace(log());
    signedIn_ = false;
    navigateTo(view().params.loginRoute);
  }

 private:
  static const engine::log::Logger& log() { return engine::log::Logger::get("SessionRouter"); }

  void ON_ChangedSessionStatus() {
    ZQTracerMixin::trace(log());
    if (!mounted()) return;
    if (!sessionManager_->isSignedIn() || !userModel_->hasConnection()) {
      log().info("not signed in");
      signedIn_ = false;
      navigateTo(view().params.loginRoute);
    } else if (!signedIn_) {
      // A session that is asked about again (once the service answers after
      // a gap) leaves the user on the page they are on.
      log().info("signed in");
      signedIn_ = true;
      navigateTo(view().params.homeRoute);
    }
  }

  void navigateTo(const std::string& route) {
    ZQTracerMixin::trace(log(), route + ", true");
    auto& context = this->context();
    if (view::PageRouter::pathOf(context) == route) return;
    auto* router = view::PageRouter::maybeOf(context);
    if (router == nullptr) {
      log().warning("no page router above the session router");
      return;
    }
    router->go(route);
  }

  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<SessionManager> sessionManager_;
  std::shared_ptr<ZQUserInfoModel> userModel_;
  view::ListenerBinding<SessionManager> session_;
  // The home route was chosen for the running session.
  bool signedIn_ = false;
};

}  // namespace

std::unique_ptr<view::StateBase> SessionRouter::createState() const { return std::make_unique<SessionRouterState>(); }

ViewPtr ZQSessionRouter::build(view::BuildContext&) const {
  return std::make_shared<SessionRouter>(
      SessionRouterParams{.loginRoute = url(AppRoute::login), .homeRoute = url(AppRoute::dashboard), .child = child_});
}

}  // namespace tavrix
