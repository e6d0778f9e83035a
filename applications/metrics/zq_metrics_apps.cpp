/*
 * Draws two metrics screens, one for machines and one for queues, as scrolling grids of equally
 * sized cards. A shared base state listens to a store, rebuilds when told of a change, and gives
 * the grid a count, a card size and a function that makes the card at an index. The derived states
 * turn one id into rows and graphs, comparing the current message with the previous one to colour
 * the numbers. The list asks for cards after the build has returned, so the closures own or share
 * what they need and look each id up again.
 */
#include "applications/metrics/zq_metrics_apps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "applications/metrics/zq_metrics_graph.h"
#include "applications/metrics/zq_metrics_texts.h"
#include "core/extensions/number_extension.h"
#include "core/formatters/date_time_extension.h"
#include "core/mixins/root_context.h"
#include "core/models/data_stores/metrics_stores.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/values/date_time.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/listenable.h"
#include "protocol/messages/machine_metrics.h"
#include "protocol/messages/queue_metrics.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// These two objects are there for their constructors, which tie each tag to the function that
// builds its app; nothing else in the code refers to them.
const ZQWidgetFactory::Registration kMachineApp(tags::kMetricsMachineApp, &ZQMetricsMachineApp::fromMap);
const ZQWidgetFactory::Registration kQueueApp(tags::kMetricsQueueApp, &ZQMetricsQueueApp::fromMap);

// Labels and values are laid out in two separate columns, and this common height is what keeps a
// label level with its value.
constexpr double kRowHeight = 32;
// Around each card, and between the cards and the page's edges.
constexpr double kCardMargin = 8;
constexpr double kPageMargin = 20;
// A card's size: its heading, its rows and what comes below, with its padding.
constexpr double kMachineCardWidth = 400;
constexpr double kMachineCardHeight = 488;
// Holds the graph, 340 wide, and 16 of padding on both sides: 372 of 380.
constexpr double kQueueCardWidth = 380;
constexpr double kQueueCardHeight = 280;

// Only an absent text becomes dashes; one that is present but empty stays empty.
std::string orDashes(const std::optional<std::string>& text) { return text ? *text : std::string("--"); }

ev::ViewPtr valueText(std::string text, std::optional<ev::ColorRef> color) {
  return ev::Text(std::move(text), {.color = std::move(color), .size = 13});
}

ev::ViewPtr compared(const ZQMaterialColors& colors, std::int64_t current, std::int64_t previous) {
  // The text shows formatted bytes, but the colour comes from the exact numbers, so a value may
  // change colour while its rounded text stays the same. As doubles the numbers are exact up to
  // 2^53.
  return valueText(IntExtension::formatBytes(current),
                   metricsCompareInk(colors, static_cast<double>(current), static_cast<double>(previous)));
}

// The value is a finished view, so a plain text, a coloured number and a graph with its number all
// fit the same table.
struct CardRow {
  std::string label;
  ev::ViewPtr value;
};

