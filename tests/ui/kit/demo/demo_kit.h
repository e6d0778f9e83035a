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

// For sections that show a state reached by the keyboard: gives the shown
// window the keyboard focus, and presses a key (a GDK key value) into its
// focused widget as the keyboard would. Nothing before the window is shown.
void focusShownWindow();
void pressShownWindowKey(unsigned keyval);

}  // namespace demo
