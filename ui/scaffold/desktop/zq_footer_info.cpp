/*
 * Supplies four small footer views, each registered in the widget factory under its tag, and the
 * about dialog behind the logo. A tap on ZQAbout opens that dialog; its licences button closes it
 * and calls back into a closure made by ZQAbout, which opens the licences dialog. The build line
 * is put together from the build data, while the development indicator asks the client once for
 * the run mode and redraws when the answer arrives.
 */
#include "ui/scaffold/desktop/zq_footer_info.h"

#include <exception>
#include <functional>

#include "core/models/config/asset_bundle.h"
#include "core/platform/zq_build_version.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/pointer_views.h"
#include "protocol/client/client.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/desktop/zq_footer_texts.h"
#include "ui/scaffold/desktop/zq_licenses_dialog.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

constexpr std::string_view kProduct = "Talvo Media Manager";
// U+2003, the em space; line() puts one on each side of every single bullet.
constexpr std::string_view kEm = "\u2003";

// None of the four views takes settings: the value map is ignored and only the key is passed on.
const ZQWidgetFactory::Registration kAbout("zq-about", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQAbout>(key);
});
const ZQWidgetFactory::Registration kSpacer("zq-spacer", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQSpacer>(key);
});
// The qualifier matters: desktop::ZQBuildVersion is the view, whereas the plain name means the
// core class that holds the build data.
const ZQWidgetFactory::Registration kBuild("zq-build-version", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const desktop::ZQBuildVersion>(key);
});
const ZQWidgetFactory::Registration kIndicator("zq-development-indicator", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQDevelopmentIndicator>(key);
});

// Shared by the footer's logo, drawn 22 wide, and the dialog's header, where it is 95 wide.
std::string logoPath() { return AssetBundle::applicationFile("assets/images/TalvoMerisk-logo.png"); }

// The licences replace the about dialog, through openLicenses.
ev::ViewPtr aboutDialog(const TavrixText& texts, std::function<void()> openLicenses) {
  const std::string description(texts.talvoMediaManagerDescription());
  auto header = ev::Row({.children = {ev::Image({.path = logoPath(), .width = 95}),
                                      ev::Column({.children = {ev::Text(desktop::ZQBuildVersion::copyright(), {.size = 18, .weight = 700}),
                                                               ev::Text(ZQBuildVersion::current().text() + ", Revision " +
                                                                        std::string(ZQBuildVersion::revision()))},
                                                  .spacing = 6})},
                         .spacing = 20,
                         .crossAlign = ev::CrossAlign::Center});
  // The Builder gives both buttons a context inside the dialog, so dismissDialog() is called from
  // there and not from the footer. The builder keeps texts by reference, so the caller must pass a
  // catalogue that outlives the dialog.
  return material::ZQDialog::make(
      {.width = 560,
       .footer = material::ZQDialogFooter::make({.children = {ev::Spacer(), ev::Builder({.builder = [&texts, openLicenses](ev::BuildContext& context) {
                                                      return ev::Row({.children = {
                                                                          ev::Button({.label = std::string(texts.viewLicenses()),
                                                                                      .onPressed = [&context, openLicenses] {
                                                                                        // This button goes with the dialog.
                                                                                        auto open = openLicenses;
                                                                                        // Closing comes first so that the licences do not
                                                                                        // open on top of this dialog. Dismissing may destroy
                                                                                        // the button and this closure with it, so nothing
                                                                                        // captured is used afterwards, only the local copy.
                                                                                        ev::dismissDialog(context);
                                                                                        open();
                                                                                      }}),
                                                                          ev::Button({.label = std::string(texts.close()),
                                                                                      .onPressed = [&context] { ev::dismissDialog(context); }})},
                                                                      .spacing = 8});
                                                    }})}}),
       .body = material::ZQDialogBody::make({.children = {ev::Column({.children = {header, ev::Text(ev::TextParams{.text = description, .wrap = true})},
                                                            .spacing = 15})}})});
}

}  // namespace

