/*
 * Builds the toolkit's views and holds the state changes of its text and focus controllers. Most
 * builder functions move their parameters into a new shared view; a few, such as Spacer, Center
 * and errorView, are composed from other builders. The controllers store their new values before
 * they notify, so a listener reads a complete state, and a call that changes nothing notifies
 * nobody. A focus request made while no handler is attached waits and is passed on by attach.
 */
#include "engine/view/basic_views.h"
#include "engine/view/canvas_view.h"
#include "engine/view/build_owner.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_editing_controller.h"

namespace engine::view {

ViewPtr Text(TextParams p) { return std::make_shared<TextView>(std::move(p)); }
ViewPtr Text(std::string text, TextStyle style) {
  return std::make_shared<TextView>(TextParams{.text = std::move(text), .style = style});
}
ViewPtr errorView(std::string message) {
  return Text({.text = std::move(message), .style = {.color = Color::rgb(0xcc0000)}, .wrap = true});
}
ViewPtr Button(ButtonParams p) { return std::make_shared<ButtonView>(std::move(p)); }
ViewPtr TextInput(TextInputParams p) { return std::make_shared<TextInputView>(std::move(p)); }
ViewPtr CheckBox(CheckBoxParams p) { return std::make_shared<CheckBoxView>(std::move(p)); }
ViewPtr Image(ImageParams p) { return std::make_shared<ImageView>(std::move(p)); }
ViewPtr Paint(PaintParams p) { return std::make_shared<PaintView>(std::move(p)); }
ViewPtr Canvas(CanvasParams p) { return std::make_shared<CanvasView>(std::move(p)); }

ViewPtr Row(FlexParams p) { return std::make_shared<FlexView>(Axis::Horizontal, std::move(p)); }
ViewPtr Column(FlexParams p) { return std::make_shared<FlexView>(Axis::Vertical, std::move(p)); }
ViewPtr Stack(StackParams p) { return std::make_shared<StackView>(std::move(p)); }
ViewPtr Padding(PaddingParams p) { return std::make_shared<PaddingView>(std::move(p)); }
ViewPtr SizedBox(SizedBoxParams p) { return std::make_shared<SizedBoxView>(std::move(p)); }
ViewPtr Empty() {
  // One instance, made on the first call, serves every caller; views are immutable, so many
  // parents can share it.
  static const ViewPtr empty = SizedBox({.width = 0, .height = 0});
  return empty;
}
ViewPtr Expanded(ExpandedParams p) {
  // Tight is what sets this apart from Flexible, which passes Loose with otherwise the same
  // arguments.
  return std::make_shared<FlexibleView>(std::move(p.key), FlexPlacement{p.flex, FlexFit::Tight}, std::move(p.child));
}
ViewPtr Flexible(FlexibleParams p) {
  return std::make_shared<FlexibleView>(std::move(p.key), FlexPlacement{p.flex, FlexFit::Loose}, std::move(p.child));
}
ViewPtr Spacer(SpacerParams p) { return Expanded({.key = std::move(p.key), .flex = p.flex, .child = Empty()}); }
Placement PositionedView::placement() const {
  return StackPlacement{params.left, params.top, params.right, params.bottom, params.width, params.height};
}
ViewPtr Positioned(PositionedParams p) { return std::make_shared<PositionedView>(std::move(p)); }
ViewPtr Wrap(WrapParams p) { return std::make_shared<WrapView>(std::move(p)); }
ViewPtr Grid(GridParams p) { return std::make_shared<GridView>(std::move(p)); }
// The key is copied, not moved, because the base is initialised first and the whole of p moves
// into params afterwards.
SplitViewView::SplitViewView(SplitViewParams p) : MultiChildRenderView(p.key), params(std::move(p)) {
  // Reads params, since p has been moved from by now. A missing pane becomes Empty(), so panes_
  // holds two non-null views in the order first, second.
  panes_ = {params.first ? params.first : Empty(), params.second ? params.second : Empty()};
}
ViewPtr SplitView(SplitViewParams p) { return std::make_shared<SplitViewView>(std::move(p)); }
ViewPtr Revealer(RevealerParams p) { return std::make_shared<RevealerView>(std::move(p)); }
ViewPtr SizeObserver(SizeObserverParams p) { return std::make_shared<SizeObserverView>(std::move(p)); }
ViewPtr Align(AlignParams p) { return std::make_shared<AlignView>(std::move(p)); }
ViewPtr Center(ViewPtr child) { return Align({.child = std::move(child)}); }
ViewPtr BandAlign(BandAlignParams p) { return std::make_shared<BandAlignView>(std::move(p)); }
ViewPtr DecoratedBox(DecoratedBoxParams p) { return std::make_shared<DecoratedBoxView>(std::move(p)); }
ViewPtr Opacity(OpacityParams p) { return std::make_shared<OpacityView>(std::move(p)); }

ViewPtr Gesture(GestureParams p) { return std::make_shared<GestureView>(std::move(p)); }
ViewPtr Focus(FocusParams p) { return std::make_shared<FocusView>(std::move(p)); }

ViewPtr DropTarget(DropTargetParams p) { return std::make_shared<DropTargetView>(std::move(p)); }

// ---- Controllers -----------------------------------------------------------

namespace {
// Counts UTF-8 characters (code points), not bytes: continuation bytes have the form 10xxxxxx and
// are skipped. "aé" is the bytes 61 c3 a9 and gives 2.
int characterCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xc0) != 0x80;
  return n;
}
}  // namespace

