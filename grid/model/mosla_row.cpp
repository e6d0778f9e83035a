#include "grid/model/mosla_row.h"

#include "core/text/text.h"
#include "grid/model/mosla_column.h"

namespace tavrix {

MoslaCellMap::MoslaCellMap(std::initializer_list<Entry> entries) : entries_(entries) {}

std::size_t MoslaCellMap::place(std::string_view field, std::size_t hint) const {
  if (hint < entries_.size() && entries_[hint].first == field) return hint;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].first == field) return i;
  }
  return entries_.size();
}

const MoslaCellPtr* MoslaCellMap::findPtr(std::string_view field, std::size_t hint) const {
  const std::size_t at = place(field, hint);
  return at < entries_.size() ? &entries_[at].second : nullptr;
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

namespace {

// ASCII lower-cased in place, other texts by the full case mapping.
void appendLowered(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  unsigned char beyond = 0;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    beyond |= u;
    out += static_cast<char>(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
  }
  if (beyond >= 0x80) {
    out.resize(start);
    out += text::toLower(text);
  }
}

}  // namespace

std::optional<std::string_view> MoslaRow::searchText(std::uint64_t columnsId,
                                                    std::span<const MoslaColumnPtr> columns) {
  if (columnsId == 0 || columnsId != searchTextColumns_ || contentVersion_ != searchTextVersion_) {
    makeSearchText(columns);
    searchTextColumns_ = columnsId;
    searchTextVersion_ = contentVersion_;
  }
  if (searchTextHasNul_) return std::nullopt;
  return std::string_view(searchText_);
}

void MoslaRow::makeSearchText(std::span<const MoslaColumnPtr> columns) {
  searchText_.clear();
  searchTextHasNul_ = false;

  std::size_t place = 0;
  for (const MoslaColumnPtr& column : columns) {
    place = cells.place(column->field, place);
    if (place == cells.size()) {
      place = 0;
      continue;
    }
    if (searchText_.empty()) searchText_ += '\0';
    const Value& value = cells.at(place).second->value();
    std::string formed;
    std::string_view text;
    if (value.isString()) {
      text = value.asString();
    } else {
      formed = value.toString();
      text = formed;
    }
    searchTextHasNul_ = searchTextHasNul_ || text.find('\0') != std::string_view::npos;
    appendLowered(searchText_, text);
    searchText_ += '\0';
    ++place;
  }
  searchText_.shrink_to_fit();
}

std::vector<std::pair<std::string, Value>> MoslaRow::toJson() const {
  std::vector<std::pair<std::string, Value>> json;
  json.reserve(cells.size());
  for (const auto& [field, cell] : cells) json.emplace_back(field, cell->value());
  return json;
}

}  // namespace tavrix
