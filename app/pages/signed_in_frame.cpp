#include "app/pages/signed_in_frame.h"

#include "app/controller/session_start_events.h"
#include "app/pages/home_page.h"
#include "app/pages/login_texts.h"
#include "app/session/service_reach.h"
#include "app/session/session_manager.h"
#include "app/router/session_router.h"
#include "core/events/app_events.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "editions/scaffold/zq_edition.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "protocol/records/tavrix_customer.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

SignedInFrameChoice SignedInFrameChoice::of(const std::string& customerOption,
                                            const std::optional<std::string>& ownCustomer, bool settled,
                                            bool failed) {
  // Until the user's own customer is known, the sign-in has not yet started
  // the work as the customer that the option names (a root user's): a
  // scaffold shown earlier would ask for the customers in the meantime and
  // so keep the user at the own customer.
  if (!ownCustomer && failed) return {.kind = Kind::failed};
  if (!ownCustomer && !settled) return {};
  const std::optional<std::string> named = !customerOption.empty() ? std::optional<std::string>(customerOption) : ownCustomer;
  const auto edition = named ? ZQEditions::forCustomer(*named) : std::nullopt;
  if (!edition) return {.kind = Kind::home};
  return {.kind = Kind::edition, .scaffoldTag = ZQEditions::scaffoldTag(*edition)};
}

namespace {

class SignedInFrameState final : public ev::State<SignedInFrame> {
 public:
  void initState() override {
    auto& context = this->context();
    configuration_ = ZQProvider<ZQConfigurationModel>::maybeOf(context);
    bus_ = ZQProvider<EventBus>::maybeOf(context);
    sessionManager_ = ReadContext::maybeRead<SessionManager>(context);
    user_.listen(ZQProvider<ZQUserInfoModel>::maybeOf(context), guard().bind([this] { decide(); }));
    reach_.listen(ZQProvider<ServiceReach>::maybeOf(context), guard().bind([this] { setState([] {}); }));
    if (bus_) {
      bus_->registerHandler(this, &SignedInFrameState::EB_SignedIn);
      bus_->registerHandler(this, &SignedInFrameState::EB_SessionStartFailed);
      bus_->registerHandler(this, &SignedInFrameState::EB_SessionAnswersTooLarge);
      bus_->registerHandler(this, &SignedInFrameState::EB_SessionAnswersBrokeOff);
    }
    decide();
    slowTimer_ = engine::async::Timer::run(kSlowAfter, guard().bind([this] {
      if (choice_.kind == SignedInFrameChoice::Kind::waiting) setState([this] { slow_ = true; });
    }));
  }
  void dispose() override {
    if (bus_) {
      bus_->unregisterHandler(this, &SignedInFrameState::EB_SignedIn);
      bus_->unregisterHandler(this, &SignedInFrameState::EB_SessionStartFailed);
      bus_->unregisterHandler(this, &SignedInFrameState::EB_SessionAnswersTooLarge);
      bus_->unregisterHandler(this, &SignedInFrameState::EB_SessionAnswersBrokeOff);
    }
    user_.reset();
    reach_.reset();
  }

  void EB_SignedIn(const SignedInEvent&) {
    settled_ = true;
    decide();
  }
  void EB_SessionStartFailed(const SessionStartFailedEvent& event) {
    failure_ = event.what;
    decide();
  }
  void EB_SessionAnswersTooLarge(const SessionAnswersTooLargeEvent&) { oversized_ = true; }
  void EB_SessionAnswersBrokeOff(const SessionAnswersBrokeOffEvent&) { brokeOff_ = true; }

