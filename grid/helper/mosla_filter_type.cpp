#include "grid/helper/mosla_filter_type.h"

#include <array>

#include "core/text/reg_exp.h"
#include "core/text/text.h"
#include "grid/manager/mosla_grid_configuration.h"
#include "grid/model/mosla_column.h"

namespace tavrix {

namespace {

constexpr std::size_t kKinds = 11;

bool onlyWhiteSpace(std::string_view text) { return text::trim(text).empty(); }

}  // namespace

std::shared_ptr<const MoslaFilterType> MoslaFilterType::of(Kind kind) { return all()[static_cast<std::size_t>(kind)]; }

const std::vector<std::shared_ptr<const MoslaFilterType>>& MoslaFilterType::all() {
  static const auto types = [] {
    std::vector<std::shared_ptr<const MoslaFilterType>> list;
    for (std::size_t i = 0; i < kKinds; ++i) list.push_back(std::make_shared<const MoslaFilterType>(Kind(i)));
    return list;
  }();
  return types;
}

std::string MoslaFilterType::name() const {
  static const std::array<const char*, kKinds> names = {
      "MoslaFilterTypeContains",         "MoslaFilterTypeEquals",   "MoslaFilterTypeStartsWith",
      "MoslaFilterTypeEndsWith",         "MoslaFilterTypeGreaterThan", "MoslaFilterTypeGreaterThanOrEqualTo",
      "MoslaFilterTypeLessThan",         "MoslaFilterTypeLessThanOrEqualTo", "MoslaFilterTypeRegex",
      "MoslaFilterTypeIsEmpty",          "MoslaFilterTypeIsNotEmpty"};
  return names[static_cast<std::size_t>(kind_)];
}

std::shared_ptr<const MoslaFilterType> MoslaFilterType::fromValue(const Value& value) {
  if (!value.isString()) return nullptr;
  for (const auto& type : all()) {
    if (type->name() == value.asString()) return type;
  }
  return nullptr;
}

std::string MoslaFilterType::title() const { return title(MoslaGridLocaleText{}); }

std::string MoslaFilterType::title(const MoslaGridLocaleText& texts) const {
  switch (kind_) {
    case Kind::contains: return texts.filterContains;
    case Kind::equals: return texts.filterEquals;
    case Kind::startsWith: return texts.filterStartsWith;
    case Kind::endsWith: return texts.filterEndsWith;
    case Kind::greaterThan: return texts.filterGreaterThan;
    case Kind::greaterThanOrEqualTo: return texts.filterGreaterThanOrEqualTo;
    case Kind::lessThan: return texts.filterLessThan;
    case Kind::lessThanOrEqualTo: return texts.filterLessThanOrEqualTo;
    case Kind::regex: return "Regex";
    case Kind::isEmpty: return "Is Empty";
    case Kind::isNotEmpty: return "Is Not Empty";
  }
  return {};
}

bool MoslaFilterType::compare(std::string_view base, std::string_view search, const MoslaColumn& column) const {
  switch (kind_) {
    case Kind::contains:
      return text::indexOf(text::toLower(base), text::toLower(search)) >= 0;
    case Kind::equals:
      return text::toLower(base) == text::toLower(search);
    case Kind::startsWith: {
      const std::string b = text::toLower(base), s = text::toLower(search);
      return b.starts_with(s);
    }
    case Kind::endsWith: {
      const std::string b = text::toLower(base), s = text::toLower(search);
      return b.ends_with(s);
    }
    case Kind::greaterThan:
      return column.type->compare(Value(base), Value(search)) == 1;
    case Kind::greaterThanOrEqualTo:
      return column.type->compare(Value(base), Value(search)) >= 0;
    case Kind::lessThan:
      return column.type->compare(Value(base), Value(search)) == -1;
    case Kind::lessThanOrEqualTo:
      return column.type->compare(Value(base), Value(search)) <= 0;
    case Kind::regex:
      if (search.empty()) return false;
      try {
        return text::RegExp(search, {.caseSensitive = true, .userPattern = true}).hasMatch(base);
      } catch (const text::RegExpError&) {
        return false;
      }
    case Kind::isEmpty:
      return onlyWhiteSpace(base);
    case Kind::isNotEmpty:
      return !onlyWhiteSpace(base);
  }
  return false;
}

}  // namespace tavrix
