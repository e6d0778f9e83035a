/*
 * Chooses between two supported locales, keeps the choice as the process-wide default and tells
 * the models alive. initLocale asks for the system locale, localeFound reads the stored setting
 * through the application, and chosenLocale weighs the two. setLocale then stores the result and
 * hands it to each live model through followDefault. The models hold no locale of their own, so
 * their getters read the shared default afresh. Later callbacks that touch a model are bound to
 * its guard_.
 */
#include "ui/kit/common/zq_locale_model_base.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "core/reactive/i_application.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/error_text.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix {

namespace {

const engine::log::Logger& localeModelBaseLogger() { return engine::log::Logger::get("ZQLocaleModel"); }

bool isSupported(std::string_view locale) { return locale == "nl_NL" || locale == "en_US"; }

// The locale models alive: a new default locale concerns every one of them,
// not only the one that took the choice.
std::vector<ZQLocaleModelBase*>& liveModels() {
  static std::vector<ZQLocaleModelBase*> models;
  return models;
}

// Null while the root navigator has no context or no application is provided there; localeFound
// then reads no setting.
IApplication* applicationOfRootNavigator() {
  auto* context = navigatorKey()->currentContext();
  if (context == nullptr) return nullptr;
  return ZQProvider<IApplication>::maybeOf(*context).get();
}

}  // namespace

std::string ZQLocaleInfo::language() const { return locale.substr(0, locale.find('_')); }

// Without a "_" both parts are the whole text: "nl" gives the language "nl" and the country "nl".
std::string ZQLocaleInfo::country() const {
  auto at = locale.rfind('_');
  return at == std::string::npos ? locale : locale.substr(at + 1);
}

ZQLocaleModelBase::ZQLocaleModelBase() : findApplication_(applicationOfRootNavigator) { liveModels().push_back(this); }

// The liveness check in setLocale relies on this: a model that has ended must no longer be in the
// list.
ZQLocaleModelBase::~ZQLocaleModelBase() {
  auto& models = liveModels();
  models.erase(std::remove(models.begin(), models.end(), this), models.end());
}

std::string ZQLocaleModelBase::locale() const { return DefaultLocale::current(); }

std::string ZQLocaleModelBase::language() const { return ZQLocaleInfo{.title = "", .locale = locale()}.language(); }

std::string ZQLocaleModelBase::country() const { return ZQLocaleInfo{.title = "", .locale = locale()}.country(); }

ZQLocaleObject ZQLocaleModelBase::localeObject() const {
  return ZQLocaleObject{.languageCode = language(), .countryCode = country()};
}

std::vector<ZQLocaleInfo> ZQLocaleModelBase::locales() {
  return {ZQLocaleInfo{.title = "Nederlands", .locale = "nl_NL"}, ZQLocaleInfo{.title = "English", .locale = "en_US"}};
}

std::string ZQLocaleModelBase::title() const {
  auto current = locale();
  for (const auto& info : locales()) {
    if (info.locale == current) return info.title;
  }
  return "";
}

std::string ZQLocaleModelBase::normalizeLocale(std::string_view locale) {
  // A POSIX locale name carries a codeset and a modifier after the language
  // and country ("en_US.UTF-8", "nl_NL@euro"): they go first, or the cut
  // below would keep the codeset's end instead of the country.
  locale = locale.substr(0, locale.find_first_of(".@"));
  // "en_US.UTF-8" is "en_US" by now, 5 characters, and stays. "zh_Hant_TW" has 10 and becomes
  // "zh_TW".
  if (locale.size() < 6) return std::string(locale);
  return std::string(locale.substr(0, 2)) + "_" + std::string(locale.substr(locale.size() - 2));
}

std::string ZQLocaleModelBase::chosenLocale(std::string_view stored, std::string_view systemLocale) {
  // Only the system locale is normalized. A stored "en_US.UTF-8" is therefore unsupported and
  // gives "nl_NL", while the same text from the system gives "en_US".
  const std::string locale = stored.empty() ? normalizeLocale(systemLocale) : std::string(stored);
  return isSupported(locale) ? locale : std::string("nl_NL");
}

void ZQLocaleModelBase::setLocale(const std::string& requested) {
  const std::string locale = isSupported(requested) ? requested : std::string("nl_NL");
  // Runs even when the default stays the same. When it changes, followDefault applies the locale
  // to this model a second time, so an override must bear repeated calls.
  onLocaleApplied(locale);
  // With no default set yet this does not match, so a first choice is stored even when it equals
  // the system locale.
  if (DefaultLocale::defaultLocale() == locale) return;
  DefaultLocale::setDefaultLocale(locale);
  // A listener may end a model on the way: each is told only while alive.
  const std::vector<ZQLocaleModelBase*> models = liveModels();
  // Walks the copy, because a listener that makes or ends a model changes the list itself. A model
  // made on the way is not told in this round.
  for (ZQLocaleModelBase* model : models) {
    const auto& alive = liveModels();
    if (std::find(alive.begin(), alive.end(), model) != alive.end()) model->followDefault(locale);
  }
}

void ZQLocaleModelBase::followDefault(const std::string& locale) {
  onLocaleApplied(locale);
  notifyListeners();
  // The second notification follows the locale loader, which answers at once.
  engine::async::scheduleMicrotask(guard_.bind([this] { notifyListeners(); }));
}

engine::async::Future<void> ZQLocaleModelBase::initLocale() {
  localeModelBaseLogger().info("initlocale");
  onLocaleApplied("nl_NL");
  engine::async::Future<void> found = engine::async::Future<void>::value();
  try {
    found = localeFound(DefaultLocale::findSystemLocale());
  } catch (...) {
    // An exception thrown before a future exists becomes a failed future, so both kinds of failure
    // reach the one handler below.
    found = engine::async::Future<void>::error(std::current_exception());
  }
  auto handled = found.catchError([](std::exception_ptr error) { localeModelBaseLogger().info(engine::async::errorText(error)); });
  return handled.then(guard_.bind([this] {
    // After a failed lookup there may be no default yet. Setting one first makes locale() below
    // answer with it instead of the system locale.
    if (!DefaultLocale::defaultLocale()) DefaultLocale::setDefaultLocale("nl_NL");
    onLocaleApplied(locale());
    notifyListeners();
  }));
}

engine::async::Future<void> ZQLocaleModelBase::localeFound(const std::string& systemLocale) {
  localeModelBaseLogger().finest("localeFound(" + systemLocale + ")");
  auto finish = [this] {
    // Matters mostly without an application: after setLocale the locale is already one of the two.
    if (!isSupported(locale())) setLocale("nl_NL");
    localeModelBaseLogger().info("Locale:  " + locale());
  };
  IApplication* application = findApplication_ ? findApplication_() : nullptr;
  if (application == nullptr) {
    finish();
    return engine::async::Future<void>::value();
  }
  auto cookie = application->getCookie(std::string(kUserLocaleSetting));
  auto applied = cookie.then(guard_.bind([this, systemLocale, finish](const std::string& stored) {
    setLocale(chosenLocale(stored, systemLocale));
    finish();
  }));
  // Attached to applied and not to cookie, so it also receives an exception thrown while the
  // stored locale is being applied.
  return applied.catchError(guard_.bind([this](std::exception_ptr error) {
    localeModelBaseLogger().severe("NO COOKIE");
    onLocaleApplied(locale());
  }));
}

}  // namespace tavrix
