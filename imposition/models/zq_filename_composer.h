#pragma once

// The file-name composer of an imposition template: an ordered list of typed
// parts (37 types, zq_filename_composer_part_types.inc) of which the active
// ones, in list order, make the name of an output file:
//
//   ZQFilenameComposer composer(ZQFilenameComposer::defaultSelection());
//   composer.setItemData(composer.getItemData(PartType::sides)->copyWith("ez"));
//   composer.getFilename();                    // "EZ.pdf" ("sides" in capitals)
//
// The operations that change which parts are active (add, remove, move)
// leave the list partitioned: active parts first, then inactive ones, each
// group in its former order. A composer read from JSON keeps the stored list
// as it is (fewer than 37 parts, a type twice, active parts interleaved);
// every look-up by type takes the first part of that type. Parts are
// immutable and found by identity when moved.
//
// The composer is stored as {"data": [{"partType", "data", "template",
// "active"}, ...]}; a seed gives every type a text and, when given to the
// reader, replaces the stored data of every part. The model shares one
// composer between the editor and its host and notifies once per operation.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/value.h"

namespace tavrix {

class JsonObjectV2;

enum class ZQFilenameComposerPartType {
#define ZQ_PART(name, deletable, editable) name,
#include "imposition/models/zq_filename_composer_part_types.inc"
#undef ZQ_PART
};
inline constexpr std::size_t kFilenameComposerPartTypeCount = 37;

namespace filename_composer {
using PartType = ZQFilenameComposerPartType;
// Every type in index order.
const std::array<PartType, kFilenameComposerPartTypeCount>& allPartTypes();
// "sheet_size".
std::string_view name(PartType type);
bool deletable(PartType type);
bool editable(PartType type);
// The type of a stored name; "subject" (an older name) reads as
// document_subject. Exact and case-sensitive; none for any other text.
std::optional<PartType> partTypeNamed(std::string_view name);
}  // namespace filename_composer

class ZQFilenameComposerPartData {
 public:
  ZQFilenameComposerPartData(ZQFilenameComposerPartType partType, std::string data, std::string templateText,
                             bool active);

  const ZQFilenameComposerPartType partType;
  const std::string data;
  // A pattern in which every "{data}" stands for the value; empty: the value as it is.
  const std::string templateText;
  const bool active;

  // A new part of the same type and template.
  std::shared_ptr<const ZQFilenameComposerPartData> copyWith(std::optional<std::string> data,
                                                             std::optional<bool> active = std::nullopt) const;
  // "sheet_size, 210x297, true".
  std::string toString() const;
};
using ZQFilenameComposerPart = std::shared_ptr<const ZQFilenameComposerPartData>;

// The optional texts of the 37 types, named as the types, for a seed and its
// copies.
struct ZQFilenameComposerSeedTexts {
#define ZQ_PART(name, deletable, editable) std::optional<std::string> name{};
#include "imposition/models/zq_filename_composer_part_types.inc"
#undef ZQ_PART
};

class ZQFilenameComposerSeed {
 public:
  // Every type a text: the given one, else the empty text.
  explicit ZQFilenameComposerSeed(const ZQFilenameComposerSeedTexts& texts = {});
  // A seed of every part's data (a later part of a type wins).
  static ZQFilenameComposerSeed fromPartData(const std::vector<ZQFilenameComposerPart>& parts);

  // The given texts replace those of their types.
  ZQFilenameComposerSeed copyWith(const ZQFilenameComposerSeedTexts& texts) const;
  const std::string& text(ZQFilenameComposerPartType type) const;
  // A copy of the map, in the seed's order (prefix_hard, prefix, sheet_size,
  // sides, page_size, sequence, common_marker, country, ...).
  std::vector<std::pair<ZQFilenameComposerPartType, std::string>> data() const;
  // The map as a JSON object indented by two spaces.
  std::string toString() const;

