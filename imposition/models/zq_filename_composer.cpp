/*
 * Keeps an ordered list of file-name parts, each with a text, a template and an active flag, and
 * joins the active ones into a file name. The operations that change the list finish with
 * updateSelection, which derives the selected and unselected types from the flags. Parts are
 * shared and constant, so a change puts a new part in place of the old one. A seed holds one text
 * for each part type and can stand in for stored texts. The model wraps a composer and notifies
 * its listeners after a change.
 */
#include "imposition/models/zq_filename_composer.h"

#include <algorithm>
#include <stdexcept>

#include "core/extensions/number_extension.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/text/text.h"
#include "core/values/errors.h"

namespace tavrix {

using PartType = ZQFilenameComposerPartType;

namespace filename_composer {

namespace {

struct ComposerTypeInfo {
  std::string_view name;
  bool deletable;
  bool editable;
};

// Each row of the included list becomes one entry. The lookup goes by enum value, so the rows must
// stand in the order of the enum's members.
constexpr std::array<ComposerTypeInfo, kFilenameComposerPartTypeCount> kComposerTypes{{
#define ZQ_PART(name, deletable, editable) {#name, deletable, editable},
#include "imposition/models/zq_filename_composer_part_types.inc"
#undef ZQ_PART
}};

const ComposerTypeInfo& composerTypeInfo(PartType type) { return kComposerTypes.at(static_cast<std::size_t>(type)); }

}  // namespace

const std::array<PartType, kFilenameComposerPartTypeCount>& allPartTypes() {
  static const auto all = [] {
    std::array<PartType, kFilenameComposerPartTypeCount> types{};
    for (std::size_t i = 0; i < types.size(); ++i) types[i] = static_cast<PartType>(i);
    return types;
  }();
  return all;
}

std::string_view name(PartType type) { return composerTypeInfo(type).name; }
bool deletable(PartType type) { return composerTypeInfo(type).deletable; }
bool editable(PartType type) { return composerTypeInfo(type).editable; }

std::optional<PartType> partTypeNamed(std::string_view name) {
  // An alias for reading: "subject" gives document_subject, while writing uses the name in the
  // table.
  if (name == "subject") return PartType::document_subject;
  for (std::size_t i = 0; i < kComposerTypes.size(); ++i) {
    if (kComposerTypes[i].name == name) return static_cast<PartType>(i);
  }
  return std::nullopt;
}

}  // namespace filename_composer

namespace fc = filename_composer;

// ---- Part ----

ZQFilenameComposerPartData::ZQFilenameComposerPartData(PartType partType, std::string data, std::string templateText,
                                                       bool active)
    : partType(partType), data(std::move(data)), templateText(std::move(templateText)), active(active) {}

ZQFilenameComposerPart ZQFilenameComposerPartData::copyWith(std::optional<std::string> newData,
                                                            std::optional<bool> newActive) const {
  return std::make_shared<const ZQFilenameComposerPartData>(partType, newData ? std::move(*newData) : data,
                                                            templateText, newActive.value_or(active));
}

std::string ZQFilenameComposerPartData::toString() const {
  return std::string(fc::name(partType)) + ", " + data + ", " + (active ? "true" : "false");
}

// ---- Seed ----

namespace {

// The seed's own order of the types.
constexpr std::array<PartType, kFilenameComposerPartTypeCount> kComposerSeedOrder{
    PartType::prefix_hard,   PartType::prefix,         PartType::sheet_size,       PartType::sides,
    PartType::page_size,     PartType::sequence,       PartType::common_marker,    PartType::country,
    PartType::language,      PartType::computer_name,  PartType::operating_system, PartType::user_name,
    PartType::directory,     PartType::directory1,     PartType::directory2,       PartType::directory3,
    PartType::directory4,    PartType::directory5,     PartType::directory6,       PartType::document_title,
    PartType::document_subject, PartType::page_count,  PartType::document_count,   PartType::date,
    PartType::time,          PartType::field1,         PartType::field2,           PartType::field3,
    PartType::field4,        PartType::field5,         PartType::metadata1,        PartType::metadata2,
    PartType::metadata3,     PartType::metadata4,      PartType::metadata5,        PartType::duplication,
    PartType::suffix};

// The given texts of the argument struct, by type index.
std::array<const std::optional<std::string>*, kFilenameComposerPartTypeCount> composerGivenTexts(
    const ZQFilenameComposerSeedTexts& texts) {
  // The entries point into texts, so the array must not be used after texts is gone.
  return {
#define ZQ_PART(name, deletable, editable) &texts.name,
#include "imposition/models/zq_filename_composer_part_types.inc"
#undef ZQ_PART
  };
}

}  // namespace

ZQFilenameComposerSeed::ZQFilenameComposerSeed(const ZQFilenameComposerSeedTexts& texts) {
  const auto given = composerGivenTexts(texts);
  for (std::size_t i = 0; i < texts_.size(); ++i) texts_[i] = given[i]->value_or("");
}

ZQFilenameComposerSeed ZQFilenameComposerSeed::fromPartData(const std::vector<ZQFilenameComposerPart>& parts) {
  ZQFilenameComposerSeed seed;
  // With two parts of one type the later one wins; a type without a part keeps the default seed's
  // text.
  for (const auto& part : parts) seed.texts_[static_cast<std::size_t>(part->partType)] = part->data;
  return seed;
}

ZQFilenameComposerSeed ZQFilenameComposerSeed::copyWith(const ZQFilenameComposerSeedTexts& texts) const {
  ZQFilenameComposerSeed copy = *this;
  const auto given = composerGivenTexts(texts);
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    // The test is for presence, not content: a given empty text replaces the old one.
    if (*given[i]) copy.texts_[i] = **given[i];
  }
  return copy;
}

