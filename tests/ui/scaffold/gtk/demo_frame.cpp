/*
 * Runs the desktop with its drawer against a fake service, so that sign-in, stores, logo and
 * events work without a real one. The DemoFrame constructor seeds a user, a customer and a logo in
 * the fakes and links the models to one client and one event bus. signIn then takes that user
 * through authentication, session, user model, customer store and configuration, in that order.
 * root and around give the view tree, with the same models as providers, and the remaining methods
 * let a test cause events or look at the result. All of this state lives in Parts.
 */
#include "tests/support/provide_value.h"
#include "tests/ui/scaffold/gtk/demo_frame.h"

#include <glib.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <iterator>

#include "app/session/session_manager.h"
#include "app/text/text_scope.h"
#include "core/events/app_events.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/asset_bundle.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/config/zq_desktop_configuration_model.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/service/zq_service_state_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/navigation/my_navigator_observer.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_service/memory_key_manager.h"
#include "tests/support/fake_store/fake_desktop_api.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/memory_storage.h"
#include "tests/ui/scaffold/gtk/demo_desktop.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_customer_themes.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_theme_model.h"
#include "ui/scaffold/applications/applications_store.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/desktop/zq_desktop.h"
#include "ui/scaffold/drawer/zq_drawer_menu.h"
#include "engine/view/layout_builder.h"
#include "ui/scaffold/frame/zq_app_bar.h"
#include "ui/scaffold/frame/zq_scaffold.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix::demo {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Used twice: the constructor registers the user with this address and the pass phrase below, and
// signIn authenticates with the same pair. The domain is also the emailDomain of the seeded
// customer.
constexpr const char* kEmail = "demo@tavrix.test";
constexpr const char* kPassword = "a long pass phrase";

using tavrix::test_support::provide;

ZQApplicationInfoPtr application(const std::string& tag) {
  return ZQApplicationInfo::make({.componentTag = tag, .componentUnique = ""});
}

// The drawer of a desktop: applications, and an administration entry with
// its own sub-menu.
std::vector<ZQDrawerMenuItem> demoDrawerItems(bool nl, std::shared_ptr<EventBus> bus) {
  using material::ZQIcons;
  // Only the tag and the unique text are taken from the entry's info. The id is made at each
  // click, so two clicks on one entry ask for two different componentIds.
  ZQDrawerClick launch = [bus](const ZQApplicationInfoPtr& info) {
    const auto id = ZQUuidFactory::instance().newUuid();
    ZQApplicationLauncherService::launch(
        id, ZQApplicationInfo::make({.componentId = id, .componentTag = info->componentTag, .componentUnique = info->componentUnique}),
        bus);
  };
  return compact<ZQDrawerMenuItem>({
      ZQDrawerMenuItem::render(ZQIcons::folder, application("zq-file-system-app"), [nl] { return std::string(nl ? "Bestanden" : "Files"); },
                               launch, true),
      ZQDrawerMenuItem::render(ZQIcons::shoppingCart, application("zq-shop-app"), [] { return std::string("Shop"); }, launch, true),
      ZQDrawerMenuItem::render(
          ZQIcons::settings, application(""), [nl] { return std::string(nl ? "Beheer" : "Administration"); }, launch, true,
          {ZQDrawerSubMenuItem::render(ZQIcons::users, application("zq-users-app"), [nl] { return std::string(nl ? "Gebruikers" : "Users"); },
                                       launch, true),
           ZQDrawerSubMenuItem::render(ZQIcons::customer, application("zq-customers-app"), [nl] { return std::string(nl ? "Klanten" : "Customers"); },
                                       launch, true)}),
      ZQDrawerMenuItem::render(ZQIcons::chat, application("zq-chat-room-app"), [] { return std::string("Chat"); }, launch, false),
  });
}

}  // namespace

