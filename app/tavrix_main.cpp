/*
 * Builds the program's long-lived objects in a fixed order, hands the view tree to the host and
 * keeps the result for the life of the process or until endTavrixMain(). The coroutine startTavrix
 * fills one TavrixRun step by step; tavrixMain starts it, stores the finished run and logs a
 * start-up that failed. Later steps rely on earlier ones: the client needs the configuration, the
 * session manager needs the client with its key manager, and buildRoot needs the models. The tree
 * shares ownership of the run's objects, while the models it makes itself are disposed with it.
 */
#include "app/tavrix_main.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <utility>

#include "app/application/tavrix_application_impl.h"
#include "app/controller/session_controller.h"
#include "app/entry/app_plugins.h"
#include "app/entry/customer_theme_updater.h"
#include "app/entry/failed_call_handler.h"
#include "app/entry/failed_handler_report.h"
#include "app/entry/shipped_licences.h"
#include "app/entry/my_app.h"
#include "core/platform/zq_build_version.h"
#include "app/router/zq_router_model.h"
#include "app/session/authentication_key_store.h"
#include "app/session/connectivity_monitor.h"
#include "app/session/session_manager.h"
#include "app/tavrix_command_line.h"
#include "colours/colors/colors.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/models/config/asset_bundle.h"
#include "core/models/config/session_settings.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/paths/zq_paths.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_multi_provider.h"
#include "engine/async/error_text.h"
#include "engine/loading/first_frame_hold.h"
#include "engine/log/log_format.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "ui/kit/shell/app/zq_engine_binding.h"
#include "ui/kit/shell/app/zq_window_manager.h"
#include "ui/kit/shell/app/zq_window_settings.h"
#include "ui/kit/shell/zq_busy_model.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_feedback.h"
#include "ui/kit/shell/zq_form_field_models.h"
#include "ui/kit/shell/zq_locale_model.h"
#include "ui/kit/shell/zq_restart_application.h"
#include "ui/kit/shell/zq_scaffold_model.h"
#include "ui/kit/trevano/zq_trevano_client_model.h"
#include "ui/kit/trevano/zq_trevano_stylesheet_model.h"
#include "core/reactive/zq_consumer.h"

