/*
 * Builds the gallery page that shows the same list of buttons once per style, with labels and
 * without. The page state reads the theme's ink and the form model's widths, then lays out one
 * block per style, and a block fills its two columns through the same function. Flipping the check
 * box changes the flag in ZQTestCoButtonsState inside setState, and the next build hands the new
 * flag down to the buttons. The page reaches the gallery through the registration object near the
 * end.
 */
#include "applications/gallery/pages/zq_test_co_buttons.h"

#include <string>
#include <vector>

#include "applications/gallery/pages/zq_test_co_buttons_state.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/components/buttons/zq_logout_button.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/buttons/zq_record_dialog_buttons.h"
#include "ui/components/files/zq_file_icons.h"
#include "ui/components/platform/zq_file_upload_components.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_rotating_icon_button.h"
#include "ui/kit/material/zq_theme_data.h"
#include "ui/kit/material/zq_text.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using K = ZQNamedButtonKind;

namespace {

// Shared by the buttons that need a handler but should do nothing. It captures nothing, so copies
// of it can outlive the function that builds the column.
const auto pressNothing = [] {};

// The buttons of one column, top to bottom.
// settingsInk: the rotating settings button's colour.
std::vector<ev::ViewPtr> buttonsColumn(bool disabled, bool showLabel, const ev::ColorRef& settingsInk) {
  // Gives a named button the column's two flags. It captures by reference, which holds because it
  // is called only while buttonsColumn runs and is not stored in a button.
  const auto named = [&](K kind) {
    return ZQNamedButtons::make(kind, {.onPressed = pressNothing, .disabled = disabled, .showLabel = showLabel});
  };
  // The slide-out button has two looks, so the list below takes it twice, first contracted and
  // then expanded.
  const auto expand = [&](bool expanded) {
    return ZQExpandContractSlideoutButton::make(
        {.onPressed = pressNothing, .disabled = disabled, .expanded = expanded, .showLabel = showLabel});
  };
  // The order here is the order on screen, and both columns of a block use it, so a button stands
  // beside its counterpart. The flat button, the two settings icon buttons and the user record
  // button are not given showLabel and are therefore built alike in both columns. Adding or
  // removing an entry changes the column's length, which kRows in ZQTestCoButtonsState states as
  // 38.
  return {
      ZQFlatButton::make({.label = [] { return std::string("flat button"); },
                          .onPressed = pressNothing,
                          .upperCase = true,
                          .disabled = disabled}),
      named(K::apply),
      ZQBrowseFileAndUploadButton::make({.callbacks = {.onFilename = [](const std::string&) {},
                                                       .onUpload = [](const UploadResponse&) {
                                                         // This callback has to return a future, unlike the
                                                         // other callbacks of the button, so an empty body
                                                         // would not do.
                                                         return engine::async::Future<void>::value();
                                                       },
                                                       .onBrowseStart = pressNothing,
                                                       .onBrowseReady = pressNothing,
                                                       .onProgress = [](int, int) {}},
                                         .onBrowseCancel = pressNothing,
                                         .disabled = disabled,
                                         .multiple = true,
                                         .showLabel = showLabel,
                                         .skipExisting = false,
                                         .maximumContentLength = 100,
                                         .storage = TavrixFileStorageEnum::volatile_}),
      named(K::cancel),
      named(K::clear),
      named(K::close),
      named(K::confirm),
      named(K::copy),
      named(K::create),
      named(K::execute),
      expand(false),
      expand(true),
      ZQFileDownloadButton::make({.fileId = 0, .disabled = disabled, .showLabel = showLabel, .onPressed = pressNothing}),
      material::ZQIconButton::make({.onPressed = pressNothing, .icon = material::ZQIcons::settings, .disabled = disabled}),
      named(K::import),
      named(K::load),
      ZQNamedButtons::make(K::login, {.disabled = disabled, .showLabel = showLabel}),
      ZQLogoutButton::make({.showLabel = showLabel, .disabled = disabled}),
      named(K::move),
      named(K::no),
      named(K::overwrite),
      named(K::paste),
      named(K::process),
      named(K::refresh),
      named(K::rename),
      named(K::restore),
      material::ZQRotatingIconButton::make({.onPressed = pressNothing,
                                            .icon = material::ZQIcons::settings,
                                            .color = settingsInk,
                                            .disabled = disabled}),
      named(K::save),
      named(K::send),
      named(K::skip),
      named(K::test),
      named(K::undo),
      ZQUserRecordEditButton::make({.iconOnly = false, .disabled = disabled}),
      named(K::validate),
      ZQWorkflowExecutorButton::make({.value = "test",
                                      .record = ZQTestCoButtonsState::sampleFile(),
                                      .definition = ZQTestCoButtonsState::sampleDefinition(),
                                      .disabled = disabled,
                                      .showLabel = showLabel}),
      named(K::yes),
      named(K::restart),
      named(K::updateScripts),
  };
}

// One style's block: its own style model, the column with labels beside the
// one without.
ev::ViewPtr styleBlock(ZQButtonStyle style, bool disabled, const ev::ColorRef& settingsInk) {
  // Both columns get the same flag and ink and differ only in showLabel. Aligning at the start
  // keeps their first buttons at the same height even if the columns differ in length.
  auto columns = ev::Row({.children = {ev::Column({.children = buttonsColumn(disabled, true, settingsInk),
                                                   .spacing = 3,
                                                   .crossAlign = ev::CrossAlign::Start}),
                                       ev::Column({.children = buttonsColumn(disabled, false, settingsInk),
                                                   .spacing = 3,
                                                   .crossAlign = ev::CrossAlign::Start})},
                          .crossAlign = ev::CrossAlign::Start});
  // The provider stands above the columns, so the buttons of this block find this style and not
  // that of a neighbouring block. The key is the style's name, which tells the sibling blocks
  // apart. The create function copies the style because it can run after styleBlock has returned.
  return ZQProvider<ZQButtonStyleModel>::make(
      {.key = ev::key(toString(style)),
       .create = [style](ev::BuildContext&) { return std::make_shared<ZQButtonStyleModel>(ZQButtonStyleModelParams{.style = style}); },
       .child = columns,
       .disposeValue = true});
}

// Holds the page's flag between builds. The view itself is one shared constant object, so whatever
// changes has to live here.
class ZQTestCoButtonsViewState final : public ev::State<ZQTestCoButtons> {
 public:
  // The ink is worked out on each build, so a build under another theme picks the colour anew.
  ev::ViewPtr build(ev::BuildContext& context) override {
    // The rotating settings button is black at 87 % on a light surface; on
    // a dark one, where black barely shows, it takes the theme's ink.
    const ev::ColorRef settingsInk = ZQMaterialTheme::dataOf(context).isDark()
                                         ? ZQMaterialTheme::of(context).colors.onSurface
                                         : ev::ColorRef(ev::Color::rgb(0x000000, 0.87));
    // The consumer supplies the form model whose widths page() adds up. The ink is captured by
    // value because it is a local of build and the builder can run later.
    return ZQConsumer<ZQFormFieldModel>({.builder = [this, settingsInk](ev::BuildContext&, ZQFormFieldModel& form) {
      return page(form, settingsInk);
    }});
  }

