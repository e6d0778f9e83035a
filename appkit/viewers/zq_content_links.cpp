#include "appkit/viewers/zq_content_links.h"

#include "core/translations/tavrix_text.h"

#include <glib.h>

#include "core/events/app_events.h"
#include "core/platform/zq_url_launcher.h"
#include "core/reactive/event_bus.h"
#include "core/text/text.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace {

const engine::log::Logger& linksLogger() { return engine::log::Logger::get("ZQContentLinks"); }

// The scheme of an address as RFC 3986 reads it: a letter, then letters,
// digits, "+", "-" and ".", up to the first ":"; none when the text does not
// begin so (a path, a fragment, a relative link).
std::optional<std::string> schemeOf(const std::string& target) {
  std::size_t i = 0;
  if (target.empty() || !g_ascii_isalpha(target[0])) return std::nullopt;
  while (i < target.size() && (g_ascii_isalnum(target[i]) || target[i] == '+' || target[i] == '-' || target[i] == '.')) ++i;
  if (i == target.size() || target[i] != ':') return std::nullopt;
  return text::toLower(std::string_view(target).substr(0, i));
}

// The desktop's handler, when it has one for the address.
engine::async::Future<bool> launchWhereHandled(std::string url) {
  auto asking = ZQUrlLauncher::canLaunch(url);
  if (!co_await asking) co_return false;
  auto launching = ZQUrlLauncher::launch(std::move(url));
  co_return co_await launching;
}

}  // namespace

ZQLinkKind ZQContentLinks::classify(const std::string& target) {
  const auto scheme = schemeOf(target);
  if (!scheme) return ZQLinkKind::refused;
  if (*scheme == "mailto") return target.size() > 7 ? ZQLinkKind::mail : ZQLinkKind::refused;
  if (*scheme != "http" && *scheme != "https") return ZQLinkKind::refused;
  // A web address needs a host: "http:foo" and "https:///x" are none.
  GUri* uri = g_uri_parse(target.c_str(), G_URI_FLAGS_NONE, nullptr);
  const bool hasHost = uri && g_uri_get_host(uri) && *g_uri_get_host(uri);
  if (uri) g_uri_unref(uri);
  return hasHost ? ZQLinkKind::web : ZQLinkKind::refused;
}

std::string ZQContentLinks::couldNotLaunch(const TavrixText& texts, const std::string& target) {
  return texts.couldNotLaunch(target);
}

engine::async::Future<bool> ZQContentLinks::open(std::optional<std::string> target, std::shared_ptr<EventBus> bus,
                                                  const TavrixText& texts, Launcher launcher,
                                                  ZQUnlaunchedLink unlaunched) {
  if (!target) co_return false;
  const TavrixText& said = TavrixText::lasting(texts);
  auto report = [&](bool toUser) {
    linksLogger().warning(couldNotLaunch(TavrixText::in(TextLanguage::en), *target));
    if (toUser && bus) bus->fire(SimpleErrorEvent(couldNotLaunch(said, *target)));
  };
  if (classify(*target) == ZQLinkKind::refused) {
    report(true);
    co_return false;
  }
  bool opened = false;
  try {
    auto launching = launcher ? launcher(*target) : launchWhereHandled(*target);
    opened = co_await launching;
  } catch (...) {
    opened = false;
  }
  if (!opened) report(unlaunched == ZQUnlaunchedLink::reported);
  co_return opened;
}

}  // namespace tavrix
