/*
 * Draws the two halves of an edition's signed-out screen and makes both available through the
 * widget factory. While the program starts, each edition with a login screen gets a background and
 * a dialog registered under its own tags, so a layout can ask for them by tag. Both views size
 * themselves in a layout builder from the space they are given and split it at half the width: the
 * dialog stays in the left half, the background puts its panel in the right one. The dialog is the
 * common one, restyled from outside by a changed theme and a button style provided above it.
 */
#include "editions/scaffold/zq_edition_login_screen.h"

#include <algorithm>
#include <optional>

#include "appkit/dialogs/login/zq_login_dialog.h"
#include "core/reactive/zq_provider.h"
#include "editions/scaffold/zq_edition_picture.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_button_style_model.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The corners of the illustration's panel.
constexpr double kPanelRadius = 24;

// Runs while the program's globals are initialised, so customerEditions() must work by then
// without relying on globals of other source files. The builders keep a pointer to the edition
// instead of a copy: the editions must stay at the same address for as long as the factory can
// call the builders.
const bool kLoginScreensRegistered = [] {
  for (const auto& edition : ZQEditions::customerEditions()) {
    if (!edition.loginScreen) continue;
    const ZQEdition* e = &edition;
    const ZQWidgetFactory::Registration background(edition.tag("login-background"),
                                                   [e](const ev::KeyPtr& key, const ValueMapPtr&) -> ViewPtr {
                                                     return std::make_shared<const ZQEditionLoginBackground>(*e, key);
                                                   });
    const ZQWidgetFactory::Registration dialog(edition.tag("login-dialog"),
                                               [e](const ev::KeyPtr& key, const ValueMapPtr&) -> ViewPtr {
                                                 return std::make_shared<const ZQEditionLoginDialog>(*e, key);
                                               });
  }
  return true;
}();

class ZQEditionLoginDialogState final : public ev::State<ZQEditionLoginDialog> {
 public:
  ViewPtr build(ev::BuildContext& context) override {
    // The common login dialog in this edition's width, without the locale
    // picker and the entry animation, in the middle of the screen's left
    // half; its buttons are filled, without the accent colour.
    auto framed = ev::LayoutBuilder({.builder = [](ev::BuildContext&, ev::Size size) -> ViewPtr {
      // The half is the stronger limit, so the minimum of 400 gives way on a narrow screen. At
      // 1200 the dialog is 400 wide; at 700 the clamp still says 400, but the half is 350 and
      // wins, which keeps the dialog off the illustration.
      const double width = std::min(ZQEditionLoginDialog::width(size.width), size.width / 2);
      ViewPtr login = ZQLoginDialog::make(
          {.key = ev::key("login"), .width = width, .showLocalePicker = false, .animate = false});
      // The spacer takes up the right half and draws nothing there, so the background's panel
      // stays visible beside the dialog.
      return ev::SizedBox(
          {.width = size.width,
           .height = size.height,
           .child = ev::Row({.children = {ev::SizedBox({.width = size.width / 2,
                                                        .child = ev::Center(ev::SizedBox({.width = width, .child = login}))}),
                                          ev::Spacer()}})});
    }});
    // The edition's frame of dialogs: plain, on the surface, with the title
    // bold in the primary colour; compact buttons that show their icons
    // only without a label. A dark theme's primary is a grey to fill with:
    // there the title takes the theme's icon colour, its primary as it reads
    // on the surface.
    const bool dark = ZQMaterialTheme::dataOf(context).isDark();
    // Whether the theme is dark is read before the restyling, from the surrounding theme, and
    // captured by value, as the function may run after build() has returned.
    auto themed = ZQMaterialTheme::restyled(
        [dark](ZQMaterialStyle& style) {
          auto& c = style.colors;
          const ev::ColorRef ink = dark ? c.icon : c.primary;
          c.dialogHeader = c.dialogBody = c.dialogFooter = c.dialogBackground = c.surface;
          c.dialogHeaderText = c.dialogHeaderIcon = ink;
          // Starts from the theme's own dialog title, or its large title when it has none, so that
          // size and font are kept and just colour and weight change.
          ev::TextStyle title = style.dialogTitleStyle.value_or(style.textTheme.titleLarge);
          title.color = ink;
          title.weight = 700;
          style.dialogTitleStyle = title;
          style.dialogDecoration = ZQBoxDecoration{.color = c.surface};
          style.dialogHeaderDecoration = ZQBoxDecoration{};
          style.button = {.minWidth = 0, .minHeight = 0, .outlinedIcon = false, .filledIcon = false, .iconButtonIcon = false};
        },
        std::move(framed));
    // The provider goes around the themed dialog because the dialog's buttons look upwards for
    // their style. The model is created here for this dialog alone, hence the provider is also
    // told to dispose of it.
    return ZQProvider<ZQButtonStyleModel>::make(
        {.create = [](ev::BuildContext&) {
           return std::make_shared<ZQButtonStyleModel>(
               ZQButtonStyleModelParams{.style = ZQButtonStyle::filled, .withAccentColor = false});
         },
         .child = std::move(themed),
         .disposeValue = true});
  }
};

}  // namespace

