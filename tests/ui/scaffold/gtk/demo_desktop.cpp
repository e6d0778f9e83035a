/*
 * Puts a small desktop window together for trying out application tabs, a slide-out and a dialog.
 * DemoDesktop::root wraps the scaffold in providers, where the views below look up the event bus,
 * the applications store and the DemoDesktop itself. A button in the test application calls back
 * into DemoDesktop, which hands the launcher an info with a component tag; DemoWidgetFactory is
 * what turns such a tag into a view. Started and stopped events on the shared bus make the test
 * application rebuild and read its slide-out from the store again.
 */
#include "tests/support/provide_value.h"
#include "tests/ui/scaffold/gtk/demo_desktop.h"

#include "app/text/text_scope.h"
#include "core/json/json_object_v2.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/palette.h"
#include "engine/view/text_editing_controller.h"
#include "tests/ui/scaffold/stand_in_widget_factory.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_customer_themes.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/form/zq_form_field.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/frame/zq_app_bar.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/frame/zq_scaffold.h"
#include "ui/scaffold/frame/zq_slideout.h"
#include "ui/scaffold/tabs/zq_tabbed_application_container.h"

namespace tavrix::demo {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

bool dutch(ev::BuildContext& context) {
  return TavrixText::of(context).language() == TextLanguage::nl;
}

// The test application: a text field that keeps what is typed while other
// tabs show, and its slide-out.
class DemoApp final : public ev::StatefulView, public ZQApplicationComponentMixin {
 public:
  DemoApp(ev::KeyPtr key, ZQApplicationInfoPtr info) : StatefulView(std::move(key)), info(std::move(info)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  // The payload is parsed when the caption is asked for, not here, and the lambda holds its own
  // copy of the text. A payload of {"caption":"Notes"} gives Notes; an object without that key
  // gives an empty caption.
  ZQCaptionFunction caption(ev::BuildContext&) const override {
    return captionOf([payload = info->payload] { return JsonObjectV2::fromJsonString(payload)->getString("caption", ""); });
  }
  const ZQApplicationInfoPtr info;
};

class DemoAppState final : public ev::State<DemoApp> {
 public:
  void initState() override {
    // None of the three look-ups is checked for null, here or later, so a tree that holds this
    // application has to provide the bus, the store and the DemoDesktop, as DemoDesktop::root
    // does.
    bus_ = ZQProvider<EventBus>::maybeOf(context());
    store_ = ZQProvider<ZQApplicationsStore>::maybeOf(context());
    desktop_ = ZQProvider<DemoDesktop>::maybeOf(context());
    bus_->registerHandler(this, &DemoAppState::EB_ApplicationStarted);
    bus_->registerHandler(this, &DemoAppState::EB_ApplicationStopped);
  }
  void dispose() override {
    bus_->unregisterHandler(this, &DemoAppState::EB_ApplicationStarted);
    bus_->unregisterHandler(this, &DemoAppState::EB_ApplicationStopped);
  }
  ViewPtr build(ev::BuildContext& context) override {
    const bool nl = dutch(context);
    const std::string id = view().info->componentId;
    // Asked again in each build, so a child that came or went shows after the next setState. A
    // missing entry, or one without a child, gives the scaffold a null slide-out.
    auto entry = store_->fetch(id);
    // With a local copy of the pointer the button lambdas capture desktop and id by value, and
    // need nothing from this state when pressed.
    auto desktop = desktop_;
    return ZQApplicationScaffold::make(
        {.caption = view().caption(context),
         .actions = {ev::Button({.label = nl ? "Slide-out openen" : "Open slide-out",
                                 .style = {.color = scaffold_look::colors().applicationAppBarForeground},
                                 .onPressed = [desktop, id] { desktop->launchSlideout(id); },
                                 .flat = true}),
                     ev::Button({.label = nl ? "Dialoog openen" : "Open dialog",
                                 .style = {.color = scaffold_look::colors().applicationAppBarForeground},
                                 .onPressed = [desktop, id] { desktop->launchDialog(id); },
                                 .flat = true})},
         .body = ev::Padding(
             {.padding = ev::EdgeInsets::all(24),
              .child = ev::Column({.children = {ev::Text(nl ? "Notities (blijven staan als je van tab wisselt)"
                                                            : "Notes (kept while other tabs show)"),
                                                ev::TextInput({.controller = notes_})},
                                   .spacing = 8})}),
         .slideout = entry && entry->info->childApp ? entry->info->childApp->componentRef : nullptr,
         .roomForCloseButton = true});
  }

