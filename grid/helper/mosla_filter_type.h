#pragma once

// The filter types of the grid's row filter: each has a title and a compare
// of `base` (the text form of a cell value) with `search` (the filter row's
// value) for a column. The eleven constant types, in the order offered:
// Contains, Equals, Starts with, Ends with, Greater than, Greater than or
// equal to, Less than, Less than or equal to, Regex, Is Empty, Is Not Empty.
//
// The four text types take `search` literally and ignore letter case; the
// four comparison types use the column type's compare; Regex is case
// sensitive and an invalid expression matches nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/reg_exp.h"
#include "core/values/value.h"

namespace tavrix {

class MoslaColumn;
struct MoslaGridLocaleText;

class MoslaFilterType {
 public:
  enum class Kind {
    contains,
    equals,
    startsWith,
    endsWith,
    greaterThan,
    greaterThanOrEqualTo,
    lessThan,
    lessThanOrEqualTo,
    regex,
    isEmpty,
    isNotEmpty
  };

  explicit MoslaFilterType(Kind kind) : kind_(kind) {}

  static std::shared_ptr<const MoslaFilterType> of(Kind kind);
  static std::shared_ptr<const MoslaFilterType> contains() { return of(Kind::contains); }
  // The eleven types in the order offered.
  static const std::vector<std::shared_ptr<const MoslaFilterType>>& all();

  Kind kind() const { return kind_; }
  // The type's name ("MoslaFilterTypeContains"): how a filter row's "type"
  // cell holds it.
  std::string name() const;
  Value toValue() const { return Value(name()); }
  // The type a cell value names; none for any other value.
  static std::shared_ptr<const MoslaFilterType> fromValue(const Value& value);
  // The title: the configuration's text for the first eight, fixed for the
  // last three.
  std::string title(const MoslaGridLocaleText& texts) const;
  std::string title() const;
  bool compare(std::string_view base, std::string_view search, const MoslaColumn& column) const;

 private:
  Kind kind_;
};

using MoslaFilterTypePtr = std::shared_ptr<const MoslaFilterType>;

// One filter type with its search, prepared once for testing many cells:
// matches(base, column) answers as the type's compare(base, search, column)
// does. The search is lower-cased once and an expression compiled once;
// texts of ASCII are compared without copying them.
class MoslaFilterMatcher {
 public:
  MoslaFilterMatcher(MoslaFilterTypePtr type, std::string search);
  bool matches(std::string_view base, const MoslaColumn& column) const;
  // The text form of a cell value, read in place when it is a text.
  bool matchesValue(const Value& value, const MoslaColumn& column) const;
  // For the four text types: whether one of the lower-cased texts, kept
  // between NULs (MoslaRow::searchText), matches. Only where
  // searchesTexts(): a text type and a search without a NUL.
  bool searchesTexts() const { return !needle_.empty(); }
  bool matchesOneOf(std::string_view loweredTexts) const;

 private:
  MoslaFilterTypePtr type_;
  std::string search_;
  // The lower-cased search of the four text types.
  std::string lowered_;
  // Whether the lowered search is all ASCII: only then can a text of ASCII
  // hold it.
  bool loweredAscii_ = true;
  // What a match among NUL-separated texts holds: the search, with the
  // NUL before it (equals, starts with) and after it (equals, ends with).
  std::string needle_;
  std::optional<text::RegExp> expression_;
};

}  // namespace tavrix
