#pragma once

// The layout state of the shop shell's page frame, provided at the root and
// copied for every nested frame. Every notification is sent in a micro-task
// after the change.

#include <memory>
#include <string_view>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"

namespace tavrix {

class ZQCustomerThemeModel;
class ZQCustomerSchemeModel;

namespace shell {

class ZQScaffoldModel : public ZQChangeNotifier {
 public:
  // The local preference that keeps the root frame's icons-only choice.
  static constexpr std::string_view kPreference = "fixed.drawer.only.icons";

  // Listens to both models until disposed; a change of either closes the
  // slide-out and sets both widths to 0.
  ZQScaffoldModel(std::shared_ptr<ZQCustomerThemeModel> themeModel,
                  std::shared_ptr<ZQCustomerSchemeModel> schemeModel);
  ~ZQScaffoldModel() override;

  // Reads "fixed.drawer.only.icons"; a stored value becomes the stored flag.
  engine::async::Future<void> load();

  bool rootScaffold() const { return rootScaffold_; }
  bool fixedDrawer() const { return fixedDrawer_; }
  // True only for the root frame's model with a fixed drawer and the flag set.
  bool fixedDrawerOnlyIcons() const { return rootScaffold_ && fixedDrawer_ && onlyIcons_; }
  double drawerWidth() const { return drawerWidth_; }
  double slideoutWidth() const { return slideoutWidth_; }
  bool isSlideoutOpen() const { return isSlideoutOpen_; }

  // When it differs from the stored flag: stores it, zeroes both widths,
  // writes the preference (root frame only) and notifies.
  void setFixedDrawerOnlyIcons(bool value);
  // When it differs: stores it, zeroes the drawer width and notifies.
  void setFixedDrawer(bool value);
  // When it differs (NaN always does): stores it and notifies.
  void setDrawerWidth(double value);
  void setSlideoutWidth(double value);
  // Only turns the flag off; notifies when it was on.
  void setRootScaffold(bool value);
  // Only marks the slide-out closed; does not notify.
  void setIsSlideoutOpen(bool value) { isSlideoutOpen_ = value; }

  // The model of a nested frame over the same theme and scheme models.
  std::shared_ptr<ZQScaffoldModel> copyWith() const;

  void dispose() override;

 private:
  void notifyLater();
  void reset();

  std::shared_ptr<ZQCustomerThemeModel> themeModel_;
  std::shared_ptr<ZQCustomerSchemeModel> schemeModel_;
  engine::view::ListenerId themeListener_ = 0;
  engine::view::ListenerId schemeListener_ = 0;
  bool rootScaffold_ = true;
  bool fixedDrawer_ = false;
  bool onlyIcons_ = false;
  double drawerWidth_ = 0;
  double slideoutWidth_ = 0;
  bool isSlideoutOpen_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace shell
}  // namespace tavrix
