/*
 * Shows the canvas as a drawing area that hands painting, pointer, wheel, key and resize events to
 * LettrixCanvasState, with a text field stacked over it while a text element is edited. Two
 * controllers meet here: the field's own, whose selection is counted in code points, and the
 * element's rich text controller, which takes UTF-16 units. Typing flows from the field to the
 * rich text. The other way, the text is copied into the field just when editing of an element
 * begins, so later builds leave the field's text and caret alone.
 */
#include "editor/canvas/canvas_surface.h"

#include <algorithm>

#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "editor/canvas/canvas_geometry.h"
#include "editor/canvas/lettrix_canvas.h"
#include "editor/canvas/lettrix_texts.h"
#include "editor/canvas/scene_painter.h"
#include "editor/lettrix/models/element_model.h"
#include "editor/rich_text_editor/controllers/zq_rich_text_controller.h"
#include "engine/view/basic_views.h"
#include "engine/view/canvas_view.h"
#include "engine/view/focus_node.h"
#include "engine/view/input_views.h"
#include "engine/view/key_bindings.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/text_editing_controller.h"

namespace tavrix::lettrix {

namespace ev = engine::view;

namespace {

// UTF-16 code units of the first n code points of the UTF-8 text.
std::int64_t utf16Index(const std::string& text, int codePoints) {
  std::int64_t units = 0;
  int seen = 0;
  // A count beyond the text stops at its end, and 0 gives 0.
  for (std::size_t i = 0; i < text.size() && seen < codePoints;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Four bytes in UTF-8 mean a code point above U+FFFF, which takes a surrogate pair. For "a",
    // "é" and an emoji, n = 3 steps over 1 + 2 + 4 bytes and gives 1 + 1 + 2 = 4 units.
    units += length == 4 ? 2 : 1;
    i += length;
    ++seen;
  }
  return units;
}

ev::CursorShape shapeOf(const std::string& cursor) {
  if (cursor == "grab" || cursor == "grabbing") return ev::CursorShape::Move;
  if (cursor == "resizeUp" || cursor == "resizeDown" || cursor == "resizeUpDown") return ev::CursorShape::ResizeVertical;
  if (cursor == "resizeLeft" || cursor == "resizeRight") return ev::CursorShape::ResizeHorizontal;
  // Has to come after the straight edges, which share the prefix; what is left, such as
  // "resizeUpLeft", gets the move shape.
  if (cursor.rfind("resize", 0) == 0) return ev::CursorShape::Move;
  return ev::CursorShape::Default;
}

class CanvasSurfaceState final : public ev::State<CanvasSurface> {
 public:
  void initState() override {
    edit_ = std::make_shared<ev::TextEditingController>();
    focus_ = std::make_shared<ev::FocusNode>();
    canvasFocus_ = std::make_shared<ev::FocusNode>();
    // The caret moved without an edit (keys, a click): what is typed next
    // takes the style at its new place, not that of where it was.
    edit_->addListener([this] {
      auto rich = editedRich_.lock();
      // Positions carry over only while both texts are equal. During an edit the rich text may
      // still hold the old text, and setValue then brings the new selection along with the new
      // text.
      if (!rich || edit_->text() != rich->text()) return;
      const std::string& text = edit_->text();
      rich->setSelection({utf16Index(text, edit_->selectionStart()), utf16Index(text, edit_->selectionEnd())});
    });
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    // The callbacks below hold this reference, so the canvas state has to outlive the view.
    LettrixCanvasState& canvas = *view().canvas;
    const auto texts = LettrixTexts::of(context);
    canvas.painterLogo(std::string(texts.emptyTemplate()), std::string(texts.emptyTemplateHint()));
    canvas.painterPictureTexts(std::string(texts.pictureTooLarge()), std::string(texts.pictureUnreadable()));
    ev::ViewPtr area = ev::Canvas({.painter = [&canvas](cairo_t* cr, double w, double h) { canvas.paint(cr, w, h); },
                                   .repaint = view().repaint,
                                   .focusNode = canvasFocus_,
                                   .onPointer = [this, &canvas](const ev::CanvasPointerEvent& e) {
                                     // Comes before the event is handled, so that the keys after a
                                     // press go to the canvas and no longer to the text field.
                                     if (e.kind == ev::CanvasPointerEvent::Kind::down) canvasFocus_->requestFocus();
                                     canvas.pointer(e);
                                     // Read after the event, which may have changed the model's
                                     // cursor.
                                     syncCursor();
                                   },
                                   .onWheel = [&canvas](const ev::WheelEvent& e) { return canvas.wheelAtPointer(e); },
                                   .onKey = [&canvas](const ev::KeyEvent& e) { return canvas.key(e); },
                                   .onResize = [&canvas](ev::Size s) { canvas.resized({s.width, s.height}); }});
    area = ev::Cursor({.shape = shape_, .child = area});
    return ev::Stack({.children = {area, editor(canvas)}});
  }