// A heading with its icon and the time of the latest message, the rows as a
// two-column table with a line under the last one, and what comes below.
ev::ViewPtr card(ev::BuildContext& context, ev::KeyPtr key, double width, double height, material::ZQIcons icon,
                 std::string heading, const DateTime& time, std::vector<CardRow> rows, ev::ViewPtr below) {
  const auto& style = ZQMaterialTheme::of(context);
  const TavrixText& common = TavrixText::of(context);
  // Two columns rather than a row per pair: the label column gets one width for all its labels, so
  // the values start at the same place.
  std::vector<ev::ViewPtr> labels, values;
  for (auto& r : rows) {
    labels.push_back(ev::SizedBox({.height = kRowHeight,
                                   .child = ev::Align({.x = 0, .child = ev::Text(r.label, {.size = 13, .weight = 600})})}));
    // The rows were passed by value, so their views can be moved out; r.value is null afterwards.
    values.push_back(ev::SizedBox({.height = kRowHeight, .child = ev::Align({.x = 0, .child = std::move(r.value)})}));
  }
  auto header = ev::Row(
      {.children = {material::ZQIcon::make({.icon = icon, .size = 42}),
                    ev::Expanded({.child = ev::Column(
                                      {.children = {ev::Text(std::move(heading), {.size = 16, .weight = 700}),
                                                    ev::Text(std::string(common.lastUpdate()) + ": " +
                                                                 DateTimeExtension::toFormattedTime(time),
                                                             {.size = 12})},
                                       .spacing = 2,
                                       .crossAlign = ev::CrossAlign::Start})})},
       .spacing = 12,
       .crossAlign = ev::CrossAlign::Center});
  auto table = ev::Column(
      {.children = {ev::Row({.children = {ev::Column({.children = std::move(labels), .crossAlign = ev::CrossAlign::Start}),
                                          ev::Expanded({.child = ev::Column({.children = std::move(values),
                                                                             .crossAlign = ev::CrossAlign::Start})})},
                             .spacing = 20}),
                    ev::SizedBox({.height = 1, .child = ev::DecoratedBox({.color = style.colors.divider})})},
       .crossAlign = ev::CrossAlign::Stretch});
  // The key sits on the outermost view, the one that becomes a child of the grid's row. The margin
  // lies outside the fixed size, so a card takes width + 16 by height + 16, which the grid has to
  // count in.
  return ev::Padding(
      {.key = std::move(key),
       .padding = ev::EdgeInsets::all(kCardMargin),
       .child = ev::SizedBox(
           {.width = width,
            .height = height,
            .child = components::ZQCard::make(
                {.child = ev::Padding({.padding = ev::EdgeInsets::all(16),
                                       .child = ev::Column({.children = {header, table, std::move(below)},
                                                            .spacing = 12,
                                                            .crossAlign = ev::CrossAlign::Stretch})})})})});
}

// The cards of a screen: each of one size, as many to a row as the width
// takes, in a list that builds the rows in view only (a thousand machines
// cost the cards that the window shows).
struct CardGrid {
  // The bound for cardAt, which is called with indexes below it.
  std::size_t count = 0;
  double width = 0, height = 0;
  // Called whenever a row comes into view, long after the build that made it, so it must not
  // capture that build's locals by reference.
  std::function<ev::ViewPtr(ev::BuildContext&, std::size_t)> cardAt;
};

ev::ViewPtr page(ev::BuildContext& context, const ev::View& app, CardGrid grid) {
  auto scaffoldModel = ZQProvider<ZQScaffoldModel>::maybeOf(context);
  // The app arrives as a plain view, and its caption is reached through the mixin; a view without
  // the mixin gets a null caption.
  const auto* mixin = dynamic_cast<const ZQApplicationComponentMixin*>(&app);
  // The grid is moved into the closure because the builder runs at layout, when this function's
  // parameter is gone.
  auto body = ev::LayoutBuilder({.builder = [grid = std::move(grid)](ev::BuildContext&, ev::Size size) -> ev::ViewPtr {
    const double across = grid.width + 2 * kCardMargin;
    // A width of 1000 with machine cards gives (1000 - 40) / 416 = 2.3, so 2 columns. The lower
    // bound of 1 keeps a card in a window narrower than one, and keeps the division below from
    // dividing by zero.
    const auto columns = static_cast<std::size_t>(std::max(1.0, std::floor((size.width - 2 * kPageMargin) / across)));
    // Rounded up, so that a last row that is not full counts: 5 cards in 2 columns give (5 + 1) /
    // 2 = 3 rows.
    const std::size_t rows = (grid.count + columns - 1) / columns;
    // The list places its rows by the fixed extent alone, so it must match a card with its
    // margins: 488 + 16 = 504 for machines, 280 + 16 = 296 for queues.
    return ev::Padding(
        {.padding = ev::EdgeInsets::symmetric(kPageMargin, kPageMargin / 2),
         .child = ev::ListView({.itemCount = rows,
                                .itemExtent = grid.height + 2 * kCardMargin,
                                .itemBuilder = [grid, columns](ev::BuildContext& context, std::size_t row) -> ev::ViewPtr {
                                  std::vector<ev::ViewPtr> cards;
                                  // The last row stops at the count: with 5 cards in 2 columns,
                                  // row 2 runs from 4 to min(5, 6) = 5 and holds one card.
                                  for (std::size_t i = row * columns; i < std::min(grid.count, (row + 1) * columns); ++i) {
                                    cards.push_back(grid.cardAt(context, i));
                                  }
                                  return ev::Row({.children = std::move(cards), .crossAlign = ev::CrossAlign::Start});
                                }})});
  }});
  return ZQApplicationScaffold::make({
      .caption = mixin ? mixin->caption(context) : nullptr,
      .body = std::move(body),
      .roomForCloseButton = !(scaffoldModel && scaffoldModel->fixedDrawer()),
  });
}

