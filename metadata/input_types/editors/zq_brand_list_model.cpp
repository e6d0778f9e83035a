#include "metadata/input_types/editors/zq_brand_list_model.h"

#include <algorithm>
#include <numeric>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/models/shared/app_helpers.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "protocol/messages/brand_list_items.h"

namespace tavrix {

ZQBrandListModel::ZQBrandListModel() : names_(kSlots), actives_(kSlots, false) {}

ZQBrandListModel ZQBrandListModel::fromItems(const BrandListItems& items) {
  ZQBrandListModel model;
  for (const auto& item : items.items) {
    if (item) model.rows_.push_back({.name = item->name, .total = item->total, .values = item->values});
  }
  model.names_ = items.names;
  model.actives_ = items.actives;
  model.names_.resize(std::max(model.names_.size(), kSlots));
  model.actives_.resize(std::max(model.actives_.size(), kSlots), false);
  return model;
}

ZQBrandListModel ZQBrandListModel::read(const Value& stored) {
  if (stored.isNull()) return {};
  auto blob = JsonBlob::fromMap(stored.isJsonBlob() ? Value(stored.asJsonBlob()->data()) : stored);
  BrandListJsonBlobExtension::repairBrandListData(blob);
  auto items = BrandListItems::fromJson(Value(blob->data()));
  ZQBrandListModel model = fromItems(*items);
  model.sort();
  return model;
}

ZQBrandListModel ZQBrandListModel::parse(std::string_view json) {
  auto blob = JsonBlob::fromString(json);
  BrandListJsonBlobExtension::repairBrandListData(blob);
  return fromItems(*BrandListItems::fromJson(Value(blob->data())));
}

std::vector<std::size_t> ZQBrandListModel::activeSlots() const {
  std::vector<std::size_t> slots;
  for (std::size_t i = 0; i < actives_.size() && i < kSlots; ++i) {
    if (actives_[i]) slots.push_back(i);
  }
  return slots;
}

std::string ZQBrandListModel::sortKey(std::string_view name) { return text::toLower(text::removeDiacritics(name)); }

void ZQBrandListModel::sort() {
  std::stable_sort(rows_.begin(), rows_.end(), [](const ZQBrandListRow& a, const ZQBrandListRow& b) {
    return text::compareUtf16(sortKey(a.name), sortKey(b.name)) < 0;
  });
}

std::size_t ZQBrandListModel::addRow() {
  rows_.push_back({.values = std::vector<std::int64_t>(kSlots, 0)});
  sort();
  // The new row follows every other row without a name.
  std::size_t at = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (sortKey(rows_[i].name).empty()) at = i;
  }
  return at;
}

void ZQBrandListModel::replaceRow(std::size_t index, ZQBrandListRow row) {
  if (index >= rows_.size()) return;
  row.values.resize(std::max(row.values.size(), kSlots), 0);
  rows_[index] = std::move(row);
  sort();
}

void ZQBrandListModel::deleteRow(std::size_t index) {
  if (index >= rows_.size()) return;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  sort();
}

std::optional<std::size_t> ZQBrandListModel::addColumn() {
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (!actives_[i]) {
      actives_[i] = true;
      names_[i].clear();
      return i;
    }
  }
  return std::nullopt;
}

void ZQBrandListModel::renameColumn(std::size_t slot, std::string name) {
  if (slot >= kSlots) return;
  names_[slot] = std::move(name);
  sort();
}

void ZQBrandListModel::removeColumn(std::size_t slot) {
  if (slot >= kSlots) return;
  actives_[slot] = false;
  for (auto& row : rows_) {
    if (slot < row.values.size()) row.values[slot] = 0;
  }
  sort();
}

Value ZQBrandListModel::toJson() const {
  std::vector<std::shared_ptr<BrandListItem>> items;
  for (const auto& row : rows_) items.push_back(BrandListItem::create({.name = row.name, .total = row.total, .values = row.values}));
  auto table = BrandListItems::create({.items = std::move(items), .names = names_, .actives = actives_});
  return Value(JsonObjectV2::fromMap(Value(table->toJson())));
}

std::int64_t ZQBrandListModel::number(std::string_view text) {
  return std::clamp<std::int64_t>(StringExtension::toInt(text), 0, kMaximum);
}

std::string ZQBrandListModel::removeRowQuestion(std::string_view name, const TavrixText& texts) {
  std::string question = texts.removeRow(std::string(name));
  for (std::size_t at = question.find("''"); at != std::string::npos; at = question.find("''")) question.erase(at, 2);
  return StringExtension::trimAll(question);
}

std::string ZQBrandListModel::removeColumnQuestion(std::string_view name, const TavrixText& texts) {
  return texts.removeColumn(std::string(name));
}

}  // namespace tavrix
