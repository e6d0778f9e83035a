#include "grid/ui/mosla_column_menu.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/pointer_views.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// One open menu: its entry in the overlay and the answer it owes.
struct OpenMenu {
  std::weak_ptr<ev::Overlay> overlay;
  std::uint64_t id = 0;
  engine::async::Completer<std::optional<std::string>> completer;
  bool done = false;

  void finish(std::optional<std::string> key) {
    if (done) return;
    done = true;
    // The menu goes first, and gives the keyboard focus back; what the
    // choice opens (a pop-up) then takes it.
    if (auto shown = overlay.lock()) shown->remove(id);
    completer.complete(std::move(key));
  }
};

class ColumnMenuView final : public ev::StatefulView {
 public:
  ColumnMenuView(std::vector<MoslaColumnMenuItem> items, MoslaColumnMenuLook look, std::shared_ptr<OpenMenu> menu)
      : items(std::move(items)), look(look), menu(std::move(menu)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const std::vector<MoslaColumnMenuItem> items;
  const MoslaColumnMenuLook look;
  const std::shared_ptr<OpenMenu> menu;
};

class ColumnMenuState final : public ev::State<ColumnMenuView> {
 public:
  void initState() override {
    for (const auto& item : view().items) {
      nodes_.push_back(item.isDivider() || !item.enabled ? nullptr : std::make_shared<ev::FocusNode>());
    }
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& v = view();
    std::vector<ev::ViewPtr> rows;
    for (std::size_t i = 0; i < v.items.size(); ++i) rows.push_back(row(i));
    return ev::Focus({.child = ev::DecoratedBox({.color = ev::ColorRef(v.look.background),
                                                 .radius = 4,
                                                 .shadow = ev::BoxShadow{.color = ev::Color::rgb(0x000000, 0.3), .blur = 8, .dy = 3},
                                                 .padding = ev::EdgeInsets::symmetric(0, 8),
                                                 .child = ev::Column({.children = std::move(rows),
                                                                      .crossAlign = ev::CrossAlign::Stretch})}),
                      .onKey = [this](const ev::KeyEvent& key) { return onKey(key); }});
  }

 private:
  ev::ViewPtr row(std::size_t i) {
    const auto& v = view();
    const MoslaColumnMenuItem& item = v.items[i];
    if (item.isDivider()) {
      ev::Color line = v.look.text;
      line.a *= 0.12;
      // A line of 1 across the menu's width, in the middle of its height.
      const double above = std::floor((MoslaColumnMenuItem::dividerHeight - 1) / 2);
      return ev::Padding({.padding = {.top = above, .bottom = MoslaColumnMenuItem::dividerHeight - 1 - above},
                          .child = ev::SizedBox({.height = 1, .child = ev::DecoratedBox({.color = ev::ColorRef(line)})})});
    }
    ev::Color ink = v.look.text;
    if (!item.enabled) ink.a *= MoslaColumnMenuItem::disabledAlpha / 255.0;
    ev::ViewPtr label = ev::SizedBox(
        {.height = MoslaColumnMenuItem::height,
         .child = ev::Padding({.padding = ev::EdgeInsets::symmetric(16, 0),
                               .child = ev::Align({.x = 0,
                                                   .y = 0.5,
                                                   .child = ev::Text(item.label, {.color = ink, .size = MoslaColumnMenuItem::fontSize})})})});
    if (!item.enabled) return label;
    // The entry under the pointer or with the keyboard focus is lit.
    ev::Color lit = v.look.text;
    lit.a = 0.08;
    const bool shownLit = hovered_ == static_cast<int>(i) || (nodes_[i] && nodes_[i]->hasFocus());
    return ev::Cursor(
        {.shape = ev::CursorShape::Pointer,
         .child = ev::Gesture({.child = ev::Focus({.child = ev::DecoratedBox({.color = shownLit ? std::optional<ev::ColorRef>(lit) : std::nullopt,
                                                                               .child = label}),
                                                   .focusNode = nodes_[i],
                                                   .focusable = true,
                                                   .onFocusChange = [this](bool) { setState([] {}); }}),
                               .onTap = [this, i] { pick(i); },
                               .onEnter = [this, i] { setState([this, i] { hovered_ = static_cast<int>(i); }); },
                               .onExit = [this, i] {
                                 if (hovered_ == static_cast<int>(i)) setState([this] { hovered_ = -1; });
                               }})});
  }

  void pick(std::size_t i) { view().menu->finish(view().items[i].key); }

  // Escape closes; Up and Down go through the entries that can be chosen;
  // Enter or Space chooses the focused one.
  bool onKey(const ev::KeyEvent& key) {
    if (key.name == "Escape") {
      view().menu->finish(std::nullopt);
      return true;
    }
    const int focused = focusedIndex();
    if ((key.name == "Return" || key.name == "KP_Enter" || key.name == "space") && focused >= 0) {
      pick(static_cast<std::size_t>(focused));
      return true;
    }
    if (key.name == "Down" || key.name == "Up") {
      const int step = key.name == "Down" ? 1 : -1;
      const int count = static_cast<int>(nodes_.size());
      for (int n = 1; n <= count; ++n) {
        const int at = ((focused < 0 ? (step > 0 ? -1 : count) : focused) + step * n % count + count) % count;
        if (nodes_[static_cast<std::size_t>(at)]) {
          nodes_[static_cast<std::size_t>(at)]->requestFocus();
          return true;
        }
      }
      return true;
    }
    return false;
  }

  int focusedIndex() const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      if (nodes_[i] && nodes_[i]->hasFocus()) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<std::shared_ptr<ev::FocusNode>> nodes_;
  int hovered_ = -1;
};

std::unique_ptr<ev::StateBase> ColumnMenuView::createState() const { return std::make_unique<ColumnMenuState>(); }

}  // namespace

engine::async::Future<std::optional<std::string>> showColumnMenu(ev::BuildContext& context, MoslaOffset position,
                                                                 const std::vector<MoslaColumnMenuItem>& items,
                                                                 MoslaColumnMenuLook look) {
  ev::Overlay& overlay = ev::Overlay::of(context);
  auto menu = std::make_shared<OpenMenu>();
  menu->overlay = overlay.weak_from_this();
  auto answer = menu->completer.future();
  const ev::Rect at{position.x, position.y, 0, 0};
  // Over everything, over a clear barrier that takes the clicks outside it;
  // placed below and after the pointer, or flipped where it does not fit.
  menu->id = overlay.openFloater(
      ev::Overlay::Floater{.content = std::make_shared<const ColumnMenuView>(items, look, menu),
                           .placement = {.gap = 0},
                           .anchor = [at]() -> std::optional<ev::Rect> { return at; },
                           .barrier = ev::Color::rgb(0x000000, 0),
                           .onBarrierTap = [menu] { menu->finish(std::nullopt); }},
      ev::Overlay::Stacking{});
  return answer;
}

}  // namespace tavrix
