#include "grid/model/mosla_row.h"

#include <algorithm>
#include <cstring>

#include "core/text/text.h"
#include "grid/model/mosla_column.h"

namespace tavrix {

MoslaCellMap::MoslaCellMap(std::initializer_list<Entry> entries) : entries_(entries) {}

namespace {

// Field names are short: compared in place rather than through memcmp.
bool sameField(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

std::size_t MoslaCellMap::place(std::string_view field, std::size_t hint) const {
  if (hint < entries_.size() && sameField(entries_[hint].first, field)) return hint;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (sameField(entries_[i].first, field)) return i;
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

struct LoweredCopy {
  bool ascii;
  bool hasNul;
};

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

// Eight bytes with their ASCII capitals lower-cased (bytes outside ASCII
// kept); `high` and `zero` gather whether any byte is outside ASCII or NUL.
std::uint64_t lowerWord(std::uint64_t x, std::uint64_t& high, std::uint64_t& zero) {
  const std::uint64_t low7 = x & ~kHigh;
  const std::uint64_t fromA = low7 + (0x80 - 'A') * kOnes;
  const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kOnes;
  const std::uint64_t capitals = fromA & ~pastZ & ~x & kHigh;
  high |= x;
  zero |= (x - kOnes) & ~x & kHigh;
  return x | (capitals >> 2);
}

// Copies the text to `out` with its ASCII capitals lower-cased, eight bytes
// at a time (the last eight of a longer text overlap the ones before).
LoweredCopy copyLowered(std::string_view text, char* out) {
  std::uint64_t high = 0, zero = 0;
  const std::size_t n = text.size();
  if (n >= 8) {
    std::uint64_t word;
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      std::memcpy(&word, text.data() + i, 8);
      word = lowerWord(word, high, zero);
      std::memcpy(out + i, &word, 8);
    }
    std::memcpy(&word, text.data() + n - 8, 8);
    word = lowerWord(word, high, zero);
    std::memcpy(out + n - 8, &word, 8);
  } else {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data(), n);
    // The padding is neither a NUL of the text nor outside ASCII.
    std::uint64_t padding = 0;
    for (std::size_t i = n; i < 8; ++i) padding |= std::uint64_t{'a'} << (8 * i);
    word = lowerWord(word | padding, high, zero);
    std::memcpy(out, &word, n);
  }
  return {(high & kHigh) == 0, zero != 0};
}

}  // namespace

namespace {

// A block of `size` bytes of its own, not cleared.
std::shared_ptr<char> ownBlock(std::size_t size) {
  std::shared_ptr<char[]> block = std::make_shared_for_overwrite<char[]>(size);
  return std::shared_ptr<char>(block, block.get());
}

}  // namespace

std::shared_ptr<char> SearchTextBlocks::take(std::size_t size) {
  // Blocks of 64 KiB: some 150 texts of a row of 30 short cells.
  constexpr std::size_t kBlock = 64 * 1024;
  if (size > kBlock / 4) return ownBlock(size);
  if (!block_ || size_ - used_ < size) {
    block_ = std::make_shared_for_overwrite<char[]>(kBlock);
    used_ = 0;
    size_ = kBlock;
  }
  std::shared_ptr<char> room(block_, block_.get() + used_);
  used_ += size;
  return room;
}

std::optional<std::string_view> MoslaRow::searchText(std::uint64_t columnsId,
                                                    std::span<const MoslaColumnPtr> columns) {
  if (!searchTextCurrent(columnsId)) {
    makeSearchText(columns, Reads::anyCells, nullptr);
    searchTextColumns_ = columnsId;
    searchTextVersion_ = contentVersion_;
  }
  if (searchTextHasNul_) return std::nullopt;
  return keptText();
}

bool MoslaRow::prepareSearchText(std::uint64_t columnsId, std::span<const MoslaColumnPtr> columns, bool caseMapping,
                                 SearchTextBlocks& blocks) noexcept {
  if (columnsId == 0 || searchTextCurrent(columnsId)) return true;
  try {
    const Made made = makeSearchText(columns, caseMapping ? Reads::texts : Reads::asciiTexts, &blocks);
    if (made != Made::made) return made != Made::beyondAscii;
  } catch (...) {
    // The case mapping (or the room) failed: searchText meets it again, on the loop.
    return true;
  }
  searchTextColumns_ = columnsId;
  searchTextVersion_ = contentVersion_;
  return true;
}

void MoslaRow::dropSearchText() {
  searchText_.reset();
  searchTextSize_ = 0;
  searchTextColumns_ = 0;
  searchTextHasNul_ = false;
}

namespace {

// The thread's room for gathering a row's search text, kept from row to
// row; written without being cleared first.
class Gathered {
 public:
  void clear() { size_ = 0; }
  std::size_t size() const { return size_; }
  const char* data() const { return bytes_.get(); }
  // Room for `more` bytes past the end, which grows by as many.
  char* extend(std::size_t more) {
    if (capacity_ - size_ < more) grow(size_ + more);
    char* at = bytes_.get() + size_;
    size_ += more;
    return at;
  }
  void shrink(std::size_t size) { size_ = size; }
  // Frees the room after an unusually long text.
  void trim() {
    if (capacity_ > 65536) {
      bytes_.reset();
      capacity_ = 0;
    }
  }