ev::ViewPtr ZQAbout::build(ev::BuildContext& context) const {
  // Held as a pointer so that the tap closures can copy it; a reference captured from this local
  // would not outlast build().
  const TavrixText* texts = &TavrixText::of(context);
  return material::ZQTooltip::make(
      {.message = [text = std::string(texts->aboutTalvoMediaManager())] { return text; },
       .child = ev::Cursor({.shape = ev::CursorShape::Pointer,
                            .child = ev::Gesture({.child = ev::Image({.path = logoPath(), .width = 22}),
                                                  .onTap = [&context, texts] {
                                                    engine::log::Logger::get("ZQAbout").info("about");
                                                    // Risk: the dialog reaches the logo's context; it is
                                                    // modal, so the footer stays while it is open.
                                                    auto openLicenses = [&context, texts] {
                                                      // The licences open from the logo's context, because
                                                      // the about dialog has been dismissed by the time
                                                      // this runs.
                                                      ev::showDialog<bool>(context, [texts](ev::BuildContext&) {
                                                        return ZQLicensesDialog::make({.texts = texts});
                                                      });
                                                    };
                                                    // openLicenses is captured by value: the tap handler
                                                    // has returned long before the licences button can
                                                    // be pressed, and its locals are gone by then.
                                                    ev::showDialog<bool>(context, [texts, openLicenses](ev::BuildContext&) {
                                                      return aboutDialog(*texts, openLicenses);
                                                    });
                                                  }})})});
}

ev::ViewPtr ZQSpacer::build(ev::BuildContext&) const { return ev::Spacer(); }

namespace desktop {

// Inside this namespace the bare name would mean this view, so the core class needs its tavrix::
// prefix. Only the end of the range varies, with the year of the build data.
std::string ZQBuildVersion::copyright() { return "© 2019-" + std::to_string(tavrix::ZQBuildVersion::current().year()) + " Talvo Merisk"; }

std::string ZQBuildVersion::line() {
  // The bullet carries its own em spaces, so line() adds extra ones only next to the "•••" at
  // either end.
  const std::string bullet = std::string(kEm) + "•" + std::string(kEm);
  const auto& build = tavrix::ZQBuildVersion::current();
  return "•••" + std::string(kEm) + std::string(kProduct) + bullet + build.text() + bullet + "Revision " +
         std::string(build.revision()) + bullet + "Version " + std::string(build.version()) + bullet + copyright() +
         std::string(kEm) + "•••";
}

// The text is given as a function that calls line(), so the label makes the string when it asks
// for it and nothing is stored in the view.
ev::ViewPtr ZQBuildVersion::build(ev::BuildContext&) const {
  // As wide as its line; in a footer too narrow for it, it gives way to its
  // neighbours, fading out at its end.
  return material::ZQLabel::make({.text = [] { return line(); },
                                  .align = ev::TextAlign::Center,
                                  .viewType = ViewType::form,
                                  .fade = true,
                                  .softWrap = false});
}

}  // namespace desktop

std::unique_ptr<ev::StateBase> ZQDevelopmentIndicator::createState() const {
  return std::make_unique<detail::ZQDevelopmentIndicatorState>();
}

namespace detail {

void ZQDevelopmentIndicatorState::initState() {
  auto client = context().maybeRead<Client>();
  // Without a client no request is made, answer_ stays empty and the label keeps showing "--".
  if (!client) return;
  // The mode is asked for once in the life of this state. The answer goes through guard_, which
  // dispose() ends, since it may arrive after the view has left the footer. A failed call is
  // swallowed on purpose: answer_ stays empty and the label simply remains at "--".
  client->tavrixApplication.runMode()
      .then(guard_.bind([this](const std::string& mode) { setState([this, mode] { answer_ = mode; }); }))
      .catchError([](std::exception_ptr) {});
}

ev::ViewPtr ZQDevelopmentIndicatorState::build(ev::BuildContext& context) {
  // An answer with "development" in it is shortened to "DEV". The "--" used before any answer
  // matches none of the words runMode() looks for, so it comes back unchanged as the label.
  const auto mode = ZQFooterTexts::runMode(answer_.value_or("--"), TavrixText::of(context));
  // mode is a local, so both closures take their own copies of its strings; the label may call
  // them after build() has returned.
  return material::ZQLabel::make({.text = [label = mode.label] { return label; },
                        .tooltip = [tip = mode.tooltip] { return tip; },
                        .viewType = ViewType::form,
                        .softWrap = false});
}

}  // namespace detail

}  // namespace tavrix
