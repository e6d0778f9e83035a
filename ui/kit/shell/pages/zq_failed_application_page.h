#pragma once

// The page of a failed application (route "/failed"): the whole area in the
// scheme's destructive colour and, in its centre, a card of that colour
// darkened by 100, bordered in the background colour, with the alert icon
// (extra large, in the primary text colour) beside the message in the
// background colour. Nothing in the system describes a failure yet, so the
// title and the message are "--".

#include <functional>
#include <optional>

#include "engine/view/view.h"

namespace tavrix {

// The route argument the page may take; nothing in the system makes one.
struct ZQFailedApplicationInfo {};

struct ZQFailedApplicationPageParams {
  engine::view::KeyPtr key{};
  std::optional<ZQFailedApplicationInfo> info{};
  // Closes the page (pops the route).
  std::function<void()> onBack{};
};

class ZQFailedApplicationPage final : public engine::view::StatelessView {
 public:
  explicit ZQFailedApplicationPage(ZQFailedApplicationPageParams params)
      : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQFailedApplicationPageParams params) {
    return std::make_shared<const ZQFailedApplicationPage>(std::move(params));
  }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  const ZQFailedApplicationPageParams params;
};

}  // namespace tavrix
