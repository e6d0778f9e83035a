/*
 * Draws the row of page buttons in two steps: a plain list of buttons with their disabled state is
 * worked out from the paging model, then each entry becomes a view. Clicks go straight to the same
 * model. Page numbers are zero-based throughout and only the label adds one.
 */
#include "lists/pager/zq_data_pager.h"

#include "core/models/lists/zq_paging_model.h"
#include "core/reactive/zq_consumer.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/kit/material/zq_icon_button.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using Kind = ZQDataPagerButton::Kind;

namespace {

const engine::log::Logger& pagerLogger() { return engine::log::Logger::get("ZQDataPager"); }

}  // namespace

// Gives the buttons in display order, which build keeps. With five pages and the third open
// (current 2) all four arrows are enabled; with current 4, next and last are disabled.
std::vector<ZQDataPagerButton> ZQDataPager::buttons(const ZQPagingModel& paging) {
  const int count = paging.pageCount();
  const int current = paging.currentPage();
  // Written with >= so that no pages at all also counts as the end: with count 0 and current 0,
  // the test is 0 >= -1.
  const bool last = current >= count - 1;
  std::vector<ZQDataPagerButton> out;
  // The arrows step one page only where there are three or more; with two,
  // first and last move between them.
  out.push_back({.kind = Kind::first, .disabled = current == 0 || count < 2});
  // With two pages and current 0, first, previous and next are disabled and only last is enabled;
  // with current 1 only first is.
  out.push_back({.kind = Kind::previous, .disabled = current == 0 || count < 3});
  for (int page : paging.pagingNumbers()) {
    // The open page's number is disabled, and while the page holds no ids every number is.
    out.push_back({.kind = Kind::page, .page = page, .disabled = page == current || paging.pageIds().empty()});
  }
  out.push_back({.kind = Kind::next, .disabled = last || count < 3});
  out.push_back({.kind = Kind::last, .disabled = last || count < 2});
  return out;
}

ViewPtr ZQDataPager::build(ev::BuildContext&) const {
  // The builder captures nothing, so buttons has to stay a static function.
  return ZQConsumer<ZQPagingModel>({.builder = [](BuildContext& context, ZQPagingModel& paging) -> ViewPtr {
    const TavrixText& t = TavrixText::of(context);
    // The click handlers keep this plain pointer and do not share ownership, so the model must
    // live as long as the buttons can be pressed.
    auto* model = &paging;
    std::vector<ViewPtr> children;
    // Used only while the row is being built, so capturing by reference is enough here; what the
    // button keeps is moved or copied into its own lambdas. The tip becomes an owned string
    // because a string_view would not keep the text alive. The trace text is kept as a bare
    // pointer, so pass string literals.
    auto arrow = [&](material::ZQIcons icon, std::string_view tip, bool disabled, std::function<void()> press,
                     const char* trace) {
      return material::ZQIconButton::make({.onPressed =
                                               [press = std::move(press), trace] {
                                                 ZQTracerMixin::trace(pagerLogger(), trace);
                                                 press();
                                               },
                                           .icon = icon,
                                           .tooltip = [tip = std::string(tip)] { return tip; },
                                           .disabled = disabled});
    };
    for (const auto& b : buttons(paging)) {
      // There is no default branch: a new kind needs its own case, or it is left out of the row.
      switch (b.kind) {
        case Kind::first:
          children.push_back(arrow(material::ZQIcons::firstPage, t.goToFirstPage(), b.disabled,
                                   [model] { model->gotoFirstPage(); }, "ON_FirstClick"));
          break;
        case Kind::previous:
          children.push_back(arrow(material::ZQIcons::previous, t.goToPreviousPage(), b.disabled,
                                   [model] { model->gotoPreviousPage(); }, "ON_PreviousClick"));
          break;
        case Kind::page: {
          const int page = b.page;
          // Keyed by page, not by position: when the numbers shift from 0 to 4 to 1 to 5, the
          // button of page 3 is still known as the same one.
          children.push_back(ZQFlatButton::make({.key = ev::key(page),
                                                 .label = [page] { return std::to_string(page + 1); },
                                                 .onPressed = [model, page] {
                                                   ZQTracerMixin::trace(pagerLogger(), "ON_PageButtonClick");
                                                   // Checked again at the click, since the model may
                                                   // have moved to this page after the button was
                                                   // built.
                                                   if (page != model->currentPage()) model->gotoPage(page);
                                                 },
                                                 .disabled = b.disabled,
                                                 .padding = ev::EdgeInsets::symmetric(6, 4)}));
          break;
        }
        case Kind::next:
          children.push_back(arrow(material::ZQIcons::next, t.goToNext(), b.disabled, [model] { model->gotoNextPage(); },
                                   "ON_NextClick"));
          break;
        case Kind::last:
          children.push_back(arrow(material::ZQIcons::lastPage, t.goToLastPage(), b.disabled,
                                   [model] { model->gotoLastPage(); }, "ON_LastClick"));
          break;
      }
    }
    return ev::Row({.children = std::move(children), .spacing = 4, .crossAlign = ev::CrossAlign::Center});
  }});
}

}  // namespace tavrix