 private:
  void grow(std::size_t atLeast) {
    const std::size_t capacity = std::max({atLeast, 2 * capacity_, std::size_t{1024}});
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace

MoslaRow::Made MoslaRow::makeSearchText(std::span<const MoslaColumnPtr> columns, Reads reads,
                                        SearchTextBlocks* blocks) {
  // Gathered in room kept for the next row, then copied at its size. Each
  // text is copied with its ASCII capitals lower-cased, in the same pass
  // that looks for bytes outside ASCII (such a text is lower-cased again by
  // the full case mapping) and for a NUL.
  thread_local Gathered gathered;
  gathered.clear();
  bool hasNul = false;
  std::size_t place = 0;
  std::string formed;
  for (const MoslaColumnPtr& column : columns) {
    // A cell linked to the column is its field's: no field compared.
    if (place >= cells.size() || !cells.at(place).second->linkedTo(*column)) place = cells.place(column->field, place);
    if (place == cells.size()) {
      place = 0;
      continue;
    }
    MoslaCell& cell = *cells.at(place).second;
    if (reads != Reads::anyCells && !cell.holdsText()) return Made::notTexts;
    const Value& value = cell.value();
    ++place;
    std::string_view text;
    if (value.isString()) {
      text = value.asString();
    } else {
      formed = value.toString();
      text = formed;
    }
    if (gathered.size() == 0) *gathered.extend(1) = '\0';
    const std::size_t start = gathered.size();
    char* out = gathered.extend(text.size() + 1);
    const LoweredCopy copy = copyLowered(text, out);
    out[text.size()] = '\0';
    hasNul = hasNul || copy.hasNul;
    if (!copy.ascii) {
      if (reads == Reads::asciiTexts) return Made::beyondAscii;
      gathered.shrink(start);
      const std::string lowered = text::toLower(text);
      char* at = gathered.extend(lowered.size() + 1);
      std::memcpy(at, lowered.data(), lowered.size());
      at[lowered.size()] = '\0';
    }
  }
  const std::size_t size = gathered.size();
  if (size == 0) {
    searchText_.reset();
  } else {
    std::shared_ptr<char> room = blocks ? blocks->take(size) : ownBlock(size);
    std::memcpy(room.get(), gathered.data(), size);
    searchText_ = std::move(room);
  }
  searchTextSize_ = size;
  searchTextHasNul_ = hasNul;
  gathered.trim();
  return Made::made;
}

std::vector<std::pair<std::string, Value>> MoslaRow::toJson() const {
  std::vector<std::pair<std::string, Value>> json;
  json.reserve(cells.size());
  for (const auto& [field, cell] : cells) json.emplace_back(field, cell->value());
  return json;
}

}  // namespace tavrix