// The order of the members matters, as they are made from top to bottom and destroyed in reverse.
// service comes first because the other fakes are built on it and the client takes its address.
// Members declared without a value, such as session and user, are null until the DemoFrame
// constructor fills them.
struct DemoFrame::Parts {
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  fake::FakePublicApi publicApi{service, records};
  fake::FakeDesktopApi desktopApi{service};
  fake::FakeStorage storage{service, records};
  std::shared_ptr<Client> client = std::make_shared<Client>(service.address(), [](auto&&...) {});
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::vector<std::string> started;
  // Listens to the start event, which is the request, so an application is listed even if no view
  // comes of it, and twice if asked for twice. It writes to started, which has to stay declared
  // above it so that it outlives the subscription.
  engine::async::StreamSubscription starts = bus->on<ZQApplicationStartEvent>().listen(
      [this](const std::shared_ptr<const ZQApplicationStartEvent>& e) { started.push_back(e->info->componentTag); });
  std::shared_ptr<fake::MemoryKeyManager> keys = std::make_shared<fake::MemoryKeyManager>();
  std::shared_ptr<SessionManager> session;
  std::shared_ptr<ZQConfigurationModel> config;
  std::shared_ptr<ZQUserInfoModel> user;
  std::shared_ptr<CustomersStore> customers;
  std::shared_ptr<UserGroupsStore> groups;
  std::shared_ptr<MetadataDefinitionsStore> definitions;
  std::shared_ptr<ZQCustomerConfiguration> customerConfiguration = std::make_shared<ZQCustomerConfiguration>();
  std::shared_ptr<ZQDesktopConfigurationModel> desktop = std::make_shared<ZQDesktopConfigurationModel>(AssetBundle::application());
  std::shared_ptr<ZQMaintenanceModel> maintenance;
  std::shared_ptr<ZQServerTimeModel> serverTime;
  std::shared_ptr<ZQMailQueueModel> mailQueue;
  std::shared_ptr<ApplicationsStore> store;
  std::shared_ptr<IWidgetFactory> registry = std::make_shared<ZQWidgetFactory>();
  std::shared_ptr<ZQScaffoldModel> scaffold = std::make_shared<ZQScaffoldModel>();
  std::shared_ptr<ZQFormFieldModel> formFields = std::make_shared<ZQFormFieldModel>();
  std::shared_ptr<ZQThemeModel> theme = std::make_shared<ZQThemeModel>(ZQTheme::TalvoMediaManager);
  std::shared_ptr<MyNavigatorObserver> navigator = std::make_shared<MyNavigatorObserver>();
  std::int64_t authId = 0;
  fake::Json userJson;
  bool signedIn = false;
  std::string logoLink;
  int logoLinksGiven = 0;
};

const std::vector<std::string>& DemoFrame::startedApplications() const { return parts->started; }

// The steps build on each other: addUser gives the authId for the seeded user, and the userJson
// that comes back gives seedLogo its customer id. The key manager is set on the client before the
// session is made from its auth module.
DemoFrame::DemoFrame() : parts(std::make_unique<Parts>()) {
  auto& p = *parts;
  p.service.setRecording(false);
  p.publicApi.setRunMode("development");
  p.desktopApi.setFutureCalls(3);
  p.authId = p.service.auth().addUser("Demo User", kEmail, kPassword);
  p.userJson = p.records.seedCustomerWithUser("Demo", p.authId, "Demo User", kEmail);
  seedLogo();
  p.client->setAuthenticationKeyManager(p.keys);
  p.session = std::make_shared<SessionManager>(p.client->modules.auth, std::make_shared<testing::MemoryStorage>());
  p.config = std::make_shared<ZQConfigurationModel>(*p.bus, ConfigurationArguments{});
  p.user = std::make_shared<ZQUserInfoModel>(*p.client, p.session, *p.bus, p.config, [](ZQUserInfoModel&) {});
  p.customers = std::make_shared<CustomersStore>(*p.client, *p.bus, p.user);
  p.groups = std::make_shared<UserGroupsStore>(*p.client, *p.bus, p.user);
  p.definitions = std::make_shared<MetadataDefinitionsStore>(*p.client, *p.bus, p.user);
  // The stores need the user model in their constructors and the user model needs the stores, so
  // the model is made first and gets them afterwards through these setters.
  p.user->setCustomersStore(p.customers);
  p.user->setUserGroupsStore(p.groups);
  p.user->setMetadataDefinitionsStore(p.definitions);
  p.user->setCustomerConfiguration(p.customerConfiguration);
  p.maintenance = std::make_shared<ZQMaintenanceModel>(*p.bus);
  p.serverTime = std::make_shared<ZQServerTimeModel>(*p.bus);
  p.mailQueue = std::make_shared<ZQMailQueueModel>(*p.bus);
  p.store = std::make_shared<ApplicationsStore>(*p.bus);
  // The drawer stands beside the desktop.
  p.scaffold->setFixedDrawer(true);
}

