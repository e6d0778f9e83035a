#pragma once

// What the two kits' locale models (ZQLocaleModel of the shell kit and of the
// desktop kit) share: the current locale is the process-wide default locale
// (DefaultLocale), restricted to "nl_NL" and "en_US" once initLocale has run.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class IApplication;

// A supported locale: its title and its code ("nl_NL").
struct ZQLocaleInfo {
  std::string title{};
  std::string locale{};
  // Language before the first "_", country after the last.
  std::string language() const;
  std::string country() const;
  bool operator==(const ZQLocaleInfo&) const = default;
};

// A locale as language and country.
struct ZQLocaleObject {
  std::string languageCode{};
  std::string countryCode{};
  bool operator==(const ZQLocaleObject&) const = default;
};

class ZQLocaleModelBase : public ZQChangeNotifier {
 public:
  // The setting that keeps the user's choice.
  static constexpr std::string_view kUserLocaleSetting = "userlocale";

  // The default locale, else the system locale.
  std::string locale() const;
  // Text before the first "_" of the locale; country: after the last.
  std::string language() const;
  std::string country() const;
  ZQLocaleObject localeObject() const;
  // "Nederlands" (nl_NL), then "English" (en_US); a new list each time.
  static std::vector<ZQLocaleInfo> locales();
  // The title of the supported locale equal to the current one, else "".
  std::string title() const;

  // A text other than "nl_NL" and "en_US" counts as "nl_NL". When it differs
  // from the default locale it becomes the default locale and every locale
  // model alive (the shell's and the desktop kit's alike, whichever took
  // the choice) notifies at once and again in a later micro-task.
  void setLocale(const std::string& locale);

  // Decides the locale from the stored "userlocale" setting and the system
  // locale, keeps it to the supported two and notifies.
  engine::async::Future<void> initLocale();
  // The locale that initLocale takes for a stored setting ("" when none)
  // and a system locale: the stored one, else the system's; "nl_NL" when
  // that is neither of the supported two.
  static std::string chosenLocale(std::string_view stored, std::string_view systemLocale);

  // How the application object is found: by default through the root
  // navigator's context. Tests hand in their own.
  using ApplicationFinder = std::function<IApplication*()>;
  void setApplicationFinder(ApplicationFinder finder) { findApplication_ = std::move(finder); }

  // Without its codeset and modifier ("en_US.UTF-8" and "en_US@euro" give
  // "en_US"), a locale text of 6 or more characters becomes its first two
  // characters, "_" and its last two ("abcdefghij" gives "ab_ij"); shorter
  // ones stay.
  static std::string normalizeLocale(std::string_view locale);

 protected:
  ZQLocaleModelBase();
  ~ZQLocaleModelBase() override;
  // Called with each locale the model takes (also at the start of
  // initLocale, with "nl_NL"); the desktop kit keeps its currency formatter.
  virtual void onLocaleApplied(const std::string& locale) {}

 private:
  engine::async::Future<void> localeFound(const std::string& systemLocale);
  // Takes the locale that became the default and tells the listeners.
  void followDefault(const std::string& locale);

  ApplicationFinder findApplication_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
