#pragma once

// The metrics applications: "zq-metrics-machine-app", a card per server
// machine with its build, operating system and memory (graphs of the used
// and free memory), and "zq-metrics-queue-app", a card per message queue
// with its waiting jobs and consumers and a graph of the jobs. Both show
// what the metrics stores hold and follow them live.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/values/value.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_material_colors.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class DateTime;

// A queue's heading: the name without everything up to and including the
// first "pod_tavrix_", its first letter in upper case.
std::string metricsQueueHeading(const std::string& name);

// The ink of a compared value: the theme's green (its ok ink) when it fell,
// its red (its error ink) when it rose, none (the text's own) when it
// stayed. They read on the cards in either theme, and follow a switch of
// theme at once; the plain green and red read under 4:1 on white.
std::optional<engine::view::ColorRef> metricsCompareInk(const ZQMaterialColors& colors, double current, double previous);

// A graph's value as its label shows it: a byte count (a machine's
// memory), a number of jobs (a queue's). Values beyond what an integer holds
// show the largest it holds.
std::string metricsBytesLabel(double value);
std::int64_t metricsCountLabel(double value);

// The times under a graph of `count` values whose newest is `latest` and
// whose one before came at `previous`: the oldest's and the newest's, as
// hours, minutes and seconds; none without a step between them.
std::pair<std::string, std::string> metricsSeriesTimes(const DateTime& latest, const DateTime& previous,
                                                       std::size_t count);

class ZQMetricsMachineApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  explicit ZQMetricsMachineApp(engine::view::KeyPtr key) : StatefulView(std::move(key)) {}
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Machine metrics" in both languages.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

class ZQMetricsQueueApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  explicit ZQMetricsQueueApp(engine::view::KeyPtr key) : StatefulView(std::move(key)) {}
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Queue metrics" in both languages.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
