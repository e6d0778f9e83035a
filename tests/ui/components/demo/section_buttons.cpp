// Buttons, icons, indicators and small pieces of the common components:
//   ui_components_demo --section components-buttons

#include <memory>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "engine/view/layout_views.h"
#include "tests/ui/components/demo/components_demo.h"
#include "ui/components/buttons/zq_named_buttons.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;

// Every named button, labelled, under one button style.
ev::ViewPtr namedButtons(ZQButtonStyle style, bool withAccent) {
  auto model = std::make_shared<ZQButtonStyleModel>(ZQButtonStyleModelParams{.style = style, .withAccentColor = withAccent});
  std::vector<ev::ViewPtr> buttons;
  for (auto kind : ZQNamedButtons::all()) buttons.push_back(ZQNamedButtons::make(kind, {.showLabel = true}));
  return ZQProvider<ZQButtonStyleModel>::make({.create = [model](ev::BuildContext&) { return model; },
                                               .child = ev::Wrap({.children = std::move(buttons), .spacing = 6, .runSpacing = 6})});
}

ev::ViewPtr iconOnly() {
  std::vector<ev::ViewPtr> buttons;
  for (auto kind : ZQNamedButtons::all()) buttons.push_back(ZQNamedButtons::make(kind, {}));
  return ev::Wrap({.children = std::move(buttons), .spacing = 2, .runSpacing = 2});
}

const ComponentSection buttons(
    "components-buttons",
    [](ev::BuildContext& context) -> ev::ViewPtr {
      const bool nl = dutch(context);
      return ev::Column({.children = {
                             caption(nl ? "Standaardknoppen, alleen pictogram" : "Named buttons, icon only"),
                             iconOnly(),
                             caption(nl ? "Stijl: pictogram" : "Style: icon"),
                             namedButtons(ZQButtonStyle::icon, true),
                             caption(nl ? "Stijl: omlijnd" : "Style: outlined"),
                             namedButtons(ZQButtonStyle::outlined, true),
                             caption(nl ? "Stijl: gevuld" : "Style: filled"),
                             namedButtons(ZQButtonStyle::filled, true),
                             caption(nl ? "Stijl: gevuld, zonder accentkleur" : "Style: filled, no accent colour"),
                             namedButtons(ZQButtonStyle::filled, false),
                         },
                         .spacing = 10});
    },
    1100, 1000);

}  // namespace
}  // namespace demo
