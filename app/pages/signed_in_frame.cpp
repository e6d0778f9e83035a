#include "app/pages/signed_in_frame.h"

#include "app/pages/home_page.h"
#include "app/router/session_router.h"
#include "core/events/app_events.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "editions/scaffold/zq_edition.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "protocol/records/tavrix_customer.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

SignedInFrameChoice SignedInFrameChoice::of(const std::string& customerOption,
                                            const std::optional<std::string>& ownCustomer, bool settled) {
  // Until the user's own customer is known, the sign-in has not yet started
  // the work as the customer that the option names (a root user's): a
  // scaffold shown earlier would ask for the customers in the meantime and
  // so keep the user at the own customer.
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
    user_.listen(ZQProvider<ZQUserInfoModel>::maybeOf(context), guard().bind([this] { decide(); }));
    if (bus_) bus_->registerHandler(this, &SignedInFrameState::EB_SignedIn);
    decide();
  }
  void dispose() override {
    if (bus_) bus_->unregisterHandler(this, &SignedInFrameState::EB_SignedIn);
    user_.reset();
  }

  void EB_SignedIn(const SignedInEvent&) {
    settled_ = true;
    decide();
  }

  ViewPtr build(ev::BuildContext& context) override {
    ViewPtr shown;
    switch (choice_.kind) {
      case SignedInFrameChoice::Kind::waiting:
        // Never a blank window while the service is asked who the user is:
        // the desktop's surface with a busy sign.
        shown = ZQMaterialTheme::make({.child = ev::Builder({.builder = [](ev::BuildContext& inside) {
                                         const auto& colors = ZQMaterialTheme::of(inside).colors;
                                         return ev::DecoratedBox(
                                             {.color = colors.surface,
                                              .child = ev::Center(material::ZQCircularProgressIndicator::make(
                                                  {.color = colors.primaryInk}))});
                                       }})});
        break;
      case SignedInFrameChoice::Kind::home:
        // The home page brings its own session router.
        return HomePage::make(view().container);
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
    return ZQSessionRouter::make(shown);
  }

 private:
  void decide() {
    // The first frame chosen stays.
    if (choice_.kind != SignedInFrameChoice::Kind::waiting) return;
    std::optional<std::string> own;
    if (user_ && user_->signedInCustomer()) own = user_->signedInCustomer()->name;
    const std::string option = configuration_ ? configuration_->customerOption().value_or(std::string()) : std::string();
    auto choice = SignedInFrameChoice::of(option, own, settled_);
    if (choice == choice_) return;
    setState([this, choice = std::move(choice)] { choice_ = choice; });
  }

  std::shared_ptr<ZQConfigurationModel> configuration_;
  std::shared_ptr<EventBus> bus_;
  ev::ListenerBinding<ZQUserInfoModel> user_;
  bool settled_ = false;
  SignedInFrameChoice choice_;
  ViewPtr scaffold_;
};

}  // namespace

std::unique_ptr<ev::StateBase> SignedInFrame::createState() const { return std::make_unique<SignedInFrameState>(); }

}  // namespace tavrix
