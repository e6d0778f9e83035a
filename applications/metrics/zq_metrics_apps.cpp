#include "applications/metrics/zq_metrics_apps.h"

#include <cctype>

#include "applications/metrics/zq_metrics_graph.h"
#include "applications/metrics/zq_metrics_texts.h"
#include "core/extensions/number_extension.h"
#include "core/formatters/date_time_extension.h"
#include "core/mixins/root_context.h"
#include "core/models/data_stores/metrics_stores.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/values/date_time.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/scroll_view.h"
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

const ZQWidgetFactory::Registration kMachineApp("zq-metrics-machine-app", &ZQMetricsMachineApp::fromMap);
const ZQWidgetFactory::Registration kQueueApp("zq-metrics-queue-app", &ZQMetricsQueueApp::fromMap);

constexpr ev::Color kFell = ev::Color::rgb(0x4CAF50);
constexpr ev::Color kRose = ev::Color::rgb(0xF44336);
constexpr double kRowHeight = 32;

std::string orDashes(const std::optional<std::string>& text) { return text ? *text : std::string("--"); }

ev::ViewPtr valueText(std::string text, std::optional<ev::Color> color) {
  return ev::Text(std::move(text), {.color = color ? std::optional<ev::ColorRef>(*color) : std::nullopt, .size = 13});
}

ev::ViewPtr compared(std::int64_t current, std::int64_t previous) {
  return valueText(IntExtension::formatBytes(current), metricsCompareColor(static_cast<double>(current),
                                                                           static_cast<double>(previous)));
}

struct CardRow {
  std::string label;
  ev::ViewPtr value;
};

