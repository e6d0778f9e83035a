#pragma once

// The full licence text of one package (route "/license"): its paragraphs
// top to bottom, 20 apart, each inset by 20 per level; a centred heading is
// bold and centred, and a paragraph "SEP" is a divider between two licences.
// The app bar carries the package's name and a back button.

#include <functional>
#include <string>
#include <vector>

#include "core/platform/license_registry.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

// The route argument of the licence page.
struct ZQLicenseDetail {
  std::string packageName{};
  std::vector<LicenseParagraph> paragraphs{};
};

struct ZQLicensePageParams {
  engine::view::KeyPtr key{};
  ZQLicenseDetail detail{};
  // Closes the page (pops the route).
  std::function<void()> onBack{};
};

class ZQLicensePage final : public engine::view::ParamsView<ZQLicensePage, ZQLicensePageParams> {
 public:
  static constexpr double kInset = 20;

  using ParamsView::ParamsView;
  static engine::view::ViewPtr make(ZQLicensePageParams params) {
    return std::make_shared<const ZQLicensePage>(std::move(params));
  }
  // A paragraph as the page shows it.
  static engine::view::ViewPtr paragraph(const LicenseParagraph& paragraph);

  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