// What both screens share: the store binding, the rebuild and the grid. A derived state gives the
// size of its cards and makes the card of one id.
template <class Store, class App>
class MetricsState : public ev::State<App> {
 public:
  void initState() override {
    ZQTracerMixin::trace(engine::log::Logger::get("ZQMetricsApp"));
    // The change given to setState is empty because the data lives in the store; the call serves
    // to have the cards built again from it.
    store_.listen(ZQProvider<Store>::maybeOf(this->context()), this->guard().bind([this] { this->setState({}); }));
  }
  // The bound callback captures this state, so the binding is given up when the state goes.
  void dispose() override { store_.reset(); }

  // A card per id, in the order the ids first reported; only those in view
  // are built.
  ev::ViewPtr build(ev::BuildContext& context) override {
    // Without a store the list is empty and the page shows no rows. The list is shared by pointer,
    // since the grid with its closure is copied on the way to the row builder; an index thus keeps
    // meaning the same id until the next build.
    auto ids = std::make_shared<const std::vector<std::int64_t>>(store_ ? store_->findIds() : std::vector<std::int64_t>{});
    return page(context, this->view(),
                {.count = ids->size(),
                 .width = cardWidth(),
                 .height = cardHeight(),
                 .cardAt = [this, ids](ev::BuildContext& context, std::size_t i) -> ev::ViewPtr {
                   // An id dropped since this build shows nothing in its place.
                   auto c = store_ ? cardOf(context, (*ids)[i]) : nullptr;
                   // As wide as a card with its margins, 416 for machines, so the cards after it
                   // in the row do not move to the left.
                   return c ? c : ev::SizedBox({.width = cardWidth() + 2 * kCardMargin});
                 }});
  }

 protected:
  // Called only while store_ is set, so an override may use it unchecked. It returns null for an
  // id the store no longer has.
  virtual ev::ViewPtr cardOf(ev::BuildContext& context, std::int64_t id) = 0;
  virtual double cardWidth() const = 0;
  virtual double cardHeight() const = 0;
  ev::ListenerBinding<Store> store_;
};

