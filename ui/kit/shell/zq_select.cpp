/*
 * Draws a select's closed field and its floating list, and keeps whether the list is open and
 * which row is highlighted. Presses and keys meet in two methods: toggle opens or closes and moves
 * the highlight to the selected entry, choose closes and reports the index through onChosen. The
 * selection itself is not stored here. It comes in with the entries, so the owner has to pass new
 * params before a choice shows.
 */
#include "ui/kit/shell/zq_select.h"

#include <algorithm>

#include "core/extensions/color_extension.h"
#include "engine/view/default_text_style.h"
#include "engine/view/floater.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "ui/kit/common/zq_press_states.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/shell/zq_app_bar_theme_modifier.h"
#include "ui/kit/shell/zq_build_context_extension.h"
#include "ui/kit/shell/zq_clickable.h"
#include "ui/kit/shell/zq_disabled.h"
#include "ui/kit/shell/zq_icons.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::shell::detail {

namespace ev = engine::view;

namespace {

// Limits both the width and the height of the list.
constexpr double kPopupMaximum = 300;

// One entry of the open list: a ghost row tinted with the primary colour
// while hovered, selected or reached with the arrow keys.
class SelectRow final : public ev::StatefulView {
 public:
  SelectRow(SelectEntry entry, ev::Color tint, bool highlighted, std::function<void()> onPressed)
      : entry(std::move(entry)), tint(tint), highlighted(highlighted), onPressed(std::move(onPressed)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const SelectEntry entry;
  const ev::Color tint;
  const bool highlighted;
  const std::function<void()> onPressed;
};

// Hover is the row's own state, while selection and highlight come from above with each build. The
// mouse and the arrow keys can therefore tint different rows at the same time.
class SelectRowState final : public ev::State<SelectRow> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override {
    const SelectRow& row = view();
    return ZQClickable::make(
        {.onPressed = row.onPressed,
         .onHover = [this](bool on) {
           // A repeated report of the same hover state causes no rebuild.
           if (hovered_ != on) setState([&] { hovered_ = on; });
         },
         .mouseCursor = ev::CursorShape::Pointer,
         .child = ev::DecoratedBox({.color = hovered_ || row.entry.selected || row.highlighted ? row.tint : kTransparentColor,
                                    .radius = 4,
                                    .padding = ev::EdgeInsets::symmetric(10, 7),
                                    .child = row.entry.child})});
  }

 private:
  bool hovered_ = false;
};

std::unique_ptr<ev::StateBase> SelectRow::createState() const { return std::make_unique<SelectRowState>(); }

// Where the open list lies: under the field, at least 160 and at most 300
// wide, shifted left where the window ends before it does.
ev::Rect popupArea(const ev::Rect& anchor, ev::Size overlay) {
  // For a field at x 700, y 100, 120 wide and 36 high in a window of 800 by 600: top is 140, width
  // is raised to 160, left moves from 700 to 632, and the height is cut from 452 to 300.
  const double top = anchor.y + anchor.height + 4;
  const double width = std::min(kPopupMaximum, std::max(anchor.width, 160.0));
  // The outer maximum keeps the left edge in view when the window is narrower than the list.
  const double left = std::max(0.0, std::min(anchor.x, overlay.width - width - 8));
  // Near the lower edge only the room left counts: a top of 560 in a height of 600 leaves 32.
  // Below the edge it is 0, not negative.
  return ev::Rect{left, top, width, std::clamp(overlay.height - top - 8, 0.0, kPopupMaximum)};
}

class SelectCore final : public ev::StatefulView {
 public:
  // The base is initialised before the member, so the key is read before params is moved from.
  explicit SelectCore(SelectCoreParams params) : StatefulView(params.key), params(std::move(params)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const SelectCoreParams params;
};

class SelectCoreState final : public ev::State<SelectCore> {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    const SelectCoreParams& p = view().params;
    const ZQShellStyle& style = ZQShellTheme::of(context);
    const ZQShellColors& page = ZQShellPalette::namesOf(ZQShellVariant::page);
    const ZQColorScheme scheme = ZQBuildContextExtension::colorScheme(context);

    // The closed field in the colours of its place (the app bar's in the bar).
    // Its border in the ring colour while it has the keyboard focus.
    ev::ViewPtr field = ev::DecoratedBox(
        {.color = kTransparentColor,
         .borderColor = states_.focused ? ev::ColorRef(scheme.ring) : style.colors.input,
         .borderWidth = 1,
         .radius = 6,
         .padding = ev::EdgeInsets::symmetric(12, 0),
         .child = ev::SizedBox(
             {.height = 34,
              .child = ev::Row({.children = {p.selected ? ev::Builder({.builder = p.selected}) : ev::Empty(),
                                             ev::Spacer(),
                                             IconTheme::make({.size = 16, .color = style.colors.mutedForeground},
                                                             ZQIcon::make(ZQIcons::down))},
                                .spacing = 8,
                                .crossAlign = ev::CrossAlign::Center})})});
    // With both limits given the maximum becomes the field's width; with neither the field is not
    // boxed.
    if (p.minWidth || p.maxWidth) {
      field = ev::SizedBox({.width = p.maxWidth ? p.maxWidth : p.minWidth, .child = field});
    }

