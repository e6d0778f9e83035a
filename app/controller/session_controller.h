#pragma once

// The root view of the session: it owns the shared models and record stores
// of the signed-in session, provides them (and the client, the session
// manager and the event bus) to everything below it, and turns every change
// of the session manager's status into the start or the end of a session.
// The logic lives in SessionLifecycle, SessionNotifications and
// SignInSequence; the state only creates, wires and provides.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "engine/view/view.h"

namespace tavrix {

class AssetBundle;
class Client;
class EventBus;
class SessionManager;
class ZQConfigurationModel;
class ZQUserInfoModel;

struct SessionControllerParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<Client> client{};
  std::shared_ptr<SessionManager> sessionManager{};
  std::shared_ptr<EventBus> eventBus{};
  std::shared_ptr<ZQConfigurationModel> configuration{};
  // The view below the providers.
  engine::view::ViewPtr child{};
  // Appended after the session's own providers.
  std::vector<std::shared_ptr<const ZQNestable>> providers{};
  // Run by the user model each time its user is set and each time its
  // impersonated customer changes.
  std::function<void(ZQUserInfoModel&)> onUserInfo{};
  // Run when a session ends, after the session's own models were reset: the
  // models of the pages outside a session take the user's last choices.
  std::function<void()> onModelsReset{};
  // The e-mail domain of the customer made when the service holds none;
  // when empty, it is read from the packaged session settings
  // ("assets/configuration/session/settings.json", "defaultCustomerEmailDomain").
  std::string defaultCustomerEmailDomain{};
  // The packaged documents (the desktop configurations); the application's
  // own bundle when none is given.
  std::shared_ptr<AssetBundle> assets{};
};

class SessionController final : public engine::view::StatefulView {
 public:
  explicit SessionController(SessionControllerParams params)
      : StatefulView(params.key), params_(std::move(params)) {}
  static std::shared_ptr<const SessionController> make(SessionControllerParams params) {
    return std::make_shared<const SessionController>(std::move(params));
  }

  const SessionControllerParams& params() const { return params_; }
  std::unique_ptr<engine::view::StateBase> createState() const override;

 private:
  SessionControllerParams params_;
};

}  // namespace tavrix
