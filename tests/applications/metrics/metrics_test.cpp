// The metrics screens' rules without a screen: the queue headings, the
// colours of compared values, the times under a graph, and the points a
// graph draws: every value while they fit, else the lowest and the highest
// of each pixel column, so a long series draws as many points as a short
// one and keeps its peaks.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "applications/metrics/zq_metrics_apps.h"
#include "core/extensions/number_extension.h"
#include "applications/metrics/zq_metrics_graph.h"
#include "core/models/data_stores/metrics_stores.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/values/date_time.h"
#include "protocol/messages/machine_metrics.h"
#include "protocol/messages/queue_metrics.h"
#include "tests/core/user/user_fixture.h"
#include "tests/support/fake_service/fake_server_admin.h"

namespace tavrix {
namespace {

TEST(MetricsQueueHeadingTest, ThePrefixGoesAndTheFirstLetterIsUpperCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"pod_tavrix_orders", "Orders"},
      {"pod_tavrix_previews", "Previews"},
      {"eu.pod_tavrix_mail_out", "Mail_out"},
      {"mailer", "Mailer"},
      {"", ""},
      {"pod_tavrix_", ""},
      {"pod_tavrix_pod_tavrix_x", "Pod_tavrix_x"},
  };
  for (const auto& [name, heading] : cases) EXPECT_EQ(metricsQueueHeading(name), heading) << name;
}

TEST(MetricsCompareColorTest, GreenWhenItFellRedWhenItRoseNoneWhenItStayed) {
  ZQMaterialColors colors;
  colors.okInk = engine::view::themeColor("green");
  colors.errorInk = engine::view::themeColor("red");
  EXPECT_EQ(metricsCompareInk(colors, 5, 9), colors.okInk);
  EXPECT_EQ(metricsCompareInk(colors, 9, 5), colors.errorInk);
  EXPECT_EQ(metricsCompareInk(colors, 5, 5), std::nullopt);
}

