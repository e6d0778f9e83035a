#pragma once

// ZQDataPagerLimitSelect: the page-size select of a list's toolbar. It sets
// the page size of the nearest ZQPagingModel above it and remembers the
// choice per user and per list, as the named setting
// "zq-data-pager-limit-select-<cookieSettingsName>" holding {"value": "50"}.
//
//   ZQDataPagerLimitSelect::make({.choices = "10,15,20,25,50,100,250",
//                                 .cookieSettingsName = "zq-users-app",
//                                 .tooltip = [t] { return std::string(t->numberOfItems()); }})
//
// At the start the page size is the first choice at once, then the stored
// one when the setting has been read (a stored text that is no number gives
// 10; stored settings without "value", the middle choice). It is disabled
// while the list has fewer records than the first choice. What it does is
// ZQDataPagerLimitSelectModel's, tested without a screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/mixins/zq_cookie_settings_mixin.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class IApplication;
class ZQPagingModel;

class ZQDataPagerLimitSelectModel {
 public:
  static constexpr const char* kPrefix = "zq-data-pager-limit-select-";

  ZQDataPagerLimitSelectModel(const std::string& choices, const std::string& cookieSettingsName,
                              std::shared_ptr<ZQPagingModel> paging, IApplication& application);
  ZQDataPagerLimitSelectModel(const ZQDataPagerLimitSelectModel&) = delete;
  ZQDataPagerLimitSelectModel& operator=(const ZQDataPagerLimitSelectModel&) = delete;

  // Sets the first choice at once, reads the stored one and takes it.
  engine::async::Future<void> start();
  // A choice from the menu: stored, and taken as the page size.
  void select(const std::string& choice);

  const std::vector<std::string>& choices() const { return choices_; }
  const std::string& settingsName() const { return settings_.cookieSettingsName; }
  // Fewer listed records than the first choice.
  bool disabled() const;
  // A decimal page size; 10 when the text is not one.
  static int sizeOf(const std::string& text);

 private:
  void ON_CookieSettings();
  void take(const std::string& size);

  std::vector<std::string> choices_;
  std::shared_ptr<ZQPagingModel> paging_;
  IApplication& application_;
  ZQCookieSettingsMixin settings_;
  engine::async::LifetimeGuard guard_;
};

struct ZQDataPagerLimitSelectParams {
  engine::view::KeyPtr key{};
  std::string choices = "10,15,20,25,50,100,250";
  std::string cookieSettingsName{};
  std::function<std::string()> tooltip{};
};

class ZQDataPagerLimitSelect final
    : public engine::view::ParamsView<ZQDataPagerLimitSelect, ZQDataPagerLimitSelectParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
