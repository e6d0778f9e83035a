#include "applications/admin_tools/zq_admin_app.h"

#include "applications/admin_tools/zq_admin_app_model.h"
#include "applications/admin_tools/zq_admin_tools_texts.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/service/zq_service_state_models.h"
#include "core/reactive/event_bus.h"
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

const ZQWidgetFactory::Registration kAdminApp("zq-admin-app", &ZQAdminApp::fromMap);

const engine::log::Logger& adminAppLog() { return engine::log::Logger::get("ZQAdminApp"); }

constexpr ev::Color kAskColor = ev::Color::rgb(0xDC3545);

class ZQAdminAppState final : public ev::State<ZQAdminApp> {
 public:
  void initState() override {
    ZQTracerMixin::trace(adminAppLog());
    auto& c = context();
    localeModel_.listen(ZQProvider<material::ZQLocaleModel>::maybeOf(c), guard().bind([this] { ON_LocaleChanged(); }));
    if (localeModel_) shownLocale_ = localeModel_->locale();
    model_ = std::make_shared<ZQAdminAppModel>(ZQAdminAppModel::Setup{
        .client = ZQProvider<Client>::maybeOf(c),
        .bus = ZQProvider<EventBus>::maybeOf(c),
        .customers = ZQProvider<CustomersStore>::maybeOf(c),
        .language = [] { return rootTexts().language(); },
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

  // Asks first; runs the tool on "yes" only.
  void ask(std::string question, std::function<void()> tool) {
    ZQYesNoDialog::show(context(), {.title = [] { return std::string(rootTexts().areYouSure()); },
                                    .question = [question] { return question; },
                                    .icon = material::ZQIcons::warning,
                                    .iconColor = kAskColor,
                                    .width = 640})
        .then(guard().bind([tool = std::move(tool)](const std::string& answer) {
          if (answer == "yes") tool();
        }));
  }

  void ON_Restart(const ZQAdminToolsTexts& texts, const TavrixText& common) {
    ask(std::string(common.serverRestart()), guard().bind([this, texts, &common] {
      const std::string second = std::string(texts.restartDescription()) + "\n\n" + std::string(common.areYouSure());
      ZQYesNoDialog::show(context(), {.title = [title = std::string(common.serverRestart())] { return title; },
                                      .question = [second] { return second; },
                                      .icon = material::ZQIcons::restart,
                                      .iconColor = kAskColor,
                                      .width = 640})
          .then(guard().bind([this](const std::string& answer) {
            adminAppLog().info("YESNO DIALOG RETURNED " + answer);
            if (answer == "yes") model_->restart();
          }));
    }));
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& common = TavrixText::of(context);
    const ZQAdminToolsTexts texts(common);
    const bool busy = model_->isBusy();
    auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    const double width = 1.5 * (form ? form->slideoutWidth() : 640.0);
    const auto& style = ZQMaterialTheme::of(context);
    std::vector<ev::ViewPtr> buttons{
        ZQFutureCallsButton::make({.onPressed = [this] { model_->listFutureCalls(); }, .disabled = busy, .showLabel = true}),
        ev::Spacer(),
        // It follows the service's maintenance model, which the signed-in
        // session provides.
        !ZQProvider<ZQMaintenanceModel>::exists(context)
            ? nullptr
            : ZQMaintenanceButton::make({.disabled = busy,
                                         .onPressed = [this, q = std::string(texts.maintenanceQuestion())] {
                                           ask(q, [this] { model_->maintenance(); });
                                         }}),
        ev::Spacer(),
        ZQUpdateScriptsButton::make({.onPressed = [this, q = std::string(texts.scriptsDescription())] {
                                       ask(q, [this] { model_->updateScripts(); });
                                     },
                                     .disabled = busy,
                                     .showLabel = true}),
        ev::Spacer(),
        ZQUpdateServerButton::make({.onPressed = [this, q = std::string(texts.serverDescription())] {
                                      ask(q, [this] { model_->updateServer(); });
                                    },
                                    .disabled = busy,
                                    .showLabel = true}),
        ev::Spacer(),
        ZQRestartButton::make({.onPressed = [this, texts, &common] { ON_Restart(texts, common); },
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
    return ZQApplicationScaffold::make({
        .caption = view().caption(context),
        .body = ev::Padding({.padding = ev::EdgeInsets::all(20),
                             .child = ev::Row({.children = {ev::Spacer(), ev::SizedBox({.width = width, .child = panel}),
                                                            ev::Spacer()},
                                               .crossAlign = ev::CrossAlign::Stretch})}),
        .roomForCloseButton = !(scaffoldModel && scaffoldModel->fixedDrawer()),
    });
  }

 private:
  std::shared_ptr<ZQAdminAppModel> model_;
  ev::ListenerBinding<material::ZQLocaleModel> localeModel_;
  ev::ListenerBinding<ZQAdminAppModel> busy_;
  std::string shownLocale_;
};

}  // namespace

ev::ViewPtr ZQAdminApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQAdminApp>(key);
}

std::unique_ptr<ev::StateBase> ZQAdminApp::createState() const { return std::make_unique<ZQAdminAppState>(); }

ZQCaptionFunction ZQAdminApp::caption(ev::BuildContext&) const {
  return captionOf([] { return std::string(rootTexts().adminTools()); });
}

}  // namespace tavrix
