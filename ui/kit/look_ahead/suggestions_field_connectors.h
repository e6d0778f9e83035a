#pragma once

// The ties between a look-ahead field's text field and its suggestions
// controller, each made when constructed and undone when destroyed:
//
// - box: the box opens when the field gains the focus and closes when it
//   loses it; opening moves the focus into the field.
// - focus: the text field's focus node and the controller's focus state
//   follow each other.
// - highlight: while the box is open, Down and Up move the highlight, Enter
//   chooses the highlighted suggestion and Escape closes the box keeping the
//   focus; these keys are then taken even when they do nothing. While it is
//   closed they go on to the text field.
// - select: a chosen suggestion goes to the field's onSelected, then the box
//   closes and the field keeps the focus.
// - tap: a press in the field opens the box again after a close that kept
//   the focus.

#include <functional>
#include <memory>
#include <utility>

#include "engine/async/lifetime_guard.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/listenable.h"
#include "ui/kit/look_ahead/suggestions_controller.h"

namespace tavrix {

template <class T>
class SuggestionsFieldBoxConnector {
 public:
  explicit SuggestionsFieldBoxConnector(std::shared_ptr<SuggestionsController<T>> controller)
      : wasFocused_(controller->focusState() != SuggestionsFocusState::blur), wasOpen_(controller->isOpen()) {
    focusListener_.listen(controller, [this] { onControllerFocus(); });
    openListener_.listen(std::move(controller), [this] { onControllerOpen(); });
  }

  // After the field's first frame: a field that starts focused opens its box,
  // one that starts open takes the focus.
  void start() {
    if (wasFocused_) controller().open();
    if (wasOpen_) controller().focusField();
  }

 private:
  SuggestionsController<T>& controller() const { return *focusListener_.target(); }
  void onControllerFocus() {
    const bool focused = controller().focusState() != SuggestionsFocusState::blur;
    if (focused == wasFocused_) return;
    wasFocused_ = focused;
    if (focused) {
      controller().open();
    } else {
      controller().close();
    }
  }
  void onControllerOpen() {
    if (controller().isOpen() == wasOpen_) return;
    wasOpen_ = controller().isOpen();
    if (wasOpen_ || controller().retainFocus()) {
      controller().focusField();
    } else {
      controller().unfocus();
    }
  }

  bool wasFocused_;
  bool wasOpen_;
  engine::view::ListenerBinding<SuggestionsController<T>> focusListener_;
  engine::view::ListenerBinding<SuggestionsController<T>> openListener_;
};

template <class T>
class SuggestionsFieldFocusConnector {
 public:
  SuggestionsFieldFocusConnector(std::shared_ptr<SuggestionsController<T>> controller,
                                 std::shared_ptr<engine::view::FocusNode> node)
      : lastFocusState_(controller->focusState()) {
    nodeListener_.listen(std::move(node), [this] { onNodeFocus(); });
    controllerListener_.listen(std::move(controller), [this] { onControllerFocus(); });
  }

 private:
  void onNodeFocus() {
    auto& controller = *controllerListener_.target();
    if (nodeListener_->hasFocus()) {
      controller.focusField();
    } else if (controller.focusState() == SuggestionsFocusState::field) {
      controller.unfocus();
    }
  }
  void onControllerFocus() {
    const SuggestionsFocusState state = controllerListener_->focusState();
    if (state == lastFocusState_) return;
    lastFocusState_ = state;
    auto& node = *nodeListener_.target();
    if (state == SuggestionsFocusState::field && !node.hasFocus()) node.requestFocus();
    if (state == SuggestionsFocusState::blur && node.hasFocus()) node.unfocus();
  }

  SuggestionsFocusState lastFocusState_;
  engine::view::ListenerBinding<engine::view::FocusNode> nodeListener_;
  engine::view::ListenerBinding<SuggestionsController<T>> controllerListener_;
};

// The keys of an open box. onKey answers whether the key was taken.
template <class T>
class SuggestionsFieldHighlightConnector {
 public:
  explicit SuggestionsFieldHighlightConnector(std::shared_ptr<SuggestionsController<T>> controller)
      : controller_(std::move(controller)) {}

  bool onKey(const engine::view::KeyEvent& key) {
    SuggestionsController<T>& c = *controller_;
    if (!c.isOpen() || key.ctrl || key.alt || key.meta || key.shift) return false;
    const bool up = c.effectiveDirection() == VerticalDirection::up;
    if (key.name == "Up" || key.name == "KP_Up") {
      up ? c.highlightNext() : c.highlightPrevious();
    } else if (key.name == "Down" || key.name == "KP_Down") {
      up ? c.highlightPrevious() : c.highlightNext();
    } else if (key.name == "Return" || key.name == "KP_Enter") {
      if (auto suggestion = c.highlightedSuggestion()) {
        c.select(std::move(*suggestion));
        c.unhighlight();
      }
    } else if (key.name == "Escape") {
      c.unhighlight();
      c.close(true);
    } else {
      return false;
    }
    return true;
  }

 private:
  std::shared_ptr<SuggestionsController<T>> controller_;
};

template <class T>
class SuggestionsFieldSelectConnector {
 public:
  SuggestionsFieldSelectConnector(std::shared_ptr<SuggestionsController<T>> controller,
                                  std::function<void(const T&)> onSelected)
      : controller_(std::move(controller)), onSelected_(std::move(onSelected)) {
    controller_->selections().listen(guard_, [this](const T& suggestion) {
      if (onSelected_) onSelected_(suggestion);
      controller_->close(true);
    });
  }

  void setOnSelected(std::function<void(const T&)> onSelected) { onSelected_ = std::move(onSelected); }

 private:
  std::shared_ptr<SuggestionsController<T>> controller_;
  std::function<void(const T&)> onSelected_;
  engine::async::LifetimeGuard guard_;  // last: ends the subscription first
};

template <class T>
void onSuggestionsFieldPress(SuggestionsController<T>& controller) {
  if (controller.retainFocus()) controller.open();
}

}  // namespace tavrix