// A 1920 wide screen gives 480; 1200 gives 300, raised to 400; 3840 gives 960, lowered to 800. The
// caller still has to limit the result to the space it has.
double ZQEditionLoginDialog::width(double screenWidth) { return std::clamp(screenWidth / 4, 400.0, 800.0); }

std::unique_ptr<ev::StateBase> ZQEditionLoginDialog::createState() const {
  return std::make_unique<ZQEditionLoginDialogState>();
}

ViewPtr ZQEditionLoginBackground::build(ev::BuildContext&) const {
  // Copied, and captured by value below, since the layout builder runs after this method and must
  // not depend on its locals. An edition without a login screen gets default values here instead
  // of an access to an empty optional.
  const ZQEditionLoginScreen screen = edition.loginScreen.value_or(ZQEditionLoginScreen{});
  return ev::LayoutBuilder({.builder = [screen](ev::BuildContext& context, ev::Size size) -> ViewPtr {
    const auto& style = ZQMaterialTheme::of(context);
    const double half = size.width / 2;
    auto logo = ev::Positioned({.left = 24,
                                .top = 24,
                                .child = ZQEditionPicture::make(
                                    {.asset = screen.logo, .text = screen.title, .width = 120, .height = 60})});
    const ev::ColorRef white = ev::Color::rgb(0xFFFFFF);
    auto texts = ev::Column({.children = {ev::Text(screen.title, {.color = white, .size = 28, .weight = 700}),
                                          ev::Text(screen.subtitle, {.color = white, .size = 44, .weight = 700})},
                             .spacing = 8,
                             .crossAlign = ev::CrossAlign::Start});
    // The picture, or the edition's drawn art for it; without either the
    // panel is filled in the primary colour. Either way its corners are
    // rounded.
    const bool pictured = ZQEditionPicture::exists(screen.illustration) || ZQEditionArt::of(screen.illustration);
    // The check is needed because a picture with neither file nor art falls back to a panel of its
    // own, with square corners, that would cover the rounded one below. Null leaves the panel's
    // colour showing behind the texts.
    ViewPtr illustration =
        pictured ? ZQEditionPicture::make(
                                {.asset = screen.illustration, .width = half, .height = size.height, .radius = kPanelRadius}) : nullptr;
    // The texts come after the illustration in the stack so that they are drawn over it.
    auto panel = ev::Positioned(
        {.left = half,
         .top = 0,
         .width = half,
         .height = size.height,
         .child = ev::DecoratedBox(
             {.color = pictured ? std::nullopt : std::optional<ev::ColorRef>(style.colors.primary),
              .radius = kPanelRadius,
              .child = ev::Stack({.children = {illustration ? ev::Positioned({.left = 0, .top = 0, .right = 0, .bottom = 0,
                                                                              .child = illustration})
                                                            : nullptr,
                                               ev::Positioned({.left = 48, .bottom = 64, .child = texts})}})})});
    return ev::SizedBox({.width = size.width, .height = size.height, .child = ev::Stack({.children = {logo, panel}})});
  }});
}

}  // namespace tavrix
