#pragma once

// Where each field of a file form goes when the form is shown as DNA key
// tabs: which first- and second-level tabs the label document gives, and
// which fields each page, section and the common tab holds. Plain data,
// computed from the label document, the record's definition names, the
// root name, the region and the names of the form's collected fields; the
// tabs view only draws it.
//
// A field name carries its place: "<root>_<k1>_<k2>_<k3>_..." (a field of the
// record's top-level folder), "<region>_<k1>_<k2>_..." (a regional field) or
// "<k1>_<k2>_..." (no root). A regional first-level key ("01noord") stands
// for the region's own prefix: "dna_01noord_" reads "noord_01_".
//
// Every field is placed once: in the order of the pages, then of their
// sections, each field goes to the first place that claims it; a closing
// section holds only what its captioned sections left, and the common tab
// ("xx") what no other page took.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

class JsonObjectV2;

struct ZQDnaTabSectionPlan {
  // None: a section without caption.
  std::optional<std::string> caption{};
  std::optional<std::string> footnote{};
  // The field-name prefix whose errors and history colour the caption.
  std::optional<std::string> validationKey{};
  // The fields, in the form's order.
  std::vector<std::string> fields{};
  bool operator==(const ZQDnaTabSectionPlan&) const = default;
};

struct ZQDnaTabPagePlan {
  enum class Kind {
    // The common tab: one section of the fields no other page holds.
    common,
    // The media tab of the record's own files.
    media,
    // One section of the first-level key's fields, scrolling.
    fields,
    // A tab bar of second-level pages (subpages).
    tabs,
    // Captioned sections of third-level keys in newspaper columns.
    sections,
  };
  std::string id{};
  std::string caption{};
  std::string validationKey{};
  Kind kind = Kind::fields;
  std::vector<ZQDnaTabPagePlan> subpages{};
  std::vector<ZQDnaTabSectionPlan> sections{};
  bool operator==(const ZQDnaTabPagePlan&) const = default;
};

struct ZQDnaTabPlanInput {
  // The label document.
  const JsonObjectV2* labels = nullptr;
  // The record's id (0 for a new record).
  std::int64_t recordId = 0;
  // The lower-case name of the record's top-level folder ("temp" when none).
  std::string rootName = "temp";
  // The record's region ("noord"), or empty.
  std::string region{};
  // The names of the record's metadata definitions.
  std::vector<std::string> definitionNames{};
  // The names of the form's collected fields, in their order.
  std::vector<std::string> fieldNames{};
};

class ZQDnaTabPlan {
 public:
  static std::vector<ZQDnaTabPagePlan> make(const ZQDnaTabPlanInput& input);

  // The first-level keys of the document for the region that the record's
  // definitions (or the always-present keys) keep.
  static std::vector<std::string> keptFirstLevelKeys(const ZQDnaTabPlanInput& input);
  static std::vector<std::string> keptSecondLevelKeys(const ZQDnaTabPlanInput& input, std::string_view first);
  // A prefix as the fields of a region are named: "dna_01noord_" gives
  // "noord_01_"; other prefixes stay as they are.
  static std::string regionalPrefix(std::string_view prefix);
  // The validation keys of the three levels (the third with k3).
  static std::string validationKey(std::string_view rootName, std::string_view first);
  static std::string validationKey(std::string_view rootName, std::string_view first, std::string_view second);
  static std::string validationKey(std::string_view rootName, std::string_view first, std::string_view second,
                                   std::string_view third);
  // The names that start with the prefix, as the region rule rewrites it.
  static std::vector<std::string> fieldsFor(const std::vector<std::string>& fieldNames, std::string_view prefix);
  // The root name of a top-level folder: its name in lower case; "temp" for
  // none or one without a positive id.
  static std::string rootNameOf(const std::string* folderName, std::int64_t folderId);
};

}  // namespace tavrix