const std::string& ZQFilenameComposerSeed::text(PartType type) const {
  return texts_.at(static_cast<std::size_t>(type));
}

std::vector<std::pair<PartType, std::string>> ZQFilenameComposerSeed::data() const {
  std::vector<std::pair<PartType, std::string>> out;
  for (PartType type : kComposerSeedOrder) out.emplace_back(type, text(type));
  return out;
}

std::string ZQFilenameComposerSeed::toString() const {
  auto map = std::make_shared<ValueMap>();
  for (PartType type : kComposerSeedOrder) map->set(fc::name(type), Value(text(type)));
  return jsonEncode(Value(map), 2);
}

// ---- Composer ----

std::vector<PartType> ZQFilenameComposer::defaultSelection() {
  std::vector<PartType> selection;
  for (PartType type : fc::allPartTypes()) {
    if (!fc::deletable(type) && !fc::editable(type)) selection.push_back(type);
  }
  return selection;
}

// Makes a part for each type, active or not, since getItemData and addItem throw for a type that
// has none. The order comes from the types, not from selected, and a type listed twice there makes
// no difference.
ZQFilenameComposer::ZQFilenameComposer(const std::vector<PartType>& selected, const ZQFilenameComposerSeed* seed) {
  for (PartType type : fc::allPartTypes()) {
    const bool active = std::find(selected.begin(), selected.end(), type) != selected.end();
    data_.push_back(std::make_shared<const ZQFilenameComposerPartData>(type, seed ? seed->text(type) : "", "", active));
  }
  updateSelection();
}

namespace {

std::string composerText(const ValueMap& map, std::string_view key) {
  const Value* value = map.find(key);
  if (value == nullptr || value->isNull()) return "";
  if (!value->isString()) throw TypeError("'" + value->typeName() + "' is not a String (" + std::string(key) + ")");
  return value->asString();
}

}  // namespace

ZQFilenameComposer ZQFilenameComposer::fromJson(const Value& map, const ZQFilenameComposerSeed* seed) {
  const Value* list = map.isMapLike() ? map.asMapLike().find("data") : nullptr;
  // Input without a data list gives the default composer, while a list with a bad element throws
  // and nothing of it is kept.
  if (list == nullptr || !list->isList()) return ZQFilenameComposer(defaultSelection(), seed);
  ZQFilenameComposer composer;
  for (const Value& element : *list->asList()) {
    if (!element.isMapLike()) throw TypeError("'" + element.typeName() + "' is not a part of a file-name composer");
    const ValueMap& part = element.asMapLike();
    const Value* typeName = part.find("partType");
    if (typeName == nullptr || !typeName->isString()) throw ArgumentError("A part without a part type");
    const auto type = fc::partTypeNamed(typeName->asString());
    if (!type) throw ArgumentError("No part type with that name: " + typeName->asString());
    const Value* active = part.find("active");
    if (active != nullptr && !active->isNull() && !active->isBool()) {
      throw TypeError("'" + active->typeName() + "' is not a bool (active)");
    }
    std::string data = composerText(part, "data");
    // A seed replaces the stored text even where the seed's own text is empty. The stored text is
    // read first all the same, so a value of the wrong type still throws.
    if (seed) data = seed->text(*type);
    composer.data_.push_back(std::make_shared<const ZQFilenameComposerPartData>(
        *type, std::move(data), composerText(part, "template"), active != nullptr && active->isBool() && active->asBool()));
  }
  composer.updateSelection();
  return composer;
}

