#pragma once

// The layout switches of the desktop's frame, application scaffolds, tab
// container and slide-outs. Setters store a changed value and notify in a
// micro-task.

#include <memory>
#include <optional>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

struct ZQScaffoldModelParams {
  bool fixedDrawerOnlyIcons = false;
  bool fixedDrawer = false;
  bool showTabs = true;
  bool modalSlideout = false;
  bool fullWidthSlideout = false;
  bool isDrawerOpen = false;
  bool isSlideoutOpen = false;
};

class ZQScaffoldModel : public ZQChangeNotifier {
 public:
  explicit ZQScaffoldModel(ZQScaffoldModelParams params = {}) : v_(params) {}

  bool fixedDrawerOnlyIcons() const { return v_.fixedDrawerOnlyIcons; }
  bool fixedDrawer() const { return v_.fixedDrawer; }
  bool showTabs() const { return v_.showTabs; }
  bool modalSlideout() const { return v_.modalSlideout; }
  bool fullWidthSlideout() const { return v_.fullWidthSlideout; }
  bool isDrawerOpen() const { return v_.isDrawerOpen; }
  bool isSlideoutOpen() const { return v_.isSlideoutOpen; }

  void setFixedDrawerOnlyIcons(bool value) { set(v_.fixedDrawerOnlyIcons, value); }
  void setFixedDrawer(bool value) { set(v_.fixedDrawer, value); }
  void setShowTabs(bool value) { set(v_.showTabs, value); }
  void setModalSlideout(bool value) { set(v_.modalSlideout, value); }
  void setFullWidthSlideout(bool value) { set(v_.fullWidthSlideout, value); }
  void setIsDrawerOpen(bool value) { set(v_.isDrawerOpen, value); }
  void setIsSlideoutOpen(bool value) { set(v_.isSlideoutOpen, value); }

  // 62.5 for a fixed drawer of icons only, else 250.
  double drawerWidth() const { return v_.fixedDrawer && v_.fixedDrawerOnlyIcons ? 62.5 : 250; }
  // The left edge of the content: drawerWidth beside a fixed drawer, else 0.
  double scaffoldOffset() const { return v_.fixedDrawer ? drawerWidth() : 0; }

  struct CopyWith {
    std::optional<bool> fixedDrawer{};
    std::optional<bool> fixedDrawerOnlyIcons{};
    std::optional<bool> fullWidthSlideout{};
    std::optional<bool> modalSlideout{};
  };
  // The given values or this model's, this model's showTabs, both open
  // flags false.
  std::shared_ptr<ZQScaffoldModel> copyWith(const CopyWith& changes) const;
  std::shared_ptr<ZQScaffoldModel> copyWith() const;

 private:
  void set(bool& field, bool value);

  ZQScaffoldModelParams v_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
