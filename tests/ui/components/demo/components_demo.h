#pragma once

// What the common components' demonstration pages share: the desktop frame's
// values, signed in to the fake service in-process as the demo user of the
// customer "Demo", the desktop kit's theme (dark when GTK_THEME asks for a
// dark theme), the text catalogues (English, or the locale DEMO_LOCALE
// names) and an overlay for dialogs and pop-ups, around a scrolling page.
//
// A section file registers its page with a static ComponentSection; its
// content is built under all of the above, so it reads texts, models and the
// registry from its context, and creates its components by their tags:
//
//   const ComponentSection buttons("components-buttons", [](ev::BuildContext& context) {
//     return ev::Column({.children = {demo::caption("Buttons"), demo::byTag(context, "zq-used-storage")}});
//   });

#include <functional>
#include <string>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/ui/scaffold/gtk/demo_frame.h"

namespace demo {

using ComponentContent = std::function<engine::view::ViewPtr(engine::view::BuildContext&)>;

// A page of the components' demonstration, shown by
// ui_components_demo --section NAME.
struct ComponentSection {
  ComponentSection(std::string name, ComponentContent content, int windowWidth = 960, int windowHeight = 720);
  DemoSection section;
};

// The one signed-in frame of the program (its service, records and client,
// for a section that seeds what it shows). Signing in starts when the first
// page is built; `onSignedIn` runs once it is done (at once when it is).
tavrix::demo::DemoFrame& frame();
void onSignedIn(std::function<void()> then);

// The component the system's registry creates for a tag, with parameters.
engine::view::ViewPtr byTag(engine::view::BuildContext& context, const std::string& tag,
                            const tavrix::ValueMapPtr& parameters = {});

// A heading over a group of components on a page, and a small note under it.
engine::view::ViewPtr caption(const std::string& text);
engine::view::ViewPtr note(const std::string& text);

// Whether the page shows Dutch texts.
bool dutch(engine::view::BuildContext& context);

}  // namespace demo
