#pragma once

// A demonstration screen: a counter whose model notifies, a text input below
// it, decorated boxes, a painted area, a floater, a dialog and a list of a
// hundred thousand rows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/listenable.h"
#include "engine/view/view.h"

namespace demo {

struct DemoModel {
  std::shared_ptr<engine::view::ValueNotifier<int>> ticks = std::make_shared<engine::view::ValueNotifier<int>>(0);
  // Open at the start: a section's floater, and its dialog.
  bool popupOpen = false;
  bool modalOpen = false;
};

engine::view::ViewPtr demoScreen(std::shared_ptr<DemoModel> model);

// The demonstration is made of sections, one per group of primitives; each
// source file registers its own with a static DemoSection. The demo program
// shows one section at a time (view_gtk_demo --section NAME), in a window
// of the section's size.
struct DemoSection {
  DemoSection(std::string name, std::function<engine::view::ViewPtr(std::shared_ptr<DemoModel>)> build,
              int windowWidth = 720, int windowHeight = 640);
  std::string name;
  std::function<engine::view::ViewPtr(std::shared_ptr<DemoModel>)> build;
  int windowWidth;
  int windowHeight;
};
// Every registered section, in order of name.
std::vector<const DemoSection*> demoSections();

// What the environment asks of the sections: a dark theme (GTK_THEME names
// a ":dark" variant), the locale DEMO_LOCALE names (en_US without one), the
// customer DEMO_CUSTOMER names (none without one).
bool demoDark();
std::string demoLocale();
std::string demoCustomer();

}  // namespace demo
