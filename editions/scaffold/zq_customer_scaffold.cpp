/*
 * Builds the frame of the customer editions: a bar with the user's tools, a drawer and the
 * desktop. Each edition is registered under its tag with a maker that passes the edition to the
 * view, and the state then wraps the frame in providers for the edition and the scaffold model. A
 * consumer below them picks one of two layouts: the cookie layout waits for the saved settings and
 * can add toggle buttons on the drawer, while the plain one is built at once. Both end in the same
 * scaffold builder.
 */
#include "editions/scaffold/zq_customer_scaffold.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/mixins/root_context.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "editions/scaffold/zq_customer_scaffold_model.h"
#include "editions/scaffold/zq_drawer_header.h"
#include "editions/scaffold/zq_edition_drawer.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/components/buttons/zq_logout_button.h"
#include "ui/components/buttons/zq_record_dialog_buttons.h"
#include "ui/components/pickers/zq_record_pickers.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/shop/zq_shop_cart_button.h"
#include "ui/components/users/zq_user_controls.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_dark_mode_toggle_button.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_locale_picker.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/desktop/zq_customer_header.h"
#include "ui/scaffold/desktop/zq_desktop.h"
#include "ui/scaffold/frame/zq_app_bar.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"
#include "ui/scaffold/frame/zq_scaffold.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The scaffolds of the six customer editions, each under its tag.
const bool kCustomerScaffoldsRegistered = [] {
  for (const auto& edition : ZQEditions::customerEditions()) {
    // The maker keeps this pointer and uses it whenever the tag is built, so the editions must
    // stay in place after the loop.
    const ZQEdition* e = &edition;
    const ZQWidgetFactory::Registration registration(
        edition.scaffoldTag(),
        [e](const ev::KeyPtr& key, const ValueMapPtr&) -> ViewPtr { return std::make_shared<const ZQCustomerScaffold>(*e, key); });
  }
  return true;
}();

// The desktop, made anew for another effective customer.
class ZQEditionBody final : public ev::StatelessView {
 public:
  explicit ZQEditionBody(ev::KeyPtr key) : StatelessView(std::move(key)) {}
  ViewPtr build(ev::BuildContext& context) const override {
    auto model = ZQProvider<ZQCustomerScaffoldModel>::maybeOf(context);
    // The customer's name serves as the desktop's key, so a change of name makes a desktop with
    // fresh state instead of updating the old one. A missing model, a missing name and an empty
    // name all share the key "default".
    const auto name = model ? model->parts().userInfoModel->customerName() : std::nullopt;
    return ZQDesktop::make({.key = ev::key(name && !name->empty() ? *name : std::string("default")),
                            .footerDecoration = &ZQDesktop::primaryTopBorder});
  }
};

// The bar's title: the customer's logo and title, or nothing.
ViewPtr editionTitle(const ZQEdition& edition) {
  // For an edition with another title kind the row stays empty but is still returned, so the bar
  // receives a title view in either case.
  std::vector<ViewPtr> row;
  if (edition.title == ZQEditionTitle::customer) {
    row = {std::make_shared<const ZQSelectableCustomerPicture>(ZQSelectableCustomerPicture::Kind::logo),
           std::make_shared<const ZQSelectableCustomerTitle>()};
  }
  return ev::Row({.key = ev::key("title"), .children = std::move(row), .spacing = 8, .crossAlign = ev::CrossAlign::Center});
}

// The user's tools in the bar, a divider between every two.
std::vector<ViewPtr> barActions(const ZQEdition& edition, const ZQRenderGates& gates) {
  // The empty box takes the first place, so the first real tool also gets a divider before it.
  // With every gate closed and no cookie settings, the list holds the box, logout, locale picker
  // and dark mode button.
  std::vector<ViewPtr> tools{ev::SizedBox({})};
  if (gates.shouldRenderCustomerPicker()) tools.push_back(std::make_shared<const ZQCustomerPicker>());
  if (gates.shouldRenderUserImpersonationReset()) tools.push_back(std::make_shared<const ZQUserImpersonationResetButton>());
  if (gates.shouldRenderUserInfo()) tools.push_back(std::make_shared<const ZQUserInfo>());
  if (gates.shouldRenderShopCart()) tools.push_back(ZQShopCartButton::make({}));
  // The user groups picker shares the customer picker's gate, so the two appear together.
  if (gates.shouldRenderCustomerPicker()) tools.push_back(ZQDebugUserGroupsPicker::make({}));
  if (gates.shouldRenderUserInfo()) tools.push_back(ZQUserRecordEditButton::make({.iconOnly = true, .disabled = false}));
  tools.push_back(ZQLogoutButton::make({.showLabel = true}));
  tools.push_back(material::ZQLocalePicker::make({.settingName = "userlocale"}));
  if (!edition.cookie()) tools.push_back(material::ZQDarkModeToggleButton::make());
  std::vector<ViewPtr> out;
  // A divider goes before each entry but the first, so four tools give seven views. The tools are
  // moved out, which leaves their list unusable afterwards.
  for (std::size_t i = 0; i < tools.size(); ++i) {
    if (i > 0) out.push_back(ZQAppBarActionsDivider::make());
    out.push_back(std::move(tools[i]));
  }
  return out;
}

