#pragma once

// The shell's application frame: shows the page router's view with the
// shell's texts in the locale of the shell's locale model, in the colour
// scheme of the customer theme and dark mode (set as the palette's colours,
// by the scheme's role names, with the background below the pages and the
// foreground as the icons' colour), and keeps the desktop window's size and position as named
// settings ("window.width", "window.height", "window.dx", "window.dy").
//
// The window handlers stay inactive until the first resize event after the
// frame's state is made; from then on a resize stores the size 100 ms after
// the last resize of a burst and a move stores the position 500 ms after the
// last move, each only when it changed. The settings are written through the
// IApplication found from the root navigator's context. A close request
// destroys the window at once.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view/view.h"

namespace tavrix {

// Puts the texts of one catalogue for the locale above the child.
using ZQLocalizationsDelegate =
    std::function<engine::view::ViewPtr(std::string_view locale, engine::view::ViewPtr child)>;

struct ZQAppParams {
  engine::view::KeyPtr key{};
  std::string title{};
  // Applied in order: the first one is the outermost.
  std::vector<ZQLocalizationsDelegate> localizationsDelegates{};
  // The locale of the texts where no shell locale model is provided.
  std::string locale = "en_US";
  // The page router's view.
  engine::view::ViewPtr router{};
};

class ZQApp final : public engine::view::StatefulView {
 public:
  explicit ZQApp(ZQAppParams params);
  static engine::view::ViewPtr make(ZQAppParams params);

  const ZQAppParams& params() const { return params_; }
  std::unique_ptr<engine::view::StateBase> createState() const override;

 private:
  ZQAppParams params_;
};

}  // namespace tavrix
