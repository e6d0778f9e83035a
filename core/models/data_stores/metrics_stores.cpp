/*
 * Turns pushed machine and queue measurements into per-id entries that screens can read at once. A
 * message passes through remember() into the table, its values are appended to the entry's series,
 * the pruning timer is started if idle, and listeners are told. The timer runs only while the
 * table holds entries and drops ids that have gone silent. Both stores follow the same path and
 * differ in the series: four per machine, one per queue. Signing out and disposing both empty the
 * table through clear().
 */
#include "core/models/data_stores/metrics_stores.h"

#include "core/events/app_events.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "protocol/messages/machine_metrics.h"
#include "protocol/messages/queue_metrics.h"

namespace tavrix {

using engine::async::Future;

namespace {
// Returned by reference when there is no series, so it has to outlive every call; a local vector
// would dangle.
const std::vector<double> kNoValues;

// An id is dropped after more than 300 seconds of silence, and checks come every 30 seconds, so it
// may stay for about 330 seconds.
constexpr engine::async::Millis kPruneEvery{30'000};

// Adds at the end and trims from the front, so the newest values remain: with keep at 100, the
// 101st value pushes out the first.
void append(std::vector<double>& series, double value, std::size_t keep) {
  series.push_back(value);
  if (series.size() > keep) series.erase(series.begin(), series.begin() + static_cast<std::ptrdiff_t>(series.size() - keep));
}

// Silence is measured as a difference of two readings, so take() and prune() must both be given
// this clock; changes to the wall clock do not affect it.
std::int64_t steadyNow() { return engine::async::Scheduler::current().steadyNow(); }

// Steps 1.1 to 1.3 of a message: previous, latest, order; the entry, or
// none for a message without id, which cannot be keyed, and for a new id
// while the table is full.
template <class Table, class M>
typename Table::Entry* remember(Table& table, const std::shared_ptr<M>& message, engine::log::Logger& log) {
  if (!message->id) {
    log.warning("Received " + std::string(message->className()) + " without id, ignoring: " + message->toString());
    return nullptr;
  }
  // On the first message of an id the table stores it as both previous and latest, so a length of
  // 80 counts as 160; a second message of 100 makes the sum 80 + 100 = 180. The pointer returned
  // holds until the entry is dropped or the table cleared.
  return table.take(*message->id, message, printedJsonLength(*message), steadyNow());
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
  // After dispose() the handlers are already gone, so only a store that was never disposed
  // unregisters here.
  if (connected_) {
    for (const char* name : {"EB_SignedOut", "EB_MachineMetrics", "EB_UsedStorageRequest"}) {
      bus_.unregisterHandler(this, name);
    }
  }
}

void MachineMetricsStore::dispose() {
  if (disposed()) return;
  // Unregistering comes before clear(), so no late message can refill the table or start the timer
  // again.
  for (const char* name : {"EB_SignedOut", "EB_MachineMetrics", "EB_UsedStorageRequest"}) {
    bus_.unregisterHandler(this, name);
  }
  connected_ = false;
  // This also notifies listeners, so it has to run before the base class is disposed.
  clear();
  cancelUsedStorage();
  UsedStorageNotifier::dispose();
}

void MachineMetricsStore::EB_MachineMetrics(const std::shared_ptr<MachineMetrics>& message) {
  ZQTracerMixin::trace(log_, "EB_MachineMetrics");
  auto* entry = remember(table_, message, log_);
  // A message that was not kept neither starts the timer nor wakes listeners.
  if (!entry) return;
  auto& series = entry->series;
  const std::array<std::pair<Graphs, std::int64_t>, 4> values{{
      {Graphs::usedPhysicalMemory, message->usedPhysicalMemory},
      {Graphs::freePhysicalMemory, message->freePhysicalMemory},
      {Graphs::usedVirtualMemory, message->usedVirtualMemory},
      {Graphs::freeVirtualMemory, message->freeVirtualMemory},
  }};
  // The first message creates the four lists. Each later one adds a value to all of them, so they
  // stay equally long and the same index means the same message. Conversion to double is exact up
  // to 2^53.
  for (const auto& [graph, value] : values) append(series[graph], static_cast<double>(value), kValuesKept);
  // The check keeps a running timer from being restarted by each message, which could put off
  // pruning for as long as messages come.
  if (!pruning_.isActive()) {
    pruning_ = engine::async::Timer::periodic(kPruneEvery, [this](engine::async::Timer&) { pruneSilent(); });
  }
  notifyListeners();
}

// Listeners hear of it only when an id was really dropped. The timer stops itself once the table
// is empty; the next message kept starts it again.
void MachineMetricsStore::pruneSilent() {
  if (table_.prune(steadyNow())) notifyListeners();
  if (table_.entries.empty()) pruning_.cancel();
}

// Stops the timer as well, since nothing is left to prune, and notifies even if the table was
// already empty.
void MachineMetricsStore::clear() {
  table_.clear();
  pruning_.cancel();
  notifyListeners();
}

std::shared_ptr<MachineMetrics> MachineMetricsStore::findById(std::int64_t id) const {
  const auto* e = table_.find(id);
  return e ? e->latest : nullptr;
}
// For an id heard only once this is the same message as the latest, so a comparison of the two
// shows no change; null means the id is not in the table.
std::shared_ptr<MachineMetrics> MachineMetricsStore::findPreviousById(std::int64_t id) const {
  const auto* e = table_.find(id);
  return e ? e->previous : nullptr;
}

// The reference leads into the table: its content changes with the next message, and it dangles
// once the id is pruned or the table cleared. Copy the values to keep them.
const std::vector<double>& MachineMetricsStore::findValuesById(std::int64_t id, Graphs graph) const {
  const auto* e = table_.find(id);
  if (!e) return kNoValues;
  auto values = e->series.find(graph);
  return values == e->series.end() ? kNoValues : values->second;
}

ModelPtr MachineMetricsStore::findModelById(std::int64_t id) const { return findById(id); }
// The future is complete at once, from memory; an id that is not an integer, or is not in the
// table, gives null.
Future<ModelPtr> MachineMetricsStore::fetchModelById(const Value& id, FetchByIdArgs) {
  return Future<ModelPtr>::value(id.isInt() ? findModelById(id.asInt()) : nullptr);
}
std::vector<std::int64_t> MachineMetricsStore::findIds(const FindIdsArgs&) const { return table_.order; }
// One zero per id asked for, known or not, so the result lines up with the input: three ids give
// 0, 0, 0.
std::vector<std::int64_t> MachineMetricsStore::findVersions(const std::vector<std::int64_t>& ids) const {
  return std::vector<std::int64_t>(ids.size(), 0);
}
std::int64_t MachineMetricsStore::usedStorage() const { return table_.storage; }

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

// Same order as in the machine store: handlers off, table emptied with a last notification, then
// the base class.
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
  auto* entry = remember(table_, message, log_);
  if (!entry) return;
  // A queue has a single graph, the number of jobs, so the series is the vector itself and needs
  // no key.
  append(entry->series, static_cast<double>(message->jobs), kValuesKept);
  if (!pruning_.isActive()) {
    pruning_ = engine::async::Timer::periodic(kPruneEvery, [this](engine::async::Timer&) { pruneSilent(); });
  }
  notifyListeners();
}

// Prunes first and tests for emptiness afterwards, so the run that drops the last id also stops
// the timer.
void QueueMetricsStore::pruneSilent() {
  if (table_.prune(steadyNow())) notifyListeners();
  if (table_.entries.empty()) pruning_.cancel();
}

void QueueMetricsStore::clear() {
  table_.clear();
  pruning_.cancel();
  notifyListeners();
}

std::shared_ptr<QueueMetrics> QueueMetricsStore::findById(std::int64_t id) const {
  const auto* e = table_.find(id);
  return e ? e->latest : nullptr;
}
std::shared_ptr<QueueMetrics> QueueMetricsStore::findPreviousById(std::int64_t id) const {
  const auto* e = table_.find(id);
  return e ? e->previous : nullptr;
}
const std::vector<double>& QueueMetricsStore::findValuesById(std::int64_t id) const {
  const auto* e = table_.find(id);
  // Both arms are const vectors of the same type, so the result refers to the stored one and no
  // temporary is made.
  return e ? e->series : kNoValues;
}
ModelPtr QueueMetricsStore::findModelById(std::int64_t id) const { return findById(id); }
Future<ModelPtr> QueueMetricsStore::fetchModelById(const Value& id, FetchByIdArgs) {
  return Future<ModelPtr>::value(id.isInt() ? findModelById(id.asInt()) : nullptr);
}
std::vector<std::int64_t> QueueMetricsStore::findIds(const FindIdsArgs&) const { return table_.order; }
std::vector<std::int64_t> QueueMetricsStore::findVersions(const std::vector<std::int64_t>& ids) const {
  return std::vector<std::int64_t>(ids.size(), 0);
}
// The table adjusts this sum as messages come and go, so reading it costs nothing however many ids
// are kept.
std::int64_t QueueMetricsStore::usedStorage() const { return table_.storage; }

}  // namespace tavrix
