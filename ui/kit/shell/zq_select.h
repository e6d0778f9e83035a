#pragma once

// The shell's drop-down choice of one value (the customer-theme and locale
// pickers): a closed field showing the selected value, which opens a pop-up
// list of the items, at most 300 wide and 300 high. A select in the app bar
// shows its field in the bar's colours and opens its list in the page's
// (ZQAppBarThemeModifier). Choosing an entry calls onChanged with its value
// and closes the list.
//
//   ZQSelect<ZQCustomerTheme>::make({
//       .value = current, .items = all,
//       .selectedBuilder = [](BuildContext&, const ZQCustomerTheme& t) { return ZQText::make(label(t)); },
//       .itemBuilder = [](const ZQCustomerTheme& t) { return ZQSelectItemButton<ZQCustomerTheme>::make(t, ZQText::make(label(t))); },
//       .onChanged = [this](std::optional<ZQCustomerTheme> t) { pick(t); }})

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/view/view.h"

namespace tavrix::shell {

// The value-independent part of a select: the entries as views, by index.
namespace detail {

struct SelectEntry {
  engine::view::ViewPtr child;
  bool selected = false;
};

struct SelectCoreParams {
  engine::view::KeyPtr key{};
  // The closed field's content (nothing: an empty field).
  std::function<engine::view::ViewPtr(engine::view::BuildContext&)> selected{};
  std::vector<SelectEntry> entries{};
  std::function<void(std::size_t)> onChosen{};
  std::optional<double> minWidth{};
  std::optional<double> maxWidth{};
};

engine::view::ViewPtr selectCore(SelectCoreParams params);

}  // namespace detail

// An entry of a select's list: a value and its text, drawn as a ghost
// button whose hover and selection show a faint tint of the primary colour.
template <class T>
class ZQSelectItemButton final : public engine::view::StatelessView {
 public:
  ZQSelectItemButton(T value, engine::view::ViewPtr child) : value(std::move(value)), child(std::move(child)) {}
  static std::shared_ptr<const ZQSelectItemButton> make(T value, engine::view::ViewPtr child) {
    return std::make_shared<const ZQSelectItemButton>(std::move(value), std::move(child));
  }
  // Alone (outside a select) it shows its child.
  engine::view::ViewPtr build(engine::view::BuildContext&) const override { return child; }
  const T value;
  const engine::view::ViewPtr child;
};

template <class T>
struct ZQSelectParams {
  engine::view::KeyPtr key{};
  std::optional<T> value{};
  std::vector<T> items{};
  std::function<engine::view::ViewPtr(engine::view::BuildContext&, const T&)> selectedBuilder{};
  std::function<std::shared_ptr<const ZQSelectItemButton<T>>(const T&)> itemBuilder{};
  std::function<void(std::optional<T>)> onChanged{};
  // The closed field's width bounds.
  std::optional<double> minWidth{};
  std::optional<double> maxWidth{};
};

template <class T>
class ZQSelect final : public engine::view::StatelessView {
 public:
  explicit ZQSelect(ZQSelectParams<T> params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQSelectParams<T> params) {
    return std::make_shared<const ZQSelect>(std::move(params));
  }

  engine::view::ViewPtr build(engine::view::BuildContext&) const override {
    detail::SelectCoreParams core{.minWidth = params.minWidth, .maxWidth = params.maxWidth};
    if (params.value && params.selectedBuilder) {
      core.selected = [builder = params.selectedBuilder, value = *params.value](engine::view::BuildContext& c) {
        return builder(c, value);
      };
    }
    for (const T& item : params.items) {
      auto entry = params.itemBuilder ? params.itemBuilder(item) : nullptr;
      core.entries.push_back({.child = entry ? entry->child : nullptr, .selected = params.value == item});
    }
    core.onChosen = [items = params.items, onChanged = params.onChanged](std::size_t i) {
      if (onChanged && i < items.size()) onChanged(items[i]);
    };
    return detail::selectCore(std::move(core));
  }

  const ZQSelectParams<T> params;
};

}  // namespace tavrix::shell
