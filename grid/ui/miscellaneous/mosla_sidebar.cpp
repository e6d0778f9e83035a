#include "grid/ui/miscellaneous/mosla_sidebar.h"

#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "grid/model/mosla_column_type.h"
#include "grid/ui/cells/mosla_select_cell.h"
#include "grid/ui/miscellaneous/ensure_shell_kit_theme.h"
#include "grid/ui/miscellaneous/mosla_sidebar_model.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// The shell kit's colours the panel takes (EnsureShellKitTheme is above).
struct SidebarColors {
  ev::ColorRef background, foreground, muted, mutedForeground, border, ring;
};

SidebarColors colorsOf(ev::BuildContext& context) {
  const ZQShellColors& c = ZQShellTheme::of(context).colors;
  return {c.background, c.foreground, c.muted, c.mutedForeground, c.border, c.ring};
}

class MoslaSidebarState final : public ev::State<MoslaSidebar> {
 public:
  void initState() override {
    model_ = std::make_unique<MoslaSidebarModel>(state());
    // Every change of the grid: the panel redraws when what it shows moved.
    guard().track(state().events().listen([this](const MoslaNotifierEvent&) {
      if (model_->follow()) setState([] {});
    }));
    searchListener_ = search_->addListener([this] {
      model_->setSearch(search_->text());
      setState([] {});
    });
    // Leaving the text editor writes what was typed and shows the value.
    // The search field's outline takes the ring colour while it has the focus.
    searchFocusListener_ = searchFocus_->addListener([this] {
      if (searchFocus_->hasFocus() != searchFocused_) setState([this] { searchFocused_ = searchFocus_->hasFocus(); });
    });
    focusListener_ = editorFocus_->addListener([this] {
      if (!editorFocus_->hasFocus() && model_->editingField() && editorHadFocus_) commitText();
      editorHadFocus_ = editorFocus_->hasFocus();
    });
  }

  void dispose() override {
    search_->removeListener(searchListener_);
    searchFocus_->removeListener(searchFocusListener_);
    editorFocus_->removeListener(focusListener_);
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const SidebarColors colors = colorsOf(context);
    ev::ViewPtr header = ev::Padding(
        {.padding = {.left = 12, .top = 12, .right = 4, .bottom = 12},
         .child = ev::Row(
             {.children = {ev::Expanded({.child = searchField(colors)}),
                           view().showCloseButton
                               ? ev::Button({.child = material::ZQIcon::make({.icon = material::ZQIcons::close,
                                                                              .color = colors.foreground, .size = 16}),
                                             .onPressed = [this] { state().hideSidebar(); },
                                             .flat = true})
                               : nullptr},
              .spacing = 4,
              .crossAlign = ev::CrossAlign::Center})});
    return ev::Column({.children = {header, ev::Expanded({.child = body(colors)})},
                       .crossAlign = ev::CrossAlign::Stretch});
  }

 private:
  MoslaGridStateManager& state() const { return view().stateManager; }

  ev::ViewPtr searchField(const SidebarColors& colors) {
    return ev::DecoratedBox(
        {.borderColor = searchFocused_ ? colors.ring : colors.border,
         .borderWidth = 1,
         .radius = 4,
         .padding = ev::EdgeInsets::symmetric(8, 2),
         .child = ev::Row({.children = {material::ZQIcon::make({.icon = material::ZQIcons::search,
                                                                .color = colors.mutedForeground, .size = 16}),
                                        ev::Expanded({.child = ev::TextInput({.controller = search_,
                                                                              .focusNode = searchFocus_,
                                                                              .placeholder = "Search for field...",
                                                                              .style = {.color = colors.foreground,
                                                                                        .size = 14},
                                                                              .frame = false})})},
                           .spacing = 8,
                           .crossAlign = ev::CrossAlign::Center})});
  }

  ev::ViewPtr message(const std::string& text, const SidebarColors& colors) {
    return ev::Padding({.padding = ev::EdgeInsets::all(24),
                        .child = ev::Center(ev::Text(ev::TextParams{.text = text,
                                                                    .style = {.color = colors.mutedForeground},
                                                                    .align = ev::TextAlign::Center,
                                                                    .wrap = true}))});
  }

  ev::ViewPtr body(const SidebarColors& colors) {
    MoslaRowPtr row = state().currentRow();
    if (!row) return message(MoslaSidebarModel::kNoRowText, colors);
    const std::vector<MoslaColumnPtr> fields = model_->fields();
    if (fields.empty()) return message(model_->noMatchText(), colors);
    std::vector<ev::ViewPtr> items;
    for (const MoslaColumnPtr& column : fields) {
      if (ev::ViewPtr item = field(*row, column, colors)) items.push_back(std::move(item));
    }
    return ev::ScrollView({.child = ev::Padding({.padding = {.left = 12, .right = 12, .bottom = 12},
                                                 .child = ev::Column({.children = std::move(items),
                                                                      .spacing = 12,
                                                                      .crossAlign = ev::CrossAlign::Stretch})})});
  }

