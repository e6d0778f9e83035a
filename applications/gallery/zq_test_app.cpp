/*
 * Shows one gallery page at a time, chosen by label from a drop-down or by stepping through the
 * list with two buttons. The selected label is the state's one field: header, disabled flags and
 * page area are worked out from it at every build. The drop-down and both buttons end in the same
 * selecting method, which refuses a label outside the list and otherwise asks for a rebuild. The
 * build measures the room first, because the page's height and the form-field model's columns both
 * depend on it.
 */
#include "applications/gallery/zq_test_app.h"

#include <algorithm>

#include "applications/gallery/zq_test_pages.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_scroll_container.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
namespace mat = material;

namespace {

// The object exists for its constructor, which ties the gallery's tag to fromMap. Nothing refers
// to it by name, so it may look unused, but without it this registration is gone.
const ZQWidgetFactory::Registration kTestAppRegistration(tags::kTestApp, &ZQTestApp::fromMap);

const engine::log::Logger& appLog() { return engine::log::Logger::get("ZQTestApp"); }

constexpr ev::Color kFallbackFill = ev::Color::rgb(0xF44336);
constexpr ev::Color kFallbackText = ev::Color::rgb(0xFFEB3B);

ev::ViewPtr fallback(const std::string& label) {
  return ev::Align({.x = -1,
                    .y = -1,
                    .child = ev::SizedBox(
                        {.width = 400,
                         .height = 100,
                         .child = ev::DecoratedBox(
                             {.color = kFallbackFill,
                              .child = ev::Center(ev::Text({.text = ZQTestApp::notImplemented(label),
                                                            .style = {.color = kFallbackText},
                                                            .align = ev::TextAlign::Center}))})})});
}

}  // namespace

ev::ViewPtr ZQTestApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQTestApp>(key);
}

std::unique_ptr<ev::StateBase> ZQTestApp::createState() const { return std::make_unique<ZQTestAppState>(); }

ZQCaptionFunction ZQTestApp::caption(ev::BuildContext& context) const {
  // The caption function keeps a pointer to these texts and reads the string at each call, so the
  // texts have to outlive the function.
  const TavrixText* texts = &TavrixText::of(context);
  return captionOf([texts] { return std::string(texts->testApplication()); });
}

std::string ZQTestApp::notImplemented(std::string_view label) { return std::string(label) + " not implemented yet"; }

void ZQTestAppState::initState() {
  // Set directly, as no build has happened yet that setState would have to renew. The first page
  // stands at index 27 of 0 to 37, so both buttons start enabled.
  selectedWidget_ = std::string(ZQTestApp::kFirstPage);
  ZQTracerMixin::trace(appLog());
}

void ZQTestAppState::select(const std::string& label) {
  // Keeps selectedWidget_ a listed label, on which the index arithmetic of the two buttons rests.
  if (ZQTestPages::indexOf(label) < 0) return;
  setState([&] { selectedWidget_ = label; });
}

bool ZQTestAppState::previousDisabled() const { return ZQTestPages::indexOf(selectedWidget_) == 0; }

bool ZQTestAppState::nextDisabled() const {
  // The size is cast to int so that the comparison stays signed; with 38 labels the button is
  // disabled at index 37.
  return ZQTestPages::indexOf(selectedWidget_) == static_cast<int>(ZQTestPages::labels().size()) - 1;
}

void ZQTestAppState::previous() {
  const int index = ZQTestPages::indexOf(selectedWidget_);
  // Stops at the first label, and at -1 for an unlisted one, whatever the button's disabled flag
  // says. Otherwise index - 1 would be negative and become a huge position in the cast.
  if (index <= 0) return;
  select(std::string(ZQTestPages::labels()[static_cast<std::size_t>(index - 1)]));
}

void ZQTestAppState::next() {
  const int index = ZQTestPages::indexOf(selectedWidget_);
  // With 38 labels, index 37 stops here, since 37 + 1 is not below 38.
  if (index < 0 || index + 1 >= static_cast<int>(ZQTestPages::labels().size())) return;
  select(std::string(ZQTestPages::labels()[static_cast<std::size_t>(index + 1)]));
}

