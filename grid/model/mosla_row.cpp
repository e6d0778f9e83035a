#include "grid/model/mosla_row.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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

void MoslaCellMap::prefetchEntries() const {
  const char* from = reinterpret_cast<const char*>(entries_.data());
  const char* to = reinterpret_cast<const char*>(entries_.data() + entries_.size());
  for (const char* at = from; at < to; at += 64) __builtin_prefetch(at);
}

void MoslaCellMap::prefetchCells() const {
  // A cell spans two or three lines of 64 bytes: its value and its links.
  for (const auto& entry : entries_) {
    const char* cell = reinterpret_cast<const char*>(entry.second.get());
    __builtin_prefetch(cell);
    __builtin_prefetch(cell + 64);
    __builtin_prefetch(cell + sizeof(MoslaCell) - 1);
  }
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

// A row's texts are folded sixteen bytes at a time, in the compiler's
// vectors (the processor's vector unit where it has one).
constexpr std::size_t kFoldChunk = 16;
using FoldChunk = unsigned char __attribute__((vector_size(kFoldChunk)));

// The thread's room for gathering a row's search text, kept from row to
// row and written without being cleared first. A chunk's room more lies
// past its capacity, so that the last chunk of a row is folded whole.
class Gathered {
 public:
  char* data() { return bytes_.get(); }
  // Room for at least `size` bytes; the first `kept` stay as they were.
  void reserve(std::size_t size, std::size_t kept) {
    if (size <= capacity_) [[likely]]
      return;
    const std::size_t capacity = std::max({size, 2 * capacity_, std::size_t{1024}});
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity + kFoldChunk);
    if (capacity_ > 0) std::memcpy(bytes.get(), bytes_.get(), std::min(kept, capacity_));
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }
  // Frees the room after an unusually long row.
  void trim() {
    if (capacity_ > 65536) {
      bytes_.reset();
      capacity_ = 0;
    }
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
};

// Copies a text; one of up to 16 bytes (most cells') in two moves of a
// fixed size that may overlap.
void copyCellText(char* to, const char* from, std::size_t n) {
  if (n <= 16) {
    if (n >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
    return;
  }
  std::memcpy(to, from, n);
}

struct FoldedRow {
  bool ascii;
  std::size_t nuls;
};

// Lower-cases the ASCII capitals of the `size` bytes in place (bytes
// outside ASCII kept), counting the NULs and telling whether every byte is
// ASCII. The chunk past `size` is overwritten.
FoldedRow foldRowText(char* bytes, std::size_t size) {
  // Padding that is neither a NUL nor outside ASCII.
  std::memset(bytes + size, 'a', kFoldChunk);
  FoldChunk high{}, zeros{};
  std::size_t nuls = 0;
  auto countZeros = [&] {
    for (std::size_t i = 0; i < kFoldChunk; ++i) nuls += zeros[i];
    zeros = FoldChunk{};
  };
  std::size_t chunks = 0;
  for (std::size_t at = 0; at < size; at += kFoldChunk) {
    FoldChunk chunk;
    std::memcpy(&chunk, bytes + at, kFoldChunk);
    high |= chunk;
    // A true comparison is all ones: subtracting it adds one.
    zeros -= reinterpret_cast<FoldChunk>(chunk == 0);
    const FoldChunk capital = reinterpret_cast<FoldChunk>(static_cast<FoldChunk>(chunk - 'A') < 26);
    chunk |= capital & 0x20;
    std::memcpy(bytes + at, &chunk, kFoldChunk);
    // Each count holds 255 at most.
    if (++chunks == 255) {
      countZeros();
      chunks = 0;
    }
  }
  countZeros();
  unsigned char any = 0;
  for (std::size_t i = 0; i < kFoldChunk; ++i) any |= high[i];
  return {any < 0x80, nuls};
}

bool holdsBeyondAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// A block of `size` bytes of its own, not cleared.
std::shared_ptr<char> ownBlock(std::size_t size) {
  std::shared_ptr<char[]> block = std::make_shared_for_overwrite<char[]>(size);
  return std::shared_ptr<char>(block, block.get());
}

// The place of the column's cell, `hint` tried first: a cell linked to the
// column is its field's, without comparing fields.
std::size_t columnPlace(const MoslaCellMap& cells, const MoslaColumn& column, std::size_t hint) {
  if (hint < cells.size() && cells.at(hint).second->linkedTo(column)) [[likely]]
    return hint;
  return cells.place(column.field, hint);
}

// Calls `each` with every cell under the columns, in the columns' order,
// until it answers false; false then.
template <class Each>
bool eachColumnCell(const MoslaCellMap& cells, std::span<const MoslaColumnPtr> columns, Each&& each) {
  std::size_t place = 0;
  for (const MoslaColumnPtr& column : columns) {
    place = columnPlace(cells, *column, place);
    if (place == cells.size()) {
      place = 0;
      continue;
    }
    if (!each(*cells.at(place).second)) return false;
    ++place;
  }
  return true;
}

// A cell's text form, read in place when the value is a text.
std::string_view cellTextOf(const Value& value, std::string& formed) {
  if (value.isString()) return value.asString();
  formed = value.toString();
  return formed;
}

// Asks the kernel for the whole pages of the room at once. A new block is
// mostly memory that the process never wrote to, whose pages would
// otherwise come one fault at a time as its texts are written; this is
// only a hint, and where the kernel does not take it the faults come as
// before.
void populatePages(char* room, std::size_t size) {
#if defined(MADV_POPULATE_WRITE)
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(room) + page - 1) & ~(page - 1);
  const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(room) + size) & ~(page - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)room;
  (void)size;
#endif
}

}  // namespace

