/*
 * Decides whether two settings objects would build the same view, and whether a record lies below
 * a folder whose name starts with "_". The comparison is a chain of tests that ends at the first
 * difference. Helpers compare each kind of member in its own way: records and definitions by their
 * flat JSON, reports and labels by their data, name lists as collections without order. The folder
 * question is worked out on the first call and then read from the settings object itself.
 */
#include "metadata/zq_metadata_settings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json/json_object_v2.h"
#include "core/models/record_stores/folders_store.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

// Whether b holds the elements of a, each matched once, in any order.
template <class T, class Equal>
bool sameElements(const std::vector<T>& a, const std::vector<T>& b, Equal equal) {
  // With equal sizes, a partner for each item of a leaves nothing over in b, so one direction of
  // search is enough.
  if (a.size() != b.size()) return false;
  // Marks keep duplicates honest: for {1, 1, 2} against {1, 2, 2} the second 1 finds its only
  // partner taken, and the answer is false.
  std::vector<bool> taken(b.size(), false);
  for (const auto& item : a) {
    bool found = false;
    for (std::size_t i = 0; i < b.size() && !found; ++i) {
      if (!taken[i] && equal(item, b[i])) taken[i] = found = true;
    }
    if (!found) return false;
  }
  return true;
}

template <class T>
bool sameCollection(const std::vector<T>& a, const std::vector<T>& b) {
  return sameElements(a, b, [](const T& x, const T& y) { return x == y; });
}

// Deep equality of record content: maps by key in any order, lists in any
// order of their elements, other values by value.
bool sameContent(const Value& a, const Value& b) {
  if (a.isMapLike() && b.isMapLike()) {
    const ValueMap& left = a.asMapLike();
    const ValueMap& right = b.asMapLike();
    if (left.size() != right.size()) return false;
    for (const auto& [key, value] : left) {
      // Equal sizes and every left key present on the right mean the key sets are equal, so the
      // right map needs no pass of its own.
      const Value* other = right.find(key);
      if (!other || !sameContent(value, *other)) return false;
    }
    return true;
  }
  if (a.isList() && b.isList()) return sameElements(a.asList()->items, b.asList()->items, sameContent);
  if (a.isJsonBlob() || b.isJsonBlob() || a.isModel() || b.isModel()) return deepEquals(a, b);
  return a == b;
}

// A null record becomes a default Value, so callers can compare a missing record without testing
// for it first.
Value flat(const IDatabaseObject* record) { return record ? Value(record->toFlatJson()) : Value(); }

bool sameDefinitions(const std::vector<std::shared_ptr<TavrixMetadataDefinition>>& a,
                     const std::vector<std::shared_ptr<TavrixMetadataDefinition>>& b) {
  if (a.size() != b.size()) return false;
  // Each definition is flattened once here, because the matching below may look at the same one
  // many times.
  std::vector<Value> left, right;
  for (const auto& d : a) left.push_back(flat(d.get()));
  for (const auto& d : b) right.push_back(flat(d.get()));
  return sameElements(left, right, [](const Value& x, const Value& y) { return deepEquals(x, y); });
}

bool sameReport(const TavrixValidationResult* a, const TavrixValidationResult* b) {
  // Two missing reports are equal and one missing report is a difference; past this line both
  // pointers can be read.
  if (!a || !b) return !a && !b;
  return a == b || deepEquals(Value(a->toJson()), Value(b->toJson()));
}

bool sameDiff(const nlohmann::ordered_json* a, const nlohmann::ordered_json* b) {
  if (!a || !b) return !a && !b;
  return a == b || *a == *b;
}

bool sameLabels(const JsonObjectV2* a, const JsonObjectV2* b) {
  if (!a || !b) return !a && !b;
  return a == b || deepEquals(a->data(), b->data());
}

}  // namespace

bool ZQMetadataSettings::isSameConfiguration(const ZQMetadataSettings& o) const {
  if (!sameDefinitions(fakeMetadataDefinitions, o.fakeMetadataDefinitions)) return false;
  // The same pointer skips the content comparison, so a record changed in place behind it still
  // counts as the same.
  if (entity != o.entity && !sameContent(flat(entity.get()), flat(o.entity.get()))) return false;
  if (!sameReport(validationResult.get(), o.validationResult.get())) return false;
  if (!sameDiff(historyDiff.get(), o.historyDiff.get())) return false;
  if (!sameLabels(labels.get(), o.labels.get())) return false;
  if (!sameCollection(prefixFields, o.prefixFields) || !sameCollection(suffixFields, o.suffixFields)) return false;
  if (disabledFields != o.disabledFields || excludedFields != o.excludedFields) return false;
  if (!sameCollection(fields, o.fields)) return false;
  if (disabled != o.disabled || mode != o.mode || readOnly != o.readOnly || rootFolderName != o.rootFolderName ||
      selected != o.selected || viewtype != o.viewtype) {
    return false;
  }
  // Two callbacks that were never set are equal; one set and one unset are not.
  if (!(onOrderLineTap == o.onOrderLineTap) || !(onOrderLineAmountChanged == o.onOrderLineAmountChanged) ||
      !(onOrderLineDelete == o.onOrderLineDelete) || !(onSelectChanged == o.onSelectChanged) ||
      !(valueChangedCallback == o.valueChangedCallback)) {
    return false;
  }
  return showFileType == o.showFileType && showInactive == o.showInactive && showSystemFields == o.showSystemFields &&
         withBorders == o.withBorders && withTopBorder == o.withTopBorder && withDeleteButton == o.withDeleteButton &&
         withTabs == o.withTabs && useVisibilityProvider == o.useVisibilityProvider;
}

bool ZQMetadataSettings::isInSomeSystemFolder() const {
  // The first answer is final: false for a missing store or entity is kept too, and a copy of the
  // settings carries it along.
  if (!systemFolderAnswer) {
    bool inSystemFolder = false;
    if (foldersStore && entity) {
      for (const auto& name : foldersStore->findParentNames(entity->parentId)) {
        // One match on the chain is enough, at any depth: "DNA", "_old" gives true, while
        // "my_files" does not match.
        if (name.starts_with('_')) inSystemFolder = true;
      }
    }
    systemFolderAnswer = inSystemFolder;
  }
  return *systemFolderAnswer;
}

}  // namespace tavrix