 private:
  void syncCursor() {
    const auto shape = shapeOf(view().canvas->model().cursor());
    // Rebuilds on a change of shape only, not on each pointer event.
    if (shape != shape_) setState([this, shape] { shape_ = shape; });
  }

  // The field over the text being edited.
  ev::ViewPtr editor(LettrixCanvasState& canvas) {
    auto element = canvas.editedText();
    auto controller = element ? canvas.textController(element->id()) : nullptr;
    if (!element || !controller) {
      // Forgetting the id makes the next edit, even of the same element, fill the field anew.
      editedId_.clear();
      editedRich_.reset();
      return nullptr;
    }
    if (editedId_ != element->id()) {
      editedId_ = element->id();
      // Let go before setText: if filling the field tells the listener of a moved caret, that must
      // not reach the text edited before.
      editedRich_.reset();
      edit_->setText(controller->text());
      editedRich_ = controller;
      focus_->requestFocus();
    }
    const auto& model = canvas.model();
    const auto& p = element->properties();
    const Affine toView = elementToView(model, *element);
    const double k = toView.unit();
    const Offset centre = toView.apply({p.size.width / 2, p.size.height / 2});
    // The box keeps the element's centre but not its angle, and has a least size so that small
    // texts stay editable: 20 by 5 at k = 4 would be 80 by 20 and becomes 80 by 24.
    const double w = std::max(p.size.width * k, 40.0), h = std::max(p.size.height * k, 24.0);
    // The field has a single style, so the first one stands for the whole text. Without a size 5
    // is taken, which at k = 4 shows as 20; the result is held at 6 or more.
    const auto style = controller->firstStyle();
    auto rich = controller;
    auto edit = edit_;
    ev::ViewPtr field = ev::TextArea({.key = ev::key("lettrix-text-" + editedId_),
                                      .controller = edit_,
                                      .focusNode = focus_,
                                      .onChanged = [rich, edit](const std::string& text) {
                                        rich->setValue(text, {utf16Index(text, edit->selectionStart()),
                                                              utf16Index(text, edit->selectionEnd())});
                                      },
                                      .minLines = 1,
                                      .style = {.color = ev::Color{0, 0, 0, 1},
                                                .family = style.fontFamily.value_or("Roboto"),
                                                .size = std::max(style.fontSize.value_or(5) * k, 6.0)}});
    // The page's paper under the text being edited.
    field = ev::DecoratedBox({.color = ev::Color{1, 1, 1, 1}, .borderColor = ev::Color{0.1, 0.4, 0.9, 1}, .borderWidth = 1,
                              .child = field});
    // Holds shared pointers to both controllers, so they live as long as a key binding can call
    // it.
    auto toggle = [rich, edit](bool bold) {
      const std::string& text = edit->text();
      int a = edit->selectionStart(), b = edit->selectionEnd();
      if (a > b) std::swap(a, b);
      // Set in rising order and before the toggle, so that the style changes exactly what is
      // marked in the field, also when start lies behind end.
      rich->setSelection({utf16Index(text, a), utf16Index(text, b)});
      if (bold) rich->toggleBold();
      else rich->toggleItalic();
    };
    field = ev::KeyBindings({.bindings = {{"Ctrl+B", [toggle] { toggle(true); }}, {"Ctrl+I", [toggle] { toggle(false); }}},
                             .child = field});
    return ev::Positioned({.left = centre.dx - w / 2, .top = centre.dy - h / 2, .width = w, .height = h, .child = field});
  }

  std::shared_ptr<ev::TextEditingController> edit_;
  std::shared_ptr<ev::FocusNode> focus_;
  std::shared_ptr<ev::FocusNode> canvasFocus_;
  // The element whose text the field holds now; empty while nothing is edited.
  std::string editedId_;
  // Weak, so that this state does not keep a rich text alive which the canvas has dropped; the
  // caret listener then does nothing.
  std::weak_ptr<ZQRichTextController> editedRich_;
  ev::CursorShape shape_ = ev::CursorShape::Default;
};

}  // namespace

std::unique_ptr<ev::StateBase> CanvasSurface::createState() const { return std::make_unique<CanvasSurfaceState>(); }

}  // namespace tavrix::lettrix
