#pragma once

// The form row of one field of a record: the scaffold's ZQFormField, told
// what this record's field adds to it. The label is coloured by how the
// field differs between two versions of the record (the nearest
// ZQHistoryDiffModel: green added, red removed, amber replaced, blue any
// other operation at exactly "/" + the field's name); the row shows the
// validation report's message for the field; a long press on the label
// fires an AlertEvent with the field's name, so that the user can copy it.
//
//   ZQTavrixFormField::make({.metadataDefinition = definition, .validationReport = report,
//                            .label = [] { return std::string("Name"); }, .child = editor,
//                            .dividerLines = ZQFormFieldDividerLines::bottomOnly})

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/scaffold/form/zq_form_field_decoration.h"

namespace tavrix {

class TavrixMetadataDefinition;
class TavrixValidationError;

using ZQValidationReport = std::vector<std::shared_ptr<TavrixValidationError>>;

struct ZQTavrixFormFieldParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<const TavrixMetadataDefinition> metadataDefinition{};
  std::optional<ZQValidationReport> validationReport{};
  std::function<std::string()> label{};
  std::function<std::string()> tooltip{};
  engine::view::ViewPtr child{};
  bool vertical = false;
  std::optional<ZQFormFieldDecoration> decoration{};
  bool disabled = false;
  bool hidden = false;
  bool noTopPadding = false;
  bool noBottomPadding = false;
  ZQFormFieldDividerLines dividerLines = ZQFormFieldDividerLines::both;
  // As ZQFormFieldParams::ellipsizeLabel.
  bool ellipsizeLabel = false;
};

class ZQTavrixFormField final : public engine::view::ParamsView<ZQTavrixFormField, ZQTavrixFormFieldParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The label's colour for a list of JSON Patch operations and a field
  // name: the first of add, remove, replace, any operation at exactly
  // "/" + name; nothing without a list or a name, or without an operation
  // there.
  static std::optional<engine::view::Color> labelColor(const nlohmann::ordered_json* diff,
                                                       const std::optional<std::string>& fieldName);
  // The report's message for the definition's field; nothing without both
  // or when it comes to an empty text.
  static std::optional<std::string> errorText(const std::optional<ZQValidationReport>& report,
                                              const TavrixMetadataDefinition* definition);

 private:
  engine::view::ViewPtr row(engine::view::BuildContext& context, const nlohmann::ordered_json* diff) const;
};

}  // namespace tavrix
