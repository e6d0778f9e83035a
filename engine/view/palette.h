#pragma once

// The colours of the current theme, by name. Views name them with
// themeColor("primary") wherever they take a colour (boxes, borders, texts,
// spans, painted text); the GTK back end defines every palette colour as a
// named colour of the screen's stylesheet, so that setting a new palette
// restyles what is on the screen in its next style pass, without rebuilding a
// view. UI kits set their colour scheme here, the light or the dark one:
//
//   Palette::current().set({{"primary", Color::rgb(0x005cb2)}, {"onPrimary", Color::rgb(0xffffff)}});
//   DecoratedBox({.color = themeColor("primary"), .child = Text("Save", {.color = themeColor("onPrimary")})});
//
// Name only colours that the palette defines: for a name it lacks, boxes and
// borders show nothing, texts GTK's initial colour (white), and painted text
// the painter's own source colour. The palette lives on the loop thread.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/view/listenable.h"
#include "engine/view/style.h"

namespace engine::view {

class Palette final : public ChangeNotifier {
 public:
  using Colors = std::map<std::string, Color, std::less<>>;

  // The palette of the program's screen.
  static Palette& current();

  // Replaces every colour of the palette, notifying when any changed. Throws
  // std::invalid_argument for a name that themeColor() would refuse.
  void set(Colors colors);
  const Colors& colors() const { return colors_; }
  std::optional<Color> find(std::string_view name) const;
  // A literal colour as it is, a named one from the palette.
  std::optional<Color> resolve(const ColorRef& color) const;

 private:
  Colors colors_;
};

}  // namespace engine::view
