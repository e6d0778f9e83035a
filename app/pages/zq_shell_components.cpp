/*
 * Turns the user, server-time and session objects into short texts and buttons. Views of model
 * data go through a selector or a consumer, while the sign-out and back buttons look up their
 * manager or router when built and use it when pressed. The wording comes from functions that take
 * plain values, with the translations passed in where needed. Work that a button starts is not
 * waited for; logFailure() takes its future and deals with the error.
 */
#include "app/pages/zq_shell_components.h"

#include <exception>
#include <utility>

#include "app/pages/page_controls.h"
#include "app/session/session_manager.h"
#include "core/formatters/date_format.h"
#include "core/formatters/server_time_text.h"
#include "core/models/service/zq_service_state_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/platform/zq_build_version.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_selector.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "core/values/date_time.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/page_router.h"
#include "protocol/messages/tavrix_server_time.h"
#include "protocol/records/tavrix_user.h"
#include "ui/kit/shell/zq_button.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/trevano/zq_trevano_client_model.h"

#ifndef TAVRIX_REVISION
#define TAVRIX_REVISION "0"
#endif
#ifndef TAVRIX_VERSION
#define TAVRIX_VERSION "0.0.0"
#endif

namespace tavrix::webshop {
namespace {

namespace view = engine::view;
using view::ViewPtr;

constexpr std::string_view kEm = "\u2003";
constexpr std::string_view kApplicationName = "ZQ - tavrix webshop";

// No user gives nullopt, which differs from a user with an empty name, yet both views that select
// it show the two alike: no text for the name, "--" for the avatar.
std::optional<std::string> userName(ZQUserInfoModel& model) {
  auto user = model.user();
  if (!user) return std::nullopt;
  return user->name;
}

// Ignores a successful result and handles only the error. The handler may run after this function
// has returned and keeps just the pointer, so what must be a string literal or otherwise outlive
// the work.
void logFailure(engine::async::Future<bool> work, const char* what) {
  work.catchError([what](std::exception_ptr error) {
    // An exception_ptr can be read only by rethrowing it. Something thrown that is not a
    // std::exception has no what() to log and ends here without a line.
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      engine::log::Logger::get("ZQShellComponents").warning(std::string(what) + e.what());
    } catch (...) {
    }
    // The future carries a bool, so the handler has to supply one; nothing here reads it.
    return false;
  });
}

}  // namespace

std::string avatarInitials(const std::optional<std::string>& name) {
  if (!name || name->empty()) return "--";
  // A one-character name is shorter than the end index, which substring has to accept: "a" gives
  // "A", "anna" gives "AN".
  return text::toUpper(text::substring(*name, 0, 2));
}

std::string userGroupLine(bool hasUser, const std::vector<std::string>& prettyGroups, bool administrator,
                          const TavrixText& texts) {
  if (!hasUser) return {};
  // A display group wins over the role: an administrator whose first group is "Sales" reads
  // "Sales". The check also guards front(), which is undefined on an empty vector.
  if (!prettyGroups.empty()) return prettyGroups.front();
  return std::string(administrator ? texts.administrator() : texts.user());
}

// With stamp "S", revision "7" and version "1.2", and em spaces written as blanks, the result is
// "••• ZQ - tavrix webshop • S • Revision 7 • Version 1.2 •  •••". The separator brings its own em
// space on both sides, so the parts must come without any.
std::string buildLine(std::string_view stamp, std::string_view revision, std::string_view version) {
  const std::string bullet = std::string(kEm) + "•" + std::string(kEm);
  std::string line = "•••" + std::string(kEm);
  line += kApplicationName;
  line += bullet + std::string(stamp);
  line += bullet + "Revision " + std::string(revision);
  line += bullet + "Version " + std::string(version);
  line += bullet;
  line += std::string(kEm) + "•••";
  return line;
}


ViewPtr ZQUserName::build(view::BuildContext&) const {
  return ZQSelector<ZQUserInfoModel, std::optional<std::string>>({
      .selector = [](ZQUserInfoModel& model) { return userName(model); },
      .builder =
          [](view::BuildContext& context, ZQUserInfoModel&, const std::optional<std::string>& name) {
            // A copy, so that the bolder weight does not reach the theme's own small style.
            view::TextStyle style = ZQShellTheme::of(context).metrics.typography.small;
            style.weight = 700;
            return view::Text(name.value_or(""), style);
          },
  });
}