// A small round button on the drawer's right edge.
ViewPtr drawerToggle(double top, bool tabs, const ZQCustomerScaffoldModel& model) {
  // Consuming the layout model lets the icon and position follow its changes. The scaffold model
  // is captured by reference and must outlive the button.
  return ZQConsumer<ZQScaffoldModel>({.builder = [top, tabs, &model](ev::BuildContext& context,
                                                                     ZQScaffoldModel& layout) -> ViewPtr {
    const auto& style = ZQMaterialTheme::of(context);
    // The icon follows the current state: for the tabs button it points up while the tabs show,
    // and for the drawer button it points right while only icons show.
    const material::ZQIcons icon =
        tabs ? (layout.showTabs() ? material::ZQIcons::chevronsUp : material::ZQIcons::chevronsDown)
             : (layout.fixedDrawerOnlyIcons() ? material::ZQIcons::chevronsRight : material::ZQIcons::chevronsLeft);
    // The press comes long after this builder has returned, so the handler keeps a pointer to the
    // layout model.
    auto* shared = &layout;
    auto button = material::ZQIconButton::make({
        .onPressed =
            [shared, tabs, &model] {
              if (tabs) {
                shared->setShowTabs(!shared->showTabs());
              } else {
                shared->setFixedDrawerOnlyIcons(!shared->fixedDrawerOnlyIcons());
              }
              // Saving comes after the flip, so that the new state is what gets stored.
              model.controller().doSaveCookieSettings();
            },
        .icon = icon,
        .tooltip = [] {
          return std::string(rootTexts().toggleSidebar());
        },
        .color = tabs ? style.colors.icon : style.colors.surface,
        .iconSize = 14,
        .width = 18,
        // The icon and its padding fill the 18 by 18 circle and no more, so
        // that the button stays on the drawer's edge, clear of the menu
        // icon of the application beside it.
        .padding = 2,
    });
    // The left edge is computed from the drawer's current width, so the button moves along when
    // the drawer shrinks to icons. A radius of 9 is half the side of 18 and makes the square a
    // circle.
    return ev::Positioned(
        {.left = layout.drawerWidth() - ZQCustomerScaffold::kToggleInset,
         .top = top,
         .width = 18,
         .height = 18,
         .child = ev::DecoratedBox({.color = tabs ? style.colors.surface : style.colors.primary,
                                    .borderColor = style.colors.outlineVariant,
                                    .borderWidth = 1,
                                    .radius = 9,
                                    .child = button})});
  }});
}

