#pragma once

// The state that every piece of a look-ahead field shares: whether its box
// of suggestions is open, the suggestions of the last search, whether a
// search runs or failed, the keyboard highlight, and where the keyboard focus
// is meant to be. One controller per field; the field makes it and disposes
// it. Its three streams deliver on a later micro-task, after the handler that
// added the event has returned.
//
//   controller.open();              // notifies, then asks for a new placement
//   controller.highlightNext();     // Down: 0, 1, ... up to the last suggestion
//   controller.select(suggestion);  // reaches the listeners of selections()
//
// Setters and operations notify only when something changed.

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/stream.h"
#include "engine/view/build_context.h"
#include "engine/view/view.h"

namespace tavrix {

// Where the keyboard focus of a look-ahead field is meant to be: in its text
// field, or elsewhere.
enum class SuggestionsFocusState { blur, field };
// "SuggestionsFocusState.field".
std::string toString(SuggestionsFocusState state);

// The side of the field on which the box lies.
enum class VerticalDirection { up, down };

template <class T>
class SuggestionsController final : public ZQChangeNotifier {
 public:
  using Signal = std::monostate;

  // None: no search has run yet, or its results were cleared.
  const std::optional<std::vector<T>>& suggestions() const { return suggestions_; }
  void setSuggestions(std::optional<std::vector<T>> suggestions) {
    if (suggestions == suggestions_) return;
    suggestions_ = std::move(suggestions);
    notifyListeners();
  }

  const std::optional<int>& highlighted() const { return highlighted_; }
  void setHighlighted(std::optional<int> index) { set(highlighted_, index); }
  // The suggestion at the highlighted index; none when nothing is
  // highlighted, there is no list, or the index lies past its end.
  std::optional<T> highlightedSuggestion() const {
    if (!highlighted_ || !suggestions_ || *highlighted_ < 0 ||
        static_cast<std::size_t>(*highlighted_) >= suggestions_->size()) {
      return std::nullopt;
    }
    return (*suggestions_)[static_cast<std::size_t>(*highlighted_)];
  }

  bool isLoading() const { return isLoading_; }
  void setIsLoading(bool loading) { set(isLoading_, loading); }
  // The failure of the last search.
  const std::exception_ptr& error() const { return error_; }
  void setError(std::exception_ptr error) { set(error_, std::move(error)); }

  bool isOpen() const { return isOpen_; }
  SuggestionsFocusState focusState() const { return focusState_; }
  // Whether the field kept its focus when the box last closed.
  bool retainFocus() const { return retainFocus_; }
  VerticalDirection effectiveDirection() const { return effectiveDirection_; }
  void setEffectiveDirection(VerticalDirection direction) { set(effectiveDirection_, direction); }

  // Requests for a new search, for a new placement of the box, and the chosen
  // suggestions.
  engine::async::Stream<Signal> refreshes() const { return refreshes_.stream(); }
  engine::async::Stream<Signal> resizes() const { return resizes_.stream(); }
  engine::async::Stream<T> selections() const { return selections_.stream(); }

  // Opens a closed box, then asks for its placement.
  void open() {
    if (isOpen_) return;
    isOpen_ = true;
    notifyListeners();
    resize();
  }
  // Closes an open box; a closed one keeps retainFocus as it is.
  void close(bool retainFocus = false) {
    if (!isOpen_) return;
    isOpen_ = false;
    retainFocus_ = retainFocus;
    notifyListeners();
  }
  void focusField() { set(focusState_, SuggestionsFocusState::field); }
  void unfocus() { set(focusState_, SuggestionsFocusState::blur); }
  void resize() { resizes_.add(Signal{}); }
  // Forgets the suggestions without telling anyone, then asks for a search.
  void refresh() {
    suggestions_.reset();
    refreshes_.add(Signal{});
  }
  void select(T suggestion) { selections_.add(std::move(suggestion)); }

  // Down: the first suggestion when none is highlighted (also in an empty or
  // absent list), else the next one, never past the last.
  void highlightNext() {
    if (!highlighted_) {
      setHighlighted(0);
      return;
    }
    setHighlighted(std::clamp(*highlighted_ + 1, 0, lastIndex()));
  }
  // Up: nothing when none is highlighted; from the first suggestion to none;
  // else the one before, never past the last.
  void highlightPrevious() {
    if (!highlighted_) return;
    if (*highlighted_ == 0) {
      unhighlight();
      return;
    }
    setHighlighted(std::min(*highlighted_ - 1, lastIndex()));
  }
  void unhighlight() { setHighlighted(std::nullopt); }

  // Closes the box first, so that the listeners still registered see it
  // closed, then ends the streams.
  void dispose() override {
    if (disposed()) return;
    close();
    refreshes_.close();
    resizes_.close();
    selections_.close();
    ZQChangeNotifier::dispose();
  }

 private:
  int lastIndex() const { return suggestions_ ? std::max(0, static_cast<int>(suggestions_->size()) - 1) : 0; }
  template <class V>
  void set(V& field, V value) {
    if (field == value) return;
    field = std::move(value);
    notifyListeners();
  }

  std::optional<std::vector<T>> suggestions_;
  std::optional<int> highlighted_;
  bool isLoading_ = false;
  std::exception_ptr error_;
  bool isOpen_ = false;
  SuggestionsFocusState focusState_ = SuggestionsFocusState::blur;
  bool retainFocus_ = false;
  VerticalDirection effectiveDirection_ = VerticalDirection::down;
  engine::async::StreamController<Signal> refreshes_ = engine::async::StreamController<Signal>::broadcast();
  engine::async::StreamController<Signal> resizes_ = engine::async::StreamController<Signal>::broadcast();
  engine::async::StreamController<T> selections_ = engine::async::StreamController<T>::broadcast();
};

namespace detail {
[[noreturn]] void throwNoSuggestionsController(engine::view::BuildContext& context);
}  // namespace detail

// Hands a field's controller to the views below it: the field's own subtree
// and the box in the window's overlay.
template <class T>
class SuggestionsControllerProvider final : public engine::view::InheritedView {
 public:
  SuggestionsControllerProvider(std::shared_ptr<SuggestionsController<T>> controller, engine::view::ViewPtr child)
      : InheritedView(std::move(child)), controller(std::move(controller)) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const SuggestionsControllerProvider&>(old).controller != controller;
  }

  // The nearest controller above context (a rebuild dependency), or none.
  static std::shared_ptr<SuggestionsController<T>> maybeOf(engine::view::BuildContext& context) {
    const auto* found = context.dependOnInheritedViewOfExactType<SuggestionsControllerProvider>();
    return found ? found->controller : nullptr;
  }
  // As maybeOf; fails with std::logic_error when there is none.
  static std::shared_ptr<SuggestionsController<T>> of(engine::view::BuildContext& context) {
    auto found = maybeOf(context);
    if (!found) detail::throwNoSuggestionsController(context);
    return found;
  }

  const std::shared_ptr<SuggestionsController<T>> controller;
};

}  // namespace tavrix