ZQFilenameComposer ZQFilenameComposer::fromJsonObject(const JsonObjectV2& object) {
  if (!object.isMapWrapper()) throw ArgumentError("Incompatible data");
  return fromJson(object.data());
}

// Writes the inactive parts too, in list order, so that fromJson can restore their texts,
// templates and positions.
ValueMapPtr ZQFilenameComposer::toJson() const {
  auto list = ValueList::make();
  for (const auto& part : data_) {
    list->items.push_back(Value(ValueMap::make({{"partType", Value(fc::name(part->partType))},
                                                {"data", Value(part->data)},
                                                {"template", Value(part->templateText)},
                                                {"active", Value(part->active)}})));
  }
  return ValueMap::make({{"data", Value(list)}});
}

ZQFilenameComposerPart ZQFilenameComposer::getItemData(PartType type) const {
  for (const auto& part : data_) {
    if (part->partType == type) return part;
  }
  throw std::logic_error("Bad state: No element");
}

// Replaces the part where it stands, so its position is kept even if the active flag differs; a
// type without a part changes nothing.
void ZQFilenameComposer::setItemData(const ZQFilenameComposerPart& part) {
  for (auto& held : data_) {
    if (held->partType == part->partType) {
      held = part;
      break;
    }
  }
  updateSelection();
}

// Brings the active parts to the front and keeps the order inside both halves: a off, b on, c off,
// d on becomes b, d, a, c. The selection lists are left to the callers to refresh.
void ZQFilenameComposer::partition() {
  std::stable_partition(data_.begin(), data_.end(), [](const ZQFilenameComposerPart& part) { return part->active; });
}

// Puts the part at the end of the active ones, even if it was active before. With a and b active
// and c and d not, adding d gives a, b, d, c.
void ZQFilenameComposer::addItem(PartType type) {
  // Taken before the erase, which would leave nothing to find; a type without a part throws here
  // while the list is still untouched.
  const auto taken = getItemData(type)->copyWith(std::nullopt, true);
  std::erase_if(data_, [type](const ZQFilenameComposerPart& part) { return part->partType == type; });
  std::vector<ZQFilenameComposerPart> list;
  std::copy_if(data_.begin(), data_.end(), std::back_inserter(list), [](const auto& part) { return part->active; });
  list.push_back(taken);
  std::copy_if(data_.begin(), data_.end(), std::back_inserter(list), [](const auto& part) { return !part->active; });
  data_ = std::move(list);
  updateSelection();
}

// Switches the part off but keeps its text and template for a later addItem. With a and b active
// and c not, removing a gives b, a, c.
void ZQFilenameComposer::removeItem(PartType type) {
  for (auto& part : data_) {
    if (part->partType == type) {
      part = part->copyWith(std::nullopt, false);
      break;
    }
  }
  partition();
  updateSelection();
}

void ZQFilenameComposer::swapItem(const ZQFilenameComposerPart& part, std::int64_t position) {
  // Comes first so that a position among the n active parts, 0 to n - 1, is also an index into
  // data_.
  partition();
  ListExtension::swapElement(data_, part, position);
  updateSelection();
}

void ZQFilenameComposer::reorderItem(std::int64_t oldPosition, std::int64_t newPosition) {
  std::vector<ZQFilenameComposerPart> active;
  std::copy_if(data_.begin(), data_.end(), std::back_inserter(active), [](const auto& part) { return part->active; });
  // Checked while still signed, as a negative number cast to size_t would become a huge index. The
  // throw leaves the list as it was.
  if (oldPosition < 0 || oldPosition >= static_cast<std::int64_t>(active.size())) {
    throw RangeError("Index out of range: " + std::to_string(oldPosition));
  }
  swapItem(active[static_cast<std::size_t>(oldPosition)], newPosition);
}

void ZQFilenameComposer::clear() {
  // Works on a copy because removeItem replaces selected_ on each pass.
  const auto selection = selected_;
  for (PartType type : selection) removeItem(type);
}

// Adding in the other's order gives its active parts that same order here, behind active parts
// that are not active there. With a and b active here, and b and c active there but a not, the
// adds give a, b, c and the removal leaves b, c. addItem and removeItem keep this composer's texts
// and templates, so setItemData then brings in the other's. A type active there that has no part
// here throws.
void ZQFilenameComposer::merge(const ZQFilenameComposer& other) {
  const auto selected = other.selectedPartTypes();
  const auto unselected = other.unselectedPartTypes();
  for (PartType type : selected) addItem(type);
  for (PartType type : selected) setItemData(other.getItemData(type));
  for (PartType type : unselected) removeItem(type);
  for (PartType type : unselected) setItemData(other.getItemData(type));
}

