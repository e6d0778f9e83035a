#include "ui/scaffold/tabs/zq_tabbed_pages.h"

#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/zq_validation_report_model.h"
#include "engine/view/basic_views.h"
#include "engine/view/indexed_stack.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/common/zq_press_states.h"
#include "ui/kit/material/zq_measure_size.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/tabs/zq_tab_label_color.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// A page's body under the page's key, so that closing or reordering pages
// keeps the other pages' states.
class KeyedPage final : public ev::StatelessView {
 public:
  KeyedPage(ev::KeyPtr key, ViewPtr child) : StatelessView(std::move(key)), child_(std::move(child)) {}
  ViewPtr build(ev::BuildContext&) const override { return child_; }

 private:
  ViewPtr child_;
};

// One tab of the strip: pressed with the pointer, or reached with Tab and
// chosen with Enter or Space; a faint ring shows the keyboard focus.
class StripTab final : public ev::StatefulView {
 public:
  StripTab(ev::KeyPtr key, ViewPtr label, bool selected, std::function<void()> onPressed)
      : StatefulView(std::move(key)), label(std::move(label)), selected(selected), onPressed(std::move(onPressed)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const ViewPtr label;
  const bool selected;
  const std::function<void()> onPressed;
};

class StripTabState final : public ev::State<StripTab> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    const StripTab& tab = view();
    ev::GestureParams gesture{
        .child = ev::DecoratedBox(
            {.borderColor = states_.focused ? scaffold_look::colors().tabIndicator : ev::ColorRef(kTransparentColor),
             .borderWidth = 1,
             .child = ev::Column({.children = {ev::Expanded({.child = ev::Padding({.padding = ev::EdgeInsets::symmetric(16, 0),
                                                                                    .child = tab.label})}),
                                               ev::SizedBox({.height = 2,
                                                             .child = ev::DecoratedBox(
                                                                 {.color = tab.selected ? scaffold_look::colors().tabIndicator
                                                                                        : ev::ColorRef(kTransparentColor)})})}})})};
    ev::FocusParams focus{.focusable = true};
    states_.wire(*this, gesture, focus, [this] {
      if (auto onPressed = view().onPressed) onPressed();
    });
    focus.child = ev::Gesture(std::move(gesture));
    return ev::Focus(std::move(focus));
  }

 private:
  ZQPressStates states_;
};

std::unique_ptr<ev::StateBase> StripTab::createState() const { return std::make_unique<StripTabState>(); }

ViewPtr plainTab(const ZQTabPagePtr& page) {
  return ZQConsumer2<ZQValidationReportModel, ZQHistoryDiffModel>(
      {.key = ev::key("tab_" + page->tabId),
       .builder = [page](ev::BuildContext& context, ZQValidationReportModel& report, ZQHistoryDiffModel& diff) {
         // On the strip's ground, whatever the theme's brightness.
         const bool darkGround =
             scaffold_look::inkOn(context, scaffold_look::colors().tabbedPagesBackground) == scaffold_look::kInkOnDark;
         const Color color = zqTabLabelColor(page->fieldKey, report.report(), diff.diff(), darkGround);
         return ev::SizedBox({.height = scaffold_look::kBarHeight,
                              .child = ev::Align({.x = 0,
                                                  .y = 0.5,
                                                  .child = ev::Text(page->caption ? page->caption() : std::string(),
                                                                    {.color = color})})});
       }});
}

}  // namespace

ViewPtr zqRenderTab(ev::BuildContext& context, const ZQTabPagePtr& page) {
  if (auto* application = dynamic_cast<const ZQTabbedApplication*>(page.get())) {
    // In the ink that reads on the strip.
    return ZQApplicationCaption::make({.key = ev::key(application->tabId),
                                       .applicationId = application->tabId,
                                       .centered = true,
                                       .upperCase = true,
                                       .color = ev::ColorRef(scaffold_look::inkOn(context, scaffold_look::colors().tabbedPagesBackground))});
  }
  return plainTab(page);
}

ViewPtr zqRenderPage(const ZQTabPagePtr& page) {
  auto key = ev::key("page_" + page->tabId);
  if (auto* application = dynamic_cast<const ZQTabbedApplication*>(page.get())) {
    const auto& component = application->info->componentRef;
    return std::make_shared<KeyedPage>(std::move(key), component ? component : ev::Empty());
  }
  return std::make_shared<KeyedPage>(
      std::move(key),
      ev::DecoratedBox({.color = scaffold_look::colors().surface, .child = page->content ? page->content : ev::Empty()}));
}

std::unique_ptr<ev::StateBase> ZQTabbedPages::createState() const { return std::make_unique<ZQTabbedPagesState>(); }

void ZQTabbedPagesState::initState() {
  makeController(view().params.selectedIndex, static_cast<int>(view().params.pages.size()));
}

void ZQTabbedPagesState::makeController(int index, int length) {
  controller_ = std::make_unique<ZQTabController>(index, length);
  listener_ = controller_->addListener([this] { ON_ControllerChanged(); });
}

void ZQTabbedPagesState::dropController() {
  if (!controller_) return;
  controller_->removeListener(listener_);
  controller_->dispose();
  controller_.reset();
}

void ZQTabbedPagesState::didUpdateView(const ZQTabbedPages&) {
  const auto& p = view().params;
  const int length = static_cast<int>(p.pages.size());
  if (length == controller_->length()) {
    controller_->setIndex(p.selectedIndex);
    return;
  }
  dropController();
  makeController(p.selectedIndex, length);
}

void ZQTabbedPagesState::ON_ControllerChanged() {
  setState({});
  if (view().params.onChanged) view().params.onChanged(controller_->index());
}

void ZQTabbedPagesState::navigateTo(int index) { controller_->setIndex(index); }

ViewPtr ZQTabbedPagesState::build(ev::BuildContext& context) {
  const auto& p = view().params;
  const int selected = controller_->index();
  std::vector<ViewPtr> bodies;
  bodies.reserve(p.pages.size());
  for (const auto& page : p.pages) bodies.push_back(zqRenderPage(page));

  ViewPtr strip;
  if (p.showTabs && p.pages.size() != 1) {
    std::vector<ViewPtr> tabs;
    for (std::size_t i = 0; i < p.pages.size(); ++i) {
      const int index = static_cast<int>(i);
      tabs.push_back(ev::Expanded({.child = std::make_shared<const StripTab>(
                                       ev::key(p.pages[i]->tabId), zqRenderTab(context, p.pages[i]), index == selected,
                                       [this, index] { navigateTo(index); })}));
    }
    // Tab goes through the strip's tabs before it moves on to the page.
    strip = ev::SizedBox({.height = ZQTabbedPages::kStripHeight,
                          .child = material::ZQFocusGroup::make({.child = ev::Row({.children = std::move(tabs)})})});
  }
  return ev::DecoratedBox(
      {.color = scaffold_look::colors().tabbedPagesBackground,
       .child = ev::Column({.children = {strip, ev::Expanded({.child = ev::IndexedStack(
                                                                  {.children = std::move(bodies),
                                                                   .index = static_cast<std::size_t>(std::max(selected, 0))})})}})});
}

void ZQTabbedPagesState::dispose() { dropController(); }

}  // namespace tavrix