    // The list, in the page's colours wherever the select sits (named
    // colours: the overlay does not lie below the shell's theme view). The
    // schemes' pop-up colours are pale in both modes: in dark mode the list
    // lies on the page's own dark ground instead.
    const bool dark = scheme.brightness == Brightness::dark;
    const ev::ColorRef listGround = dark ? page.background : page.popover;
    const ev::ColorRef listText = dark ? page.foreground : page.popoverForeground;
    std::vector<ev::ViewPtr> rows;
    const ev::Color tint = ColorExtension::scaleAlpha(scheme.primary, 0.1);
    for (std::size_t i = 0; i < p.entries.size(); ++i) {
      // The highlight counts only while the list is open. The index is captured by value and stays
      // in step with the entries because the rows are made anew in each build.
      rows.push_back(std::make_shared<const SelectRow>(p.entries[i], tint, open_ && highlighted_ == i, [this, i] { choose(i); }));
    }
    // Read from the select's own place and handed to the list explicitly, because the list is
    // shown in the overlay. Without one it counts as app.
    const std::optional<ZQWidgetContext> where = ZQBuildContextExtension::widgetContext(context);
    ev::ViewPtr popup = ev::DefaultTextStyle(
        {.style = {.color = listText,
                   .family = style.metrics.typography.sans.family,
                   .size = style.metrics.typography.small.size},
         .child = ev::DecoratedBox({.color = listGround,
                                    .borderColor = page.border,
                                    .borderWidth = 1,
                                    .radius = 6,
                                    .shadow = ev::BoxShadow{.color = ev::Color{0, 0, 0, 0.1}, .blur = 8, .dy = 2},
                                    .padding = ev::EdgeInsets::all(4),
                                    .child = ev::ScrollView({.child = ev::Column({.children = std::move(rows)}),
                                                             .shrinkWrap = true})})});
    popup = ZQAppBarThemeModifier::make({.child = popup, .context = where.value_or(ZQWidgetContext::app)});

    // The field takes the keyboard focus (Tab): Enter, Space or Down open
    // the list, whose entries the arrow keys go through, Enter chooses and
    // Escape closes it; the focus stays on the field meanwhile.
    ev::GestureParams gesture{.child = field};
    ev::FocusParams focus{.focusable = true};
    // Has to come before the next line, which captures the key handler found in focus and wraps
    // it, and before gesture is moved into its view.
    states_.wire(*this, gesture, focus, [this] { toggle(); });
    // onKey sees each key first and press gets what it refuses. While the list is closed, Enter
    // and Space thus reach press; while it is open, onKey takes them to choose an entry.
    focus.onKey = [this, press = focus.onKey](const ev::KeyEvent& key) { return onKey(key) || press(key); };
    focus.child = ev::Gesture(std::move(gesture));
    ev::ViewPtr anchor = ev::Cursor({.shape = ev::CursorShape::Pointer, .child = ev::Focus(std::move(focus))});

    return ZQDisabled::make(
        {.disabled = false,
         .child = ev::Floater({.anchor = anchor,
                               .content = popup,
                               .open = open_,
                               .area = [](const ev::Rect& anchor, ev::Size overlay) { return popupArea(anchor, overlay); },
                               .onDismiss = [this] { setState([this] { open_ = false; }); }})});
  }

 private:
  void toggle() {
    setState([this] {
      open_ = !open_;
      // Each opening starts at the selected entry, wherever the highlight was left before.
      highlighted_ = selectedIndex();
    });
  }
  std::size_t selectedIndex() const {
    const auto& entries = view().params.entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [](const SelectEntry& e) { return e.selected; });
    // Without a selected entry the first one is meant. For an empty list 0 is already past the
    // end, so users of the index compare it with the count.
    return it == entries.end() ? 0 : static_cast<std::size_t>(it - entries.begin());
  }
  bool onKey(const ev::KeyEvent& key) {
    const std::size_t count = view().params.entries.size();
    if (!open_) {
      // Closed, the field handles Down alone here and passes the other keys on.
      if (key.name != "Down") return false;
      toggle();
      return true;
    }
    if (key.name == "Escape") {
      setState([this] { open_ = false; });
      return true;
    }
    if (key.name == "Down" || key.name == "Up") {
      // The count is unsigned, so count - 1 would wrap round for an empty list. The arrow key is
      // still taken, and does not reach the press handler.
      if (count > 0) {
        // The highlight stops at both ends instead of going round: with three entries Down at
        // index 2 stays at 2, and Up at 0 stays at 0.
        setState([&] { highlighted_ = key.name == "Down" ? std::min(highlighted_ + 1, count - 1) : highlighted_ > 0 ? highlighted_ - 1 : 0; });
      }
      return true;
    }
    if (key.name == "Return" || key.name == "KP_Enter" || key.name == "space") {
      // The entries can be empty, or fewer than when the highlight was set. Then the list closes
      // and nothing is reported.
      if (highlighted_ < count) {
        choose(highlighted_);
      } else {
        setState([this] { open_ = false; });
      }
      return true;
    }
    return false;
  }
  void choose(std::size_t index) {
    // Closes before reporting, so the handler runs with the list already marked closed. Choosing
    // the entry that is already selected is reported as well.
    setState([this] { open_ = false; });
    // The handler is copied first, so it stays alive through its own call even if that call leads
    // to new params.
    if (auto onChosen = view().params.onChosen) onChosen(index);
  }

  bool open_ = false;
  std::size_t highlighted_ = 0;
  // Supplies the focused flag that build reads for the border colour.
  ZQPressStates states_;
};

std::unique_ptr<ev::StateBase> SelectCore::createState() const { return std::make_unique<SelectCoreState>(); }

}  // namespace

ev::ViewPtr selectCore(SelectCoreParams params) { return std::make_shared<const SelectCore>(std::move(params)); }

}  // namespace tavrix::shell::detail