ZQFilenameComposerSeed ZQFilenameComposer::toSeed() const { return ZQFilenameComposerSeed::fromPartData(data_); }

// Needed after a change of data_, as both lists are copies of its types in its order and would
// otherwise keep the old state.
void ZQFilenameComposer::updateSelection() {
  std::vector<PartType> selected;
  std::vector<PartType> unselected;
  for (const auto& part : data_) (part->active ? selected : unselected).push_back(part->partType);
  selected_ = std::move(selected);
  unselected_ = std::move(unselected);
}

namespace {

std::string composerFormatValue(const ZQFilenameComposerPartData& part, const std::string& raw) {
  std::string text = raw;
  const auto& pattern = part.templateText;
  // A template counts only if it holds {data}; otherwise the raw text is used alone. With raw "12"
  // the template "p{data}-{data}" gives "p12-12".
  if (!text::trim(pattern).empty() && pattern.find("{data}") != std::string::npos) {
    text.clear();
    std::size_t from = 0;
    // The search runs over the template, not the result, so a raw text that itself holds {data} is
    // not filled again. The step of 6 is the length of {data}.
    for (std::size_t at; (at = pattern.find("{data}", from)) != std::string::npos; from = at + 6) {
      text += pattern.substr(from, at - from) + raw;
    }
    text += pattern.substr(from);
  }
  if (part.partType == PartType::sides) return text::toUpper(text);
  // Colons go and shorter pieces are padded to two characters with leading zeros: "9:05:3" becomes
  // "090503".
  if (part.partType == PartType::time) {
    std::string joined;
    std::size_t from = 0;
    while (true) {
      const auto at = text.find(':', from);
      std::string piece = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
      if (piece.size() < 2) piece.insert(0, 2 - piece.size(), '0');
      joined += piece;
      if (at == std::string::npos) break;
      from = at + 1;
    }
    return joined;
  }
  return text;
}

}  // namespace

std::optional<std::string> ZQFilenameComposer::getFilename(const ZQFilenameOptions& options) const {
  std::string joined;
  for (const auto& part : data_) {
    if (!part->active) continue;
    const auto given = options.values.find(part->partType);
    // A value given in the options wins over the part's own text, even when empty, and passes
    // through the same template.
    const std::string text = text::trim(composerFormatValue(*part, given != options.values.end() ? given->second : part->data));
    // Skipped before the separator is added, so the texts "A", " " and "B" with the extension
    // "pdf" give "A_B.pdf". If no text is left at all, the default is returned below without the
    // extension.
    if (text.empty()) continue;
    if (!joined.empty()) joined += "_";
    joined += text;
  }
  if (joined.empty()) return options.defaultValue;
  return joined + "." + options.extension;
}

// ---- Model ----

ZQFilenameComposerModel::ZQFilenameComposerModel() : composer_(ZQFilenameComposer::defaultSelection()) {}
ZQFilenameComposerModel::ZQFilenameComposerModel(ZQFilenameComposer composer) : composer_(std::move(composer)) {}

std::shared_ptr<ZQFilenameComposerModel> ZQFilenameComposerModel::fromJson(const Value& map,
                                                                           const ZQFilenameComposerSeed* seed) {
  return std::make_shared<ZQFilenameComposerModel>(ZQFilenameComposer::fromJson(map, seed));
}

std::shared_ptr<ZQFilenameComposerModel> ZQFilenameComposerModel::fromJsonObject(const JsonObjectV2& object) {
  return std::make_shared<ZQFilenameComposerModel>(ZQFilenameComposer::fromJsonObject(object));
}

// Listeners are told after the composer has finished, so they see the new state; if the composer
// throws, they are not called. The other changes below follow the same order.
void ZQFilenameComposerModel::setItemData(const ZQFilenameComposerPart& part) {
  composer_.setItemData(part);
  notifyListeners();
}
void ZQFilenameComposerModel::addItem(PartType type) {
  composer_.addItem(type);
  notifyListeners();
}
void ZQFilenameComposerModel::removeItem(PartType type) {
  composer_.removeItem(type);
  notifyListeners();
}
void ZQFilenameComposerModel::reorderItem(std::int64_t oldPosition, std::int64_t newPosition) {
  composer_.reorderItem(oldPosition, newPosition);
  notifyListeners();
}
void ZQFilenameComposerModel::clear() {
  // Removes the parts one by one, yet the listeners hear of it once.
  composer_.clear();
  notifyListeners();
}
void ZQFilenameComposerModel::merge(const ZQFilenameComposerModel& other) {
  composer_.merge(other.composer_);
  notifyListeners();
}

}  // namespace tavrix
