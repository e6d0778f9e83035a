#include "applications/admin_tools/zq_admin_app.h"

#include "appkit/frame/zq_application_frame.h"
#include "applications/admin_tools/commands/admin_tool_commands.h"
#include "applications/admin_tools/zq_admin_app_model.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/service/zq_service_state_models.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_log_viewer.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const ZQWidgetFactory::Registration kAdminApp(tags::kAdminApp, &ZQAdminApp::create);

const engine::log::Logger& adminAppLog() { return engine::log::Logger::get("ZQAdminApp"); }

class ZQAdminAppState final : public ev::State<ZQAdminApp> {
 public:
  void initState() override {
    ZQTracerMixin::trace(adminAppLog());
    auto& c = context();
    frame_ = std::make_unique<ZQApplicationFrame>(c, ZQApplicationFrame::infoOf(view().parameters),
                                                  guard().bind([this] { setState({}); }));
    frame_->commandHooks({.ask = guard().bind([this](const ZQCommandQuestion& q) { return ZQYesNoDialog::ask(context(), q); })});
    localeModel_.listen(ZQProvider<material::ZQLocaleModel>::maybeOf(c), guard().bind([this] { ON_LocaleChanged(); }));
    if (localeModel_) shownLocale_ = localeModel_->locale();
    model_ = std::make_shared<ZQAdminAppModel>(ZQAdminAppModel::Setup{
        .client = frame_->client(),
        .bus = frame_->bus(),
        .customers = ZQProvider<CustomersStore>::maybeOf(c),
        // The locale model's language: the root view takes it on its next
        // build, after the greeting of a switch is written.
        .language = [this] {
          if (!localeModel_) return rootTexts().language();
          return localeModel_->language() == "nl" ? TextLanguage::nl : TextLanguage::en;
        },
        .locale = [this] { return localeModel_ && !localeModel_->locale().empty() ? localeModel_->locale() : std::string("en_US"); },
        .reportError = [](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); },
    });
    busy_.listen(model_, guard().bind([this] { setState({}); }));
    model_->greeting();
  }

  void dispose() override {
    localeModel_.reset();
    busy_.reset();
    if (model_) model_->dispose();
  }

  void ON_LocaleChanged() {
    const std::string locale = localeModel_ ? localeModel_->locale() : std::string();
    if (locale == shownLocale_) return;
    shownLocale_ = locale;
    model_->greeting();
  }


  // Runs the tool's command; texts lasts as long as the program.
  void run(ZQAdminTool tool, const TavrixText& texts) {
    adminToolCommandFor(tool).run({{.runner = frame_->runner(),
                                    .guard = guard(),
                                    .texts = texts,
                                    .log = engine::log::Logger::get("ZQAdminApp"),
                                    .launch = frame_->launcher()},
                                   {.model = model_}});
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    // The buttons run their commands after this build: a catalogue that lasts.
    const TavrixText* texts = &TavrixText::lasting(TavrixText::of(context));
    const bool busy = model_->isBusy();
    auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    const double width = 1.5 * (form ? form->slideoutWidth() : 640.0);
    const auto& style = ZQMaterialTheme::of(context);
    std::vector<ev::ViewPtr> buttons{
        ZQFutureCallsButton::make({.onPressed = [this, texts] { run(ZQAdminTool::futureCalls, *texts); },
                                   .disabled = busy,
                                   .showLabel = true}),
        ev::Spacer(),
        // It follows the service's maintenance model, which the signed-in
        // session provides.
        !ZQProvider<ZQMaintenanceModel>::exists(context)
            ? nullptr
            : ZQMaintenanceButton::make({.disabled = busy,
                                         .onPressed = [this, texts] { run(ZQAdminTool::maintenance, *texts); }}),
        ev::Spacer(),
        ZQUpdateScriptsButton::make({.onPressed = [this, texts] { run(ZQAdminTool::updateScripts, *texts); },
                                     .disabled = busy,
                                     .showLabel = true}),
        ev::Spacer(),
        ZQUpdateServerButton::make({.onPressed = [this, texts] { run(ZQAdminTool::updateServer, *texts); },
                                    .disabled = busy,
                                    .showLabel = true}),
        ev::Spacer(),
        ZQRestartButton::make({.onPressed = [this, texts] { run(ZQAdminTool::restart, *texts); },
                               .disabled = busy,
                               .showLabel = true}),
    };
    auto panel = ev::DecoratedBox(
        {.color = style.colors.dialogBackground,
         .borderColor = style.colors.divider,
         .borderWidth = 1,
         .child = ev::Column({.children = {ev::Expanded({.child = material::ZQLogViewer::make(
                                                             {.store = model_->log(), .maximum = 100, .showTime = false})}),
                                           material::ZQDialogFooter::make({.children = {ev::Padding(
                                               {.padding = ev::EdgeInsets::symmetric(20, 0),
                                                .child = ev::Row({.children = std::move(buttons),
                                                                  .crossAlign = ev::CrossAlign::Center})})}})},
                              .crossAlign = ev::CrossAlign::Stretch})});
    auto scaffoldModel = ZQProvider<ZQScaffoldModel>::maybeOf(context);
    return frame_->scaffold({
        .caption = view().caption(context),
        .body = ev::Padding({.padding = ev::EdgeInsets::all(20),
                             .child = ev::Row({.children = {ev::Spacer(), ev::SizedBox({.width = width, .child = panel}),
                                                            ev::Spacer()},
                                               .crossAlign = ev::CrossAlign::Stretch})}),
        .roomForCloseButton = !(scaffoldModel && scaffoldModel->fixedDrawer()),
    });
  }

 private:
  std::unique_ptr<ZQApplicationFrame> frame_;
  std::shared_ptr<ZQAdminAppModel> model_;
  ev::ListenerBinding<material::ZQLocaleModel> localeModel_;
  ev::ListenerBinding<ZQAdminAppModel> busy_;
  std::string shownLocale_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQAdminApp::createState() const { return std::make_unique<ZQAdminAppState>(); }

ZQCaptionFunction ZQAdminApp::caption(ev::BuildContext&) const {
  return captionOf([] { return std::string(rootTexts().adminTools()); });
}

}  // namespace tavrix
