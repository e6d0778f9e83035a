#pragma once

// When a scroll container offers its scroll-to-top button: it follows the
// scroll offset and shows the button when the user scrolls back up by more
// than 200 pixels (from where the upward movement began) and the content is
// then still more than 500 pixels from its top. It hides the button when the
// content is scrolled down by more than 200 pixels, when the user scrolls up
// by more than 200 pixels and ends within 500 pixels of the top, and when it
// is shown while the content is less than 200 pixels from its top.

namespace tavrix::material {

class ZQScrollToTopPrompt {
 public:
  static constexpr double kMovement = 200;
  static constexpr double kFarFromTop = 500;
  static constexpr double kNearTop = 200;

  // Follows a new offset; true when the button's visibility changed.
  bool onScroll(double offset);
  bool visible() const { return visible_; }
  // The button was used: the content is on its way to the top.
  void hide() { visible_ = false; }

 private:
  enum class Direction { none, up, down };
  double last_ = 0;
  double anchor_ = 0;
  Direction direction_ = Direction::none;
  bool visible_ = false;
};

}  // namespace tavrix::material
