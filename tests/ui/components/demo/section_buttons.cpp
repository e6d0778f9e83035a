// Buttons, icons, indicators and small pieces of the common components:
//   ui_components_demo --section components-buttons

#include "engine/view/layout_views.h"
#include "tests/ui/components/demo/components_demo.h"

namespace demo {
namespace {

namespace ev = engine::view;

const ComponentSection buttons("components-buttons", [](ev::BuildContext& context) -> ev::ViewPtr {
  const bool nl = dutch(context);
  return ev::Column({.children = {
                         caption(nl ? "Gebruikte opslag" : "Storage used"),
                         byTag(context, "zq-used-storage"),
                     },
                     .spacing = 10});
});

}  // namespace
}  // namespace demo
