#pragma once

// The stored records of one class, by id, with an index of their parents: a
// folder's children and a list of ids are found at the cost of what they
// return, not by looking at every record. Every change of a record goes
// through the table, which keeps the index right when a record moves to
// another parent, loses its parent or goes.
//
// A record is kept as its JSON text, one block, exactly as the JSON library
// writes the record's tree (members in their order, no spaces), with the
// members the store looks records up by beside it: its id, its customer and
// the parent it is filed under. A reader that wants the tree reads the text
// (json()); a stream sends the text as it is.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavrix::fake {

class FakeRecordTable {
  // The parent a record is filed under: a whole number, none, or (kept
  // apart) any other value.
  enum class Kind : std::uint8_t { Parent, None, Other };
  struct Filing {
    Kind kind = Kind::None;
    std::int64_t parent = 0;
  };

 public:
  using Json = nlohmann::ordered_json;

  class Entry {
   public:
    std::int64_t id = 0;
    // The record's JSON text.
    std::string text;
    // The record's "customerId" (null when it has none).
    Json customerId;
    // The record's tree, read from its text.
    Json json() const;

   private:
    friend class FakeRecordTable;
    Filing filing_;
  };

  // The record of the id, or none; valid until the table is changed.
  const Entry* find(std::int64_t id) const;
  // Stores the record under the id, in place of any record of that id.
  void put(std::int64_t id, const Json& record);
  // The same for a record given as its JSON text, with its "customerId" and
  // "parentId" (null for a member the record lacks) as the text has them.
  void put(std::int64_t id, std::string text, Json customerId, const Json& parentId);
  // The removed record, or nothing when there is no such record.
  std::optional<Json> erase(std::int64_t id);

  std::size_t size() const { return records_.size(); }
  // Every record, by id.
  const std::vector<Entry>& all() const { return records_; }

  // The records whose "parentId" equals the given one (null: those without
  // a parent), by id.
  std::vector<const Entry*> children(const Json& parentId) const;
  // Calls visit with each record whose "parentId" is the whole number, by
  // id, without gathering them first.
  template <class Visit>
  void forEachChild(std::int64_t parentId, Visit&& visit) const;
  // The records of the ids (unknown ids and ids that are not whole numbers
  // are left out), by id, each once.
  std::vector<const Entry*> withIds(const Json& ids) const;

 private:
  static Filing filingOf(const Json& parentId);
  std::vector<std::int64_t>& listOf(const Filing& filing);
  void file(std::int64_t id, const Filing& filing);
  void unfile(std::int64_t id, const Filing& filing);
  void put(std::int64_t id, std::string text, Json customerId, const Filing& filing);

  // By id: new records, whose ids rise, go at the end.
  std::vector<Entry> records_;
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> byParent_;  // each list ascending
  std::vector<std::int64_t> withoutParent_;
  std::vector<std::int64_t> otherParent_;
};

template <class Visit>
void FakeRecordTable::forEachChild(std::int64_t parentId, Visit&& visit) const {
  if (!otherParent_.empty()) {
    // Parents that are not whole numbers may equal this one.
    for (const Entry* entry : children(Json(parentId))) visit(*entry);
    return;
  }
  const auto it = byParent_.find(parentId);
  if (it == byParent_.end()) return;
  for (std::int64_t id : it->second) visit(*find(id));
}

}  // namespace tavrix::fake
