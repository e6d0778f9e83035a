/*
 * Shows one JSON value as a foldable tree or as editable text, and keeps both on the same data_,
 * the last value that could be read. The tree is drawn straight from data_, while the text lives
 * in a controller that is made on first use and filled from data_. A change in the controller sets
 * a timer, and its end runs readText, which either stores an error and leaves data_ alone or
 * replaces data_ and reports it through onChanged. Fold choices are kept apart from the value, by
 * path.
 */
#include "ui/kit/material/zq_json_editor.h"

#include "core/json/json_text.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace view = engine::view;

namespace {

constexpr view::Color kErrorRed = view::Color::rgb(0xF44336);
constexpr double kIndent = 16;

// The text of a value that has no children in the tree, and its colour.
std::pair<std::string, view::Color> scalar(const Value& value, bool dark) {
  // Strings are encoded rather than shown raw, so their quotes and escapes stay visible and the
  // text "12" can be told from the number 12. Each pair of colours has the lighter shade for the
  // dark look.
  if (value.isString()) return {jsonEncode(value), view::Color::rgb(dark ? 0x8BC34A : 0x2E7D32)};
  if (value.isBool() || value.isNull()) return {value.toString(), view::Color::rgb(dark ? 0xCE93D8 : 0x7B1FA2)};
  return {jsonEncode(value), view::Color::rgb(dark ? 0x90CAF9 : 0x1565C0)};
}

}  // namespace

std::string toString(ZQJsonEditors kind) { return kind == ZQJsonEditors::tree ? "ZQJsonEditors.tree" : "ZQJsonEditors.text"; }

std::unique_ptr<view::StateBase> ZQJsonEditor::createState() const { return std::make_unique<ZQJsonEditorState>(); }

void ZQJsonEditorState::initState() { data_ = jsonDecode(view().params.json); }

// The timer goes first because its callback holds a raw this. The listener is taken off before the
// pointer is dropped, since the controller is shared and may live on in another holder, where a
// change would call into a dead state.
void ZQJsonEditorState::dispose() {
  debounce_.cancel();
  if (controller_) controller_->removeListener(listener_);
  controller_.reset();
}

// The first text is given to the constructor, before the listener is added, so filling the
// controller does not itself start the timer. A state that only shows the tree has no controller
// at all.
const std::shared_ptr<view::TextEditingController>& ZQJsonEditorState::controller() {
  if (!controller_) {
    controller_ = std::make_shared<view::TextEditingController>(jsonEncode(data_, 2));
    // Raw this: the listener is removed in dispose.
    listener_ = controller_->addListener([this] {
      debounce_ = engine::async::Timer::run(ZQJsonEditor::kDebounce, [this] { readText(); });
    });
  }
  return controller_;
}

// Callable at any moment, not just from the timer: it cancels a pending run first, so the same
// text is not read a second time when the quiet period ends. Without a controller there is no
// edited text and the call does nothing.
void ZQJsonEditorState::readText() {
  debounce_.cancel();
  if (!controller_) return;
  const std::string& text = controller_->text();
  std::optional<JsonTextError> error = findJsonError(text);
  if (error) {
    // Rebuilds only when the error differs from the one on show. On this path data_ keeps the last
    // good value and onChanged is not called.
    if (error != error_) setState([&] { error_ = std::move(error); });
    return;
  }
  Value value = jsonDecode(text);
  setState([&] {
    error_.reset();
    data_ = value;
  });
  // Comes after the state is updated, so a callback that asks for data() or error() gets the new
  // ones. It runs after every successful read, even if only blanks in the text were changed.
  if (view().params.onChanged) view().params.onChanged(value);
}

// While error_ is set the faulty text is kept as typed, so that its marked position still fits. A
// missing controller needs no text here, because controller() fills it from data_ when the text
// kind is built.
void ZQJsonEditorState::setEditor(ZQJsonEditors editor) {
  if (editor == editor_) return;
  // The text shown again is the value's, unless it is being mended.
  if (editor == ZQJsonEditors::text && controller_ && !error_) controller_->setText(jsonEncode(data_, 2));
  setState([&] { editor_ = editor; });
}

// The map holds only containers that were clicked. For the others the depth decides: the root (0)
// and its direct children (1) start open, anything from depth 2 starts folded.
bool ZQJsonEditorState::unfolded(const std::string& path, int depth) const {
  auto found = unfolded_.find(path);
  return found != unfolded_.end() ? found->second : depth < 2;
}

