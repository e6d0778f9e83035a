#pragma once

// A localised text value (the JSON object of ZQLocaleTextInput: locale code
// to text) shown read-only. In a form, one labelled row per language of the
// value, in its order, each with the language's name; in every other view
// type one label with the text of the current locale.
//
// A member whose locale the system does not know is shown with its code as
// the label, so that a value with another locale never breaks the form.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_object_v2.h"
#include "core/types/view_type.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/scaffold/form/zq_form_field_decoration.h"

namespace tavrix {

class TavrixText;

// One row of the form view.
struct ZQLocaleLabelRow {
  std::string label;  // the language's name
  std::string key;    // the locale code
  std::string text;   // the member's value, "" for none
  ZQFormFieldDividerLines dividerLines = ZQFormFieldDividerLines::bottomOnly;
  bool operator==(const ZQLocaleLabelRow&) const = default;
};

class ZQLocaleLabelRows {
 public:
  // "Dutch"/"Nederlands" for "nl_NL", "English"/"Engels" for "en_US", the
  // code itself for any other.
  static std::string languageName(std::string_view code, const TavrixText& texts);
  // The rows of a value, in its members' order; the last without a line.
  static std::vector<ZQLocaleLabelRow> rows(const JsonObjectV2& value, const TavrixText& texts);
  // The label and data widths of the rows: 0.65 of the label width, and the
  // data width less that and 40.
  static double labelWidth(double labelWidth) { return labelWidth * 0.65; }
  static double dataWidth(double dataWidth, double labelWidth) { return dataWidth - labelWidth * 0.65 - 40; }
};

struct ZQLocaleLabelParams {
  engine::view::KeyPtr key{};
  JsonObjectPtr value{};
  ViewType viewType = ViewType::form;
  bool disabled = false;
};

class ZQLocaleLabel final : public engine::view::ParamsView<ZQLocaleLabel, ZQLocaleLabelParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

 private:
  engine::view::ViewPtr renderAsForm(engine::view::BuildContext& context) const;
};

}  // namespace tavrix
