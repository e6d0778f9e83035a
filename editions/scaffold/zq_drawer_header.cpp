/*
 * Builds the top of the drawer and the button that opens it, both driven by the edition's scaffold
 * model. The header takes its form from the edition's kind, and its logo starts the dashboard
 * through the controller. The button asks the same controller for its gate and reaches the drawer
 * through the scaffold state above it in the tree, so both views belong below a ZQScaffold.
 */
#include "editions/scaffold/zq_drawer_header.h"

#include <string>

#include "applications/dashboard/zq_dashboard_app_payload.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_selector.h"
#include "editions/scaffold/zq_customer_scaffold_model.h"
#include "editions/scaffold/zq_edition_picture.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/zq_scaffold.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

constexpr const char* kProductTitle = "Talvo Media Manager";

ev::ViewPtr logoHeader(ev::BuildContext& context, ZQScaffoldModel& layout, ZQCustomerScaffoldModel& model) {
  // Both flags are needed: the icons-only setting has no effect on a drawer that is not fixed.
  // Icons only gives a logo of 40 in a header of 2 * 56 = 112, otherwise it is 80 in 3 * 56 = 168.
  const bool iconsOnly = layout.fixedDrawer() && layout.fixedDrawerOnlyIcons();
  const double width = ZQEditionDrawerHeader::logoWidth(iconsOnly);
  auto logo = ev::DecoratedBox({.borderColor = ev::Color::rgb(0xFFFFFF),
                                .borderWidth = 1,
                                // The drawn art of the logo's asset, which WistarCo
                                // shares with Qo.
                                .child = ZQEditionPicture::make({.asset = model.edition().logo,
                                                                 .width = width,
                                                                 .height = width,
                                                                 .textSize = iconsOnly ? 14.0 : 24.0})});
  auto tap = material::ZQInkResponse::make({
      .onPressed =
          [&context, &model] {
            ZQDashboardAppPayload payload;
            // Chosen at the tap, not at the build, so the contents suit the user of that moment.
            // The description has no component id, because doStartApplication() gives it a new one
            // and closes the drawer first. The callback refers to the context and the model, and
            // must not outlive them.
            payload.setWidgets(model.dashboardContents());
            model.controller().doStartApplication(
                context, ZQApplicationInfo::make({.componentTag = tags::kDashboardApp, .payload = payload.toString()}));
          },
      .child = logo,
  });
  return ev::SizedBox({.height = ZQEditionDrawerHeader::logoHeaderHeight(iconsOnly), .child = ev::Center(tap)});
}

// The label takes the colour paired with the bar's background, so the two should be changed
// together. Only the bottom side has a border.
ev::ViewPtr titleHeader(ev::BuildContext& context) {
  const auto& style = ZQMaterialTheme::of(context);
  return ev::SizedBox(
      {.height = ZQEditionDrawerHeader::kRowHeight,
       .child = ev::DecoratedBox(
           {.color = style.colors.secondary,
            .borderColor = ev::Color::rgb(0x000000),
            .borderWidth = 1,
            .sides = {.top = false, .right = false, .bottom = true, .left = false},
            .child = ev::Center(material::ZQLabel::make(
                {.style = ev::TextStyle{.color = style.colors.onSecondary},
                 .text = [] { return std::string(kProductTitle); },
                 .viewType = ViewType::form}))})});
}

}  // namespace

ev::ViewPtr ZQEditionDrawerHeader::build(ev::BuildContext& context) const {
  auto model = ZQProvider<ZQCustomerScaffoldModel>::maybeOf(context);
  if (model && !model->edition().cookie()) return titleHeader(context);
  // Listens to both models, so a switch to icons only rebuilds the logo in its other size.
  return ZQConsumer2<ZQScaffoldModel, ZQCustomerScaffoldModel>(
      {.builder = [](ev::BuildContext& context, ZQScaffoldModel& layout, ZQCustomerScaffoldModel& model) {
        return logoHeader(context, layout, model);
      }});
}

void ZQEditionMenuIcon::ON_OpenDrawer(ev::BuildContext& context) {
  auto layout = ZQProvider<ZQScaffoldModel>::maybeOf(context);
  // A missing layout model does not block the opening; only a slide-out known to be open does.
  // Outside a scaffold the press has no effect.
  if (layout && layout->isSlideoutOpen()) return;
  if (auto* scaffold = context.findAncestorStateOfType<ZQScaffoldState>()) scaffold->openDrawer();
}

ev::ViewPtr ZQEditionMenuIcon::build(ev::BuildContext&) const {
  // The gate is computed again when the model notifies, but the button is rebuilt only if the
  // answer differs. A second top-level folder, for example, notifies in a cookie edition and
  // leaves an enabled button as it is.
  return ZQSelector<ZQCustomerScaffoldModel, bool>(
      {.selector = [](ZQCustomerScaffoldModel& model) { return model.controller().gates().shouldRenderMenuIconEnabled(); },
       .builder = [](ev::BuildContext& context, ZQCustomerScaffoldModel&, const bool& enabled) {
         const auto& style = ZQMaterialTheme::of(context);
         // The handler is wrapped in std::function because a capturing lambda and nullptr have no
         // common type in a conditional expression; nullptr becomes an empty function.
         return material::ZQIconButton::make({
             .onPressed = enabled ? std::function<void()>([&context] { ON_OpenDrawer(context); }) : nullptr,
             .icon = material::ZQIcons::applications,
             .color = style.colors.appBarIcon,
             .iconSize = 24,
             .disabled = !enabled,
         });
       }});
}

}  // namespace tavrix