// A machine that reports the largest memory an integer holds: its graph's
// scale is the largest real, which no integer holds, and the label shows
// the largest integer instead of overflowing.
TEST(MetricsGraphLabelTest, AValueBeyondTheIntegersShowsTheLargestOne) {
  const double largest = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(metricsBytesLabel(largest), IntExtension::formatBytes(std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(metricsCountLabel(1e30), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(metricsCountLabel(-1e30), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(metricsCountLabel(12.9), 12);
  EXPECT_EQ(metricsBytesLabel(1500), "1.5 KB");
}

TEST(MetricsSeriesTimesTest, TheOldestValueLiesOneStepPerValueBack) {
  const DateTime latest = DateTime::utc(2026, 1, 1, 12, 0, 0);
  const DateTime previous = DateTime::utc(2026, 1, 1, 11, 59, 55);
  EXPECT_EQ(metricsSeriesTimes(latest, previous, 13), (std::pair<std::string, std::string>{"11:59:00", "12:00:00"}));
  EXPECT_EQ(metricsSeriesTimes(latest, latest, 13), (std::pair<std::string, std::string>{})) << "no step yet";
  EXPECT_EQ(metricsSeriesTimes(latest, previous, 1), (std::pair<std::string, std::string>{}));
}

TEST(MetricsDecimationTest, ASeriesThatFitsIsDrawnWhole) {
  EXPECT_EQ(decimateSeries({3, 1, 4}, 100), (std::vector<ZQMetricsGraphColumn>{{0, 3, 3}, {0.5, 1, 1}, {1, 4, 4}}));
  EXPECT_EQ(decimateSeries({7}, 10), (std::vector<ZQMetricsGraphColumn>{{1, 7, 7}})) << "one value at the newest end";
  EXPECT_TRUE(decimateSeries({}, 10).empty());
  EXPECT_TRUE(decimateSeries({1, 2}, 0).empty());
}

TEST(MetricsDecimationTest, ALongSeriesKeepsEachColumnsRangeJoinedToTheColumnBefore) {
  std::vector<double> values(10'000);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = std::sin(static_cast<double>(i) / 300.0) * 100;
  values[4321] = 1000;   // a peak
  values[8765] = -1000;  // a dip
  const auto columns = decimateSeries(values, 350);
  ASSERT_EQ(columns.size(), 350u) << "one per pixel column";
  EXPECT_EQ(columns[4321 * 350 / 10'000].high, 1000) << "the peak survives";
  EXPECT_EQ(columns[8765 * 350 / 10'000].low, -1000) << "the dip survives";
  for (std::size_t c = 1; c < columns.size(); ++c) {
    EXPECT_TRUE(columns[c].low <= columns[c - 1].high && columns[c].high >= columns[c - 1].low) << "column " << c;
  }
  EXPECT_EQ(columns.front().x, 0);
  EXPECT_EQ(columns.back().x, 1);
  EXPECT_EQ(decimateSeries({1, 5, 2, 8}, 2), (std::vector<ZQMetricsGraphColumn>{{0, 1, 5}, {1, 2, 8}}))
      << "each range starts at the value before it";
}

// A short series is drawn as a long one is, column by column: the line
// followed between the values, every value reached, the columns joined up.
TEST(MetricsDecimationTest, AShortSeriesIsTracedColumnByColumn) {
  using Columns = std::vector<ZQMetricsGraphColumn>;
  EXPECT_EQ(traceSeries({0, 4}, 5), (Columns{{0, 0, 0}, {0.25, 0, 1}, {0.5, 1, 2}, {0.75, 2, 3}, {1, 3, 4}}))
      << "the line between two values";
  EXPECT_EQ(traceSeries({3, 9, 3}, 3), (Columns{{0, 3, 3}, {0.5, 3, 9}, {1, 3, 9}})) << "a peak at its column";
  EXPECT_EQ(traceSeries({7}, 3), (Columns{{0, 7, 7}, {0.5, 7, 7}, {1, 7, 7}})) << "one value, level all along";
  EXPECT_EQ(traceSeries({2, 6}, 1), (Columns{{1, 2, 6}})) << "one column shows all";
  EXPECT_TRUE(traceSeries({}, 10).empty());
  EXPECT_TRUE(traceSeries({1, 2}, 0).empty());
  const std::vector<double> values = {0, 10, 3, 8, 8, 1, 5};
  const auto columns = traceSeries(values, 350);
  ASSERT_EQ(columns.size(), 350u);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The column at or just after the value's place.
    const auto& at = columns[static_cast<std::size_t>(std::ceil(static_cast<double>(i) * 349.0 / 6.0))];
    EXPECT_TRUE(at.low <= values[i] && values[i] <= at.high) << "value " << i;
  }
  for (std::size_t c = 1; c < columns.size(); ++c) {
    EXPECT_TRUE(columns[c].low <= columns[c - 1].high && columns[c].high >= columns[c - 1].low) << "column " << c;
  }
  std::vector<double> longSeries(1000);
  for (std::size_t i = 0; i < longSeries.size(); ++i) longSeries[i] = static_cast<double>(i % 13);
  EXPECT_EQ(traceSeries(longSeries, 350), decimateSeries(longSeries, 350)) << "a long series is thinned";
}

TEST(MetricsGraphPaintTest, TheLineRisesToTheTopOfTheScale) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 350, 100);
  cairo_t* cr = cairo_create(surface);
  ZQMetricsGraphParams params{.width = 350, .height = 100, .values = {0, 0, 10, 0}, .lineColor = engine::view::Color::rgb(0xFF0000)};
  paintMetricsGraph(cr, params, 350, 100);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  auto redIn = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < 350; ++x) {
        const unsigned char* px = data + y * stride + 4 * x;  // B G R A
        if (px[2] > 200 && px[1] < 80 && px[0] < 80) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(redIn(0, 12)) << "the largest value at the top, below the scale's top label";
  EXPECT_TRUE(redIn(85, 100)) << "zeros at the bottom";
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// What the service pushes reaches both stores as the session hands its
// messages on: two machines and three queues, each with its series.
class MetricsFeedTest : public testing::UserModelFixture {
 protected:
  MetricsFeedTest() {
    seedCustomer(7, "Bakery");
    make();
  }
};

TEST_F(MetricsFeedTest, TheServiceFeedsBothStores) {
  const auto authId = signIn("anna", "anna@bakery.test");
  start(userRecord(70, 7, authId));
  fake::FakeServerAdmin admin{service, records};
  MachineMetricsStore machines{bus};
  QueueMetricsStore queues{bus};
  auto onMessage = [this](const ModelPtr& m) { bus.fireEvent(wrapServiceMessage(m)); };
  auto machineFeed = client.tavrixMachineMetrics.notifications().listen(onMessage);
  auto queueFeed = client.tavrixQueueMetrics.notifications().listen(onMessage);
  settleCalls();
  admin.pushMetrics();
  admin.pushMetrics();
  pump([&] { return machines.findValuesById(2, MachineMetricsStore::Graphs::usedPhysicalMemory).size() == 2 &&
                    queues.findValuesById(3).size() == 2; });
  EXPECT_EQ(machines.findIds(), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(queues.findIds(), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(metricsQueueHeading(queues.findById(1)->name), "Orders");
  EXPECT_FALSE(machines.findById(2)->buildRevision) << "one machine reports no revision";
  machineFeed.cancel();
  queueFeed.cancel();
  machines.dispose();
  queues.dispose();
}

}  // namespace
}  // namespace tavrix