std::shared_ptr<char> SearchTextBlocks::take(std::size_t size) {
  // Blocks of 64 KiB: some 150 texts of a row of 30 short cells.
  constexpr std::size_t kBlock = 64 * 1024;
  if (size > kBlock / 4) return ownBlock(size);
  if (!block_ || size_ - used_ < size) {
    block_ = std::make_shared_for_overwrite<char[]>(kBlock);
    populatePages(block_.get(), kBlock);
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

MoslaRow::Made MoslaRow::makeSearchText(std::span<const MoslaColumnPtr> columns, Reads reads,
                                        SearchTextBlocks* blocks) {
  // The texts are gathered as they stand, each after a NUL, in room kept
  // for the next row; the whole row is then lower-cased in one pass that
  // also counts the NULs and looks for bytes outside ASCII (whose texts
  // the full case mapping lower-cases again), and copied at its size.
  thread_local Gathered gathered;
  std::size_t size = 1;
  std::size_t texts = 0;
  std::string formed;
  const bool allTexts = eachColumnCell(cells, columns, [&](MoslaCell& cell) {
    if (reads != Reads::anyCells && !cell.holdsText()) return false;
    const std::string_view text = cellTextOf(cell.value(), formed);
    gathered.reserve(size + text.size() + 1, size);
    char* out = gathered.data() + size;
    copyCellText(out, text.data(), text.size());
    out[text.size()] = '\0';
    size += text.size() + 1;
    ++texts;
    return true;
  });
  if (!allTexts) return Made::notTexts;
  bool hasNul = false;
  const char* made = gathered.data();
  thread_local std::string mapped;
  if (texts == 0) {
    size = 0;
  } else {
    gathered.data()[0] = '\0';
    const FoldedRow folded = foldRowText(gathered.data(), size);
    hasNul = folded.nuls != texts + 1;
    if (!folded.ascii) {
      if (reads == Reads::asciiTexts) return Made::beyondAscii;
      // Each text beyond ASCII again, by the full case mapping; the others
      // as they were folded.
      mapped.assign(1, '\0');
      std::size_t at = 1;
      eachColumnCell(cells, columns, [&](MoslaCell& cell) {
        const std::string_view text = cellTextOf(cell.value(), formed);
        const std::string_view lowered(gathered.data() + at, text.size());
        at += text.size() + 1;
        if (holdsBeyondAscii(lowered)) {
          mapped += text::toLower(text);
        } else {
          mapped += lowered;
        }
        mapped += '\0';
        return true;
      });
      made = mapped.data();
      size = mapped.size();
    }
  }
  if (size == 0) {
    searchText_.reset();
  } else {
    std::shared_ptr<char> room = blocks ? blocks->take(size) : ownBlock(size);
    std::memcpy(room.get(), made, size);
    searchText_ = std::move(room);
  }
  searchTextSize_ = size;
  searchTextHasNul_ = hasNul;
  gathered.trim();
  if (mapped.capacity() > 65536) std::string().swap(mapped);
  return Made::made;
}

std::vector<std::pair<std::string, Value>> MoslaRow::toJson() const {
  std::vector<std::pair<std::string, Value>> json;
  json.reserve(cells.size());
  for (const auto& [field, cell] : cells) json.emplace_back(field, cell->value());
  return json;
}

}  // namespace tavrix