 private:
  // Matches the application's own componentId, where the stopped handler matches the parentId. The
  // empty setState changes no field; it only asks for a build, which reads the store.
  void EB_ApplicationStarted(const ZQApplicationStartedEvent& e) {
    if (e.info && e.info->componentId == view().info->componentId) setState({});
  }
  // A slide-out from launchSlideout carries its opener's id as parentId. If application A opens
  // slide-out B, the stopped event of B has parentId A, so A rebuilds and other applications do
  // not.
  void EB_ApplicationStopped(const ZQApplicationStoppedEvent& e) {
    if (e.info && e.info->parentId == view().info->componentId) setState({});
  }

  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQApplicationsStore> store_;
  std::shared_ptr<DemoDesktop> desktop_;
  // Made with the state and not in build, so each rebuild hands the same controller to the text
  // field and the typed notes remain.
  std::shared_ptr<ev::TextEditingController> notes_ = std::make_shared<ev::TextEditingController>();
};

std::unique_ptr<ev::StateBase> DemoApp::createState() const { return std::make_unique<DemoAppState>(); }

// The slide-out: a form of a few rows.
class DemoFormSlideout final : public ev::StatelessView, public ZQApplicationComponentMixin {
 public:
  DemoFormSlideout(ev::KeyPtr key, ZQApplicationInfoPtr info) : StatelessView(std::move(key)), info(std::move(info)) {}
  ZQCaptionFunction caption(ev::BuildContext& context) const override {
    const bool nl = dutch(context);
    return captionOf([nl] { return std::string(nl ? "Bestand flyer.pdf bewerken" : "Edit file flyer.pdf"); });
  }
  ViewPtr build(ev::BuildContext& context) const override {
    const auto& texts = TavrixText::of(context);
    const bool nl = texts.language() == TextLanguage::nl;
    auto bus = ZQProvider<EventBus>::maybeOf(context);
    const std::string id = info->componentId;
    // Cancel and save both use this function: each just asks the application with this id to stop,
    // and nothing typed is stored.
    auto close = [bus, id] { bus->fire(ZQApplicationStopEvent(id)); };
    // The form field takes its label as a function, so this wraps fixed text in one:
    // label("E-mail") gives a function that returns E-mail.
    auto label = [](std::string text) { return [text] { return text; }; };
    const ZQFormFieldDecoration markers{.dividerLines = ZQFormFieldDividerLines::bottomOnly,
                                        .formulaColor = colorFromArgb32(0xFF1565C0),
                                        .formulaTarget = true,
                                        .visibilityColor = colorFromArgb32(0xFFFF9800),
                                        .visibilitySource = true};
    // The last entry depends on the payload: "wide" gives the box, and every other payload, the
    // empty default of launchSlideout included, gives a null entry. The width is asked of a new
    // ZQFormFieldModel, not of the one in the providers.
    auto rows = ev::Column({.children = {
        ZQFormField::make({.dividerLines = ZQFormFieldDividerLines::bottomOnly,
                           .label = label(std::string(texts.name())),
                           .control = ev::TextInput({.controller = name_})}),
        ZQFormField::make({.dividerLines = ZQFormFieldDividerLines::bottomOnly,
                           .label = label("E-mail"),
                           .control = ev::TextInput({.controller = email_}),
                           .validationMessage = nl ? "Geen geldig e-mailadres" : "Not a valid e-mail address"}),
        ZQFormField::make({.decoration = markers,
                           .label = label(std::string(texts.quantity())),
                           .control = ev::TextInput({.controller = quantity_})}),
        ZQFormField::make({.dividerLines = ZQFormFieldDividerLines::bottomOnly,
                           .label = label(nl ? "Opmerking" : "Comment"),
                           .control = ev::TextInput({.controller = comment_}),
                           .disabled = true}),
        // A form laid out as wide as the slide-out (as the metadata forms
        // are), which with the panel's lines asks for more than the panel.
        info->payload == "wide" ? ev::SizedBox({.width = ZQFormFieldModel().slideoutWidth(), .height = 8}) : nullptr,
    }});
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.applicationId = id, .color = scaffold_look::colors().onSecondary}),
         .content = rows,
         .actions = {ev::Button({.label = std::string(texts.cancel()), .onPressed = close}),
                     ev::Button({.label = std::string(texts.save()), .onPressed = close})},
         .scrollable = true,
         .padded = true});
  }
  const ZQApplicationInfoPtr info;

 private:
  // The registry makes the slide-out once; what is typed lives as long.
  const std::shared_ptr<ev::TextEditingController> name_ = std::make_shared<ev::TextEditingController>("flyer.pdf");
  // The validation message of this row is fixed in build and does not depend on the text, so
  // typing a full address leaves it standing.
  const std::shared_ptr<ev::TextEditingController> email_ = std::make_shared<ev::TextEditingController>("shop@");
  const std::shared_ptr<ev::TextEditingController> quantity_ = std::make_shared<ev::TextEditingController>("250");
  const std::shared_ptr<ev::TextEditingController> comment_ = std::make_shared<ev::TextEditingController>();
};

