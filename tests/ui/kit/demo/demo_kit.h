#pragma once

// What the kits' demonstration sections share: the shell frame with its
// models around a page (dark when GTK_THEME asks for a dark theme; English,
// or the locale DEMO_LOCALE names; the customer DEMO_CUSTOMER names), and a
// section's caption.

#include <string>

#include "engine/view/view.h"

namespace demo {

engine::view::ViewPtr inFrame(engine::view::ViewPtr page);
engine::view::ViewPtr caption(const std::string& text);

}  // namespace demo
