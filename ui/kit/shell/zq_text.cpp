/*
 * Builds the shell's texts and the wrappers that restyle them. The wrappers set a default text
 * style around their child instead of changing it, and read the theme when built.
 */
#include "ui/kit/shell/zq_text.h"

#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/scroll_view.h"
#include "ui/kit/shell/zq_disabled.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::shell {

namespace ev = engine::view;

ev::ViewPtr ZQText::make(std::string text, std::optional<ev::TextStyle> style) {
  return make(ZQTextParams{.text = std::move(text), .style = std::move(style)});
}

ev::ViewPtr ZQText::nowrap(std::string text) {
  // Each of the three settings alone already makes wraps() false.
  return make(ZQTextParams{.text = std::move(text), .softWrap = false, .noWrap = true, .maxLines = 1});
}

ev::ViewPtr ZQText::build(ev::BuildContext&) const {
  // An unset style becomes an empty one, which leaves the surrounding style in force.
  return ZQDisabled::make(
      {.disabled = false,
       .child = ev::Text({.text = params.text, .style = params.style.value_or(ev::TextStyle{}), .wrap = wraps()})});
}

ev::ViewPtr ZQTextExtension::dimmed(ev::ViewPtr text) {
  // The Builder delays reading the theme until the text has a place in the tree, so the colour is
  // that of the variant there. The closure keeps the text, as it may be called again for a
  // rebuild.
  return ev::Builder({.builder = [text = std::move(text)](ev::BuildContext& context) {
    return ev::DefaultTextStyle(
        {.style = {.color = ZQShellTheme::of(context).colors.dimmedForeground}, .child = text});
  }});
}

ev::ViewPtr ZQTextExtension::scrollsSideways(ev::ViewPtr text) {
  return ev::ScrollView({.child = std::move(text), .horizontal = true, .vertical = false, .shrinkWrap = true,
                         .showScrollbars = false});
}

ev::ViewPtr ZQMonospaceFont::make(ev::ViewPtr child) { return std::make_shared<const ZQMonospaceFont>(std::move(child)); }

ev::ViewPtr ZQMonospaceFont::build(ev::BuildContext& context) const {
  return ev::DefaultTextStyle({.style = ZQShellTheme::of(context).metrics.typography.mono, .child = child});
}

}  // namespace tavrix::shell
