#pragma once

// The signed-out desktop of the editions with a login screen of their own
// (WistarCo, Qo, TalvoMediaManager, Brantel): the login background, with the
// edition's logo in the upper left of the screen's left half and, as the
// right half, a panel with the illustration and the edition's title and
// subtitle; and the login dialog, in the left half beside it, a quarter of
// the screen wide (400 at least, 800 at most), with filled buttons.

#include <memory>

#include "editions/scaffold/zq_edition.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQEditionLoginBackground final : public engine::view::StatelessView {
 public:
  ZQEditionLoginBackground(const ZQEdition& edition, engine::view::KeyPtr key = {})
      : StatelessView(std::move(key)), edition(edition) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQEdition& edition;
};

class ZQEditionLoginDialog final : public engine::view::StatefulView {
 public:
  ZQEditionLoginDialog(const ZQEdition& edition, engine::view::KeyPtr key = {})
      : StatefulView(std::move(key)), edition(edition) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // A quarter of the screen's width, from 400 to 800.
  static double width(double screenWidth);

  const ZQEdition& edition;
};

}  // namespace tavrix
