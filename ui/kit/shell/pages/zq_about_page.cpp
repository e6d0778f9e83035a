/*
 * Lists licence packages that arrive asynchronously. The state starts the collection once, stores
 * the result in packages_ through setState, and build turns each stored package into a clickable
 * row inside the shared page frame. A click passes the package's name and paragraphs to the page's
 * onOpenLicense handler.
 */
#include "ui/kit/shell/pages/zq_about_page.h"

#include <vector>

#include "core/platform/license_registry.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/pages/page_parts.h"
#include "ui/kit/shell/two_axis_scroll.h"
#include "ui/kit/shell/zq_clickable.h"
#include "ui/kit/shell/zq_divider.h"
#include "ui/kit/shell/zq_icons.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {
namespace {

namespace view = engine::view;

class ZQAboutPageState final : public view::State<ZQAboutPage> {
 public:
  void initState() override {
    // The callback captures this, so it is bound to the state's guard: the collection may end
    // after the page has gone.
    LicenseRegistry::collect().then(guard().bind([this](const std::vector<LicensePackage>& packages) {
      setState([this, &packages] { packages_ = packages; });
    }));
  }

  view::ViewPtr build(view::BuildContext& context) override {
    const ZQShellStyle& style = ZQShellTheme::of(context);
    std::vector<view::ViewPtr> rows;
    // Until the collection ends packages_ is empty and the page shows its frame around an empty
    // column. A divider follows the last entry too, so three packages give six rows.
    for (const auto& package : packages_) {
      rows.push_back(entry(package, style));
      rows.push_back(ZQDivider::make());
    }
    return detail::pageFrame(std::string(TavrixText::of(context).routeAbout()), view().params.onBack,
                             ZQScrollContainerV2::make({.child = view::Column({.children = std::move(rows)})}));
  }

 private:
  view::ViewPtr entry(const LicensePackage& package, const ZQShellStyle& style) const {
    // The handler and the package's data are copied into the closure, so a click does not depend
    // on the package reference or on packages_, which setState may replace. The handler is
    // optional, and calling an empty std::function would throw, hence the test.
    auto open = [open = view().params.onOpenLicense, detail = ZQLicenseDetail{package.name, package.paragraphs}] {
      if (open) open(detail);
    };
    const double size = style.metrics.typography.small.size;
    view::ViewPtr texts = view::Column({.children = {view::Text(package.name, {.size = size, .weight = 600}),
                                                     view::Text(package.description,
                                                                {.color = style.colors.mutedForeground, .size = size})},
                                        .spacing = 2});
    return shell::ZQClickable::make({
        .key = view::key(package.name),
        .onPressed = std::move(open),
        .mouseCursor = view::CursorShape::Pointer,
        .child = view::DecoratedBox({
            .color = style.colors.background,
            .padding = view::EdgeInsets::symmetric(20, 10),
            .child = view::Row({.children = {view::Expanded({.child = std::move(texts)}),
                                             shell::ZQIcon::make(shell::ZQIcons::chevronsRight)},
                                .spacing = 12,
                                .crossAlign = view::CrossAlign::Center}),
        }),
    });
  }

  // Written once the collection ends and read by build; the rows take copies of what they need
  // later.
  std::vector<LicensePackage> packages_;
};

}  // namespace

std::unique_ptr<view::StateBase> ZQAboutPage::createState() const { return std::make_unique<ZQAboutPageState>(); }

}  // namespace tavrix
