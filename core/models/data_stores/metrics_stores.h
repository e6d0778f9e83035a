#pragma once

// The machine and queue measurements that the service pushes: per id the
// latest message, the one before it, and a bounded history of values for the
// graphs of the metrics screens, for a bounded number of ids that have not
// gone silent (MetricsTable). Nothing is fetched; no customer scope.

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/models/data_stores/used_storage_notifier.h"
#include "core/models/record_stores/i_record_provider.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"

namespace tavrix {

class MachineMetrics;
class QueueMetrics;

// Per id: latest message, previous message and series of values, in the
// order the ids were first heard. Bounded: an id that sent nothing for
// kSilentMillis is dropped (a machine gone), and while kIdsKept ids are
// kept a new one is not taken (a storm of ids that each speak once cannot
// push out the machines that report all along; it gets room as the silent
// ones go). The summed printed length of the kept messages is kept as they
// come and go.
template <class M, class Series>
struct MetricsTable {
  static constexpr std::size_t kIdsKept = 1000;
  static constexpr std::int64_t kSilentMillis = 5 * 60 * 1000;

  struct Entry {
    std::shared_ptr<M> latest, previous;
    std::int64_t latestLength = 0, previousLength = 0;
    Series series{};
    std::int64_t heard = 0;  // on the steady clock
    std::list<std::int64_t>::iterator recency{};
  };
  std::vector<std::int64_t> order;
  std::map<std::int64_t, Entry> entries;
  // Least recently heard first.
  std::list<std::int64_t> recency;
  std::int64_t storage = 0;

  // Takes a message of the id heard at now; its entry, whose series the
  // caller fills, or none for a new id while the table is full.
  Entry* take(std::int64_t id, std::shared_ptr<M> message, std::int64_t length, std::int64_t now) {
    auto found = entries.find(id);
    if (found == entries.end()) {
      prune(now);
      if (entries.size() >= kIdsKept) return nullptr;
      found = entries.try_emplace(id).first;
      Entry& e = found->second;
      order.push_back(id);
      e.recency = recency.insert(recency.end(), id);
      e.previous = message;
      e.previousLength = length;
    } else {
      Entry& e = found->second;
      recency.splice(recency.end(), recency, e.recency);
      storage -= e.previousLength + e.latestLength;
      e.previous = std::move(e.latest);
      e.previousLength = e.latestLength;
    }
    Entry& e = found->second;
    e.latest = std::move(message);
    e.latestLength = length;
    e.heard = now;
    storage += e.previousLength + e.latestLength;
    return &e;
  }
  // Drops the ids silent since before now - kSilentMillis; true when any went.
  bool prune(std::int64_t now) {
    std::size_t dropped = 0;
    while (!recency.empty()) {
      auto it = entries.find(recency.front());
      if (now - it->second.heard <= kSilentMillis) break;
      storage -= it->second.previousLength + it->second.latestLength;
      entries.erase(it);
      recency.pop_front();
      ++dropped;
    }
    if (dropped == 0) return false;
    std::erase_if(order, [this](std::int64_t id) { return !entries.contains(id); });
    return true;
  }
  const Entry* find(std::int64_t id) const {
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second;
  }
  void clear() {
    order.clear();
    entries.clear();
    recency.clear();
    storage = 0;
  }
};

class MachineMetricsStore : public UsedStorageNotifier<IRecordProvider> {
 public:
  // The graphs of a machine, in the order they are filled.
  enum class Graphs { usedPhysicalMemory, freePhysicalMemory, usedVirtualMemory, freeVirtualMemory };
  static constexpr std::size_t kValuesKept = 100;
  using Table = MetricsTable<MachineMetrics, std::map<Graphs, std::vector<double>>>;

  explicit MachineMetricsStore(EventBus& bus);
  ~MachineMetricsStore() override;

  std::shared_ptr<MachineMetrics> findById(std::int64_t id) const;
  std::shared_ptr<MachineMetrics> findPreviousById(std::int64_t id) const;
  // The series, or an empty list for an id or graph never heard of.
  const std::vector<double>& findValuesById(std::int64_t id, Graphs graph) const;

  ModelPtr findModelById(std::int64_t id) const override;
  engine::async::Future<ModelPtr> fetchModelById(const Value& id, FetchByIdArgs args = {}) override;
  // The ids in the order first heard; the arguments are ignored.
  std::vector<std::int64_t> findIds(const FindIdsArgs& args = {}) const override;
  std::vector<std::int64_t> findVersions(const std::vector<std::int64_t>& ids) const override;
  std::size_t length() const override { return 0; }
  std::int64_t usedStorage() const override;
  void dispose() override;

 private:
  void EB_MachineMetrics(const std::shared_ptr<MachineMetrics>& message);
  void clear();
  void pruneSilent();
  engine::log::Logger& log_;
  Table table_;
  // Drops the silent ones while any are kept.
  engine::async::ScopedTimer pruning_;
  bool connected_ = true;
};

class QueueMetricsStore : public UsedStorageNotifier<IRecordProvider> {
 public:
  static constexpr std::size_t kValuesKept = 350;
  using Table = MetricsTable<QueueMetrics, std::vector<double>>;

  explicit QueueMetricsStore(EventBus& bus);
  ~QueueMetricsStore() override;

  std::shared_ptr<QueueMetrics> findById(std::int64_t id) const;
  std::shared_ptr<QueueMetrics> findPreviousById(std::int64_t id) const;
  const std::vector<double>& findValuesById(std::int64_t id) const;

  ModelPtr findModelById(std::int64_t id) const override;
  engine::async::Future<ModelPtr> fetchModelById(const Value& id, FetchByIdArgs args = {}) override;
  std::vector<std::int64_t> findIds(const FindIdsArgs& args = {}) const override;
  std::vector<std::int64_t> findVersions(const std::vector<std::int64_t>& ids) const override;
  std::size_t length() const override { return 0; }
  std::int64_t usedStorage() const override;
  void dispose() override;

 private:
  void EB_QueueMetrics(const std::shared_ptr<QueueMetrics>& message);
  void clear();
  void pruneSilent();
  engine::log::Logger& log_;
  Table table_;
  engine::async::ScopedTimer pruning_;
  bool connected_ = true;
};

}  // namespace tavrix
