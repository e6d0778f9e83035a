/*
 * Keeps one class's records in a vector sorted by id and, beside it, lists of ids grouped by the
 * parent each record is filed under. A lookup by id is a binary search; a lookup by parent takes
 * ids from those lists and then finds each record. The writers keep both in step: put takes a
 * replaced record's id out of its old list before filing it under the new parent, and erase takes
 * the id out of its list before the record goes.
 */
#include "tests/support/fake_store/fake_record_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace tavrix::fake {

namespace {

// The list must be ascending already; an id it holds is not added twice. With 3 and 7 stored, 5
// goes in before 7.
void insertSorted(std::vector<std::int64_t>& ids, std::int64_t id) {
  // Ids mostly come in rising order: the end is the usual place.
  if (ids.empty() || ids.back() < id) {
    ids.push_back(id);
    return;
  }
  auto at = std::lower_bound(ids.begin(), ids.end(), id);
  if (at == ids.end() || *at != id) ids.insert(at, id);
}

void eraseSorted(std::vector<std::int64_t>& ids, std::int64_t id) {
  auto at = std::lower_bound(ids.begin(), ids.end(), id);
  if (at != ids.end() && *at == id) ids.erase(at);
}

// Used for a missing member, so a record without "parentId" is filed just like one where it is
// null.
const FakeRecordTable::Json kNull;

}  // namespace

FakeRecordTable::Json FakeRecordTable::Entry::json() const { return Json::parse(text); }

// The JSON library counts unsigned numbers as integers too, so the unsigned case comes first and
// checks the range before narrowing. 7 gives parent 7; 7.0, "7" and whole numbers above the int64
// maximum count as Other.
FakeRecordTable::Filing FakeRecordTable::filingOf(const Json& parentId) {
  if (parentId.is_null()) return {Kind::None, 0};
  if (parentId.is_number_unsigned()) {
    const auto value = parentId.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return {Kind::Other, 0};
    return {Kind::Parent, static_cast<std::int64_t>(value)};
  }
  if (parentId.is_number_integer()) return {Kind::Parent, parentId.get<std::int64_t>()};
  return {Kind::Other, 0};
}

// Makes an empty list for a parent seen for the first time; unfile looks a parent up with find
// instead, which adds none.
std::vector<std::int64_t>& FakeRecordTable::listOf(const Filing& filing) {
  if (filing.kind == Kind::Parent) return byParent_[filing.parent];
  return filing.kind == Kind::None ? withoutParent_ : otherParent_;
}

void FakeRecordTable::file(std::int64_t id, const Filing& filing) { insertSorted(listOf(filing), id); }

void FakeRecordTable::unfile(std::int64_t id, const Filing& filing) {
  if (filing.kind == Kind::Parent) {
    auto it = byParent_.find(filing.parent);
    if (it == byParent_.end()) return;
    eraseSorted(it->second, id);
    if (it->second.empty()) byParent_.erase(it);
    return;
  }
  eraseSorted(listOf(filing), id);
}

namespace {

template <class Entries>
auto placeOf(Entries& entries, std::int64_t id) {
  return std::lower_bound(entries.begin(), entries.end(), id,
                          [](const FakeRecordTable::Entry& entry, std::int64_t wanted) { return entry.id < wanted; });
}

}  // namespace

const FakeRecordTable::Entry* FakeRecordTable::find(std::int64_t id) const {
  auto it = placeOf(records_, id);
  return it == records_.end() || it->id != id ? nullptr : &*it;
}

void FakeRecordTable::put(std::int64_t id, const Json& record) {
  const Json* customerId = &kNull;
  const Json* parentId = &kNull;
  if (const auto* members = record.get_ptr<const Json::object_t*>()) {
    for (const auto& [key, value] : *members) {
      const std::string_view name(key);
      if (name == "customerId") customerId = &value;
      else if (name == "parentId") parentId = &value;
    }
  }
  put(id, record.dump(), *customerId, filingOf(*parentId));
}

void FakeRecordTable::put(std::int64_t id, std::string text, Json customerId, const Json& parentId) {
  put(id, std::move(text), std::move(customerId), filingOf(parentId));
}

void FakeRecordTable::put(std::int64_t id, std::string text, Json customerId, const Filing& filing) {
  Entry* place = nullptr;
  if (records_.empty() || records_.back().id < id) {
    place = &records_.emplace_back();
  } else {
    auto it = placeOf(records_, id);
    // A replaced record has to leave its old list while filing_ still names the old parent; once
    // that is overwritten, the list is no longer known. Inserting a new entry can move the others,
    // so pointers handed out earlier go stale.
    if (it != records_.end() && it->id == id) unfile(id, it->filing_);
    else it = records_.emplace(it);
    place = &*it;
  }
  Entry& entry = *place;
  entry.id = id;
  entry.text = std::move(text);
  entry.customerId = std::move(customerId);
  entry.filing_ = filing;
  file(id, filing);
}

std::optional<FakeRecordTable::Json> FakeRecordTable::erase(std::int64_t id) {
  auto it = placeOf(records_, id);
  if (it == records_.end() || it->id != id) return std::nullopt;
  unfile(id, it->filing_);
  // The tree is read while the entry still holds the text.
  std::optional<Json> removed(it->json());
  records_.erase(it);
  return removed;
}

std::vector<const FakeRecordTable::Entry*> FakeRecordTable::children(const Json& parentId) const {
  const Filing wanted = filingOf(parentId);
  std::vector<std::int64_t> ids;
  if (wanted.kind == Kind::Other) {
    // Asked for a parent that is not a whole number (7.0 is parent 7):
    // every record is compared.
    for (const Entry& entry : records_) {
      const Json record = entry.json();
      const auto it = record.find("parentId");
      if (it != record.end() && *it == parentId) ids.push_back(entry.id);
    }
  } else {
    const std::vector<std::int64_t>* filed = &withoutParent_;
    if (wanted.kind == Kind::Parent) {
      auto it = byParent_.find(wanted.parent);
      filed = it == byParent_.end() ? nullptr : &it->second;
    }
    if (filed) ids = *filed;
    // Records filed under a parent that is not a whole number are rare and
    // compared as they stand.
    bool merged = false;
    for (std::int64_t id : otherParent_) {
      // Each filed id has a record, so find gives no null here. The library compares numbers by
      // value: 7.0 equals 7.
      if (find(id)->json()["parentId"] == parentId) {
        ids.push_back(id);
        merged = true;
      }
    }
    if (merged) std::sort(ids.begin(), ids.end());
  }
  std::vector<const Entry*> out;
  out.reserve(ids.size());
  for (std::int64_t id : ids) out.push_back(find(id));
  return out;
}

std::vector<const FakeRecordTable::Entry*> FakeRecordTable::withIds(const Json& ids) const {
  std::vector<std::int64_t> wanted;
  if (ids.is_array()) {
    wanted.reserve(ids.size());
    for (const Json& id : ids) {
      if (id.is_number_integer()) {
        wanted.push_back(id.get<std::int64_t>());
      } else if (id.is_number_float()) {
        const double d = id.get<double>();
        // 7.0 is taken as 7 and 7.5 is left out. The bound lies below the int64 limit of about
        // 9.22e18, so the cast cannot overflow; NaN fails the test.
        if (std::fabs(d) < 9e18 && d == std::floor(d)) wanted.push_back(static_cast<std::int64_t>(d));
      }
    }
  }
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::vector<const Entry*> out;
  out.reserve(wanted.size());
  for (std::int64_t id : wanted) {
    if (const Entry* entry = find(id)) out.push_back(entry);
  }
  return out;
}

}  // namespace tavrix::fake