// A heading with its icon and the time of the latest message, the rows as a
// two-column table with a line under the last one, and what comes below.
ev::ViewPtr card(ev::BuildContext& context, ev::KeyPtr key, double width, material::ZQIcons icon, std::string heading,
                 const DateTime& time, std::vector<CardRow> rows, ev::ViewPtr below) {
  const auto& style = ZQMaterialTheme::of(context);
  const TavrixText& common = TavrixText::of(context);
  std::vector<ev::ViewPtr> labels, values;
  for (auto& r : rows) {
    labels.push_back(ev::SizedBox({.height = kRowHeight,
                                   .child = ev::Align({.x = 0, .child = ev::Text(r.label, {.size = 13, .weight = 600})})}));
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
  return ev::Padding(
      {.key = std::move(key),
       .padding = ev::EdgeInsets::all(8),
       .child = ev::SizedBox(
           {.width = width,
            .child = components::ZQCard::make(
                {.child = ev::Padding({.padding = ev::EdgeInsets::all(16),
                                       .child = ev::Column({.children = {header, table, std::move(below)},
                                                            .spacing = 12,
                                                            .crossAlign = ev::CrossAlign::Stretch})})})})});
}

ev::ViewPtr page(ev::BuildContext& context, const ev::View& app, std::vector<ev::ViewPtr> cards) {
  auto scaffoldModel = ZQProvider<ZQScaffoldModel>::maybeOf(context);
  const auto* mixin = dynamic_cast<const ZQApplicationComponentMixin*>(&app);
  return ZQApplicationScaffold::make({
      .caption = mixin ? mixin->caption(context) : nullptr,
      .body = ev::ScrollView({.child = ev::Padding({.padding = ev::EdgeInsets::all(20),
                                                    .child = ev::Wrap({.children = std::move(cards)})})}),
      .roomForCloseButton = !(scaffoldModel && scaffoldModel->fixedDrawer()),
  });
}

template <class Store, class App>
class MetricsState : public ev::State<App> {
 public:
  void initState() override {
    ZQTracerMixin::trace(engine::log::Logger::get("ZQMetricsApp"));
    store_.listen(ZQProvider<Store>::maybeOf(this->context()), this->guard().bind([this] { this->setState({}); }));
  }
  void dispose() override { store_.reset(); }

  // A card per id, in the order the ids first reported.
  ev::ViewPtr build(ev::BuildContext& context) override {
    std::vector<ev::ViewPtr> cards;
    if (store_) {
      for (std::int64_t id : store_->findIds()) {
        if (auto c = cardOf(context, id)) cards.push_back(std::move(c));
      }
    }
    return page(context, this->view(), std::move(cards));
  }

 protected:
  virtual ev::ViewPtr cardOf(ev::BuildContext& context, std::int64_t id) = 0;
  ev::ListenerBinding<Store> store_;
};

class MachineState final : public MetricsState<MachineMetricsStore, ZQMetricsMachineApp> {
 private:
  ev::ViewPtr cardOf(ev::BuildContext& context, std::int64_t id) override {
    auto current = store_->findById(id);
    if (!current) return nullptr;
    auto previous = store_->findPreviousById(id);
    if (!previous) previous = current;
    const ZQMetricsTexts t(TavrixText::of(context));
    using G = MachineMetricsStore::Graphs;
    auto graphed = [&](G graph, std::int64_t now, std::int64_t before) {
      return ev::SizedBox(
          {.width = 190,
           .child = ev::Row({.children = {ZQMetricsGraph::make(
                                              {.key = ev::key(current->name + "/" + std::to_string(static_cast<int>(graph))),
                                               .width = static_cast<double>(MachineMetricsStore::kValuesKept),
                                               .height = kRowHeight - 4,
                                               .values = store_->findValuesById(id, graph),
                                               .valueText = [](double v) {
                                                 return IntExtension::formatBytes(static_cast<std::int64_t>(v));
                                               }}),
                                          compared(now, before)},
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
        {std::string(t.totalPhysical()), compared(current->totalPhysicalMemory, previous->totalPhysicalMemory)},
        {std::string(t.usedVirtual()),
         graphed(G::usedVirtualMemory, current->usedVirtualMemory, previous->usedVirtualMemory)},
        {std::string(t.freeVirtual()),
         graphed(G::freeVirtualMemory, current->freeVirtualMemory, previous->freeVirtualMemory)},
        {std::string(t.totalVirtual()), compared(current->totalVirtualMemory, previous->totalVirtualMemory)},
    };
    return card(context, ev::key("machine/" + std::to_string(id)), 400, material::ZQIcons::server, current->serverId,
                current->time, std::move(rows), nullptr);
  }
};

class QueueState final : public MetricsState<QueueMetricsStore, ZQMetricsQueueApp> {
 private:
  ev::ViewPtr cardOf(ev::BuildContext& context, std::int64_t id) override {
    auto current = store_->findById(id);
    if (!current) return nullptr;
    auto previous = store_->findPreviousById(id);
    if (!previous) previous = current;
    const ZQMetricsTexts t(TavrixText::of(context));
    const auto& values = store_->findValuesById(id);
    const auto [start, end] = metricsSeriesTimes(current->time, previous->time, values.size());
    auto count = [](std::int64_t now, std::int64_t before) {
      return valueText(std::to_string(now), metricsCompareColor(static_cast<double>(now), static_cast<double>(before)));
    };
    std::vector<CardRow> rows{{std::string(t.items()), count(current->jobs, previous->jobs)},
                              {std::string(t.consumers()), count(current->consumers, previous->consumers)}};
    auto graph = ZQMetricsGraph::make(
        {.key = ev::key("graph/" + current->name),
         .width = 340,
         .height = 100,
         .values = values,
         .valueText = [t](double v) { return t.jobs(std::to_string(static_cast<std::int64_t>(v))); },
         .startTime = start,
         .endTime = end});
    return card(context, ev::key("queue/" + current->name), 380, material::ZQIcons::queue,
                metricsQueueHeading(current->name), current->time, std::move(rows), graph);
  }
};

}  // namespace

std::string metricsQueueHeading(const std::string& name) {
  static const std::string kPrefix = "pod_tavrix_";
  const auto at = name.find(kPrefix);
  std::string out = at == std::string::npos ? name : name.substr(at + kPrefix.size());
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::optional<ev::Color> metricsCompareColor(double current, double previous) {
  if (current < previous) return kFell;
  if (current > previous) return kRose;
  return std::nullopt;
}

std::pair<std::string, std::string> metricsSeriesTimes(const DateTime& latest, const DateTime& previous,
                                                       std::size_t count) {
  const std::int64_t step = latest.millisecondsSinceEpoch() - previous.millisecondsSinceEpoch();
  if (step <= 0 || count < 2) return {};
  const DateTime first = DateTime::fromMillisecondsSinceEpoch(
      latest.millisecondsSinceEpoch() - step * static_cast<std::int64_t>(count - 1), latest.isUtc());
  return {DateTimeExtension::toFormattedTime(first), DateTimeExtension::toFormattedTime(latest)};
}

ev::ViewPtr ZQMetricsMachineApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQMetricsMachineApp>(key);
}
std::unique_ptr<ev::StateBase> ZQMetricsMachineApp::createState() const { return std::make_unique<MachineState>(); }
ZQCaptionFunction ZQMetricsMachineApp::caption(ev::BuildContext&) const {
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
