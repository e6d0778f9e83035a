#pragma once

// The about page (route "/about"): the licences of everything the program
// ships, one entry per package of the licence registry (its name, the short
// names of its licences and a chevron); selecting an entry opens the
// package's licence page. The licences are collected when the page is first
// shown and listed when the collection ends, unless the page has gone by then.

#include <functional>
#include <optional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/kit/shell/pages/zq_license_page.h"

namespace tavrix {

// The route argument the about page takes; nothing in the system makes one.
struct ZQAboutInfo {};

struct ZQAboutPageParams {
  engine::view::KeyPtr key{};
  std::optional<ZQAboutInfo> info{};
  // Opens the licence page of a package (pushes "/license").
  std::function<void(const ZQLicenseDetail&)> onOpenLicense{};
  // Closes the page; no back button without one.
  std::function<void()> onBack{};
};

class ZQAboutPage final : public engine::view::ParamsView<ZQAboutPage, ZQAboutPageParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  static engine::view::ViewPtr make(ZQAboutPageParams params) {
    return std::make_shared<const ZQAboutPage>(std::move(params));
  }
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
