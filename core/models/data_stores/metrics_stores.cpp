#include "core/models/data_stores/metrics_stores.h"

#include "core/events/app_events.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "protocol/messages/machine_metrics.h"
#include "protocol/messages/queue_metrics.h"

namespace tavrix {

using engine::async::Future;

namespace {
const std::vector<double> kNoValues;

void append(std::vector<double>& series, double value, std::size_t keep) {
  series.push_back(value);
  if (series.size() > keep) series.erase(series.begin(), series.begin() + static_cast<std::ptrdiff_t>(series.size() - keep));
}

// Steps 1.1 to 1.3 of a message: previous, latest, order. False for a
// message without id, which cannot be keyed.
template <class Table, class M>
bool remember(Table& table, const std::shared_ptr<M>& message, engine::log::Logger& log) {
  if (!message->id) {
    log.warning("Received " + std::string(message->className()) + " without id, ignoring: " + message->toString());
    return false;
  }
  const auto id = *message->id;
  auto latest = table.latest.find(id);
  table.previous[id] = latest != table.latest.end() ? latest->second : message;
  if (latest == table.latest.end()) table.order.push_back(id);
  table.latest[id] = message;
  return true;
}

template <class Table>
std::int64_t tableStorage(const Table& table) {
  std::int64_t size = 0;
  for (const auto& [id, m] : table.previous) size += printedJsonLength(*m);
  for (const auto& [id, m] : table.latest) size += printedJsonLength(*m);
  return size;
}

template <class Map>
auto lookup(const Map& map, std::int64_t id) -> typename Map::mapped_type {
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}
}  // namespace

// ---- MachineMetricsStore ----

MachineMetricsStore::MachineMetricsStore(EventBus& bus)
    : UsedStorageNotifier(bus, EntityClass::MachineMetrics), log_(engine::log::Logger::get("MachineMetricsStore")) {
  bus_.registerHandler<SignedOutEvent>(this, "EB_SignedOut", [this](const SignedOutEvent&) {
    ZQTracerMixin::trace(log_, "EB_SignedOut");
    clear();
  });
  bus_.registerHandler<ServiceMessageEvent<MachineMetrics>>(
      this, "EB_MachineMetrics",
      [this](const ServiceMessageEvent<MachineMetrics>& e) { EB_MachineMetrics(e.message); });
  bus_.registerHandler<UsedStorageRequestEvent>(this, "EB_UsedStorageRequest", [this](const UsedStorageRequestEvent&) {
    ZQTracerMixin::trace(log_, "EB_UsedStorageRequest");
    notifyUsedStorage();
  });
}

MachineMetricsStore::~MachineMetricsStore() {
  if (connected_) {
    for (const char* name : {"EB_SignedOut", "EB_MachineMetrics", "EB_UsedStorageRequest"}) {
      bus_.unregisterHandler(this, name);
    }
  }
}

void MachineMetricsStore::dispose() {
  if (disposed()) return;
  for (const char* name : {"EB_SignedOut", "EB_MachineMetrics", "EB_UsedStorageRequest"}) {
    bus_.unregisterHandler(this, name);
  }
  connected_ = false;
  clear();
  cancelUsedStorage();
  UsedStorageNotifier::dispose();
}

void MachineMetricsStore::EB_MachineMetrics(const std::shared_ptr<MachineMetrics>& message) {
  ZQTracerMixin::trace(log_, "EB_MachineMetrics");
  if (!remember(table_, message, log_)) return;
  auto& series = table_.series[*message->id];
  const std::array<std::pair<Graphs, std::int64_t>, 4> values{{
      {Graphs::usedPhysicalMemory, message->usedPhysicalMemory},
      {Graphs::freePhysicalMemory, message->freePhysicalMemory},
      {Graphs::usedVirtualMemory, message->usedVirtualMemory},
      {Graphs::freeVirtualMemory, message->freeVirtualMemory},
  }};
  for (const auto& [graph, value] : values) append(series[graph], static_cast<double>(value), kValuesKept);
  notifyListeners();
}

void MachineMetricsStore::clear() {
  table_.clear();
  notifyListeners();
}

std::shared_ptr<MachineMetrics> MachineMetricsStore::findById(std::int64_t id) const { return lookup(table_.latest, id); }
std::shared_ptr<MachineMetrics> MachineMetricsStore::findPreviousById(std::int64_t id) const {
  return lookup(table_.previous, id);
}

const std::vector<double>& MachineMetricsStore::findValuesById(std::int64_t id, Graphs graph) const {
  auto series = table_.series.find(id);
  if (series == table_.series.end()) return kNoValues;
  auto values = series->second.find(graph);
  return values == series->second.end() ? kNoValues : values->second;
}

ModelPtr MachineMetricsStore::findModelById(std::int64_t id) const { return findById(id); }
Future<ModelPtr> MachineMetricsStore::fetchModelById(const Value& id, FetchByIdArgs) {
  return Future<ModelPtr>::value(id.isInt() ? findModelById(id.asInt()) : nullptr);
}
std::vector<std::int64_t> MachineMetricsStore::findIds(const FindIdsArgs&) const { return table_.order; }
std::vector<std::int64_t> MachineMetricsStore::findVersions(const std::vector<std::int64_t>& ids) const {
  return std::vector<std::int64_t>(ids.size(), 0);
}
std::int64_t MachineMetricsStore::usedStorage() const { return tableStorage(table_); }

// ---- QueueMetricsStore ----

QueueMetricsStore::QueueMetricsStore(EventBus& bus)
    : UsedStorageNotifier(bus, EntityClass::QueueMetrics), log_(engine::log::Logger::get("QueueMetricsStore")) {
  bus_.registerHandler<SignedOutEvent>(this, "EB_SignedOut", [this](const SignedOutEvent&) {
    ZQTracerMixin::trace(log_, "EB_SignedOut");
    clear();
  });
  bus_.registerHandler<ServiceMessageEvent<QueueMetrics>>(
      this, "EB_QueueMetrics", [this](const ServiceMessageEvent<QueueMetrics>& e) { EB_QueueMetrics(e.message); });
  bus_.registerHandler<UsedStorageRequestEvent>(this, "EB_UsedStorageRequest", [this](const UsedStorageRequestEvent&) {
    ZQTracerMixin::trace(log_, "EB_UsedStorageRequest");
    notifyUsedStorage();
  });
}

QueueMetricsStore::~QueueMetricsStore() {
  if (connected_) {
    for (const char* name : {"EB_SignedOut", "EB_QueueMetrics", "EB_UsedStorageRequest"}) {
      bus_.unregisterHandler(this, name);
    }
  }
}

void QueueMetricsStore::dispose() {
  if (disposed()) return;
  for (const char* name : {"EB_SignedOut", "EB_QueueMetrics", "EB_UsedStorageRequest"}) {
    bus_.unregisterHandler(this, name);
  }
  connected_ = false;
  clear();
  cancelUsedStorage();
  UsedStorageNotifier::dispose();
}

void QueueMetricsStore::EB_QueueMetrics(const std::shared_ptr<QueueMetrics>& message) {
  ZQTracerMixin::trace(log_, "EB_QueueMetrics " + message->toString());
  if (!remember(table_, message, log_)) return;
  append(table_.series[*message->id], static_cast<double>(message->jobs), kValuesKept);
  notifyListeners();
}

void QueueMetricsStore::clear() {
  table_.clear();
  notifyListeners();
}

std::shared_ptr<QueueMetrics> QueueMetricsStore::findById(std::int64_t id) const { return lookup(table_.latest, id); }
std::shared_ptr<QueueMetrics> QueueMetricsStore::findPreviousById(std::int64_t id) const {
  return lookup(table_.previous, id);
}
const std::vector<double>& QueueMetricsStore::findValuesById(std::int64_t id) const {
  auto series = table_.series.find(id);
  return series == table_.series.end() ? kNoValues : series->second;
}
ModelPtr QueueMetricsStore::findModelById(std::int64_t id) const { return findById(id); }
Future<ModelPtr> QueueMetricsStore::fetchModelById(const Value& id, FetchByIdArgs) {
  return Future<ModelPtr>::value(id.isInt() ? findModelById(id.asInt()) : nullptr);
}
std::vector<std::int64_t> QueueMetricsStore::findIds(const FindIdsArgs&) const { return table_.order; }
std::vector<std::int64_t> QueueMetricsStore::findVersions(const std::vector<std::int64_t>& ids) const {
  return std::vector<std::int64_t>(ids.size(), 0);
}
std::int64_t QueueMetricsStore::usedStorage() const { return tableStorage(table_); }

}  // namespace tavrix