 private:
  ev::ViewPtr page(const ZQFormFieldModel& form, const ev::ColorRef& settingsInk) {
    // One form row's width for each of the three styles. With paddings of 10, 5 and 10, a label of
    // 150 and data of 325, a row is 500 and the page 1500. The factor 3 goes with the length of
    // styles(), so the two change together.
    const double width =
        3 * (form.leftPadding() + form.labelWidth() + form.betweenPadding() + form.dataWidth() + form.rightPadding());
    // Read once, so that the check box and the buttons of one build agree.
    const bool disabled = state_.disabled();
    auto toggle = ev::Row({.children = {material::ZQCheckBox::make({.value = disabled,
                                                                     .onChanged = [this](bool value) {
                                                                       // The value is the new disabled flag, in spite of
                                                                       // the handler's name: ticking the box passes true
                                                                       // and disables the buttons. The change is made
                                                                       // inside setState so that a rebuild follows it.
                                                                       setState([this, value] { state_.ON_Enabled(value); });
                                                                     }}),
                                        material::ZQText::make({.text = "enable/disable"})},
                           .crossAlign = ev::CrossAlign::Center});
    std::vector<ev::ViewPtr> blocks;
    // Each block makes two columns of 38 buttons, so a build of the page makes 3 * 2 * 38 = 228
    // buttons, plus six sample files and six sample definitions.
    for (ZQButtonStyle style : ZQTestCoButtonsState::styles()) blocks.push_back(styleBlock(style, disabled, settingsInk));
    auto content = ev::SizedBox(
        {.width = width,
         .child = ev::Column({.children = {toggle, ev::SizedBox({.height = 20}),
                                           ev::Row({.children = std::move(blocks), .crossAlign = ev::CrossAlign::Start})},
                              .crossAlign = ev::CrossAlign::Start})});
    // Wider than a narrow window: it scrolls sideways there instead of
    // widening the window beyond the screen.
    return ev::ScrollView({.child = content, .horizontal = true, .vertical = false});
  }

  // Held by value, so the flag lasts as long as this state and starts as false in a new one.
  ZQTestCoButtonsState state_;
};

// Constructing this object at program start passes the page's title and its factory function to
// the registry. Nothing else in the file refers to it by name.
const ZQTestPages::Registration kButtonsPageRegistration("CO buttons", &ZQTestCoButtons::create);

}  // namespace

// A new state per call, so the shared view object carries no flag from one showing to the next.
std::unique_ptr<ev::StateBase> ZQTestCoButtons::createState() const {
  return std::make_unique<ZQTestCoButtonsViewState>();
}

ev::ViewPtr ZQTestCoButtons::create() {
  // Made on the first call and kept until the program ends; later calls return the same pointer.
  static const ev::ViewPtr page = std::make_shared<const ZQTestCoButtons>();
  return page;
}

}  // namespace tavrix