ViewPtr ZQUserAvatar::build(view::BuildContext&) const {
  // The radius is half the side of the 40 by 40 box, which rounds the square into a circle. The
  // colours are fixed, not taken from the theme.
  return ZQSelector<ZQUserInfoModel, std::optional<std::string>>({
      .selector = [](ZQUserInfoModel& model) { return userName(model); },
      .builder =
          [](view::BuildContext&, ZQUserInfoModel&, const std::optional<std::string>& name) {
            // The neutral greys: shade 200 behind, shade 800 for the initials.
            return view::DecoratedBox({
                .color = Color::rgb(0xE5E5E5),
                .radius = 20,
                .child = view::SizedBox({.width = 40,
                                         .height = 40,
                                         .child = view::Center(view::Text(
                                             avatarInitials(name),
                                             {.color = Color::rgb(0x262626), .size = 14, .weight = 600}))}),
            });
          },
  });
}

ViewPtr ZQUserGroups::build(view::BuildContext&) const {
  // Takes the whole model, not one selected value, because the line depends on the user, the
  // groups and the administrator flag together.
  return ZQConsumer<ZQUserInfoModel>({.builder = [](view::BuildContext& context, ZQUserInfoModel& model) {
    const auto& style = ZQShellTheme::of(context);
    view::TextStyle text = style.metrics.typography.xSmall;
    text.color = style.colors.dimmedForeground;
    return view::Text(userGroupLine(model.user() != nullptr, model.prettyUserGroups(), model.isAdministrator(),
                                    TavrixText::of(context)),
                      text);
  }});
}

ViewPtr ZQLogoutIcon::build(view::BuildContext& context) const {
  auto manager = ReadContext::maybeRead<SessionManager>(context);
  // The handler holds its own copy of the manager pointer; without a manager the button still
  // shows, but a press does nothing.
  return shell::ZQButton::iconOnly([manager] {
    if (manager) logFailure(manager->signOutDevice(), "Sign-out failed: ");
  });
}

ViewPtr ZQRouteBackButton::build(view::BuildContext& context) const {
  const auto& texts = TavrixText::of(context);
  // Copied to a local so that the handler captures the value and not this view, which may be gone
  // by the time of the press.
  const AppRoute route = route_;
  auto* router = view::PageRouter::maybeOf(context);
  return shell::ZQButton::outline(std::string(texts.back()), [router, route] {
    if (router) router->go(url(route));
  });
}

ViewPtr ZQBuildVersion::build(view::BuildContext& context) const {
  const auto& style = ZQShellTheme::of(context);
  view::TextStyle text = style.metrics.typography.xSmall;
  text.color = style.colors.mutedForeground;
  // The qualification is needed: inside this method the bare name ZQBuildVersion means the view
  // itself, not the class that holds the build's data.
  return view::Text({.text = buildLine(tavrix::ZQBuildVersion::current().text(), tavrix::ZQBuildVersion::revision(), tavrix::ZQBuildVersion::version()),
                     .style = text,
                     .align = view::TextAlign::Center});
}

ViewPtr ZQServerTime::build(view::BuildContext&) const {
  // Selects the time as a plain integer, which the builder turns back into a DateTime. The model
  // must already hold a server time, as get() is dereferenced unchecked.
  return ZQSelector<ZQServerTimeModel, std::int64_t>({
      .selector = [](ZQServerTimeModel& model) { return model.get()->time.millisecondsSinceEpoch(); },
      .builder =
          [](view::BuildContext& context, ZQServerTimeModel&, const std::int64_t& millis) {
            const auto& style = ZQShellTheme::of(context);
            view::TextStyle text = style.metrics.typography.mono;
            // Keeps the monospaced style but at the size of the small text.
            text.size = style.metrics.typography.small.size;
            return view::Text(serverTimeText(DateTime::fromMillisecondsSinceEpoch(millis, true)), text);
          },
      .debounce = 500,
  });
}

ViewPtr ZQTrevanoStylesheetButton::build(view::BuildContext&) const {
  return ZQConsumer<ZQTrevanoClientModel>({.builder = [](view::BuildContext&, ZQTrevanoClientModel& model) {
    // The handler refers to the model without owning it, so the model must outlive the button.
    return shell::ZQButton::icon(shell::ZQIcons::bugReport,
                                 [&model] { logFailure(model.connect(), "The back-office connection failed: "); });
  }});
}

}  // namespace tavrix::webshop
