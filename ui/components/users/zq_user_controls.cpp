/*
 * Displays the current user and offers actions on users, drawing on models and stores found in the
 * build context. The info view and the reset button listen to the same user info model and rebuild
 * on its notifications. The two icons instead receive their user through params: one derives from
 * the user's state and groups whether a press does anything, the other asks the client when its
 * state starts and remains an empty box unless the answer is that the user is blocked.
 */
#include "ui/components/users/zq_user_controls.h"

#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/alert_event.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "engine/rpc/auth/auth_records.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "ui/components/buttons/zq_button.h"
#include "ui/components/common/zq_component_texts.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// Constructing this constant at static initialisation ties the name to the function that makes the
// view. The value map passed to that function is not used.
const ZQWidgetFactory::Registration kUserInfo("zq-user-info", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQUserInfo>(key);
});

// The content for one notification of the model. It reads the model while building, so it shows
// new data only when it is built again, which ZQUserInfo brings about with a new key.
class UserInfoBody final : public ev::StatelessView {
 public:
  explicit UserInfoBody(std::shared_ptr<ZQUserInfoModel> model, ev::KeyPtr key)
      : StatelessView(std::move(key)), model(std::move(model)) {}
  ev::ViewPtr build(ev::BuildContext&) const override {
    engine::log::Logger::get("ZQUserInfo").info("build");
    auto user = model->user();
    const std::string name = user ? user->name : "--";
    std::vector<ev::ViewPtr> children = {
        material::ZQLabel::make({.text = [name] { return name; }, .viewType = ViewType::form, .softWrap = false})};
    const auto& groups = model->prettyUserGroups();
    if (auto line = ZQUserInfo::groupsLine(groups)) {
      ev::ViewPtr text = ev::Text(*line, {.size = 11, .italic = true});
      // Only a line for several groups leaves names out, so only that one gets a tooltip with the
      // full list. For "sales" and "stock" the line reads "sales, ..." and the tooltip "sales,
      // stock".
      if (groups.size() > 1) {
        std::string all;
        for (const auto& g : groups) all += (all.empty() ? "" : ", ") + g;
        text = material::ZQTooltip::make({.message = [all] { return all; }, .child = text});
      }
      children.push_back(text);
    }
    return ev::Column({.children = std::move(children),
                       .mainAlign = ev::MainAlign::Center,
                       .crossAlign = ev::CrossAlign::Center});
  }
  std::shared_ptr<ZQUserInfoModel> model;
};

// Holds the answer to a single question, put to the client in initState. Without a client or a
// user nothing is asked and the box stays empty.
class LoginAttemptsState final : public ev::State<ZQResetUserLoginAttemptsIcon> {
 public:
  void initState() override {
    auto client = context().maybeRead<Client>();
    auto user = view().params.user;
    if (!client || !user) return;
    // A failed request is swallowed and leaves blocked_ false, so it looks the same as a user who
    // is not blocked.
    client->tavrixUserPersister.blockedByFailedSignInRequests(user)
        .then(guard_.bind([this](bool answer) {
          // blocked_ starts as false, so the answer false causes no rebuild.
          if (answer != blocked_) setState([this, answer] { blocked_ = answer; });
        }))
        .catchError([](std::exception_ptr) {});
  }
  void dispose() override { guard_.dispose(); }
  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    // The placeholder has the size of the icon, so neighbours do not shift when the icon appears.
    if (!blocked_) return ev::SizedBox({.width = 24, .height = 24});
    const ZQComponentTexts texts = ZQComponentTexts::of(context);
    // Affects the colour only; onTap is passed on for an inactive user too.
    const bool active = p.user && p.user->active;
    return ev::SizedBox({.width = 24,
                         .height = 24,
                         .child = material::ZQIconButton::make(
                             {.onPressed = p.onTap,
                              .icon = material::ZQIcons::blocked,
                              .tooltip = [texts] { return std::string(texts.tooManyFailedLoginAttempts()); },
                              .color = ev::ColorRef(active ? material::kRed : material::kInactive)})});
  }

 private:
  bool blocked_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace

std::optional<std::string> ZQUserInfo::groupsLine(const std::vector<std::string>& groups) {
  // Has to come first, as front() on an empty vector is undefined.
  if (groups.empty()) return std::nullopt;
  if (groups.size() == 1) return groups.front();
  return groups.front() + ", ...";
}

