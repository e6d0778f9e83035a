#include "ui/kit/material/zq_text.h"

#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "ui/kit/material/zq_disabled.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQText::build(ev::BuildContext&) const {
  // The surrounding default style reaches the text through the stylesheet;
  // the text's own style sets what it names over it.
  const ZQTextOverflow overflow = params.fade ? ZQTextOverflow::fade : params.overflow.value_or(ZQTextOverflow::clip);
  const bool wrap = params.fade ? false : params.softWrap.value_or(true);
  const bool ellipsize = overflow == ZQTextOverflow::fade || overflow == ZQTextOverflow::ellipsis;
  return ZQDisabled::make({
      .disabled = params.disabled,
      .child = ev::Text({.key = ev::key(params.disabled ? "disabled" : "enabled"),
                         .text = params.text,
                         .style = params.style,
                         .align = params.align.value_or(ev::TextAlign::Start),
                         .wrap = wrap,
                         .ellipsize = ellipsize,
                         .maxLines = params.maxLines.value_or(0)}),
  });
}

}  // namespace tavrix::material
