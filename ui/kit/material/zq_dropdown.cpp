/*
 * Draws a face that opens a menu of entries in a floater, and works that menu by pointer and
 * keyboard. open() starts each menu afresh: it resets the highlight and makes a focus node and a
 * tick for each entry, found by the entry's index. Pointer, focus and arrow keys all move one
 * highlight, held in ZQDropdownNavigation. Keys reach onMenuKey() from the face as well as from
 * the menu; from there a choice goes to choose(), which closes the menu before it calls the entry,
 * and a tick goes to toggle(), which leaves the menu open.
 */
#include "ui/kit/material/zq_dropdown.h"

#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/floater.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix::material {

namespace view = engine::view;

namespace {

constexpr double kEntryHeight = 48;
// About 6.67; the decimals matter, as 20 / 3 in integers would be 6.
constexpr double kCheckboxGap = 20.0 / 3.0;

// The names are compared exactly, capitals included: "Return" but "space".
bool isKey(const view::KeyEvent& key, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (key.name == name) return true;
  }
  return false;
}

// The option's label as a form label, dimmed for a disabled option.
view::ViewPtr entryLabel(const detail::DropdownEntry& entry) {
  return ZQLabel::make({.text = entry.label, .viewType = ViewType::form, .disabled = entry.disabled});
}

// One row of the checkbox mode: its tick lives as long as the open menu.
struct CheckboxRowParams {
  view::KeyPtr key{};
  detail::DropdownEntry entry{};
  // The same notifier as in the menu state's ticks_, so a click on the row and the space bar
  // change one value.
  std::shared_ptr<view::ValueNotifier<bool>> tick{};
};
class ZQDropdownCheckboxRow final : public view::StatefulView {
 public:
  // The base class is set up first and copies the key before the parameters are moved into the
  // member.
  explicit ZQDropdownCheckboxRow(CheckboxRowParams params) : StatefulView(params.key), params(std::move(params)) {}
  std::unique_ptr<view::StateBase> createState() const override;
  const CheckboxRowParams params;
};

class CheckboxRowState final : public view::State<ZQDropdownCheckboxRow> {
 public:
  view::ViewPtr build(view::BuildContext& context) override {
    const auto& p = view().params;
    const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
    // A change of the tick rebuilds what this builder returns, without a setState of the menu. The
    // builder captures a copy of the parameters, so its callbacks do not depend on the view that
    // made them.
    return view::ListenableBuilder({.listenable = p.tick, .builder = [p, primary = style.colors.primaryInk](view::BuildContext&, const view::ViewPtr&) {
                                      const bool tick = p.tick->value();
                                      // Used by box and label alike. The notifier is set before
                                      // the callback runs, so the callback finds the new tick
                                      // already in place; a disabled entry changes nothing and
                                      // calls nobody.
                                      auto set = [p](bool value) {
                                        if (p.entry.disabled) return;
                                        p.tick->setValue(value);
                                        if (p.entry.onTicked) p.entry.onTicked(value);
                                      };
                                      auto box = ZQCheckBox::make({.value = tick, .onChanged = set, .color = primary});
                                      // The tap sets the opposite of the tick this build has read;
                                      // as each change builds the row again, that tick is the
                                      // current one.
                                      auto label = view::Cursor({.shape = view::CursorShape::Pointer,
                                                                 .child = view::Gesture({.child = entryLabel(p.entry),
                                                                                         .onTap = [set, tick] { set(!tick); }})});
                                      return view::Row({.children = {box, label},
                                                        .spacing = kCheckboxGap,
                                                        .crossAlign = view::CrossAlign::Center});
                                    }});
  }
};
std::unique_ptr<view::StateBase> ZQDropdownCheckboxRow::createState() const { return std::make_unique<CheckboxRowState>(); }