// Assembles the providers from the inside out, since a view finds only the values provided above
// it. The consumer is made first, then the scaffold model around it, then the edition, and for
// cookie editions the form field model outermost.
class ZQCustomerScaffoldState final : public ev::State<ZQCustomerScaffold> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    const ZQEdition& edition = view().edition;
    // The choice of layout sits inside the consumer, so it is made again when the model reports a
    // change, such as the arrival of the cookie settings.
    ViewPtr body = ZQConsumer<ZQCustomerScaffoldModel>(
        {.builder = [&edition](ev::BuildContext& context, ZQCustomerScaffoldModel& model) -> ViewPtr {
          return edition.cookie() ? cookieFrame(context, model) : plainFrame(context, model);
        }});
    body = ZQProvider<ZQCustomerScaffoldModel>::make(
        {.create = [&edition](ev::BuildContext& context) { return ZQCustomerScaffoldModel::create(context, edition); },
         .child = std::move(body),
         .disposeValue = true});
    // The edition in force, for the components of its desktop.
    body = ZQProvider<const ZQEdition>::make(
        {.create = [&edition](ev::BuildContext&) { return std::shared_ptr<const ZQEdition>(&edition, [](const ZQEdition*) {}); },
         .child = std::move(body)});
    if (!edition.cookie()) return body;
    // Cookie editions narrow the form fields' side padding to 10. The new model is a copy of the
    // one provided further up, so its other values carry over, and an enclosing form field model
    // is required.
    return ZQProvider<ZQFormFieldModel>::make({.create =
                                                   [](ev::BuildContext& context) {
                                                     return ZQProvider<ZQFormFieldModel>::of(context).copyWith(
                                                         {.leftPadding = 10, .rightPadding = 10});
                                                   },
                                               .child = std::move(body),
                                               .disposeValue = true});
  }

 private:
  static ViewPtr appBar(ev::BuildContext& context, ZQCustomerScaffoldModel& model, bool menuIcon) {
    const auto gates = model.controller().gates(context);
    // Colours the model doesn't give stay unset, which leaves the choice to the bar.
    std::optional<ev::ColorRef> background, foreground;
    if (const auto& c = model.customerScaffoldHeaderBackgroundColor()) background = *c;
    if (const auto& c = model.customerScaffoldHeaderForegroundColor()) foreground = *c;
    return ZQAppBar::make({.leading = menuIcon ? std::make_shared<const ZQEditionMenuIcon>(ev::key("menuIcon")) : nullptr,
                           .title = editionTitle(model.edition()),
                           .actions = barActions(model.edition(), gates),
                           .backgroundColor = background,
                           .foregroundColor = foreground});
  }

  // Shared by both layouts, which differ in the menu icon, the drawer's state at the start and the
  // key. The gates are asked here for the drawer and again in appBar() for the tools, and without
  // permission the drawer is null.
  static ViewPtr scaffold(ev::BuildContext& context, ZQCustomerScaffoldModel& model, bool menuIcon, bool openDrawer,
                          ev::KeyPtr key) {
    const auto gates = model.controller().gates(context);
    return ZQScaffold::make(
        {.key = std::move(key),
         .appBar = appBar(context, model, menuIcon),
         .drawer = gates.shouldRenderDrawer() ? std::make_shared<const ZQEditionDrawer>(ev::key("drawer")) : nullptr,
         .body = std::make_shared<const ZQEditionBody>(ev::key("body")),
         .openDrawerAtStart = openDrawer});
  }

  static ViewPtr cookieFrame(ev::BuildContext& context, ZQCustomerScaffoldModel& model) {
    const auto& layout = *model.parts().scaffoldModel;
    // A drawer reduced to icons counts as fixed here, so its toggle remains available to widen it
    // again.
    const bool fixed = layout.fixedDrawer() || layout.fixedDrawerOnlyIcons();
    ViewPtr shown;
    // The drawer's opening state is handed over when the scaffold is made, so a progress indicator
    // stands in until the saved settings are known.
    if (model.cookieSettingsLoaded()) {
      // Only the full fixed drawer does without the menu icon and the opening at the start. In the
      // icons-only state with fixedDrawer() false, both arguments are true.
      shown = scaffold(context, model, !layout.fixedDrawer(), !layout.fixedDrawer(), nullptr);
    } else {
      shown = ev::Center(material::ZQCircularProgressIndicator::make(
          {.color = ev::Color::rgb(0x4CAF50), .size = 24, .strokeWidth = 3}));
    }
    // The toggles follow the scaffold in the stack so that they lie over it, and one that doesn't
    // apply is passed as null. The tabs toggle needs a root user as well as a fixed drawer.
    return ev::Stack({.children = {shown, fixed ? drawerToggle(ZQCustomerScaffold::kCompactToggleTop, false, model) : nullptr,
                                   fixed && model.parts().userInfoModel->isRootUser()
                                       ? drawerToggle(ZQCustomerScaffold::kTabsToggleTop, true, model)
                                       : nullptr}});
  }

  static ViewPtr plainFrame(ev::BuildContext& context, ZQCustomerScaffoldModel& model) {
    ev::KeyPtr key;
    // An edition with this flag gets a new scaffold, with fresh state, when the customer's name
    // changes; a missing or empty name gives the key "scaffold". Without the flag the key stays
    // null and the state carries over between customers.
    if (model.edition().scaffoldKeyedByCustomer) {
      const auto name = model.parts().userInfoModel->customerName();
      key = ev::key(name && !name->empty() ? *name : std::string("scaffold"));
    }
    return scaffold(context, model, true, true, std::move(key));
  }
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQCustomerScaffold::createState() const {
  return std::make_unique<ZQCustomerScaffoldState>();
}

}  // namespace tavrix