  ViewPtr build(ev::BuildContext& context) override {
    ViewPtr shown;
    switch (choice_.kind) {
      case SignedInFrameChoice::Kind::waiting:
      case SignedInFrameChoice::Kind::failed: {
        // Never a blank window while the service is asked who the user is:
        // the desktop's surface with a busy sign; what keeps it, once it
        // lasts or has failed, with a way out.
        const bool failed = choice_.kind == SignedInFrameChoice::Kind::failed;
        std::optional<std::string> message;
        // Answers too large to take, or that broke off, are told in words,
        // not by the failures' texts.
        if (failed && oversized_) message = std::string(LoginTexts::of(context).desktopAnswersTooLarge());
        else if (failed && brokeOff_) message = std::string(LoginTexts::of(context).desktopAnswersBrokeOff());
        else if (failed) message = std::string(LoginTexts::of(context).desktopNotOpened(failure_.value_or("")));
        else if (slow_) message = std::string(LoginTexts::of(context).serviceIsSlow());
        const std::string signOut(TavrixText::of(context).logout());
        shown = ZQMaterialTheme::make(
            {.child = ev::Builder({.builder = [this, failed, message, signOut](ev::BuildContext& inside) {
               const auto& colors = ZQMaterialTheme::of(inside).colors;
               std::vector<ViewPtr> parts;
               if (!failed) parts.push_back(material::ZQCircularProgressIndicator::make({.color = colors.primaryInk}));
               if (message) {
                 parts.push_back(ev::SizedBox({.width = 480,
                                               .child = ev::Text({.text = *message,
                                                                  .style = {.color = colors.onSurface, .size = 15},
                                                                  .align = ev::TextAlign::Center,
                                                                  .wrap = true})}));
                 parts.push_back(material::ZQFilledButton::make(
                     {.onPressed = [this] { signOutHere(); }, .label = [signOut] { return signOut; }}));
               }
               return ev::DecoratedBox(
                   {.color = colors.surface,
                    .child = ev::Center(ev::Column({.children = std::move(parts),
                                                    .spacing = 20,
                                                    .mainAlign = ev::MainAlign::Center,
                                                    .crossAlign = ev::CrossAlign::Center}))});
             }})});
        break;
      }
      case SignedInFrameChoice::Kind::home:
        // The home page brings its own session router.
        return withReach(context, HomePage::make(view().container));
      case SignedInFrameChoice::Kind::edition: {
        if (!scaffold_) {
          auto registry = ZQProvider<IWidgetFactory>::maybeOf(context);
          scaffold_ = registry ? registry->create(choice_.scaffoldTag, ev::key(choice_.scaffoldTag)) : nullptr;
          // The desktop kit's look, and dialogs that see it.
          if (scaffold_) scaffold_ = ZQMaterialTheme::make({.child = ev::OverlayHost({.child = scaffold_})});
        }
        shown = scaffold_ ? scaffold_ : ev::Empty();
        break;
      }
    }
    return ZQSessionRouter::make(withReach(context, shown));
  }

 private:
  // The frame's content below a line that says, while the service does not
  // answer, that it cannot be reached. The line's place and the content stay
  // the same elements throughout, so that what the user had open stays open.
  ViewPtr withReach(ev::BuildContext& context, ViewPtr content) {
    const bool lost = reach_ && reach_->lost();
    ViewPtr line = ev::Builder({.builder = [lost, text = std::string(LoginTexts::of(context).serviceLost())](
                                               ev::BuildContext&) -> ViewPtr {
      if (!lost) return ev::Empty();
      return ZQMaterialTheme::make({.child = ev::Builder({.builder = [text](ev::BuildContext& inside) {
        const auto& colors = ZQMaterialTheme::of(inside).colors;
        return ev::DecoratedBox(
            {.color = colors.errorContainer,
             .child = ev::Padding({.padding = ev::EdgeInsets{.left = 16, .top = 8, .right = 16, .bottom = 8},
                                   // At most three lines, the last one ending in an
                                   // ellipsis: a wrapped line at its least width
                                   // would ask for a line a word, more height than
                                   // the window has, and the window would grow.
                                   .child = ev::Text({.text = text,
                                                      .style = {.color = colors.onErrorContainer, .size = 14},
                                                      .align = ev::TextAlign::Center,
                                                      .wrap = true,
                                                      .ellipsize = true,
                                                      .maxLines = 3})})});
      }})});
    }});
    return ev::Column({.children = {std::move(line), ev::Expanded({.key = ev::key("content"), .child = std::move(content)})},
                       .crossAlign = ev::CrossAlign::Stretch});
  }

  void decide() {
    // The first frame chosen stays.
    if (choice_.kind == SignedInFrameChoice::Kind::home || choice_.kind == SignedInFrameChoice::Kind::edition) return;
    std::optional<std::string> own;
    if (user_ && user_->signedInCustomer()) own = user_->signedInCustomer()->name;
    const std::string option = configuration_ ? configuration_->customerOption().value_or(std::string()) : std::string();
    auto choice = SignedInFrameChoice::of(option, own, settled_, failure_.has_value());
    if (choice == choice_) return;
    setState([this, choice = std::move(choice)] { choice_ = choice; });
  }

  // At once, also while the service holds every answer.
  void signOutHere() {
    if (!sessionManager_) return;
    sessionManager_->signOutHere().catchError([](std::exception_ptr) {});
  }

  static constexpr engine::async::Millis kSlowAfter{5000};

  std::shared_ptr<ZQConfigurationModel> configuration_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<SessionManager> sessionManager_;
  ev::ListenerBinding<ZQUserInfoModel> user_;
  ev::ListenerBinding<ServiceReach> reach_;
  bool settled_ = false;
  bool slow_ = false;
  std::optional<std::string> failure_;
  bool oversized_ = false;
  bool brokeOff_ = false;
  engine::async::ScopedTimer slowTimer_;
  SignedInFrameChoice choice_;
  ViewPtr scaffold_;
};

}  // namespace

std::unique_ptr<ev::StateBase> SignedInFrame::createState() const { return std::make_unique<SignedInFrameState>(); }

}  // namespace tavrix
