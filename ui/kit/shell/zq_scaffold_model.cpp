/*
 * Keeps the drawer and slide-out state and reports changes late. A setter that finds a difference
 * stores it and calls notifyLater, which queues one micro-task per change; a change of the theme
 * or scheme model takes the same way through reset. Callbacks are bound to guard_, which ties them
 * to the life of this model.
 */
#include "ui/kit/shell/zq_scaffold_model.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "core/platform/zq_preferences.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"

namespace tavrix::shell {

ZQScaffoldModel::ZQScaffoldModel(std::shared_ptr<ZQCustomerThemeModel> themeModel,
                                 std::shared_ptr<ZQCustomerSchemeModel> schemeModel)
    : themeModel_(std::move(themeModel)), schemeModel_(std::move(schemeModel)) {
  // Either model may be null; its listener id then stays 0, which dispose reads as not subscribed.
  if (themeModel_) themeListener_ = themeModel_->addListener(guard_.bind([this] { reset(); }));
  if (schemeModel_) schemeListener_ = schemeModel_->addListener(guard_.bind([this] { reset(); }));
}

ZQScaffoldModel::~ZQScaffoldModel() { ZQScaffoldModel::dispose(); }

void ZQScaffoldModel::dispose() {
  if (themeModel_ && themeListener_ != 0) themeModel_->removeListener(themeListener_);
  if (schemeModel_ && schemeListener_ != 0) schemeModel_->removeListener(schemeListener_);
  // Zeroed so that the destructor's call after an explicit dispose does not remove the listeners
  // again.
  themeListener_ = 0;
  schemeListener_ = 0;
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

engine::async::Future<void> ZQScaffoldModel::load() {
  auto read = ZQPreferences::getBool(std::string(kPreference));
  return read.then(guard_.bind([this](std::optional<bool> stored) {
    // Goes through the setter, so a stored true also zeroes both widths and is written back by a
    // root model. A stored false changes nothing on a fresh model.
    if (stored) setFixedDrawerOnlyIcons(*stored);
  }));
}

void ZQScaffoldModel::setFixedDrawerOnlyIcons(bool value) {
  if (value == onlyIcons_) return;
  onlyIcons_ = value;
  drawerWidth_ = 0;
  slideoutWidth_ = 0;
  if (rootScaffold_) {
    auto stored = ZQPreferences::set(std::string(kPreference), nlohmann::ordered_json(value));
    // A failed write is only logged; the flag in memory keeps its new value.
    stored.catchError([](std::exception_ptr) {
      engine::log::Logger::get("ZQScaffoldModel").warning("fixed.drawer.only.icons not stored");
    });
  }
  notifyLater();
}

void ZQScaffoldModel::setFixedDrawer(bool value) {
  if (value == fixedDrawer_) return;
  fixedDrawer_ = value;
  drawerWidth_ = 0;
  notifyLater();
}

void ZQScaffoldModel::setDrawerWidth(double value) {
  if (!std::isnan(value) && value == drawerWidth_) return;
  drawerWidth_ = value;
  notifyLater();
}

void ZQScaffoldModel::setSlideoutWidth(double value) {
  if (!std::isnan(value) && value == slideoutWidth_) return;
  slideoutWidth_ = value;
  notifyLater();
}

void ZQScaffoldModel::setRootScaffold(bool value) {
  if (value || !rootScaffold_) return;
  rootScaffold_ = false;
  notifyLater();
}

std::shared_ptr<ZQScaffoldModel> ZQScaffoldModel::copyWith() const {
  auto copy = std::make_shared<ZQScaffoldModel>(themeModel_, schemeModel_);
  // The order shows in the result. Copying a root with a fixed drawer and width 240 first sets
  // 240, then setFixedDrawer(true) zeroes it; without a fixed drawer the 240 stays. The copy is
  // still a root until setRootScaffold turns that off.
  copy->setDrawerWidth(drawerWidth_);
  copy->setFixedDrawer(rootScaffold_ ? fixedDrawer_ : false);
  copy->setFixedDrawerOnlyIcons(fixedDrawerOnlyIcons());
  copy->setRootScaffold(false);
  return copy;
}

void ZQScaffoldModel::notifyLater() {
  // Listeners run after the current code has finished, so they see the outcome of all setters
  // called in a row.
  engine::async::scheduleMicrotask(guard_.bind([this] { notifyListeners(); }));
}

void ZQScaffoldModel::reset() {
  isSlideoutOpen_ = false;
  drawerWidth_ = 0;
  slideoutWidth_ = 0;
  notifyLater();
}

}  // namespace tavrix::shell
