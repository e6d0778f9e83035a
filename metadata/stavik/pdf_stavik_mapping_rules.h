#pragma once

// What the field mapping editor's views compute, tested without a screen:
// the colour of a field name (from its text; a name ending with ":" is
// coloured as the name followed by itself reversed), black or white text on
// a colour, the colour and label of a column's head, and a drop of a field
// name on a column.
//
//   PdfStavikMappingRules::drop(*model, "Title", {.key = "_source_", .value = "shop"});

#include <string>
#include <string_view>

#include "core/types/block_sub_type.h"
#include "engine/view/style.h"

namespace tavrix {

class PdfStavikFormParametersProvider;
class TavrixText;

// What a drag carries: the column it comes from and the field name.
struct PdfStavikElementInfo {
  std::string key{};
  std::string value{};
};

class PdfStavikMappingRules {
 public:
  // Every column is this wide; heads, elements and drag images this high.
  static constexpr double kColumnWidth = 110;
  static constexpr double kBoxHeight = 28;

  static engine::view::Color nameColor(std::string_view name);
  // Black or white, whichever stands out on the colour.
  static engine::view::Color textOn(const engine::view::Color& color);
  static engine::view::Color headColor(BlockSubType type);
  // "Data fields" ("Data velden") for the source column, the key otherwise.
  static std::string headLabel(std::string_view key, const TavrixText& texts);
  // Moves the name from its column to the target (unless the target holds
  // it already), sorts the target and the source column, and notifies. A
  // drop changes where a name lies, never whether it is selected.
  static void drop(PdfStavikFormParametersProvider& model, const std::string& target, const PdfStavikElementInfo& info);
};

}  // namespace tavrix
