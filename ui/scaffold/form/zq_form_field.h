#pragma once

// The one row layout of the desktop's forms: a label on the left and the
// value's control on the right (or the label above the control), sized by
// the form-field model's metrics, with thin divider lines, an optional
// validation message under the row, and the option to hide the row without
// losing its state.
//
//   ZQFormField::make({.dividerLines = ZQFormFieldDividerLines::bottomOnly,
//                      .label = [] { return std::string("Name"); },
//                      .control = TextInput({.controller = name_})})
//
// The row is at least 42 pixels high. Its lines are the decoration's when
// one is given, else those of dividerLines. It rebuilds whenever the
// form-field model notifies; the model's vertical flag, when set, overrides
// the row's own. A hidden row takes no space and nothing in it takes the
// focus, and it keeps its state (what was typed) for when it shows again.

#include <functional>
#include <optional>
#include <string>

#include "engine/async/scheduler.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/scaffold/form/zq_form_field_decoration.h"

namespace tavrix {

class ZQFormFieldModel;

struct ZQFormFieldParams {
  engine::view::KeyPtr key{};
  // The label above the control, unless the metrics say otherwise.
  bool vertical = false;
  std::optional<ZQFormFieldDecoration> decoration{};
  ZQFormFieldDividerLines dividerLines = ZQFormFieldDividerLines::both;
  std::function<std::string()> label{};
  // The label's text when absent.
  std::function<std::string()> tooltip{};
  std::optional<engine::view::ColorRef> labelColor{};
  engine::view::ViewPtr control{};
  // The label is shown disabled (dimmed, yet read on its ground).
  bool disabled = false;
  bool hidden = false;
  bool noTopPadding = false;
  bool noBottomPadding = false;
  std::optional<std::string> validationMessage{};
  // Runs on a long press on the label.
  std::function<void()> onLongPress{};
  // A label longer than the metrics' label width ends in an ellipsis (its
  // tooltip tells it whole) rather than pushing the control aside and
  // widening the row.
  bool ellipsizeLabel = false;
};

class ZQFormField final : public engine::view::ParamsView<ZQFormField, ZQFormFieldParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  // The row's padding above and below: none for `none`, else 20/3 where not
  // switched off.
  std::optional<engine::view::EdgeInsets> verticalPadding() const;
  // The decoration the row draws: the given one, else the divider lines.
  ZQFormFieldDecoration effectiveDecoration() const;

  static constexpr double kMinHeight = 42;
  static constexpr double kRowPadding = 20.0 / 3;
  // Room beside the row for the formula's plus sign.
  static constexpr double kMarkerMargin = 20;
  static constexpr engine::async::Millis kLongPress{500};

 private:
  engine::view::ViewPtr renderFormRowWithLabel(engine::view::BuildContext& context, const ZQFormFieldModel& metrics) const;
  engine::view::ViewPtr renderValidationReportRow(const ZQFormFieldModel& metrics) const;
  engine::view::ViewPtr content(engine::view::BuildContext& context, const ZQFormFieldModel& metrics) const;
};

}  // namespace tavrix
