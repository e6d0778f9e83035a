/*
 * Waits for a text to settle: a notification that brings a different text sets a new timer, and
 * the callback runs when that timer ends.
 */
#include "ui/kit/look_ahead/suggestions_search.h"

namespace tavrix {

SuggestionsSearchTextDebouncer::SuggestionsSearchTextDebouncer(std::shared_ptr<engine::view::TextEditingController> text,
                                                               std::function<void(const std::string&)> onChanged,
                                                               engine::async::Millis quietTime)
    : onChanged_(std::move(onChanged)), quietTime_(quietTime), lastText_(text->text()) {
  listening_.listen(std::move(text), [this] { check(); });
  check();
}

void SuggestionsSearchTextDebouncer::check() {
  const std::string& text = listening_->text();
  if (text == lastText_) return;
  lastText_ = text;
  // The text is read when the timer fires: "a", then "ab" within the quiet time, reports "ab".
  debounceTimer_ = engine::async::Timer::run(quietTime_, [this] { onChanged_(listening_->text()); });
}

}  // namespace tavrix