ev::ViewPtr ZQTestAppState::header() {
  std::vector<mat::ZQDropdownOption<std::string>> options;
  for (const auto label : ZQTestPages::labels()) {
    // The label is a view of a string literal, so the closure may hold it after the loop has
    // ended.
    options.push_back({.label = [label] { return std::string(label); },
                       .value = std::string(label),
                       .onSelected = guard().bind([this](std::optional<std::string> chosen) {
                         // No choice leaves the current page in place.
                         if (chosen) select(*chosen);
                       }),
                       .icon = mat::ZQIcons::radioButtonChecked});
  }
  // The shown label is copied into its closure at build time; a new selection appears because
  // select makes the header be built again.
  auto dropdown = mat::ZQDropdown<std::string>::make(
      {.options = std::move(options),
       .tooltip = [] { return std::string(ZQTestApp::kTooltip); },
       .child = mat::ZQDropdownSelectedItem::make({.label = [label = selectedWidget_] { return label; }}),
       .mode = mat::ZQDropdownMode::label});
  auto previousButton = mat::ZQIconButton::make({.onPressed = guard().bind([this] { previous(); }),
                                                 .icon = mat::ZQIcons::previous,
                                                 .disabled = previousDisabled()});
  auto nextButton = mat::ZQIconButton::make(
      {.onPressed = guard().bind([this] { next(); }), .icon = mat::ZQIcons::next, .disabled = nextDisabled()});
  return ev::Row({.children = {dropdown, ev::Spacer(), previousButton, nextButton},
                  .crossAlign = ev::CrossAlign::Center});
}

ev::ViewPtr ZQTestAppState::pageArea(double height) {
  ev::ViewPtr page = ZQTestPages::create(selectedWidget_);
  // A listed label whose page has not been registered comes back as null too. The fall-back box
  // then passes through the same scroll views as a real page.
  if (!page) page = fallback(selectedWidget_);
  // Keyed by the label: another label disposes the page shown, with its
  // state, and makes the new one afresh.
  if (selectedWidget_ != "CO lettrix") {
    // A page wider than the gallery scrolls sideways inside the page area
    // instead of widening the window past the screen; laid out at its least
    // width, a page that fits keeps the gallery's width.
    page = ev::ScrollView({.child = std::move(page), .horizontal = true, .vertical = false, .leastWidth = true});
    page = mat::ZQScrollContainer::make({.child = std::move(page), .padding = ev::EdgeInsets{}});
  } else {
    // The template editor's page is 720 high and scrolls on its own canvas;
    // a page area lower than that shows its top part rather than push the
    // window, and with it the status bar, past the screen.
    page = ev::ScrollView({.child = std::move(page)});
  }
  // A gallery lower than the height taken would give a negative height: 150 - 192 is -42, which
  // becomes 0.
  return ev::SizedBox({.key = ev::key(selectedWidget_), .height = std::max(0.0, height), .child = std::move(page)});
}

ev::ViewPtr ZQTestAppState::build(ev::BuildContext& context) {
  auto scaffold = ZQProvider<ZQScaffoldModel>::maybeOf(context);
  // Without a scaffold model above, the drawer counts as not fixed, and room for the close button
  // is kept.
  const bool fixedDrawer = scaffold && scaffold->fixedDrawer();
  auto body = ev::LayoutBuilder({.builder = [this](ev::BuildContext&, ev::Size size) -> ev::ViewPtr {
    // Copied to a local so that the create function below holds the number itself and no reference
    // to the builder's size.
    const double width = size.width;
    auto area = ZQProvider<ZQFormFieldModel>::make(
        {.create =
             [width](ev::BuildContext& context) {
               // The model above is copied, not changed, so form fields outside the gallery keep
               // their own columns. Where there is none, a default model takes its place.
               if (auto above = ZQProvider<ZQFormFieldModel>::maybeOf(context)) return above->copyWithForColumns(width);
               return ZQFormFieldModel().copyWithForColumns(width);
             },
         .child = pageArea(size.height - ZQTestApp::kHeightTaken),
         .disposeValue = true});
    // Header, gap and page area come to header + 20 + H - 192, which stays within H as long as the
    // header is at most 172 high. A higher header or a larger gap needs a larger kHeightTaken.
    return ev::Column({.children = {header(), ev::SizedBox({.height = 20}), std::move(area)}});
  }});
  return ZQApplicationScaffold::make({.caption = view().caption(context),
                                      .body = std::move(body),
                                      .menuEnabled = true,
                                      .roomForCloseButton = !fixedDrawer});
}

}  // namespace tavrix
