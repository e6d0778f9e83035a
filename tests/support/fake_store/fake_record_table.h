#pragma once

// The stored records of one class, by id, with an index of their parents: a
// folder's children and a list of ids are found at the cost of what they
// return, not by looking at every record. Every change of a record goes
// through the table, which keeps the index right when a record moves to
// another parent, loses its parent or goes.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tavrix::fake {

class FakeRecordTable {
 public:
  using Json = nlohmann::ordered_json;

  const Json* find(std::int64_t id) const;
  // Stores the record under the id, in place of any record of that id.
  const Json& put(std::int64_t id, Json record);
  // The removed record, or nothing when there is no such record.
  std::optional<Json> erase(std::int64_t id);

  std::size_t size() const { return records_.size(); }
  // Every record, by id.
  const std::map<std::int64_t, Json>& all() const { return records_; }

  // The records whose "parentId" equals the given one (null: those without
  // a parent), by id.
  std::vector<const Json*> children(const Json& parentId) const;
  // The records of the ids (unknown ids and ids that are not whole numbers
  // are left out), by id, each once.
  std::vector<const Json*> withIds(const Json& ids) const;

 private:
  // The parent a record is filed under: a whole number, none, or (kept
  // apart) any other value.
  enum class Kind { Parent, None, Other };
  static Kind kindOf(const Json& parentId, std::int64_t& parent);
  static Kind parentOf(const Json& record, std::int64_t& parent);
  std::vector<std::int64_t>& listOf(Kind kind, std::int64_t parent);
  void file(std::int64_t id, const Json& record);
  void unfile(std::int64_t id, const Json& record);

  std::map<std::int64_t, Json> records_;
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> byParent_;  // each list ascending
  std::vector<std::int64_t> withoutParent_;
  std::vector<std::int64_t> otherParent_;
};

}  // namespace tavrix::fake
