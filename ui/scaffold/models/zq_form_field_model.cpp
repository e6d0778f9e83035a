/*
 * Makes changed copies of a set of form widths; each copy is a new model, so the one it came from
 * keeps its values.
 */
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

std::shared_ptr<ZQFormFieldModel> ZQFormFieldModel::copyWith(const CopyWith& c) const {
  ZQFormFieldModelParams n = p;
  n.dataWidth = c.dataWidth.value_or(p.dataWidth);
  n.labelWidth = c.labelWidth.value_or(p.labelWidth);
  n.leftPadding = c.leftPadding.value_or(p.leftPadding);
  n.rightPadding = c.rightPadding.value_or(p.rightPadding);
  n.spacing = c.spacing.value_or(p.spacing);
  // An empty optional means unchanged, so a copy cannot put a set vertical back to unset.
  n.vertical = c.vertical ? c.vertical : p.vertical;
  return std::make_shared<ZQFormFieldModel>(n);
}

std::shared_ptr<ZQFormFieldModel> ZQFormFieldModel::copyWithForColumns(double availableWidth) const {
  ZQFormFieldModelParams n = p;
  // With the default paddings and 1000 available: (1000 - 60 - 2 x 170) / 2 = 300.
  n.dataWidth = (availableWidth - 60 - 2 * (p.leftPadding + p.labelWidth + p.betweenPadding + p.rightPadding)) / 2;
  n.spacing = ZQFormFieldModelParams{}.spacing;
  n.vertical = std::nullopt;
  return std::make_shared<ZQFormFieldModel>(n);
}

std::shared_ptr<ZQFormFieldModel> ZQFormFieldModel::copyWith() const { return copyWith(CopyWith{}); }

}  // namespace tavrix
