/*
 * Shows a select cell while it is edited: its text with an arrow, and a floating menu of the
 * column's items. A tap, F2 or Space changes the open flag, and the rebuild that follows creates
 * the menu or leaves it out. A pick comes back from the menu as an index, is turned into the
 * column type's value and handed to the state manager, after which the menu closes and editing
 * ends. One focus node serves the cell throughout, so the keyboard can return to it after the menu
 * had the focus.
 */
#include "grid/ui/cells/mosla_select_cell.h"

#include "engine/view/basic_views.h"
#include "engine/view/floater.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "grid/model/mosla_column_type.h"
#include "grid/ui/cells/mosla_dropdown_menu.h"
#include "grid/ui/miscellaneous/ensure_shell_kit_theme.h"
#include "grid/ui/mosla_grid_table_model.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

class MoslaSelectCellState final : public ev::State<MoslaSelectCell> {
 public:
  void initState() override { text_ = editingText(); }

  // The editing view and its menu take the shell kit's colours.
  ev::ViewPtr build(ev::BuildContext&) override {
    // The focus is requested after the frame, not in the middle of the build, and only when the
    // node does not have it already, so ordinary rebuilds request nothing.
    if (view().stateManager.keepFocus() && !textFocus_->hasFocus()) {
      postFrameCallback([this] { textFocus_->requestFocus(); });
    }
    return EnsureShellKitTheme::make(
        ev::Builder({.builder = [this](ev::BuildContext& context) { return editingView(ZQShellTheme::of(context).colors); }}));
  }

 private:
  ev::ViewPtr editingView(const ZQShellColors& kit) {
    const MoslaSelectCell& v = view();
    const MoslaGridStyleConfig& style = v.stateManager.style();
    const ev::TextStyle text{.color = moslaColor(style.cellTextStyle.color), .size = style.cellTextStyle.fontSize};
    ev::ViewPtr field = ev::Cursor(
        {.shape = ev::CursorShape::Pointer,
         .child = ev::Gesture({.child = ev::Row({.children = {ev::Expanded({.child = ev::Text(ev::TextParams{.text = text_, .style = text,
                                                                                                .ellipsize = true})}),
                                                              material::ZQIcon::make({.icon = material::ZQIcons::dropDown,
                                                                                      .color = moslaColor(style.iconColor),
                                                                                      .size = style.iconSize + 6})},
                                                 .crossAlign = ev::CrossAlign::Center}),
                               .onTap = [this] { tapped(); }})});
    // Copied into the area callback below, which therefore needs neither this state nor the column
    // when it is called.
    const double width = v.column->width;
    // The kit's popover: rounded 6, a line in its border colour, raised by 4.
    ev::ViewPtr menu = ev::DecoratedBox({.color = kit.popover,
                                         .borderColor = kit.border,
                                         .borderWidth = 1,
                                         .radius = 6,
                                         .shadow = ev::BoxShadow{.color = ev::Color::rgb(0x000000, 0.2), .blur = 8, .dy = 4},
                                         .padding = ev::EdgeInsets::symmetric(0, 4),
                                         .child = open_ ? menuView() : nullptr});
    return ev::Focus(
        {.child = ev::Floater({.anchor = field,
                               .content = menu,
                               .open = open_,
                               // Under the cell, 10 to the left and 5 lower, at most 316 high.
                               .area = [width](const ev::Rect& anchor, ev::Size) {
                                 // A cell at x 100, y 200 and 45 high puts the menu at x 90, y
                                 // 250. The list itself is at most 300 high, so 316 leaves 16 for
                                 // the padding and border around it.
                                 return ev::Rect{anchor.x - 10, anchor.y + anchor.height + 5, width, 316};
                               },
                               .onDismiss = [this] { setOpen(false); }}),
         .focusNode = textFocus_,
         .focusable = true,
         .onKey = [this](const ev::KeyEvent& key) { return onKey(key); }});
  }

  // Null when the column has another type; menuView and picked both test for it.
  const MoslaColumnTypeSelect* select() const {
    return dynamic_cast<const MoslaColumnTypeSelect*>(view().column->type.get());
  }

  std::string editingText() const { return view().column->formattedValueForDisplayInEditing(view().cell->value()); }

  // The texts keep the order of type->items(), because the menu answers with a position only and
  // picked looks the value up by that position.
  ev::ViewPtr menuView() {
    const MoslaColumnTypeSelect* type = select();
    if (!type) return nullptr;
    std::vector<std::string> items;
    items.reserve(type->items().size());
    for (const Value& item : type->items()) items.push_back(type->itemText(item));
    // A negative index means that the cell's value is not among the items: the menu then opens
    // with no row marked.
    const int index = type->indexOf(view().cell->value());
    return MoslaDropdownMenu::make({.items = std::move(items),
                                    .width = view().column->width,
                                    .initial = index >= 0 ? std::optional<std::size_t>(index) : std::nullopt,
                                    .onSelected = [this](std::size_t i) { picked(i); }});
  }

  // Does nothing when the state is already as asked, so a repeated dismissal or key press causes
  // no rebuild.
  void setOpen(bool open) {
    if (open != open_) setState([this, open] { open_ = open; });
  }

  // Toggles, so a second tap closes the menu. A read-only column never gets past the first test.
  void tapped() {
    if (view().column->readOnly) return;
    setOpen(!open_);
  }

  // F2 or Space opens the menu; the other keys are the grid's. A read-only
  // column lets go of the focus.
  bool onKey(const ev::KeyEvent& key) {
    // Releases are passed on, so one key press does not act twice.
    if (key.phase == ev::KeyPhase::up) return false;
    if (view().column->readOnly) {
      textFocus_->unfocus();
      return false;
    }
    // Unlike a tap this only opens: pressing F2 again leaves the menu open, and the key still
    // counts as handled.
    if (key.name == "F2" || key.name == "space") {
      setOpen(true);
      return true;
    }
    return false;
  }

  // The index is tested against the items as they are now, since the menu's list was formed in an
  // earlier build. An index out of range changes nothing and leaves the menu open.
  void picked(std::size_t index) {
    const MoslaColumnTypeSelect* type = select();
    if (!type || index >= type->items().size()) return;
    MoslaGridStateManager& s = view().stateManager;
    // The value is handed over before editingText reads the cell again, so the text shown is what
    // the cell holds afterwards, even where that differs from the picked item.
    s.handleAfterSelectingRow(view().cell, type->items()[index]);
    setState([this] {
      text_ = editingText();
      open_ = false;
    });
    s.setEditing(false);
    // Comes last: the menu's marked item takes the focus on opening, and this gives it back to the
    // cell.
    textFocus_->requestFocus();
  }

  // Read from the cell at the start and after a pick; a rebuild alone does not refresh it.
  std::string text_;
  bool open_ = false;
  // Lives as long as the state, so the focus is not lost when a build makes a new Focus view.
  std::shared_ptr<ev::FocusNode> textFocus_ = std::make_shared<ev::FocusNode>();
};

}  // namespace

std::unique_ptr<ev::StateBase> MoslaSelectCell::createState() const { return std::make_unique<MoslaSelectCellState>(); }

}  // namespace tavrix
