#pragma once

// When a look-ahead field's search runs, and how its result, its running and
// its failure reach the suggestions controller.
//
// The text is reported 300 ms after the user stops typing
// (SuggestionsSearchTextDebouncer); the report clears the held suggestions and
// asks for a search. A search runs only while the box is open; at most one
// runs, and at most one more waits for it, which then searches for the newest
// text. A finished search's result is always shown, also when the text changed
// meanwhile. Typing after a close that kept the focus in the field opens the
// box again at once (SuggestionsSearchTypingConnector).
//
// The field makes its search when the box opens the first time and keeps it
// until the field goes; start() runs after the frame that first shows the box.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/scheduler.h"
#include "engine/async/timer.h"
#include "engine/view/listenable.h"
#include "engine/view/text_editing_controller.h"
#include "ui/kit/look_ahead/suggestions_controller.h"

namespace tavrix {

// The search a field's creator gives: the suggestions for a text, or none. A
// failure that is a std::logic_error is a fault of the program and is not
// caught; any other becomes the controller's error.
template <class T>
using SuggestionsCallback =
    std::function<engine::async::Future<std::optional<std::vector<T>>>(const std::string& text)>;

// Reports the text of a text controller once it has not changed for the
// quiet time; moving the caret or the selection is no change.
class SuggestionsSearchTextDebouncer {
 public:
  SuggestionsSearchTextDebouncer(std::shared_ptr<engine::view::TextEditingController> text,
                                 std::function<void(const std::string&)> onChanged, engine::async::Millis quietTime);
  SuggestionsSearchTextDebouncer(const SuggestionsSearchTextDebouncer&) = delete;
  SuggestionsSearchTextDebouncer& operator=(const SuggestionsSearchTextDebouncer&) = delete;

 private:
  void check();

  std::function<void(const std::string&)> onChanged_;
  engine::async::Millis quietTime_;
  std::string lastText_;
  engine::async::ScopedTimer debounceTimer_;
  engine::view::ListenerBinding<engine::view::TextEditingController> listening_;
};

// Opens the box at the first changed character typed after a close that
// kept the focus in the field.
template <class T>
class SuggestionsSearchTypingConnector {
 public:
  SuggestionsSearchTypingConnector(std::shared_ptr<SuggestionsController<T>> controller,
                                   std::shared_ptr<engine::view::TextEditingController> text)
      : controller_(std::move(controller)) {
    listening_.listen(std::move(text), [this] { onTextChanged(); });
  }
  SuggestionsSearchTypingConnector(const SuggestionsSearchTypingConnector&) = delete;
  SuggestionsSearchTypingConnector& operator=(const SuggestionsSearchTypingConnector&) = delete;

 private:
  void onTextChanged() {
    const std::string& text = listening_->text();
    if (lastText_ == text) return;
    lastText_ = text;
    if (controller_->retainFocus()) controller_->open();
  }

  std::shared_ptr<SuggestionsController<T>> controller_;
  // None at first, so that the first notification counts as a change.
  std::optional<std::string> lastText_;
  engine::view::ListenerBinding<engine::view::TextEditingController> listening_;
};

template <class T>
class SuggestionsSearch {
 public:
  struct Params {
    std::shared_ptr<SuggestionsController<T>> controller{};
    std::shared_ptr<engine::view::TextEditingController> text{};
    SuggestionsCallback<T> suggestionsCallback{};
    engine::async::Millis quietTime{300};
  };

  explicit SuggestionsSearch(Params p)
      : controller_(std::move(p.controller)),
        callback_(std::move(p.suggestionsCallback)),
        search_(p.text->text()),
        wasOpen_(controller_->isOpen()),
        hadSuggestions_(controller_->suggestions().has_value()),
        typing_(controller_, p.text),
        debouncer_(p.text,
                   [this](const std::string& text) {
                     search_ = text;
                     controller_->refresh();
                   },
                   p.quietTime) {
    controllerListener_.listen(controller_, [this] { onChange(); });
    controller_->refreshes().listen(guard_, [this](const auto&) {
      hadSuggestions_ = false;
      reload();
    });
  }
  SuggestionsSearch(const SuggestionsSearch&) = delete;
  SuggestionsSearch& operator=(const SuggestionsSearch&) = delete;

  // Searches when the controller holds no suggestions; the field calls it
  // after the frame that first shows the box.
  void start() { load(); }

  // The text the next search is for.
  const std::string& searchText() const { return search_; }

 private:
  void load() {
    if (!controller_->suggestions()) reload();
  }

  engine::async::Future<void> reload() {
    if (!wasOpen_) co_return;  // no search while the box is closed
    if (controller_->isLoading()) {
      reloadPending_ = true;
      co_return;
    }
    controller_->setIsLoading(true);
    controller_->setError(nullptr);
    std::optional<std::vector<T>> found;
    std::exception_ptr failure;
    try {
      auto searching = callback_(search_);
      found = co_await guard_.bind(searching);
    } catch (const std::logic_error&) {
      throw;
    } catch (...) {
      failure = std::current_exception();
    }
    controller_->setSuggestions(std::move(found));
    controller_->setError(failure);
    controller_->setIsLoading(false);
    if (reloadPending_) {
      reloadPending_ = false;
      auto again = reload();
      co_await guard_.bind(again);
    }
  }

  void onChange() {
    if (controller_->isOpen() != wasOpen_) {
      wasOpen_ = controller_->isOpen();
      load();
    }
    if (controller_->suggestions().has_value() != hadSuggestions_) {
      hadSuggestions_ = controller_->suggestions().has_value();
      load();
    }
  }

  std::shared_ptr<SuggestionsController<T>> controller_;
  SuggestionsCallback<T> callback_;
  std::string search_;
  bool wasOpen_;
  bool hadSuggestions_;
  bool reloadPending_ = false;
  SuggestionsSearchTypingConnector<T> typing_;
  SuggestionsSearchTextDebouncer debouncer_;
  engine::view::ListenerBinding<SuggestionsController<T>> controllerListener_;
  engine::async::LifetimeGuard guard_;  // last: disposed first
};

}  // namespace tavrix
