#pragma once

// The text and selection of a text input, owned by the state that shows the
// input. Typing updates it; setting it from code updates the input.

#include <string>

#include "engine/view/listenable.h"

namespace engine::view {

class TextEditingController : public ChangeNotifier {
 public:
  explicit TextEditingController(std::string text = {}) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  // Replaces the text and puts the caret at its end.
  void setText(std::string text);
  // Caret and selection in characters (not bytes); equal when nothing is selected.
  int selectionStart() const { return selectionStart_; }
  int selectionEnd() const { return selectionEnd_; }
  void setSelection(int start, int end);
  // Replaces the text and the selection in one change (one notification).
  void setValue(std::string text, int selectionStart, int selectionEnd);
  void clear() { setText({}); }

  // Called by the back end with what the user typed; notifies as setText does.
  void updateFromInput(std::string text, int selectionStart, int selectionEnd);

 private:
  std::string text_;
  int selectionStart_ = -1;
  int selectionEnd_ = -1;
};

}  // namespace engine::view
