#pragma once

// A handle to a focusable view: tells whether it has the keyboard focus and
// moves the focus to it. The back end attaches itself while the view is shown.

#include <functional>

#include "engine/view/listenable.h"

namespace engine::view {

class FocusNode : public ChangeNotifier {
 public:
  bool hasFocus() const { return hasFocus_; }
  // Moves the keyboard focus to the attached view; remembered until a view is
  // attached when none is.
  void requestFocus();
  void unfocus();

  // For back ends.
  void attach(std::function<void(bool focus)> handler);
  void detach();
  void setHasFocus(bool focus);

 private:
  std::function<void(bool)> handler_;
  bool hasFocus_ = false;
  bool pendingFocus_ = false;
};

}  // namespace engine::view