class DropdownState final : public view::State<detail::DropdownView> {
 public:
  view::ViewPtr build(view::BuildContext& context) override {
    const auto& p = view().params;
    // A dropdown without entries gets the inactive icon colour, the default cursor and no keyboard
    // focus, but it is not dimmed: the ZQDisabled below goes by p.disabled alone.
    const bool enabled = !p.disabled && !p.entries.empty();
    // The light grey of an inactive face is a faint mark on a light ground;
    // on a dark one it would stand out as an enabled icon does, so there the
    // face takes a dark grey that is as faint on it.
    const bool dark = ZQMaterialTheme::dataOf(context).colorScheme.brightness == Brightness::dark;
    const view::ColorRef inactive = dark ? kInactiveOnDark : kInactive;
    // A face given by the caller is used as it is; the inactive colour applies to the icon.
    view::ViewPtr face = p.child ? p.child
                                 : ZQIcon::make({.icon = p.icon,
                                                 .color = enabled ? std::nullopt : std::optional<view::ColorRef>(inactive),
                                                 .size = 24});
    // The tap handler is set even when the dropdown is not enabled, because open() itself turns
    // down a disabled, empty or already open one.
    face = view::Cursor({.shape = enabled ? view::CursorShape::Pointer : view::CursorShape::Default,
                         .child = view::Gesture({.child = face, .onTap = [this] { open(false); }})});
    face = view::Focus({.child = face,
                        .focusNode = faceFocus_,
                        .focusable = enabled,
                        .onKey = [this](const view::KeyEvent& key) {
                          // Keys that come before the focus is in the menu work it too.
                          if (open_) return onMenuKey(key);
                          // Other keys are reported as not handled while the menu is closed.
                          if (!isKey(key, {"Return", "KP_Enter", "space", "Down"})) return false;
                          open(true);
                          return true;
                        }});
    // No tooltip at all for an empty text.
    face = ZQTooltip::make({.message = p.tooltip, .child = face});
    // The menu's views are made while it is open and dropped when it closes. A dismissal by the
    // floater closes without pulling the focus back to the face, unlike a choice or Escape.
    return ZQDisabled::make({.disabled = p.disabled,
                             .child = view::Floater({.anchor = face,
                                                     .content = open_ ? menu() : nullptr,
                                                     .open = open_,
                                                     .placement = {.side = view::FloaterSide::below, .align = view::FloaterAlign::start},
                                                     .onDismiss = [this] { close(false); }})});
  }

  void didUpdateView(const detail::DropdownView&) override {
    const auto& p = view().params;
    // Closes an open menu that may no longer be used. The face is not asked to take the focus,
    // since it cannot be focused in either case.
    if (open_ && (p.disabled || p.entries.empty())) open_ = false;
  }

 private:
  void open(bool byKeyboard) {
    const auto& p = view().params;
    // Turning down a second opening also protects the ticks and the highlight of the menu that is
    // already open.
    if (p.disabled || p.entries.empty() || open_) return;
    setState([&] {
      open_ = true;
      // Raised before the rows are built, so that the first opening has number 1.
      ++opening_;
      nav_.open(p.entries.size(), byKeyboard);
      entryFocus_.clear();
      ticks_.clear();
      for (const auto& entry : p.entries) {
        entryFocus_.push_back(std::make_shared<view::FocusNode>());
        // The tick starts from the option's value as it is now; ticks left from an earlier opening
        // have just been cleared.
        ticks_.push_back(std::make_shared<view::ValueNotifier<bool>>(entry.tick));
      }
    });
    // Once the entries are on the screen. A menu opened by the pointer puts
    // the keyboard on its face, so that the arrows, Enter and Escape work
    // the menu whatever had the focus before.
    if (byKeyboard) {
      postFrameCallback([this] { focusHighlighted(); });
    } else {
      faceFocus_->requestFocus();
    }
  }

  // Does nothing when already closed, so a late call does not take the focus. The focus returns to
  // the face after a choice or Escape, not after a dismissal.
  void close(bool refocus) {
    if (!open_) return;
    setState([&] { open_ = false; });
    if (refocus) faceFocus_->requestFocus();
  }

  // The callback is copied and the menu closed before it is called, since the caller may answer by
  // rebuilding the dropdown with other entries. An index past the end is ignored.
  void choose(std::size_t index) {
    if (index >= view().params.entries.size()) return;
    auto chosen = view().params.entries[index].onChosen;
    close(true);
    if (chosen) chosen();
  }

  // Without a highlight nothing gets the focus. The entry's focus handler then finds the highlight
  // already on its index and does not rebuild again.
  void focusHighlighted() {
    if (auto at = nav_.highlighted(); at && *at < entryFocus_.size()) entryFocus_[*at]->requestFocus();
  }

  // Returns whether the key was used. Up and Down go on to the end, where the focus follows the
  // highlight and the menu is rebuilt; the other branches return at once.
  bool onMenuKey(const view::KeyEvent& key) {
    if (isKey(key, {"Down"})) {
      nav_.down();
    } else if (isKey(key, {"Up"})) {
      nav_.up();
    } else if (isKey(key, {"Escape"})) {
      close(true);
      // The space bar chooses here except in checkbox mode, where it falls through to the tick
      // branch below. Both use up the key even when no entry is highlighted.
      return true;
    } else if (isKey(key, {"Return", "KP_Enter"}) || (isKey(key, {"space"}) && view().params.mode != ZQDropdownMode::checkbox)) {
      if (auto at = nav_.highlighted()) choose(*at);
      return true;
    } else if (isKey(key, {"space"})) {
      if (auto at = nav_.highlighted()) toggle(*at);
      return true;
    } else {
      return false;
    }
    focusHighlighted();
    setState();
    return true;
  }

