#pragma once

// The footer component that shows the system's message events: each as a
// pop-up, or, while a dialog is open, as an alert toast over it (the routing
// is ZQErrorMessages'). In the footer it shows an icon of the last severity
// while a user is signed in. Tag "zq-error-handler".

#include <memory>

#include "core/types/error_severity.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/timer.h"
#include "engine/view/listenable.h"
#include "engine/view/view.h"
#include "ui/scaffold/desktop/zq_error_messages.h"
#include "ui/scaffold/desktop/zq_long_press.h"

namespace tavrix {

class EventBus;
class ZQUserInfoModel;
class MyNavigatorObserver;
class SimpleOkEvent;
class SimpleInfoEvent;
class SimpleWarningEvent;
class SimpleErrorEvent;
class FatalErrorEvent;
class ZQApplicationNotFoundEvent;
class AccessDeniedErrorEvent;

class ZQErrorHandler final : public engine::view::StatefulView {
 public:
  explicit ZQErrorHandler(engine::view::KeyPtr key = {}) : StatefulView(std::move(key)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

namespace detail {

class ZQErrorHandlerState final : public engine::view::State<ZQErrorHandler> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  void EB_Ok(const SimpleOkEvent& event);
  void EB_Info(const SimpleInfoEvent& event);
  void EB_Warning(const SimpleWarningEvent& event);
  void EB_SimpleError(const SimpleErrorEvent& event);
  void EB_FatalError(const FatalErrorEvent& event);
  void EB_ApplicationNotFound(const ZQApplicationNotFoundEvent& event);
  void EB_AccessDeniedError(const AccessDeniedErrorEvent& event);

  ErrorSeverity severity() const { return severity_; }

 private:
  void handle(ZQMessageInput input, const char* handler);
  bool dialogOpen();
  void demonstrate();

  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<MyNavigatorObserver> navigator_;
  engine::view::ListenerBinding<ZQUserInfoModel> listening_;
  ZQLongPress press_;
  ErrorSeverity severity_ = ErrorSeverity::ok;
  engine::async::LifetimeGuard guard_;
};

}  // namespace detail

}  // namespace tavrix
