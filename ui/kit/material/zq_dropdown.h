#pragma once

// The desktop kit's pop-up menu: a small face (an icon, or a view of the
// caller's) that opens a menu of options when clicked, or when Enter, Space
// or Down is pressed on it (the menu then has its first entry focused; a
// menu opened by the pointer has the keyboard on its face). Up and Down
// move through the entries, Enter chooses, Escape closes. The
// dropdown holds no selection: each option carries its value and its own
// callback, and the caller rebuilds the dropdown with new options.
//
//   ZQDropdown<int>::make({.options = {{.label = [] { return std::string("2024"); }, .value = 2024,
//                                       .onSelected = [this](std::optional<int> y) { pick(y); }}},
//                          .child = ZQDropdownSelectedItem::make({.label = [this] { return yearText(); }})})
//
// In checkbox mode the options' values are their ticks (bool): ticking a
// row's box or label calls its callback with the new tick and keeps the menu
// open; each opening starts from the options' current values.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix::material {

enum class ZQDropdownMode { label, checkbox, icon, color, widget };
// "ZQDropdownMode.label".
std::string toString(ZQDropdownMode mode);

template <class T>
struct ZQDropdownOption {
  // The entry in widget mode.
  engine::view::ViewPtr child{};
  std::function<std::string()> label{};
  // In checkbox mode the tick; in color mode six (or three) hexadecimal
  // digits without "#".
  T value{};
  std::function<void(std::optional<T>)> onSelected{};
  // In icon mode; close when absent.
  std::optional<ZQIcons> icon{};
  // Drawn at half opacity; a disabled check box row cannot be ticked.
  bool disabled = false;
};

// Where the keyboard is in an open menu: the highlighted entry, if any.
class ZQDropdownNavigation {
 public:
  explicit ZQDropdownNavigation(std::size_t count = 0) : count_(count) {}
  std::optional<std::size_t> highlighted() const { return highlighted_; }
  // Opened: by the keyboard the first entry is highlighted, by the pointer none.
  void open(std::size_t count, bool byKeyboard);
  // Down and Up go round; from none, Down goes to the first entry and Up to the last.
  void down();
  void up();
  void highlight(std::size_t index);

 private:
  std::size_t count_ = 0;
  std::optional<std::size_t> highlighted_{};
};

namespace detail {

// One entry of the menu, whatever the options' value type.
struct DropdownEntry {
  engine::view::ViewPtr child{};
  std::function<std::string()> label{};
  std::string color{};  // color mode: the hexadecimal digits
  bool tick = false;    // checkbox mode
  std::optional<ZQIcons> icon{};
  bool disabled = false;
  std::function<void()> onChosen{};
  std::function<void(bool)> onTicked{};
};

struct DropdownParams {
  engine::view::KeyPtr key{};
  std::vector<DropdownEntry> entries{};
  ZQIcons icon = ZQIcons::check;
  std::function<std::string()> tooltip{};
  engine::view::ViewPtr child{};
  bool disabled = false;
  ZQDropdownMode mode = ZQDropdownMode::label;
};

class DropdownView final : public engine::view::ParamsView<DropdownView, DropdownParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

template <class T>
std::string colorDigits(const T& value) {
  if constexpr (std::is_convertible_v<T, std::string>) {
    return std::string(value);
  } else {
    return {};
  }
}

}  // namespace detail

template <class T>
struct ZQDropdownParams {
  engine::view::KeyPtr key{};
  std::vector<ZQDropdownOption<T>> options{};
  // The face when no child is given.
  ZQIcons icon = ZQIcons::check;
  std::function<std::string()> tooltip{};
  engine::view::ViewPtr child{};
  bool disabled = false;
  ZQDropdownMode mode = ZQDropdownMode::label;
};

template <class T>
class ZQDropdown final : public engine::view::StatelessView {
 public:
  explicit ZQDropdown(ZQDropdownParams<T> params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQDropdownParams<T> params) {
    return std::make_shared<const ZQDropdown<T>>(std::move(params));
  }
  engine::view::ViewPtr build(engine::view::BuildContext&) const override {
    std::vector<detail::DropdownEntry> entries;
    for (const ZQDropdownOption<T>& option : params.options) {
      detail::DropdownEntry entry{.child = option.child,
                                  .label = option.label,
                                  .color = detail::colorDigits(option.value),
                                  .icon = option.icon,
                                  .disabled = option.disabled};
      if constexpr (std::is_same_v<T, bool>) {
        entry.tick = option.value;
        entry.onTicked = [onSelected = option.onSelected](bool tick) {
          if (onSelected) onSelected(tick);
        };
      }
      entry.onChosen = [onSelected = option.onSelected, value = option.value] {
        if (onSelected) onSelected(value);
      };
      entries.push_back(std::move(entry));
    }
    return std::make_shared<const detail::DropdownView>(detail::DropdownParams{.entries = std::move(entries),
                                                                               .icon = params.icon,
                                                                               .tooltip = params.tooltip,
                                                                               .child = params.child,
                                                                               .disabled = params.disabled,
                                                                               .mode = params.mode});
  }
  const ZQDropdownParams<T> params;
};

// The dropdown arrow: the dropDown icon at size 24.
engine::view::ViewPtr ZQDropdownArrow();

// The face that shows the current value after the dropdown arrow.
struct ZQDropdownSelectedItemParams {
  engine::view::KeyPtr key{};
  std::function<std::string()> label{};
  std::optional<engine::view::TextStyle> style{};
  // Above 0: the text is this wide, on one line that fades out.
  std::optional<double> width{};
  // Shown instead of the text.
  engine::view::ViewPtr child{};
};
class ZQDropdownSelectedItem final
    : public engine::view::ParamsView<ZQDropdownSelectedItem, ZQDropdownSelectedItemParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
