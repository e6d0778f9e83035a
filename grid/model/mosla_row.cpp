#include "grid/model/mosla_row.h"

namespace tavrix {

MoslaCellMap::MoslaCellMap(std::initializer_list<Entry> entries) : entries_(entries) {}

const MoslaCellPtr* MoslaCellMap::findPtr(std::string_view field, std::size_t hint) const {
  if (hint < entries_.size() && entries_[hint].first == field) return &entries_[hint].second;
  for (const auto& [name, cell] : entries_) {
    if (name == field) return &cell;
  }
  return nullptr;
}

MoslaCell* MoslaCellMap::find(std::string_view field, std::size_t hint) const {
  const MoslaCellPtr* cell = findPtr(field, hint);
  return cell ? cell->get() : nullptr;
}

void MoslaCellMap::set(std::string field, MoslaCellPtr cell) {
  for (auto& entry : entries_) {
    if (entry.first == field) {
      entry.second = std::move(cell);
      return;
    }
  }
  entries_.emplace_back(std::move(field), std::move(cell));
}

bool MoslaCellMap::remove(std::string_view field) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == field) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

MoslaRow::MoslaRow(MoslaCellMap cellMap, MoslaRowParams params)
    : key(params.key ? std::move(*params.key) : MoslaRowKey::fresh()), cells(std::move(cellMap)),
      checked(params.checked) {}

MoslaRow::~MoslaRow() {
  for (const auto& [field, cell] : cells) {
    if (cell && cell->hasRow() && &cell->row() == this) cell->unlinkRow();
  }
}

bool MoslaRow::initialized() const {
  if (cells.empty()) return true;
  const MoslaCell& first = *cells.at(0).second;
  return first.hasColumn() && first.hasRow();
}

std::vector<std::pair<std::string, Value>> MoslaRow::toJson() const {
  std::vector<std::pair<std::string, Value>> json;
  json.reserve(cells.size());
  for (const auto& [field, cell] : cells) json.emplace_back(field, cell->value());
  return json;
}

}  // namespace tavrix
