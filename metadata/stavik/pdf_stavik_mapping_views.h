#pragma once

// The views of the field mapping editor, over the PdfStavikFormParametersProvider
// provided above them (they rebuild whenever it notifies):
//
//   PdfStavikSpreadsheetFieldsSelector   "Fields": a tag per offered field
//                                        name, filled with the name's colour
//                                        while selected; a tap toggles it
//   PdfStavikSpreadsheetMappingBuilder   "Field mapping": one column per
//                                        document key (the unplaced names
//                                        first), each a drop target of names
//                                        dragged from the columns; shown while
//                                        names are selected
//
// and the parts of a column: its head, an element (one name) and the mark of
// a column without names. What they compute is in PdfStavikMappingRules.

#include <string>

#include "core/types/block_sub_type.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class PdfStavikSpreadsheetFieldsSelector final : public engine::view::StatelessView {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

class PdfStavikSpreadsheetMappingBuilder final : public engine::view::StatelessView {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct PdfStavikDragAndDropHeaderParams {
  engine::view::KeyPtr key{};
  std::string name{};
  double width = 110;
  BlockSubType type = BlockSubType::undefined;
};
class PdfStavikDragAndDropHeader final
    : public engine::view::ParamsView<PdfStavikDragAndDropHeader, PdfStavikDragAndDropHeaderParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

struct PdfStavikDragAndDropElementParams {
  engine::view::KeyPtr key{};
  std::string name{};
  double width = 110;
  // The drag image: no tooltip, with a margin around the box.
  bool feedback = false;
};
class PdfStavikDragAndDropElement final
    : public engine::view::ParamsView<PdfStavikDragAndDropElement, PdfStavikDragAndDropElementParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