void TextEditingController::setText(std::string text) {
  // Taken before text is moved into text_ below.
  int end = characterCount(text);
  // The same text still notifies when the selection was not already collapsed at the end, because
  // the caret then moves.
  if (text == text_ && selectionStart_ == end && selectionEnd_ == end) return;
  text_ = std::move(text);
  selectionStart_ = selectionEnd_ = end;
  notifyListeners();
}

void TextEditingController::setSelection(int start, int end) {
  if (start == selectionStart_ && end == selectionEnd_) return;
  selectionStart_ = start;
  selectionEnd_ = end;
  notifyListeners();
}

void TextEditingController::setValue(std::string text, int selectionStart, int selectionEnd) {
  updateFromInput(std::move(text), selectionStart, selectionEnd);
}

// Text and selection change together under one notification, so listeners never see the new text
// with the old selection.
void TextEditingController::updateFromInput(std::string text, int selectionStart, int selectionEnd) {
  if (text == text_ && selectionStart == selectionStart_ && selectionEnd == selectionEnd_) return;
  text_ = std::move(text);
  selectionStart_ = selectionStart;
  selectionEnd_ = selectionEnd;
  notifyListeners();
}

void FocusNode::requestFocus() {
  if (handler_) {
    handler_(true);
  } else {
    // No handler yet: the wish is kept until attach. hasFocus_ is untouched on either path; it
    // changes through setHasFocus.
    pendingFocus_ = true;
  }
}

void FocusNode::unfocus() {
  // Also withdraws a request still waiting for a handler; otherwise a later attach would take the
  // focus after all.
  pendingFocus_ = false;
  if (handler_) handler_(false);
}

void FocusNode::attach(std::function<void(bool)> handler) {
  handler_ = std::move(handler);
  if (pendingFocus_ && handler_) {
    // Cleared before the call, so the request is delivered once and not again on the next attach.
    pendingFocus_ = false;
    handler_(true);
  }
}

void FocusNode::detach() {
  // The handler goes first: a listener that asks for focus during the notification below then
  // leaves a pending request instead of reaching the detached handler.
  handler_ = nullptr;
  setHasFocus(false);
}

void FocusNode::setHasFocus(bool focus) {
  if (hasFocus_ == focus) return;
  hasFocus_ = focus;
  notifyListeners();
}

}  // namespace engine::view
