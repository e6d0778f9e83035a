#pragma once

// The licences of everything the program ships, as the about dialog's
// licences button shows them: a dialog listing the packages (name and the
// short names of their licences); choosing one shows its licence text, and
// Back returns to the list. The licences are collected when the dialog
// opens.
//
//   showDialog<bool>(context, [texts](BuildContext&) { return ZQLicensesDialog::make({.texts = texts}); });

#include <memory>

#include "core/translations/tavrix_text.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQLicensesDialogParams {
  engine::view::KeyPtr key{};
  // The catalogue of its texts (kept for the whole run).
  const TavrixText* texts = &TavrixText::in(TextLanguage::en);
};

class ZQLicensesDialog final
    : public engine::view::ParamsView<ZQLicensesDialog, ZQLicensesDialogParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