// Null parameters give an info with default fields and not a null pointer, because both views read
// from info without a check.
ZQApplicationInfoPtr infoOf(const ValueMapPtr& parameters) {
  return parameters ? ZQApplicationInfo::fromMap(*parameters) : ZQApplicationInfo::make({});
}

// The system's registry with the demonstration's application and slide-out
// in the place of two of its tags, and the plain pages of the stand-ins.
class DemoWidgetFactory final : public IWidgetFactory {
 public:
  ViewPtr create(const std::string& componentTag, const ev::KeyPtr& key, const ValueMapPtr& parameters) const override {
    auto builder = factory(componentTag);
    return builder ? (*builder)(key, parameters) : nullptr;
  }
  std::optional<Builder> factory(const std::string& componentTag) const override {
    // The two tags are tested before system_ is asked, so they win over whatever it has for them.
    // The builders capture nothing and do not depend on this factory's lifetime.
    if (componentTag == "zq-test-app") {
      return [](const ev::KeyPtr& key, const ValueMapPtr& parameters) -> ViewPtr {
        return std::make_shared<const DemoApp>(key, infoOf(parameters));
      };
    }
    if (componentTag == "zq-file-record-editor-slideout") {
      return [](const ev::KeyPtr& key, const ValueMapPtr& parameters) -> ViewPtr {
        return std::make_shared<const DemoFormSlideout>(key, infoOf(parameters));
      };
    }
    return system_.factory(componentTag);
  }

 private:
  tavrix::testing::StandInWidgetFactory system_;
};

using tavrix::test_support::provide;

}  // namespace

void applyPalette(bool dark) {
  const auto& theme = themeDataOf(ZQTheme::TalvoMediaManager);
  ev::Palette::current().set(ZQMaterialPalette::paletteOf(dark ? theme.dark : theme.light));
}

// The registry is set here and not in the header like the other members, because DemoWidgetFactory
// is known only in this source file.
DemoDesktop::DemoDesktop() : registry(std::make_shared<DemoWidgetFactory>()) {}