  void toggle(std::size_t index) {
    const auto& entry = view().params.entries[index];
    if (entry.disabled || index >= ticks_.size()) return;
    // Goes through the row's notifier, so the row redraws itself and the callback gets the value
    // just set.
    ticks_[index]->setValue(!ticks_[index]->value());
    if (entry.onTicked) entry.onTicked(ticks_[index]->value());
  }

  view::ViewPtr menu() {
    const auto& p = view().params;
    std::vector<view::ViewPtr> rows;
    // Rows are made again on each build of an open menu, which is how a moved highlight shows.
    for (std::size_t i = 0; i < p.entries.size(); ++i) rows.push_back(entryView(i));
    // A menu taller than the window's room is cut to it and scrolls, by the
    // wheel and as the keyboard walks it.
    auto list = view::ScrollView({.child = view::Column({.children = std::move(rows)}), .shrinkWrap = true});
    // The menu lies on the theme's menu colour (white in a light theme), its
    // texts and icons in the ink that reads there.
    const ZQMaterialColors& colors = ZQMaterialPalette::namesOf(ZQMaterialVariant::popupMenu);
    auto box = view::DecoratedBox({.color = colors.surface, .padding = view::EdgeInsets::symmetric(0, 8), .child = list});
    auto sized = view::DefaultTextStyle({.style = {.color = colors.onSurface, .size = 14}, .child = box});
    // The entries' own Focus views have no key handler; this one around them handles the menu's
    // keys.
    return view::Focus({.child = ZQMaterialTheme::variant(ZQMaterialVariant::popupMenu, sized),
                        .onKey = [this](const view::KeyEvent& key) { return onMenuKey(key); }});
  }

  // Picks the content by mode, then wraps it in the same row for all modes: fixed height,
  // highlight, tap and focus.
  view::ViewPtr entryView(std::size_t i) {
    const auto& p = view().params;
    const detail::DropdownEntry& entry = p.entries[i];
    view::ViewPtr content;
    // Each mode reads its own fields of the entry; label, icon and color share the entry's text
    // label.
    switch (p.mode) {
      case ZQDropdownMode::label:
        content = view::Cursor({.shape = entry.disabled ? view::CursorShape::Default : view::CursorShape::Pointer,
                                .child = entryLabel(entry)});
        break;
      case ZQDropdownMode::icon:
        content = view::Row({.children = {ZQIcon::make({.icon = entry.icon.value_or(ZQIcons::close),
                                                         .color = entry.disabled ? std::optional<view::ColorRef>(kInactive) : std::nullopt,
                                                         .size = 24}),
                                          entryLabel(entry)},
                             .spacing = 10,
                             .crossAlign = view::CrossAlign::Center});
        break;
      case ZQDropdownMode::color:
        // A form label of "#" and six or three hexadecimal digits is a swatch.
        content = view::Row({.children = {ZQLabel::make({.text = [digits = entry.color] { return "#" + digits; }}), entryLabel(entry)},
                             .spacing = 10,
                             .crossAlign = view::CrossAlign::Center});
        break;
      case ZQDropdownMode::widget:
        content = ZQDisabled::make({.disabled = entry.disabled, .child = entry.child ? entry.child : view::Empty()});
        break;
      case ZQDropdownMode::checkbox:
        // The key joins opening and index: the first row is "1:0" in the first opening and "2:0"
        // in the next. It stays the same while one menu is rebuilt, and a new opening gets new
        // rows.
        content = std::make_shared<const ZQDropdownCheckboxRow>(CheckboxRowParams{
            .key = view::key(std::to_string(opening_) + ":" + std::to_string(i)), .entry = entry, .tick = ticks_[i]});
        break;
    }
    // An empty highlight is unequal to every index, so entry 0 is not marked when nothing is
    // highlighted.
    const bool highlighted = nav_.highlighted() == i;
    const view::ColorRef highlight = ZQMaterialPalette::namesOf(ZQMaterialVariant::popupMenu).highlight;
    auto row = view::DecoratedBox({.color = highlighted ? highlight : view::ColorRef(view::Color::rgb(0, 0)),
                                   .padding = view::EdgeInsets::symmetric(12, 0),
                                   .child = view::Align({.x = 0, .y = 0.5, .child = content})});
    // Entering with the pointer moves the highlight but not the focus. The arrows go on from
    // there: with the pointer on entry 2 of 5, Down goes to entry 3.
    return view::Focus({.child = view::Gesture({.child = view::SizedBox({.height = kEntryHeight, .child = row}),
                                                .onTap = [this, i] { choose(i); },
                                                .onEnter = [this, i] { setState([&] { nav_.highlight(i); }); }}),
                        .focusNode = entryFocus_[i],
                        .focusable = true,
                        .onFocusChange = [this, i](bool focused) {
                          // Focus that arrives by another way than the arrows brings the highlight
                          // along; the comparison avoids a rebuild when it is already there.
                          if (focused && nav_.highlighted() != i) setState([&] { nav_.highlight(i); });
                        }});
  }