namespace tavrix {
namespace {

using engine::async::errorText;
using engine::async::Future;
namespace view = engine::view;

const engine::log::Logger& mainLogger() { return engine::log::Logger::get("Main"); }

// Root level WARNING and the application's line format and filters. Set up
// once per process; a new start replaces the handler of the one before.
void initLogging() {
  static engine::log::HandlerId handler = 0;
  // Without the removal a second start in the same process would leave two handlers installed. 0
  // stands for no handler so far.
  if (handler != 0) engine::log::removeHandler(handler);
  handler = engine::log::installDefaultHandler();
}

// The configuration model of the command line, or null when start-up ends
// here (help, or a command line the parser rejects).
std::shared_ptr<ZQConfigurationModel> initCommandLineArguments(EventBus& eventBus, const std::vector<std::string>& args,
                                                               const TavrixHost& host) {
  TavrixCommandLine commandLine;
  try {
    commandLine = parseCommandLine(args);
  } catch (const CommandLineError& error) {
    printRejection(error);
    // host.exit may be unset or may return, so it is the null result that stops startTavrix.
    if (host.exit) host.exit(2);
    return nullptr;
  }
  auto configuration = std::make_shared<ZQConfigurationModel>(
      eventBus, ConfigurationArguments{
                    .host = commandLine.host, .customer = commandLine.customer, .help = commandLine.help});
  std::string list = "[";
  for (std::size_t i = 0; i < args.size(); ++i) list += (i > 0 ? ", " : "") + args[i];
  mainLogger().info("ARGS: " + list + "]");
  if (configuration->help()) {
    printUsage();
    if (host.exit) host.exit(0);
    return nullptr;
  }
  return configuration;
}

// The key manager must be set before a SessionManager is built on this client, as its constructor
// takes the manager once and throws std::logic_error when there is none.
std::shared_ptr<Client> initServiceClient(ZQConfigurationModel& configuration) {
  mainLogger().finest("API Client @ " + configuration.host());
  auto client = std::make_shared<Client>(configuration.host(), &onFailedCall);
  // The key is kept in the session's secure storage, never in plain local
  // preferences.
  client->setAuthenticationKeyManager(std::make_shared<AuthenticationKeyStore>("production"));
  client->setConnectivityMonitor(std::make_shared<ConnectivityMonitor>());
  configuration.setClient(client);
  return client;
}

// JsonBlob values are written as their JSON text.
void initJsonEncoders() {
  // The encoder list outlives a single start, so a second one must not append the same encoder
  // again.
  static bool added = false;
  if (added) return;
  added = true;
  JsonObjectV2::stringEncoders().push_back([](const Value& value) -> Value {
    // A null blob is passed on unchanged, like a value of another kind.
    if (value.isJsonBlob() && value.asJsonBlob()) return Value(value.asJsonBlob()->toString());
    return value;
  });
}

void initLicense() {
  static bool added = false;
  // The registry is shared by the whole process; a second start would add the same entries once
  // more.
  if (added) return;
  added = true;
  LicenseRegistry::add(LicenseEntry::withLineBreaks(
      {"Tavrix"}, "", "Copyright " + std::to_string(ZQBuildVersion::current().year()) + " Tavrix"));
  registerShippedLicences();
}

void initDirectories() {
  const auto& paths = ZQPaths::instance();
  mainLogger().info("Documents " + paths.documents());
  const std::string& downloads = paths.downloads();
  mainLogger().info("Downloads " + (downloads.empty() ? std::string("--") : downloads));
}

// The first window set-up, through an application object of its own.
Future<void> initWindow(IApplication& application) {
  // application is held by reference across both waits, so its owner must keep it until the future
  // is done; startTavrix does so through run->windowApplication. The window manager has to be
  // ready before the window is restored.
  auto ready = ZQWindowManager::instance().ensureInitialized();
  co_await ready;
  auto restore = restoreWindow(application, "ZQ - tavrix webshop");
  co_await restore;
}

// startTavrix calls this twice, for the window set-up and for the tree. A host factory that yields
// null is an error rather than a reason to fall back on TavrixApplicationImpl; the exception fails
// the start-up future and is logged by tavrixMain.
std::shared_ptr<IApplication> makeApplication(const TavrixHost& host, EventBus& eventBus, Client& client) {
  if (!host.makeApplication) return std::make_shared<TavrixApplicationImpl>(eventBus, client);
  auto application = host.makeApplication(eventBus, client);
  if (!application) throw std::logic_error("no application object was made");
  return application;
}

// A failed initialisation of a provided model is logged.
void logFailure(Future<void> work, const char* what) {
  // The work is not awaited, so a slow load does not hold up the tree. what is captured as a bare
  // pointer and read when the failure arrives, so pass string literals only; the error text
  // follows it directly, hence their closing ": ".
  work.catchError([what](std::exception_ptr error) { mainLogger().warning(std::string(what) + errorText(error)); });
}

// A provider of a value made at start-up, which the tree does not own.
template <class T>
std::shared_ptr<const ZQNestable> shared(std::shared_ptr<T> value) {
  // Each creation hands out the same object, so its state carries over when the tree is built
  // anew.
  return ZQProvider<T>::make({.create = [value](view::BuildContext&) { return value; }});
}

// A provider of a value made when the provider is first built and disposed
// with the tree.
template <class T>
std::shared_ptr<const ZQNestable> owned(std::function<std::shared_ptr<T>()> make,
                                        std::function<void(T&)> onCreated = {}) {
  // A tree built anew calls make again and starts with a fresh model, so nothing that has to
  // survive a restart of the tree belongs in one of these.
  return ZQProvider<T>::make({.create = [make = std::move(make)](view::BuildContext&) { return make(); },
                              .onCreated = std::move(onCreated),
                              .disposeValue = true});
}

// The providers of the root and the tree below them.
view::ViewPtr buildRoot(const TavrixRun& run) {
  // Copies for the lambdas below: they can run after this function has returned, so they hold
  // shared pointers of their own and never capture the reference run.
  auto theme = run.customerTheme;
  auto scheme = run.customerScheme;
  // The login pages show the shell's dark mode: when a session ends it reads
  // the mode chosen last, also inside the session.
  auto shellDarkMode = std::make_shared<std::weak_ptr<shell::ZQDarkModeModel>>();
  std::vector<std::shared_ptr<const ZQNestable>> providers{
      shared<IApplication>(run.application),
      owned<ZQRouterModel>([manager = run.sessionManager] { return std::make_shared<ZQRouterModel>(manager); }),
      shared<ZQTrevanoClientModel>(run.trevanoClient),
      shared<ZQTrevanoStylesheetModel>(run.trevanoStylesheet),
      shared<ZQCustomerThemeModel>(theme),
      shared<ZQCustomerSchemeModel>(scheme),
      owned<shell::ZQDarkModeModel>(
          [shellDarkMode] {
            // The box shellDarkMode is shared with onModelsReset below. It is refilled for each
            // model made, so the reset finds the current one, and it holds the model weakly, so a
            // disposed model is not kept alive.
            auto model = std::make_shared<shell::ZQDarkModeModel>();
            *shellDarkMode = model;
            return model;
          },
                                    [](shell::ZQDarkModeModel& model) {
                                      logFailure(model.load(), "The dark mode could not be read: ");
                                    }),
      owned<shell::ZQLocaleModel>(
          [application = run.application] {
            // The stored choice is read before the root navigator exists:
            // the model asks the entry's application object directly.
            auto model = std::make_shared<shell::ZQLocaleModel>();
            // The raw pointer stays valid because the finder itself holds the application.
            model->setApplicationFinder([application] { return application.get(); });
            return model;
          },
          [](shell::ZQLocaleModel& model) { logFailure(model.initLocale(), "The locale could not be read: "); }),
      owned<shell::ZQBusyModel>([] { return std::make_shared<shell::ZQBusyModel>(); }),
      owned<ZQWidgetContext>([] { return std::make_shared<ZQWidgetContext>(ZQWidgetContext::app); }),
      owned<shell::ZQScaffoldModel>([theme, scheme] { return std::make_shared<shell::ZQScaffoldModel>(theme, scheme); },
                                    [](shell::ZQScaffoldModel& model) {
                                      logFailure(model.load(), "The scaffold settings could not be read: ");
                                    }),
      owned<shell::ZQFormFieldModel>([] { return std::make_shared<shell::ZQFormFieldModel>(); }),
      owned<ZQFlexibleFormFieldModel>([] { return std::make_shared<ZQFlexibleFormFieldModel>(); }),
      owned<ZQFeedbackData>([] { return std::make_shared<ZQFeedbackData>(); }),
      owned<ZQBuildVersion>([] { return std::make_shared<ZQBuildVersion>(ZQBuildVersion::current()); }),
  };
  // Only the dark mode is read in the builder; the customer theme and the locale are listed so
  // that a change of theirs builds the shell again too.
  auto shellView = ZQConsumer3<shell::ZQDarkModeModel, ZQCustomerThemeModel, shell::ZQLocaleModel>({
      .builder =
          [](view::BuildContext&, shell::ZQDarkModeModel& darkMode, ZQCustomerThemeModel&, shell::ZQLocaleModel&) {
            return ZQFeedback::make({
                .child = MyApp::make(),
                .themeMode = darkMode.mode(),
                .feedbackMode = FeedbackMode::draw,
                .factor = 3.0,
            });
          },
  });
  static const view::KeyPtr providersKey = view::key("ZQMultiProvider.root");
  auto restartable = ZQRestartApplication::make(
      ZQMultiProvider::make({.key = providersKey, .providers = std::move(providers), .child = std::move(shellView)}));
  // From the outside in, the tree is the session controller, the restart wrapper, the providers
  // and the shell. The controller thus stands above the models a restart replaces, and reaches the
  // dark mode through the callback instead of a provider.
  return SessionController::make({
      .client = run.client,
      .sessionManager = run.sessionManager,
      .eventBus = run.eventBus,
      .configuration = run.configuration,
      .child = std::move(restartable),
      .onUserInfo = run.updateCustomerTheme,
      .onModelsReset =
          [shellDarkMode] {
            // lock() yields null before the first model is made and after the last one is gone;
            // there is nothing to reload then.
            if (auto model = shellDarkMode->lock()) logFailure(model->load(), "The dark mode could not be read: ");
          },
  });
}

}  // namespace

// args and host are taken by value because the coroutine needs them after its waits, when the
// caller's objects may be gone. The future yields null when the command line ends the start-up,
// and fails when a step throws. host.onStep hears a step's name before the step runs, so the last
// name told is the step that failed.
Future<std::shared_ptr<TavrixRun>> startTavrix(std::vector<std::string> args, TavrixHost host) {
  const auto step = [&host](std::string_view name) {
    if (host.onStep) host.onStep(name);
  };
  auto run = std::make_shared<TavrixRun>();

  step("initCommon");
  auto common = ZQEngineBinding::initCommon();
  co_await common;

  step("initLogging");
  initLogging();

  step("eventBus");
  run->eventBus = std::make_shared<EventBus>();
  // Done before the configuration, the first to receive the bus, gets hold of it.
  tellHandlerFailuresOn(run->eventBus);

  step("initCommandLineArguments");
  run->configuration = initCommandLineArguments(*run->eventBus, args, host);
  // The half-filled run is dropped here, with only the event bus in it.
  if (!run->configuration) co_return nullptr;

  step("initServiceClient");
  run->client = initServiceClient(*run->configuration);
  auto settings = SessionSettings::load(AssetBundle::application());
  // The start-up waits for the settings, and a failure to load them ends it, as nothing here
  // catches the error. The account is set before the Trevano models and the tree exist.
  run->client->modules.trevano.setAccount((co_await settings).backOffice);

  step("initSessionManager");
  // The manager keeps a reference to modules.auth, so the client must outlive it; the run holds
  // both. With no storage given, the user's information goes to the session's secure storage.
  run->sessionManager = std::make_shared<SessionManager>(run->client->modules.auth);
  // Its future is not awaited: the session check runs beside the steps below, and a slow service
  // does not delay the window. Whoever calls initialize() later gets this same check.
  run->sessionManager->beginInitialize();

  step("initJsonEncoders");
  initJsonEncoders();

  step("initLicense");
  initLicense();

  step("initDirectories");
  initDirectories();

  step("initWindow");
  // This object serves the first window set-up only; the one the tree provides is made further
  // down, once the customer models exist. The run owns it because initWindow works on a reference
  // while it waits.
  run->windowApplication = makeApplication(host, *run->eventBus, *run->client);
  auto firstWindow = initWindow(*run->windowApplication);
  co_await firstWindow;

  step("trevanoClientModel");
  run->trevanoClient = std::make_shared<ZQTrevanoClientModel>(*run->client);
  step("trevanoStylesheetModel");
  run->trevanoStylesheet = std::make_shared<ZQTrevanoStylesheetModel>(run->trevanoClient);
  step("customerThemeModel");
  run->customerTheme = std::make_shared<ZQCustomerThemeModel>(ZQCustomerTheme::neutral);
  step("customerSchemeModel");
  run->customerScheme = std::make_shared<ZQCustomerSchemeModel>();
  // The look starts neutral. The updater works on the same two models that the tree provides, and
  // SessionController receives it as onUserInfo, so the views follow the user's customer without
  // being handed new models.
  run->updateCustomerTheme = customerThemeUpdater(run->trevanoClient, run->customerTheme, run->customerScheme);

  step("application");
  run->application = makeApplication(host, *run->eventBus, *run->client);

  step("ZQEngineBinding.initWindow");
  // From here on the window works with the application object of the tree, no longer with
  // windowApplication.
  auto window = ZQEngineBinding::initWindow(*run->application);
  co_await window;

  step("runApp");
  // buildRoot copies the pointers out of the run, so every member it reads must be set by now; one
  // assigned later would not reach the tree.
  run->root = buildRoot(*run);
  // Without host.runApp the tree is built and kept in the run, but not shown by this function.
  if (host.runApp) host.runApp(run->root);
  // The colour books are built once the first frame is on the screen,
  // before a user can ask for a colour: the first look-up then costs what
  // any later one does.
  engine::loading::afterFirstPaint().then([] { colorsInit(); });
  co_return run;
}

namespace {

// What start-up made: it stays until the process ends, or until
// endTavrixMain().
std::shared_ptr<TavrixRun>& currentRun() {
  // The holder is allocated once and never deleted, so no static destructor takes the run apart at
  // process exit, when other statics that its objects use may already be gone.
  static auto* const current = new std::shared_ptr<TavrixRun>();
  return *current;
}

}  // namespace

// Gives up this reference only: an object lives on while the tree or a callback still shares it.
// Call it after the start-up has finished, since a run that completes later is stored all the
// same. With no run held it does nothing.
void endTavrixMain() { currentRun().reset(); }

// May return while the start-up is still waiting, so the caller has to keep the event loop
// running. Failures of startTavrix are not thrown to the caller; they reach the log.
void tavrixMain(const std::vector<std::string>& args, TavrixHost host) {
  registerApplicationPlugins(applicationPlugins(), std::cout);
  auto started = startTavrix(args, std::move(host));
  started
      .then([](std::shared_ptr<TavrixRun> run) {
        // Null comes after --help or a rejected command line, and the run of an earlier start, if
        // there is one, then stays in place.
        if (run) currentRun() = std::move(run);
      })
      .catchError([](std::exception_ptr error) { mainLogger().severe("Start-up failed: " + errorText(error)); });
}

}  // namespace tavrix
