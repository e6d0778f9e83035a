#include "tests/support/fake_store/fake_record_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace tavrix::fake {

namespace {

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

}  // namespace

FakeRecordTable::Kind FakeRecordTable::kindOf(const Json& parentId, std::int64_t& parent) {
  if (parentId.is_null()) return Kind::None;
  if (parentId.is_number_unsigned()) {
    const auto value = parentId.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return Kind::Other;
    parent = static_cast<std::int64_t>(value);
    return Kind::Parent;
  }
  if (parentId.is_number_integer()) {
    parent = parentId.get<std::int64_t>();
    return Kind::Parent;
  }
  return Kind::Other;
}

FakeRecordTable::Kind FakeRecordTable::parentOf(const Json& record, std::int64_t& parent) {
  const auto* members = record.get_ptr<const Json::object_t*>();
  if (!members) return Kind::None;
  for (const auto& [key, value] : *members) {
    if (std::string_view(key) == "parentId") return kindOf(value, parent);
  }
  return Kind::None;
}

std::vector<std::int64_t>& FakeRecordTable::listOf(Kind kind, std::int64_t parent) {
  if (kind == Kind::Parent) return byParent_[parent];
  return kind == Kind::None ? withoutParent_ : otherParent_;
}

void FakeRecordTable::file(std::int64_t id, const Json& record) {
  std::int64_t parent = 0;
  const Kind kind = parentOf(record, parent);
  insertSorted(listOf(kind, parent), id);
}

void FakeRecordTable::unfile(std::int64_t id, const Json& record) {
  std::int64_t parent = 0;
  const Kind kind = parentOf(record, parent);
  if (kind == Kind::Parent) {
    auto it = byParent_.find(parent);
    if (it == byParent_.end()) return;
    eraseSorted(it->second, id);
    if (it->second.empty()) byParent_.erase(it);
    return;
  }
  eraseSorted(listOf(kind, parent), id);
}

const FakeRecordTable::Json* FakeRecordTable::find(std::int64_t id) const {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : &it->second;
}

const FakeRecordTable::Json& FakeRecordTable::put(std::int64_t id, Json record) {
  auto [it, added] = records_.try_emplace(id);
  if (!added) unfile(id, it->second);
  it->second = std::move(record);
  file(id, it->second);
  return it->second;
}

std::optional<FakeRecordTable::Json> FakeRecordTable::erase(std::int64_t id) {
  auto it = records_.find(id);
  if (it == records_.end()) return std::nullopt;
  unfile(id, it->second);
  std::optional<Json> removed(std::move(it->second));
  records_.erase(it);
  return removed;
}

std::vector<const FakeRecordTable::Json*> FakeRecordTable::children(const Json& parentId) const {
  std::int64_t parent = 0;
  const Kind kind = kindOf(parentId, parent);
  std::vector<std::int64_t> ids;
  if (kind == Kind::Other) {
    // Asked for a parent that is not a whole number (7.0 is parent 7):
    // every record is compared.
    for (const auto& [id, record] : records_) {
      const auto it = record.find("parentId");
      if (it != record.end() && *it == parentId) ids.push_back(id);
    }
  } else {
    const std::vector<std::int64_t>* filed = &withoutParent_;
    if (kind == Kind::Parent) {
      auto it = byParent_.find(parent);
      filed = it == byParent_.end() ? nullptr : &it->second;
    }
    if (filed) ids = *filed;
    // Records filed under a parent that is not a whole number are rare and
    // compared as they stand.
    bool merged = false;
    for (std::int64_t id : otherParent_) {
      if (records_.at(id)["parentId"] == parentId) {
        ids.push_back(id);
        merged = true;
      }
    }
    if (merged) std::sort(ids.begin(), ids.end());
  }
  std::vector<const Json*> out;
  out.reserve(ids.size());
  for (std::int64_t id : ids) out.push_back(&records_.at(id));
  return out;
}

std::vector<const FakeRecordTable::Json*> FakeRecordTable::withIds(const Json& ids) const {
  std::vector<std::int64_t> wanted;
  if (ids.is_array()) {
    wanted.reserve(ids.size());
    for (const Json& id : ids) {
      if (id.is_number_integer()) {
        wanted.push_back(id.get<std::int64_t>());
      } else if (id.is_number_float()) {
        const double d = id.get<double>();
        if (std::fabs(d) < 9e18 && d == std::floor(d)) wanted.push_back(static_cast<std::int64_t>(d));
      }
    }
  }
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::vector<const Json*> out;
  out.reserve(wanted.size());
  for (std::int64_t id : wanted) {
    if (const Json* record = find(id)) out.push_back(record);
  }
  return out;
}

}  // namespace tavrix::fake
