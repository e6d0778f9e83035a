/*
 * Draws a list of texts as rows of one fixed height and reports the index of the row that is
 * picked. The state settles on a scroll controller before the first build; each build then goes
 * from the theme to the list, which asks for its rows by index. The initial index gives one row
 * the check and the autofocus, and after the first frame a timer moves the list towards that row.
 * The choice itself is not stored here: it goes straight to the owner's callback.
 */
#include "grid/ui/cells/mosla_dropdown_menu.h"

#include <algorithm>

#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key_bindings.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/pointer_views.h"
#include "engine/view/thin_scroll_bar.h"
#include "grid/ui/miscellaneous/ensure_shell_kit_theme.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

namespace ev = engine::view;

// Three items give 120 and seven give 280; eight would need 320 and are held to 300.
double MoslaDropdownMenu::menuHeight(std::size_t items) {
  return std::clamp(static_cast<double>(items) * kItemHeight, 0.0, kMaxHeight);
}

namespace {

constexpr std::chrono::milliseconds kScrollTime{150};

class MoslaDropdownMenuState final : public ev::State<MoslaDropdownMenu> {
 public:
  void initState() override {
    // Chosen once, so the scroll position outlives rebuilds of the menu.
    scroll_ = view().params.scroll ? view().params.scroll : std::make_shared<ev::ScrollController>();
    // After the first frame: the list glides to the item of the value.
    postFrameCallback([this] {
      // The params are read when the callback runs, not when it is registered. The bounds test
      // also covers an empty list. Item 8 gives a target of 320.
      const auto& initial = view().params.initial;
      if (!initial || *initial >= view().params.items.size()) return;
      glideTo(static_cast<double>(*initial) * MoslaDropdownMenu::kItemHeight);
    });
  }

  // The menu takes the shell kit's colours.
  ev::ViewPtr build(ev::BuildContext&) override {
    // The inner Builder provides a context below the theme, where ZQShellTheme::of looks the
    // colours up.
    return EnsureShellKitTheme::make(
        ev::Builder({.builder = [this](ev::BuildContext& context) { return body(ZQShellTheme::of(context).colors); }}));
  }

 private:
  ev::ViewPtr body(const ZQShellColors& kit) {
    const auto& p = view().params;
    // menuHeight(0) is 0, so the message takes the height of one item instead.
    if (p.items.empty()) {
      return ev::SizedBox({.width = p.width, .height = MoslaDropdownMenu::kItemHeight,
                           .child = ev::Padding({.padding = ev::EdgeInsets::symmetric(12, 0),
                                                 .child = ev::Align({.x = 0, .child = ev::Text("No matches", {.color = kit.popoverForeground})})})});
    }
    // The row extent, the list's height and the glide's target all rest on kItemHeight; with
    // another extent here the glide would stop at the wrong row.
    return ev::SizedBox(
        {.width = p.width,
         .height = MoslaDropdownMenu::menuHeight(p.items.size()),
         .child = ev::ListView({.itemCount = p.items.size(),
                                .itemExtent = MoslaDropdownMenu::kItemHeight,
                                .itemBuilder = [this, ink = kit.popoverForeground](ev::BuildContext&, std::size_t i) { return entry(i, ink); },
                                .controller = scroll_})});
  }

  // One item: its text and, for the value's item, a check; it takes the
  // focus when the menu opens when it is the value's.
  ev::ViewPtr entry(std::size_t i, const ev::ColorRef& ink) {
    const auto& p = view().params;
    const bool selected = p.initial && *p.initial == i;
    // Shared by the click and the Return key. The handler is copied into fn first, so it stays
    // alive even if the call replaces the menu's params.
    auto pick = [this, i] {
      if (auto fn = view().params.onSelected) fn(i);
    };
    ev::ViewPtr row = ev::Row({.children = {ev::Expanded({.child = ev::Text(ev::TextParams{.text = p.items[i], .style = {.color = ink}, .ellipsize = true})}),
                                            selected ? material::ZQIcon::make({.icon = material::ZQIcons::check, .color = ink, .size = 20})
                                                     : nullptr},
                               .crossAlign = ev::CrossAlign::Center});
    return ev::KeyBindings(
        {.key = ev::key(static_cast<int>(i)),
         .bindings = {{"Return", pick}},
         .child = ev::Focus({.child = ev::Cursor({.shape = ev::CursorShape::Pointer,
                                                  .child = ev::Gesture({.child = ev::Padding({.padding = ev::EdgeInsets::symmetric(12, 0),
                                                                                              .child = row}),
                                                                        .onTap = pick})}),
                             .focusable = true,
                             .autofocus = selected})});
  }

  void glideTo(double target) {
    const double from = scroll_->offset();
    const std::int64_t start = engine::async::nowMillis();
    // Risk: the ticks capture this; the timer is tracked by the guard.
    glide_ = engine::async::Timer::periodic(std::chrono::milliseconds(16), [this, from, target, start](
                                                                             engine::async::Timer& t) {
      // Progress follows the clock, not the number of ticks, so a late tick takes a larger step.
      // At 75 ms it is 0.5; with ticks exactly 16 ms apart the tenth, at 160 ms, is held to 1 and
      // is the last.
      const double progress =
          std::min(1.0, static_cast<double>(engine::async::nowMillis() - start) / static_cast<double>(kScrollTime.count()));
      scroll_->jumpTo(from + (target - from) * ev::cubicCurve(0.42, 0, 0.58, 1, progress));
      if (progress >= 1) t.cancel();
    });
  }

  std::shared_ptr<ev::ScrollController> scroll_;
  engine::async::ScopedTimer glide_;
};

}  // namespace

std::unique_ptr<ev::StateBase> MoslaDropdownMenu::createState() const {
  return std::make_unique<MoslaDropdownMenuState>();
}

}  // namespace tavrix
