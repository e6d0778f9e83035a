/*
 * Shows the records of a store as rows in a scroll container and redraws when the store's add or
 * clear action fires. The handlers keep no records of their own: they only mark the state dirty,
 * and the next build reads the rows from the store again. With a finite maximum, an added record
 * also starts a delayed scroll to the end, which reaches the container through a key shared with
 * build. The static style functions at the end choose each message's ink and weight.
 */
#include "ui/kit/material/zq_log_viewer.h"

#include <cmath>

#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_monospace_font.h"
#include "ui/kit/material/zq_scroll_container.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

const engine::log::Logger& logViewerLogger() { return engine::log::Logger::get("ZQLogViewer"); }

class ZQLogViewerState final : public ev::State<ZQLogViewer>, public ZQTracerMixin {
 public:
  void initState() override {
    trace(logViewerLogger());
    // The store must be set before the viewer is mounted: its default is an empty pointer, and it
    // is dereferenced here and in build.
    auto& actions = view().params.store->actions();
    addSubscription_ = actions.add.listen(guard().bind([this](const ZQLogInfo&) { ON_AddItem(); }));
    clearSubscription_ = actions.clear.listen(guard().bind([this] { ON_Clear(); }));
  }

  void dispose() override {
    scrollDebounce_.cancel();
    addSubscription_.cancel();
    clearSubscription_.cancel();
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const ZQMaterialColors& colors = ZQMaterialTheme::of(context).colors;
    std::vector<ev::ViewPtr> rows;
    for (const ZQLogInfo& record : p.store->fetchAll(p.maximum)) rows.push_back(recordView(record, colors));
    ev::ViewPtr records = ev::Column({.children = std::move(rows)});
    return ZQScrollContainer::make({
        .key = scrollKey_,
        .child = ev::Padding({.padding = p.padding.value_or(ev::EdgeInsets{.left = 20, .top = 20, .bottom = 20}),
                              .child = ZQMonospaceFont::make({.child = records})}),
    });
  }

 private:
  ev::ViewPtr recordView(const ZQLogInfo& record, const ZQMaterialColors& colors) const {
    auto message = ZQText::make({.style = ZQLogViewer::messageStyle(record, colors), .text = record.message(), .softWrap = true});
    if (!view().params.showTime) return message;
    // The message column is as wide as the records are, less the time
    // column and a margin.
    return ev::LayoutBuilder({.key = ev::key(record.id()), .builder = [message, record, red = colors.errorInk](ev::BuildContext&, ev::Size size) {
      const ev::TextStyle time{.color = red, .family = ZQMonospaceFont::kFamily, .size = ZQLogViewer::kFontSize};
      // At a width of 800 the time takes 170 and the message 800 - 230 = 570, leaving 60 free;
      // below 230 the message width stops at 0 instead of going negative.
      return ev::Row({.children = {ev::SizedBox({.width = ZQLogViewer::kTimeWidth, .child = ev::Text(record.time(), time)}),
                                   ev::SizedBox({.width = std::max(0.0, size.width - ZQLogViewer::kMessageInset),
                                                 .child = message})},
                      .crossAlign = ev::CrossAlign::Start});
    }});
  }

  void ON_AddItem() {
    trace(logViewerLogger());
    setState([] {});
    // An unlimited log is still redrawn by the setState above, but its scroll position is left
    // alone.
    if (std::isinf(view().params.maximum)) return;
    // A burst of records ends in one scroll, after its last record.
    scrollDebounce_ = engine::async::Timer::run(ZQLogViewer::kScrollDebounce, guard().bind([this] { scrollToBottom(); }));
  }

  void ON_Clear() {
    trace(logViewerLogger());
    setState([] {});
  }

  void scrollToBottom() {
    trace(logViewerLogger());
    // The lookup can yield null when no container is mounted under the key; the scroll is then
    // skipped.
    if (auto* container = scrollKey_->currentState<ZQScrollContainerState>()) container->doScrollToBottom();
  }

  // Kept in the state, not created in build, so that successive builds pass the same key and the
  // timer's callback finds the container currently shown.
  std::shared_ptr<ev::GlobalKey> scrollKey_ = std::make_shared<ev::GlobalKey>();
  ZQActionSubscription addSubscription_;
  ZQActionSubscription clearSubscription_;
  engine::async::ScopedTimer scrollDebounce_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQLogViewer::createState() const { return std::make_unique<ZQLogViewerState>(); }

ev::ColorRef ZQLogViewer::inkOf(ErrorSeverity severity, const ZQMaterialColors& colors) {
  switch (severity) {
    case ErrorSeverity::fatal:
      return colors.fatalInk;
    case ErrorSeverity::error:
      return colors.errorInk;
    case ErrorSeverity::warning:
      return colors.warningInk;
    case ErrorSeverity::info:
      return colors.infoInk;
    case ErrorSeverity::ok:
      return colors.okInk;
    case ErrorSeverity::none:
      // Leaves the switch for the surface's own text colour, which also serves a value outside the
      // enumerators.
      break;
  }
  return colors.onSurface;
}

ev::TextStyle ZQLogViewer::messageStyle(const ZQLogInfo& record, const ZQMaterialColors& colors) {
  return ev::TextStyle{.color = inkOf(record.severity(), colors),
                       .family = ZQMonospaceFont::kFamily,
                       .size = kFontSize,
                       .weight = record.bold() ? 700 : 400};
}

}  // namespace tavrix::material