// Runs while the members still exist. They then go in reverse order of declaration, so the store
// goes before the desktop's hold on the bus it was made with.
DemoDesktop::~DemoDesktop() { store->dispose(); }

ViewPtr DemoDesktop::root(const std::string& locale, bool dark) {
  applyPalette(dark);
  // Tests only the start of the locale, since rfind from position 0 cannot match further on: "nl"
  // and "nl_BE" give true, "en" and "en_nl" give false.
  const bool nl = locale.rfind("nl", 0) == 0;
  auto desktop = ZQScaffold::make(
      {.appBar = ZQAppBar::make({.title = ev::Text("Talvo Media Manager", {.size = 20, .weight = 500})}),
       .body = ZQTabbedApplicationContainer::make(
           {.tooltip = [nl] { return std::string(nl ? "Sluit de actieve applicatie" : "Close active application"); }})});
  // The tree is wrapped from the inside out, so what is added later stands further out. The
  // overlay host is below the providers, which lets dialogs shown in it find them too. The Builder
  // returns the same desktop at each rebuild.
  ViewPtr root = ev::Builder({.key = navigatorKey(), .builder = [desktop](ev::BuildContext&) { return desktop; }});
  root = ev::OverlayHost({.child = root});
  root = textCatalogues(locale, root);
  root = provide(std::make_shared<ZQHistoryDiffModel>(), root);
  root = provide(std::make_shared<ZQValidationReportModel>(), root);
  root = provide(formFields, root);
  root = provide(scaffold, root);
  root = provide<material::ZQDarkModeModel>(std::make_shared<DemoDarkMode>(dark), root);
  // The type is written out because ApplicationsStore would be deduced otherwise, while
  // DemoAppState looks up ZQApplicationsStore.
  root = provide<ZQApplicationsStore>(store, root);
  root = provide<IWidgetFactory>(registry, root);
  root = provide(bus, root);
  // The demo's own actions reach the desktop through the providers too.
  root = provide(std::shared_ptr<DemoDesktop>(std::shared_ptr<void>(), this), root);
  // The last provider holds an aliasing pointer made from an empty shared_ptr: it points to this
  // object but counts and deletes nothing. Copies in views and button lambdas do not keep the
  // DemoDesktop alive, so it has to outlive the returned tree.
  return root;
}

std::string DemoDesktop::launchTab(const std::string& tag, const std::string& unique, const std::string& payload) {
  // One new id serves both as the first argument of launch and as the tab's componentId. The
  // caller needs it for launchSlideout and launchDialog.
  const auto id = ZQUuidFactory::instance().newUuid();
  ZQApplicationLauncherService::launch(
      id, ZQApplicationInfo::make({.componentId = id, .componentTag = tag, .componentUnique = unique, .payload = payload}),
      bus);
  return id;
}

void DemoDesktop::launchSlideout(const std::string& parentId, const std::string& payload) {
  ZQApplicationLauncherService::launch(parentId,
                                     ZQApplicationInfo::make({.parentId = parentId,
                                                              .componentId = ZQUuidFactory::instance().newUuid(),
                                                              .componentTag = "zq-file-record-editor-slideout",
                                                              .payload = payload,
                                                              .modal = true}),
                                     bus);
}

void DemoDesktop::launchDialog(const std::string& parentId) {
  // The opener's id travels in the payload, and the info has no parentId. It goes into the JSON
  // text unescaped, so it has to be a plain id as launchTab returns: a1 gives "callerId":"a1".
  ZQApplicationLauncherService::launch(
      parentId,
      ZQApplicationInfo::make({.componentId = ZQUuidFactory::instance().newUuid(),
                               .componentTag = "zq-lettrix-formatter-dialog",
                               .payload = R"({"callerId":")" + parentId + R"(","records":[],"withCloseButton":true})",
                               .modal = true}),
      bus);
}

}  // namespace tavrix::demo