class MachineState final : public MetricsState<MachineMetricsStore, ZQMetricsMachineApp> {
 private:
  ev::ViewPtr cardOf(ev::BuildContext& context, std::int64_t id) override {
    auto current = store_->findById(id);
    if (!current) return nullptr;
    auto previous = store_->findPreviousById(id);
    // After a single message there is nothing to compare with. Taking the current one for both
    // makes each pair equal, and the numbers stay uncoloured.
    if (!previous) previous = current;
    const ZQMetricsTexts t(TavrixText::of(context));
    const ZQMaterialColors& colors = ZQMaterialTheme::of(context).colors;
    using G = MachineMetricsStore::Graphs;
    // A small graph with the current number beside it. The key joins the name and the graph's
    // number, which tells the four graphs of one card apart. The graph is as many units wide as
    // the store keeps values, and the whole is held to 190 of the 368 inside the padding, leaving
    // 158 for the labels after the gap of 20.
    auto graphed = [&](G graph, std::int64_t now, std::int64_t before) {
      return ev::SizedBox(
          {.width = 190,
           .child = ev::Row({.children = {ZQMetricsGraph::make(
                                              {.key = ev::key(current->name + "/" + std::to_string(static_cast<int>(graph))),
                                               .width = static_cast<double>(MachineMetricsStore::kValuesKept),
                                               .height = kRowHeight - 4,
                                               .values = store_->findValuesById(id, graph),
                                               .valueText = [](double v) {
                                                 return metricsBytesLabel(v);
                                               }}),
                                          compared(colors, now, before)},
                             .spacing = 10,
                             .crossAlign = ev::CrossAlign::Center})});
    };
    std::vector<CardRow> rows{
        {std::string(t.buildVersion()), valueText(orDashes(current->buildVersion), std::nullopt)},
        {std::string(t.buildRevision()), valueText(orDashes(current->buildRevision), std::nullopt)},
        {std::string(t.buildSemver()), valueText(orDashes(current->buildSemver), std::nullopt)},
        {std::string(t.osName()), valueText(orDashes(current->osName), std::nullopt)},
        {std::string(t.osType()), valueText(orDashes(current->osType), std::nullopt)},
        {std::string(t.osVersion()), valueText(orDashes(current->osVersion), std::nullopt)},
        {std::string(t.usedPhysical()),
         graphed(G::usedPhysicalMemory, current->usedPhysicalMemory, previous->usedPhysicalMemory)},
        {std::string(t.freePhysical()),
         graphed(G::freePhysicalMemory, current->freePhysicalMemory, previous->freePhysicalMemory)},
        {std::string(t.totalPhysical()), compared(colors, current->totalPhysicalMemory, previous->totalPhysicalMemory)},
        {std::string(t.usedVirtual()),
         graphed(G::usedVirtualMemory, current->usedVirtualMemory, previous->usedVirtualMemory)},
        {std::string(t.freeVirtual()),
         graphed(G::freeVirtualMemory, current->freeVirtualMemory, previous->freeVirtualMemory)},
        {std::string(t.totalVirtual()), compared(colors, current->totalVirtualMemory, previous->totalVirtualMemory)},
    };
    // The key is made from the id here, whereas the heading shows the server's own id. Nothing
    // comes below the rows, hence the null.
    return card(context, ev::key("machine/" + std::to_string(id)), kMachineCardWidth, kMachineCardHeight,
                material::ZQIcons::server, current->serverId, current->time, std::move(rows), nullptr);
  }
  double cardWidth() const override { return kMachineCardWidth; }
  double cardHeight() const override { return kMachineCardHeight; }
};

class QueueState final : public MetricsState<QueueMetricsStore, ZQMetricsQueueApp> {
 private:
  ev::ViewPtr cardOf(ev::BuildContext& context, std::int64_t id) override {
    auto current = store_->findById(id);
    if (!current) return nullptr;
    auto previous = store_->findPreviousById(id);
    // Besides leaving the counts uncoloured, this makes both times equal, so the graph below gets
    // empty start and end times.
    if (!previous) previous = current;
    const ZQMetricsTexts t(TavrixText::of(context));
    const auto& values = store_->findValuesById(id);
    // Needs the number of values as well as the two times, because the start is reckoned back from
    // the end.
    const auto [start, end] = metricsSeriesTimes(current->time, previous->time, values.size());
    const ZQMaterialColors& colors = ZQMaterialTheme::of(context).colors;
    // Captures the colours by reference, which is fine for a helper used only within this call.
    auto count = [&colors](std::int64_t now, std::int64_t before) {
      return valueText(std::to_string(now), metricsCompareInk(colors, static_cast<double>(now), static_cast<double>(before)));
    };
    std::vector<CardRow> rows{{std::string(t.items()), count(current->jobs, previous->jobs)},
                              {std::string(t.consumers()), count(current->consumers, previous->consumers)}};
    // The texts are captured by value, since the graph keeps this function after the card has been
    // made.
    auto graph = ZQMetricsGraph::make(
        {.key = ev::key("graph/" + current->name),
         .width = 340,
         .height = 100,
         .values = values,
         .valueText = [t](double v) { return t.jobs(std::to_string(metricsCountLabel(v))); },
         .startTime = start,
         .endTime = end});
    return card(context, ev::key("queue/" + current->name), kQueueCardWidth, kQueueCardHeight, material::ZQIcons::queue,
                metricsQueueHeading(current->name), current->time, std::move(rows), graph);
  }
  double cardWidth() const override { return kQueueCardWidth; }
  double cardHeight() const override { return kQueueCardHeight; }
};

}  // namespace