 private:
  std::array<std::string, kFilenameComposerPartTypeCount> texts_;
};

struct ZQFilenameOptions {
  // Texts by type in place of the active parts' data.
  std::map<ZQFilenameComposerPartType, std::string> values{};
  std::string extension = "pdf";
  // The result when no part contributes; none gives none.
  std::optional<std::string> defaultValue = std::string();
};

class ZQFilenameComposer {
 public:
  using PartType = ZQFilenameComposerPartType;

  // The seven types without flags.
  static std::vector<PartType> defaultSelection();

  // One part per type in index order, active when selected, data from the seed.
  explicit ZQFilenameComposer(const std::vector<PartType>& selected, const ZQFilenameComposerSeed* seed = nullptr);
  // The stored composer; a map without a "data" list gives the default
  // composer. Throws for an element that is no object, an unknown type name
  // or a member of the wrong kind.
  static ZQFilenameComposer fromJson(const Value& map, const ZQFilenameComposerSeed* seed = nullptr);
  // Throws ArgumentError "Incompatible data" when the wrapper holds no object.
  static ZQFilenameComposer fromJsonObject(const JsonObjectV2& object);
  ValueMapPtr toJson() const;

  const std::vector<ZQFilenameComposerPart>& parts() const { return data_; }
  const std::vector<PartType>& selectedPartTypes() const { return selected_; }
  const std::vector<PartType>& unselectedPartTypes() const { return unselected_; }

  // The first part of the type; throws std::logic_error "Bad state: No element" without one.
  ZQFilenameComposerPart getItemData(PartType type) const;
  // Replaces the first part of the part's type in place.
  void setItemData(const ZQFilenameComposerPart& part);
  // Selects the type: its part last among the active ones, duplicates gone.
  // Throws (changing nothing) when the composer holds no part of the type.
  void addItem(PartType type);
  void removeItem(PartType type);
  void swapItem(const ZQFilenameComposerPart& part, std::int64_t position);
  // Moves the o-th active part; a part moved down ends at n - 1. Throws
  // RangeError for a position outside the active parts.
  void reorderItem(std::int64_t oldPosition, std::int64_t newPosition);
  void clear();
  // Takes over the other's selection, order and part values.
  void merge(const ZQFilenameComposer& other);
  ZQFilenameComposerSeed toSeed() const;

  std::optional<std::string> getFilename(const ZQFilenameOptions& options = {}) const;
  std::string toString() const { return getFilename().value_or(""); }

 private:
  ZQFilenameComposer() = default;
  void partition();
  void updateSelection();

  std::vector<ZQFilenameComposerPart> data_;
  std::vector<PartType> selected_;
  std::vector<PartType> unselected_;
};

class ZQFilenameComposerModel : public ZQChangeNotifier {
 public:
  using PartType = ZQFilenameComposerPartType;

  ZQFilenameComposerModel();
  explicit ZQFilenameComposerModel(ZQFilenameComposer composer);
  static std::shared_ptr<ZQFilenameComposerModel> fromJson(const Value& map, const ZQFilenameComposerSeed* seed);
  static std::shared_ptr<ZQFilenameComposerModel> fromJsonObject(const JsonObjectV2& object);

  const ZQFilenameComposer& composer() const { return composer_; }
  const std::vector<PartType>& selectedPartTypes() const { return composer_.selectedPartTypes(); }
  const std::vector<PartType>& unselectedPartTypes() const { return composer_.unselectedPartTypes(); }
  ZQFilenameComposerPart getItemData(PartType type) const { return composer_.getItemData(type); }
  ValueMapPtr toJson() const { return composer_.toJson(); }
  ZQFilenameComposerSeed toSeed() const { return composer_.toSeed(); }
  std::string toString() const { return composer_.toString(); }

  // Each forwards to the composer, then notifies once.
  void setItemData(const ZQFilenameComposerPart& part);
  void addItem(PartType type);
  void removeItem(PartType type);
  void reorderItem(std::int64_t oldPosition, std::int64_t newPosition);
  void clear();
  void merge(const ZQFilenameComposerModel& other);

 private:
  ZQFilenameComposer composer_;
};

}  // namespace tavrix
