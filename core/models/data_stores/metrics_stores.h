#pragma once

// The machine and queue measurements that the service pushes: per id the
// latest message, the one before it, and a bounded history of values for the
// graphs of the metrics screens. Nothing is fetched; no customer scope.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/models/data_stores/used_storage_notifier.h"
#include "core/models/record_stores/i_record_provider.h"
#include "engine/log/logger.h"

namespace tavrix {

class MachineMetrics;
class QueueMetrics;

// Per id: latest message, previous message and series of values, in the
// order the ids were first heard.
template <class M, class Series>
struct MetricsTable {
  std::vector<std::int64_t> order;
  std::map<std::int64_t, std::shared_ptr<M>> latest;
  std::map<std::int64_t, std::shared_ptr<M>> previous;
  std::map<std::int64_t, Series> series;
  void clear() {
    order.clear();
    latest.clear();
    previous.clear();
    series.clear();
  }
};

class MachineMetricsStore : public UsedStorageNotifier<IRecordProvider> {
 public:
  // The graphs of a machine, in the order they are filled.
  enum class Graphs { usedPhysicalMemory, freePhysicalMemory, usedVirtualMemory, freeVirtualMemory };
  static constexpr std::size_t kValuesKept = 100;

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
  engine::log::Logger& log_;
  MetricsTable<MachineMetrics, std::map<Graphs, std::vector<double>>> table_;
  bool connected_ = true;
};

class QueueMetricsStore : public UsedStorageNotifier<IRecordProvider> {
 public:
  static constexpr std::size_t kValuesKept = 350;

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
  engine::log::Logger& log_;
  MetricsTable<QueueMetrics, std::vector<double>> table_;
  bool connected_ = true;
};

}  // namespace tavrix