// Disposes in the opposite order of construction, while Parts still holds everything: the stores
// were made with the user model, and the user model with the session.
DemoFrame::~DemoFrame() {
  auto& p = *parts;
  p.store->dispose();
  p.definitions->dispose();
  p.groups->dispose();
  p.customers->dispose();
  p.user->dispose();
  p.session->dispose();
  // Work of the frame still under way (a font load) may hold its user model
  // a little longer, and that model the bus: the bus goes after it.
  const std::weak_ptr<ZQUserInfoModel> user = p.user;
  // This copy keeps the bus alive when Parts goes. The user model is watched through a weak
  // pointer instead, since a strong one here would keep it from ever expiring.
  const auto bus = p.bus;
  parts.reset();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Pending work can finish only if the main loop runs, so each round handles what is ready
  // without blocking and sleeps one millisecond when there was nothing. The loop ends as soon as
  // the model is gone, or after two seconds if something keeps holding it.
  while (!user.expired() && std::chrono::steady_clock::now() < until) {
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The customer's logo: the "customer_logo" definition, carried by the
// customer, naming a stored picture that the storage hands out a link for.
void DemoFrame::seedLogo() {
  auto& p = *parts;
  const std::int64_t customerId = p.userJson["customerId"].get<std::int64_t>();
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  // The value type is integer because the field holds a file id. That id, 9002, has to be the same
  // in the file record, the customer's field, the storage path and the link handler below.
  definition->id = 9001;
  definition->customerId = customerId;
  definition->name = "customer_logo";
  definition->inputType = "zq-metadata-editor-integer-input";
  definition->valueType = "integer";
  definition->active = true;
  definition->version = 1;
  p.records.seed("TavrixMetadataDefinition", fake::Json::parse(definition->toString()));
  const std::int64_t fileId = 9002;
  auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  file->id = fileId;
  file->customerId = customerId;
  file->name = "logo.png";
  file->active = true;
  file->version = 1;
  p.records.seed("TavrixFile", fake::Json::parse(file->toString()));
  // Seeds the customer under the id it already got in the constructor, now with the logo. It needs
  // both the definition id and the field value; logoState reports them separately as carries and
  // field.
  auto customer = IDatabaseObject::forClass<TavrixCustomer>(EntityClass::TavrixCustomer);
  customer->id = customerId;
  customer->customerId = customerId;
  customer->name = "Demo";
  customer->active = true;
  customer->version = 2;
  customer->emailDomain = "tavrix.test";
  customer->addMetadataDefinitionId(*definition);
  customer->setField("customer_logo", Value(fileId), "integer");
  p.records.seed("TavrixCustomer", fake::Json::parse(customer->toString()));
  // Opened as binary so that the bytes stay as they are. If the picture cannot be opened, bytes is
  // empty and is stored and served all the same.
  std::ifstream picture(AssetBundle::applicationFile("assets/images/TalvoMerisk-logo.png"), std::ios::binary);
  // The storage keeps it as the file's bytes; the link the service gives
  // for it is the demonstration's own (its name tells an SVG drawing), the
  // storage's for every other file.
  const std::string bytes(std::istreambuf_iterator<char>(picture), {});
  p.storage.files[p.storage.filePath(customerId, fileId)] = bytes;
  serveLogo("logo.png", bytes);
  // The present handler has to be fetched before it is replaced, because the new one passes
  // requests for every file but the logo on to it.
  auto stored = p.service.handler("tavrixStorage", "getFileLink");
  p.service.handle("tavrixStorage", "getFileLink", [&p, stored, fileId](const fake::CallRequest& r) -> fake::Json {
    if (r.intArgument("fileId") != fileId) return stored(r);
    r.requireUser();
    ++p.logoLinksGiven;
    // Read at the time of the call, so a link asked for after another serveLogo names the new
    // picture. The count above goes up only for the logo, and only once requireUser has let the
    // request through.
    return p.logoLink;
  });
}

int DemoFrame::logoLinksGiven() const { return parts->logoLinksGiven; }

// Puts the bytes at a path and makes the link to it the current one; the file in the storage stays
// as it was. The address has to end in a slash, since the link adds "pictures/logo.png" where the
// path is "/pictures/logo.png".
void DemoFrame::serveLogo(const std::string& name, std::string bytes) {
  auto& p = *parts;
  p.service.serveBody("/pictures/" + name, std::move(bytes));
  p.logoLink = p.service.address() + "pictures/" + name;
}

bool DemoFrame::signedIn() const { return parts->signedIn; }

// One line that tells how far the logo's data has come, for a test's failure message or log. With
// nothing loaded it reads "def=no customer=no field=- carries=no defs=0". Without a customer id in
// the user model the store is not asked.
std::string DemoFrame::logoState() const {
  auto& p = *parts;
  auto def = p.definitions->findByName("customer_logo");
  auto customer = p.user->customerId() ? p.customers->findById(*p.user->customerId()) : nullptr;
  return std::string("def=") + (def ? "yes" : "no") + " customer=" + (customer ? "yes" : "no") +
         " field=" + (customer ? customer->getField("customer_logo").toString() : "-") +
         " carries=" + (customer && def && customer->hasMetadataDefinitionId(*def) ? "yes" : "no") + " defs=" + std::to_string(p.definitions->length());
}

// Looks only at whether the list is empty, so it cannot tell a user who left from one who was
// never there.
bool DemoFrame::leftTheChat() const { return parts->desktopApi.present().empty(); }

// A coroutine that uses Parts after each wait, so the frame has to live until the returned future
// is done. signedIn is set last and stays false while a step is under way or when one fails. The
// user record is filled in by hand; only its two ids come from the seeded JSON.
engine::async::Future<void> DemoFrame::signIn() {
  auto& p = *parts;
  auto authenticating = p.client->modules.auth.email.authenticate(kEmail, kPassword);
  auto response = co_await authenticating;
  auto registering = p.session->registerSignedInUser(response.userInfo, response.keyId.value_or(0), response.key.value_or(""));
  co_await registering;
  auto record = IDatabaseObject::forClass<TavrixUser>(EntityClass::TavrixUser);
  record->id = p.userJson["id"].get<std::int64_t>();
  record->customerId = p.userJson["customerId"].get<std::int64_t>();
  record->name = "Demo User";
  record->active = true;
  record->version = 1;
  record->userInfo = p.authId;
  p.user->setHasConnection(true);
  auto setting = p.user->set(record);
  co_await setting;
  // As the session start does: the customer in its store.
  auto fetching = p.customers->fetchModelById(Value(record->customerId));
  co_await fetching;
  // Takes the customer's name from the user model, so it has to come after the user is set and the
  // customer fetched.
  auto loading = p.desktop->loadConfiguration({.customerName = p.user->customerName()});
  co_await loading;
  p.signedIn = true;
}

void DemoFrame::countMessages(std::int64_t messages, std::int64_t notifications) {
  parts->bus->fire(WebSocketInfoEvent(messages, notifications));
}

// Replaces the handler for good: each later findById on this frame's folder persister fails as
// well. The handler ignores its request, so the two arguments of the call have no influence.
void DemoFrame::failACall() {
  auto& p = *parts;
  p.service.handle("tavrixFolderPersister", "findById", [](const fake::CallRequest&) -> fake::Json {
    // The service's "Folder does not exist".
    throw fake::ServiceFailure::exception(10, "java.lang.Exception: The folder store is not reachable");
  });
  ZQErrorHandlingMixin::reportOnError(p.client->tavrixFolderPersister.findById(1, 1));
}

ViewPtr DemoFrame::root(const std::string& locale, bool dark) {
  auto& p = *parts;
  const bool nl = locale.rfind("nl", 0) == 0;
  // As high as the window leaves it, as the editions make their drawers.
  auto drawer = ev::LayoutBuilder({.builder = [nl, bus = p.bus](ev::BuildContext&, ev::Size size) {
    // The builder runs with the size the layout gives, so the height follows the window while the
    // width stays 500. The items are made anew each time, with the language and bus caught when
    // root was called.
    return ZQDrawerMenu::make(
        {.header = ev::Padding({.padding = ev::EdgeInsets::all(16), .child = ev::Text("Talvo Media Manager", {.size = 16, .weight = 700})}),
         .items = demoDrawerItems(nl, bus),
         .width = 500,
         .height = size.height});
  }});
  auto desktop = ZQScaffold::make(
      {.appBar = ZQAppBar::make({.title = ev::Text("Talvo Media Manager", {.size = 20, .weight = 500})}),
       .drawer = drawer,
       .body = ZQDesktop::make({})});
  return around(desktop, locale, dark);
}

// The references point into Parts and end with the frame, while the shared pointers below can be
// kept longer.
fake::FakeService& DemoFrame::service() { return parts->service; }
fake::FakeRecordStore& DemoFrame::records() { return parts->records; }
fake::FakeStorage& DemoFrame::storage() { return parts->storage; }
std::shared_ptr<Client> DemoFrame::client() const { return parts->client; }
std::shared_ptr<UserGroupsStore> DemoFrame::userGroups() const { return parts->groups; }

ViewPtr DemoFrame::around(ViewPtr page, const std::string& locale, bool dark,
                          const std::function<ViewPtr(ViewPtr)>& inner) {
  auto& p = *parts;
  // The first wrap is innermost and the bus, added last, is outermost. What inner adds stands
  // outside the overlay host, so dialogs find it as well as the page; an empty inner is skipped.
  ViewPtr root = ev::Builder({.key = navigatorKey(), .builder = [page](ev::BuildContext&) { return page; }});
  root = ev::OverlayHost({.child = root});
  if (inner) root = inner(root);
  // Added before the providers and therefore below them, so the theme model and the dark mode
  // model are within its reach.
  root = ZQMaterialTheme::make({.child = root});
  root = textCatalogues(locale, root);
  root = provide(p.navigator, root);
  root = provide(p.maintenance, root);
  root = provide(p.serverTime, root);
  root = provide(p.mailQueue, root);
  root = provide(p.desktop, root);
  root = provide(p.config, root);
  root = provide(p.customerConfiguration, root);
  root = provide(p.definitions, root);
  root = provide(p.customers, root);
  root = provide(p.user, root);
  root = provide(p.client, root);
  root = provide(p.formFields, root);
  root = provide(p.scaffold, root);
  root = provide(p.theme, root);
  root = provide<material::ZQDarkModeModel>(std::make_shared<DemoDarkMode>(dark), root);
  // The type is named because views look up ZQApplicationsStore, while p.store would be provided
  // as ApplicationsStore. The registry needs no such help, being declared as IWidgetFactory.
  root = provide<ZQApplicationsStore>(p.store, root);
  root = provide(p.registry, root);
  root = provide(p.bus, root);
  return root;
}

}  // namespace tavrix::demo