ev::ViewPtr ZQUserInfo::build(ev::BuildContext& context) const {
  auto model = context.maybeRead<ZQUserInfoModel>();
  // Without a model the view takes up no room.
  if (!model) return ev::SizedBox({.width = 0, .height = 0});
  // A fresh key on every notification builds the content anew.
  auto counter = std::make_shared<int>(0);
  // The count sits behind a shared pointer because a lambda's by-value captures are const, and
  // because copies of the builder then go on with one count. The keys run 1, 2, 3 and so on, so no
  // two contents from this builder share one.
  return ev::ListenableBuilder({.listenable = model, .builder = [model, counter](ev::BuildContext&, const ev::ViewPtr&) -> ev::ViewPtr {
                                  return std::make_shared<const UserInfoBody>(model, ev::key(++*counter));
                                }});
}

// Impersonation is refused for a missing or inactive user and for a member of one of the built-in
// groups below. The result is fixed at build time and captured by the press handler.
ev::ViewPtr ZQImpersonateUserIcon::build(ev::BuildContext& context) const {
  const ZQComponentTexts texts = ZQComponentTexts::of(context);
  bool disabled = !params.user || !params.user->active;
  if (auto groups = context.maybeRead<UserGroupsStore>(); groups && params.user && params.user->userGroupIds) {
    for (const char* builtIn : {"admin", "dev", "manager", "uploader"}) {
      auto group = groups->findByName(builtIn);
      // A built-in group that the store does not know, or that has no id, cannot match and is
      // passed over.
      if (!group || !group->id) continue;
      // Once true, disabled stays true. If "admin" has id 4 and the user's groups are {2, 4}, the
      // 2 leaves it false, the 4 sets it, and later groups cannot clear it.
      for (std::int64_t id : *params.user->userGroupIds) disabled = disabled || id == *group->id;
    }
  }
  auto onImpersonate = params.onImpersonate;
  return ev::SizedBox({.width = 24,
                       .height = 24,
                       .child = material::ZQIconButton::make(
                           {.onPressed = [disabled, onImpersonate] {
                              // The button itself is not given a disabled flag: it takes the
                              // inactive colour, and this test makes the press do nothing.
                              if (!disabled && onImpersonate) onImpersonate();
                            },
                            .icon = material::ZQIcons::user,
                            .tooltip = [texts] { return std::string(texts.impersonateUser()); },
                            .color = ev::ColorRef(disabled ? material::kInactive : material::kRed)})});
}

ev::ViewPtr ZQUserImpersonationResetButton::build(ev::BuildContext& context) const {
  auto model = context.maybeRead<ZQUserInfoModel>();
  auto bus = context.maybeRead<EventBus>();
  if (!model) return ev::SizedBox({.width = 0, .height = 0});
  const ZQComponentTexts texts = ZQComponentTexts::of(context);
  return ev::ListenableBuilder(
      {.listenable = model, .builder = [model, bus, texts](ev::BuildContext&, const ev::ViewPtr&) -> ev::ViewPtr {
         // Read inside the builder, so the label follows each notification of the model. Missing
         // info or an empty user name gives "--".
         const auto info = model->signedInUserInfo();
         const std::string name = info && !info->userName.empty() ? info->userName : "--";
         const std::string label = texts.switchToUser(name);
         // Disabled while nobody is being impersonated, since there is then nothing to end.
         return ZQButton::make({.onPressed =
                                    [model, bus, texts, name] {
                                      // Without a signed-in user there is nobody to return to, so
                                      // the impersonation is left as it is.
                                      if (!model->signedInUser()) return;
                                      // A null user ends the impersonation. The alert comes after
                                      // it and is optional: without an event bus the switch still
                                      // takes place.
                                      model->setImpersonateUser(nullptr);
                                      if (bus) bus->fire(AlertEvent(texts.switchingToUser(name), "",
                                                                    ErrorSeverity::info));
                                    },
                                .label = [label] { return label; },
                                .tooltip = [label] { return label; },
                                .color = material::kGreen,
                                .icon = material::ZQIcons::user,
                                .disabled = !model->impersonateUser()});
       }});
}

std::unique_ptr<ev::StateBase> ZQResetUserLoginAttemptsIcon::createState() const {
  return std::make_unique<LoginAttemptsState>();
}

}  // namespace tavrix