  bool open_ = false;
  // Goes up with each opening and is not set back, so row keys do not repeat within this state.
  int opening_ = 0;
  ZQDropdownNavigation nav_;
  // Made once with the state, so the face has the same node through all rebuilds and close() can
  // give it the focus again.
  std::shared_ptr<view::FocusNode> faceFocus_ = std::make_shared<view::FocusNode>();
  // Filled by open(), in the order of the entries, as is ticks_; both keep their items after
  // closing until the next opening.
  std::vector<std::shared_ptr<view::FocusNode>> entryFocus_;
  std::vector<std::shared_ptr<view::ValueNotifier<bool>>> ticks_;
};

}  // namespace

std::string toString(ZQDropdownMode mode) {
  switch (mode) {
    case ZQDropdownMode::label: return "ZQDropdownMode.label";
    case ZQDropdownMode::checkbox: return "ZQDropdownMode.checkbox";
    case ZQDropdownMode::icon: return "ZQDropdownMode.icon";
    case ZQDropdownMode::color: return "ZQDropdownMode.color";
    case ZQDropdownMode::widget: return "ZQDropdownMode.widget";
  }
  // Reached by a value outside the enumerators. The switch has no default, so a compiler can warn
  // when a new mode is not handled.
  return "ZQDropdownMode.label";
}

// An empty menu has no highlight even when opened by the keyboard.
void ZQDropdownNavigation::open(std::size_t count, bool byKeyboard) {
  count_ = count;
  highlighted_ = byKeyboard && count > 0 ? std::optional<std::size_t>(0) : std::nullopt;
}

// With 3 entries the highlight goes from none to 0, 1, 2 and back to 0. The check for 0 entries
// keeps the remainder from dividing by zero.
void ZQDropdownNavigation::down() {
  if (count_ == 0) return;
  highlighted_ = highlighted_ ? (*highlighted_ + 1) % count_ : 0;
}

// With 3 entries, none and 0 both go to 2. The index is unsigned, so it is compared with 0 before
// 1 is taken off.
void ZQDropdownNavigation::up() {
  if (count_ == 0) return;
  highlighted_ = highlighted_ && *highlighted_ > 0 ? *highlighted_ - 1 : count_ - 1;
}

// An index outside the menu is ignored and the old highlight stays.
void ZQDropdownNavigation::highlight(std::size_t index) {
  if (index < count_) highlighted_ = index;
}

std::unique_ptr<view::StateBase> detail::DropdownView::createState() const { return std::make_unique<DropdownState>(); }

view::ViewPtr ZQDropdownArrow() { return ZQIcon::make({.icon = ZQIcons::dropDown, .size = 24}); }

// Puts the arrow before the value. A given child wins over the text, and label, style and width
// are then not used.
view::ViewPtr ZQDropdownSelectedItem::build(view::BuildContext&) const {
  view::ViewPtr value;
  if (params.child) {
    value = ZQDisabled::make({.disabled = false, .child = params.child});
  } else {
    // A fixed width shows one line that ends where it does not fit.
    const bool fixed = params.width && *params.width > 0;
    // Fade and width are set together or not at all: a width of 0 or less counts as none.
    value = view::Cursor({.shape = view::CursorShape::Pointer,
                          .child = ZQLabel::make({.style = params.style,
                                                  .text = params.label,
                                                  .viewType = ViewType::form,
                                                  .fade = fixed ? std::optional(true) : std::nullopt,
                                                  .width = fixed ? params.width : std::nullopt})});
  }
  return view::Row({.children = {ZQDropdownArrow(), value}, .crossAlign = view::CrossAlign::Center});
}

}  // namespace tavrix::material
