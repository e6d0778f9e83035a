#include "ui/kit/material/zq_monospace_font.h"

#include "engine/view/default_text_style.h"
#include "ui/kit/icons/kit_assets.h"

namespace tavrix::material {

namespace ev = engine::view;

ev::ViewPtr ZQMonospaceFont::build(ev::BuildContext&) const {
  KitAssets::registerFonts();
  return ev::DefaultTextStyle({.style = {.family = kFamily}, .child = params.child});
}

}  // namespace tavrix::material
