/*
 * Turns a message into white, wrapping text on the error colour that zqInputField also uses for
 * its own messages.
 */
#include "ui/components/input/zq_input_error.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/components/input/zq_input_field.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr ZQInputError::make(ZQInputErrorParams p) { return std::make_shared<const ZQInputError>(std::move(p)); }

ev::ViewPtr ZQInputError::build(ev::BuildContext&) const {
  // The empty case is settled here, so a caller can keep this view in its tree and pass "" while
  // there is nothing wrong.
  if (params.message.empty()) return ev::Empty();
  auto box = ev::DecoratedBox({.color = kInputErrorColor,
                               .padding = ev::EdgeInsets::all(10),
                               .child = ev::Text({.text = params.message,
                                                  .style = {.color = ev::Color::rgb(0xFFFFFF)},
                                                  .wrap = true})});
  return ev::Row({.children = {ev::SizedBox({.width = 600, .child = box})}, .crossAlign = ev::CrossAlign::Start});
}

}  // namespace tavrix