  ev::ViewPtr field(const MoslaRow& row, const MoslaColumnPtr& column, const SidebarColors& colors) {
    MoslaCell* found = row.cells.find(column->field);
    if (!found) return nullptr;
    const double rowHeight = state().rowHeight();
    ev::ViewPtr label = ev::Row(
        {.children = {ev::Flexible({.child = ev::Text(ev::TextParams{.text = column->title,
                                                                     .style = {.color = colors.mutedForeground, .size = 12},
                                                                     .ellipsize = true})}),
                      column->readOnly ? material::ZQIcon::make({.icon = material::ZQIcons::lockClose,
                                                                 .color = colors.mutedForeground, .size = 12})
                                       : nullptr},
         .spacing = 4,
         .crossAlign = ev::CrossAlign::Center});
    ev::ViewPtr value;
    if (model_->editingField() == column->field) {
      value = ev::SizedBox({.height = rowHeight,
                            .child = ev::DecoratedBox({.borderColor = colors.ring,
                                                       .borderWidth = 1,
                                                       .radius = 6,
                                                       .padding = ev::EdgeInsets::symmetric(10, 0),
                                                       .child = editor(column)})});
    } else {
      const std::string text = column->formattedValueForDisplay(found->value());
      const bool readOnly = column->readOnly;
      ev::ViewPtr content = ev::DecoratedBox(
          {.color = readOnly ? std::optional<ev::ColorRef>(colors.muted) : std::nullopt,
           .borderColor = colors.border,
           .borderWidth = 1,
           .radius = 6,
           .padding = ev::EdgeInsets::symmetric(10, 8),
           .child = ev::Align({.x = 0, .child = ev::Text(ev::TextParams{
                                               .text = text,
                                               .style = {.color = readOnly ? colors.mutedForeground : colors.foreground}})})});
      ev::ViewPtr box = ev::SizedBox({.child = content, .minHeight = rowHeight});
      value = ev::Gesture({.key = ev::key("mosla_sidebar_field_" + column->field),
                           .child = readOnly ? box : ev::Cursor({.shape = ev::CursorShape::Pointer, .child = box}),
                           .onTap = [this, column] { edit(column); }});
    }
    return ev::Column({.children = {label, value}, .spacing = 4, .crossAlign = ev::CrossAlign::Stretch});
  }

  // The column type's editor: the select cell, or a text field.
  ev::ViewPtr editor(const MoslaColumnPtr& column) {
    MoslaCellPtr cell = state().currentCell();
    if (!cell) return nullptr;
    if (column->type->isSelect()) return std::make_shared<MoslaSelectCell>(state(), cell, column);
    return ev::Align({.x = 0, .child = ev::TextInput({.controller = editor_,
                                                      .focusNode = editorFocus_,
                                                      .style = {.size = state().style().cellTextStyle.fontSize},
                                                      .onSubmitted = [this](const std::string&) { commitText(); },
                                                      .autofocus = true,
                                                      .frame = false})});
  }

  void edit(const MoslaColumnPtr& column) {
    if (!model_->startEditing(column)) return;
    if (MoslaCellPtr cell = state().currentCell()) {
      editor_->setText(column->formattedValueForDisplayInEditing(cell->value()));
    }
    setState([] {});
  }

  void commitText() {
    const auto& field = model_->editingField();
    MoslaCellPtr cell = state().currentCell();
    if (field && cell && cell->hasColumn() && cell->column().field == *field &&
        editor_->text() != cell->column().formattedValueForDisplayInEditing(cell->value())) {
      state().changeCellValue(cell, Value(editor_->text()));
    }
    model_->stopEditing();
    setState([] {});
  }

  std::unique_ptr<MoslaSidebarModel> model_;
  std::shared_ptr<ev::TextEditingController> search_ = std::make_shared<ev::TextEditingController>();
  std::shared_ptr<ev::TextEditingController> editor_ = std::make_shared<ev::TextEditingController>();
  std::shared_ptr<ev::FocusNode> editorFocus_ = std::make_shared<ev::FocusNode>();
  bool editorHadFocus_ = false;
  std::shared_ptr<ev::FocusNode> searchFocus_ = std::make_shared<ev::FocusNode>();
  bool searchFocused_ = false;
  ev::ListenerId searchListener_ = 0, focusListener_ = 0, searchFocusListener_ = 0;
};

}  // namespace

namespace detail {

// The panel's box in the shell kit's background, with a line in its border
// colour on the left side.
class MoslaSidebarBox final : public ev::StatelessView {
 public:
  explicit MoslaSidebarBox(ev::ViewPtr sidebar) : sidebar(std::move(sidebar)) {}
  ev::ViewPtr build(ev::BuildContext& context) const override {
    const SidebarColors colors = colorsOf(context);
    return ev::DecoratedBox({.color = colors.background,
                             .borderColor = colors.border,
                             .borderWidth = 1,
                             .sides = {.top = false, .right = false, .bottom = false, .left = true},
                             .child = sidebar});
  }
  const ev::ViewPtr sidebar;
};

}  // namespace detail

std::unique_ptr<ev::StateBase> MoslaSidebar::createState() const { return std::make_unique<MoslaSidebarState>(); }

ev::ViewPtr MoslaSidebarContainer::build(ev::BuildContext&) const {
  return EnsureShellKitTheme::make(std::make_shared<detail::MoslaSidebarBox>(sidebar));
}

}  // namespace tavrix
