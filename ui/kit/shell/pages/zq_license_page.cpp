/*
 * Shows a package's licence paragraphs in one scrolling column. build maps each LicenseParagraph
 * through the static paragraph function, in order, and wraps the result in the shared page frame.
 */
#include "ui/kit/shell/pages/zq_license_page.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/two_axis_scroll.h"
#include "ui/kit/shell/pages/page_parts.h"
#include "ui/kit/shell/zq_divider.h"

namespace tavrix {

namespace view = engine::view;

view::ViewPtr ZQLicensePage::paragraph(const LicenseParagraph& p) {
  // A negative indent is not a distance but the mark of a centred heading, so it must not reach
  // the inset below: indent 2 gives 40 on the left, indent -1 gives 0.
  const bool centred = p.indent < 0;
  // The separator is recognised by its text alone; its indent still sets the padding around the
  // divider.
  view::ViewPtr content = p.text == LicenseParagraph::kSeparator
                              ? ZQDivider::make()
                              : view::Text({.text = p.text,
                                            .style = {.weight = centred ? 700 : 0},
                                            .align = centred ? view::TextAlign::Center : view::TextAlign::Start,
                                            .wrap = true,
                                            .selectable = true});
  return view::Padding({.padding = {centred ? 0 : kInset * p.indent, 0, 0, kInset}, .child = std::move(content)});
}

view::ViewPtr ZQLicensePage::build(view::BuildContext&) const {
  std::vector<view::ViewPtr> paragraphs;
  paragraphs.reserve(params.detail.paragraphs.size());
  for (const auto& p : params.detail.paragraphs) paragraphs.push_back(paragraph(p));
  return detail::pageFrame(
      params.detail.packageName, params.onBack,
      ZQScrollContainerV2::make({.child = view::Padding({.padding = view::EdgeInsets::all(kInset),
                                                .child = view::Column({.children = std::move(paragraphs)})})}));
}

}  // namespace tavrix