// Adds the value's own row, then those of its children when it is open, so rows come out in
// reading order. For {"a":[5,{"b":1}]} the paths are "" for the root, then "/a", "/a/0" and
// "/a/1"; the last is a map at depth 2 and starts folded, so "/a/1/b" gets no row until it is
// clicked.
void ZQJsonEditorState::treeRows(const Value& value, const std::string& key, const std::string& path, int depth,
                                 std::vector<view::ViewPtr>& rows) {
  const bool container = value.isList() || value.isMapLike();
  std::vector<view::ViewPtr> cells{view::SizedBox({.width = depth * kIndent})};
  const bool open = container && unfolded(path, depth);
  // Scalars get the same 14 wide cell, left empty, so that their keys line up with those of
  // containers at the same depth.
  cells.push_back(view::SizedBox({.width = 14, .child = container ? view::Text(open ? "\u25BE" : "\u25B8") : nullptr}));
  if (!key.empty()) cells.push_back(view::Text(key + ":", {.weight = 600}));
  if (container) {
    const std::size_t count = value.isList() ? value.asList()->size() : value.isMap() ? value.asMap()->size() : 0;
    const std::string brackets = value.isList() ? "[" + std::to_string(count) + "]" : "{" + std::to_string(count) + "}";
    cells.push_back(view::Text(brackets, {.color = muted_}));
  } else {
    // A long value ends with an ellipsis at the editor's edge: the row takes
    // the width it is given, however long the value.
    auto [text, color] = scalar(value, dark_);
    cells.push_back(view::Expanded({.child = view::Text({.text = text, .style = {.color = color}, .ellipsize = true})}));
  }
  view::ViewPtr row = view::Row({.children = std::move(cells), .spacing = 4, .crossAlign = view::CrossAlign::Center});
  if (container) {
    // The tap callback runs long after this call, so it copies the path and the shown state. It
    // stores the opposite of what was shown, which also overrides the default by depth on the
    // first click.
    row = view::Cursor({.shape = view::CursorShape::Pointer,
                        .child = view::Gesture({.child = row, .onTap = [this, path, open] {
                                                  setState([&] { unfolded_[path] = !open; });
                                                }})});
  }
  rows.push_back(row);
  // Scalars stop here too, since open is false for them. Nothing under a folded container is
  // visited.
  if (!open) return;
  if (value.isList()) {
    const auto& list = *value.asList();
    for (std::size_t i = 0; i < list.size(); ++i) {
      treeRows(list.items[i], std::to_string(i), path + "/" + std::to_string(i), depth + 1, rows);
    }
  } else if (value.isMap()) {
    for (const auto& [k, v] : *value.asMap()) treeRows(v, k, path + "/" + k, depth + 1, rows);
  }
}

view::ViewPtr ZQJsonEditorState::tree(view::BuildContext&) {
  std::vector<view::ViewPtr> rows;
  // The root has an empty key, which leaves out the "key:" cell, and an empty path, to which the
  // children append "/" and their own key.
  treeRows(data_, {}, {}, 0, rows);
  return view::ScrollView({.child = view::Padding({.padding = view::EdgeInsets::all(6),
                                                   .child = view::Column({.children = std::move(rows), .spacing = 2})})});
}

view::ViewPtr ZQJsonEditorState::build(view::BuildContext& context) {
  const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
  const bool light = ZQMaterialTheme::dataOf(context).isLight();
  // dark_ and muted_ must be set before tree() is called below, because treeRows and scalar colour
  // the rows from them and do not see the context.
  dark_ = !light;
  muted_ = style.colors.onSurfaceVariant;
  const TavrixText& t = TavrixText::of(context);
  auto tab = [this](ZQJsonEditors kind, std::string_view label) {
    const bool current = editor_ == kind;
    return view::Button({.label = std::string(label),
                         .style = {.weight = current ? 700 : 400},
                         .onPressed = [this, kind] { setEditor(kind); },
                         .flat = true});
  };
  auto tabs = view::Row({.children = {tab(ZQJsonEditors::tree, t.jsonAsTree()), tab(ZQJsonEditors::text, t.jsonAsText())},
                         .spacing = 4});
  view::ViewPtr editor;
  if (editor_ == ZQJsonEditors::tree) {
    editor = tree(context);
  } else {
    std::optional<view::CodeMark> mark;
    if (error_) mark = view::CodeMark{.line = static_cast<int>(error_->line), .column = static_cast<int>(error_->column)};
    editor = view::CodeView({.text = {.controller = controller(), .minLines = 3, .wrap = false},
                             .language = "json",
                             .mark = mark,
                             .dark = !light});
  }
  view::ViewPtr message = nullptr;
  if (error_) {
    message = view::Text({.text = t.jsonErrorAt(std::to_string(error_->line), std::to_string(error_->column), error_->message),
                          .style = {.color = kErrorRed, .size = 12},
                          .ellipsize = true});
  }
  const bool failed = error_.has_value();
  // The error outlives a switch to the tree, so the red frame and the message can also stand
  // around a tree, which then shows the last value that could be read.
  return view::DecoratedBox({.borderColor = failed ? view::ColorRef(kErrorRed) : style.colors.primary,
                             .borderWidth = failed ? 2.0 : 1.0,
                             .padding = view::EdgeInsets::all(2),
                             .child = view::Column({.children = {tabs, view::Expanded({.child = editor}), message}, .spacing = 2})});
}

}  // namespace tavrix::material
