#pragma once

// The frame of the whole desktop for a customer edition: an application bar
// (menu button, title, the user's tools), the edition's drawer of
// applications and, as body, the configurable desktop keyed by the
// effective customer, so that an impersonation of another customer gives a
// fresh desktop. The registry makes one for each edition's scaffold tag
// ("zq-qo-scaffold"); nothing else builds it.
//
// It provides the edition's ZQCustomerScaffoldModel (made at the first build,
// disposed with the scaffold) and, in the cookie editions, a form-field model
// with paddings of 10. A cookie edition shows a small green progress circle
// until the per-user settings are loaded, keeps the drawer fixed beside the
// desktop with two round toggles on its edge (icons only; tabs, for root
// users), and opens its drawer once a second after it first shows only when
// the drawer is not fixed. A plain edition slides its drawer in a second
// after it first shows and has a dark-mode toggle in its bar.

#include <memory>

#include "editions/scaffold/zq_edition.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQCustomerScaffold final : public engine::view::StatefulView {
 public:
  ZQCustomerScaffold(const ZQEdition& edition, engine::view::KeyPtr key = {})
      : StatefulView(std::move(key)), edition(edition) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The two toggles' distance from the drawer's right edge, and from the top.
  static constexpr double kToggleInset = 9;
  static constexpr double kTabsToggleTop = 19;
  static constexpr double kCompactToggleTop = 75;

  const ZQEdition& edition;
};

}  // namespace tavrix