std::string metricsQueueHeading(const std::string& name) {
  static const std::string kPrefix = "pod_tavrix_";
  // The prefix is looked for anywhere, and what stands before it is dropped too:
  // "a_pod_tavrix_mail" gives "Mail". A name without it is kept whole, so "mail" gives "Mail" as
  // well.
  const auto at = name.find(kPrefix);
  std::string out = at == std::string::npos ? name : name.substr(at + kPrefix.size());
  // A name that ends with the prefix leaves nothing to capitalise.
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string metricsBytesLabel(double value) { return IntExtension::formatBytes(DoubleExtension::truncateToInt64(value)); }

std::int64_t metricsCountLabel(double value) { return DoubleExtension::truncateToInt64(value); }

// A fall gets okInk and a rise errorInk. Equal numbers give no colour, which leaves the text in
// its default one.
std::optional<ev::ColorRef> metricsCompareInk(const ZQMaterialColors& colors, double current, double previous) {
  if (current < previous) return colors.okInk;
  if (current > previous) return colors.errorInk;
  return std::nullopt;
}

std::pair<std::string, std::string> metricsSeriesTimes(const DateTime& latest, const DateTime& previous,
                                                       std::size_t count) {
  // The time between the last two messages stands for the distance between all values of the
  // series. With messages at 11:59:50 and 12:00:00 and 31 values, the start is 30 steps of 10 s
  // back, at 11:55:00.
  const std::int64_t step = latest.millisecondsSinceEpoch() - previous.millisecondsSinceEpoch();
  // A step of 0 or less comes from a single message or from times out of order, and fewer than two
  // values span no time. Both texts are then empty. The test also keeps count - 1 below from
  // wrapping at 0.
  if (step <= 0 || count < 2) return {};
  // Takes over the UTC flag of the latest time, so that start and end are written in the same
  // zone.
  const DateTime first = DateTime::fromMillisecondsSinceEpoch(
      latest.millisecondsSinceEpoch() - step * static_cast<std::int64_t>(count - 1), latest.isUtc());
  return {DateTimeExtension::toFormattedTime(first), DateTimeExtension::toFormattedTime(latest)};
}

ev::ViewPtr ZQMetricsMachineApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQMetricsMachineApp>(key);
}
std::unique_ptr<ev::StateBase> ZQMetricsMachineApp::createState() const { return std::make_unique<MachineState>(); }
ZQCaptionFunction ZQMetricsMachineApp::caption(ev::BuildContext&) const {
  // The texts are fetched at each call and not through the build context, so the caption function
  // holds nothing that could go away before it.
  return captionOf([] { return std::string(rootTexts().machineMetrics()); });
}

ev::ViewPtr ZQMetricsQueueApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQMetricsQueueApp>(key);
}
std::unique_ptr<ev::StateBase> ZQMetricsQueueApp::createState() const { return std::make_unique<QueueState>(); }
ZQCaptionFunction ZQMetricsQueueApp::caption(ev::BuildContext&) const {
  return captionOf([] { return std::string(rootTexts().queueMetrics()); });
}

}  // namespace tavrix
