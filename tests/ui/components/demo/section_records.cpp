// Record pickers, user fields and controls, folder indicators, file
// pictures, icons and downloads, uploads and the shop switch:
//   ui_components_demo --section components-records

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "core/models/config/asset_bundle.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/events/app_events.h"
#include "core/models/record_stores/customers_store.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/ui/components/demo/components_demo.h"
#include "ui/components/dna/zq_conditional_dna_link.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/files/zq_file_icons.h"
#include "ui/components/files/zq_file_picture.h"
#include "ui/components/folders/zq_folder_indicators.h"
#include "ui/components/indicators/zq_customer_storage_used_indicator.h"
#include "ui/components/files/zq_help_dropdown.h"
#include "ui/components/folders/zq_folder_path.h"
#include "ui/components/pickers/zq_record_pickers.h"
#include "ui/components/platform/zq_file_upload_components.h"
#include "ui/components/users/zq_record_fields.h"
#include "ui/components/users/zq_user_controls.h"
#include "ui/components/viewers/zq_file_symlink_viewer.h"
#include "ui/components/viewers/zq_spreadsheet_data_grid.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;
using fake::Json;

// Named settings in memory.
class MemoryApplication final : public IApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    // A name that was not set before gives an empty string, so a caller cannot tell an unset
    // cookie from one stored empty. The future is already completed when it is returned.
    auto it = cookies.find(name);
    return engine::async::Future<std::string>::value(it == cookies.end() ? std::string() : it->second);
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    // Overwrites an earlier value of the same name. The map is the only storage, so the settings
    // last as long as this object does.
    cookies[name] = value;
    return engine::async::Future<void>::value();
  }
  std::map<std::string, std::string> cookies;
};

// Ids of the seeded records. Zero stands for not seeded yet; seedOnce fills the fields, and the
// rest of the section only reads them.
struct Ids {
  std::int64_t customer = 0;
  std::int64_t campaigns = 0, week = 0, dna = 0, empty = 0;
  std::int64_t poster = 0, notes = 0, shop = 0, missing = 0;
  std::int64_t alice = 0, bob = 0, carol = 0;
  std::int64_t group = 0, definition = 0;
  std::int64_t help = 0, orders = 0;
  std::int64_t otherCustomer = 0, closedCustomer = 0;
};

// One shared instance, created on first use. Callers get a reference, so ids assigned in seedOnce
// are visible through references taken earlier.
Ids& ids() {
  static Ids value;
  return value;
}

// Builds a typed record, lets fill change it and stores its JSON under className. The defaults are
// set before fill runs, so a fill can override them, as the inactive records do with active.
// ids().customer must be set before the first call, because it is stamped on the record here.
Json seed(const char* className, EntityClass klass, const std::function<void(IDatabaseObject&)>& fill) {
  auto record = IDatabaseObject::forClass(klass);
  record->customerId = ids().customer;
  record->active = true;
  record->version = 1;
  fill(*record);
  Json json = Json::parse(record->toString());
  // The fresh record has no id worth keeping, so the key is dropped before storing. Callers take
  // the id from the JSON that the store returns, not from the record they filled.
  json.erase("id");
  return frame().records().seed(className, json);
}

// Expects the JSON returned by seed, which has to contain a numeric id.
std::int64_t idOf(const Json& json) { return json["id"].get<std::int64_t>(); }

// The demo customer's records and the service's answers the components ask for.
void seedOnce(std::int64_t customerId) {
  // The flag holds for the whole process. When the section is built a second time, the records,
  // ids and handlers of the first run stay in use, and the customerId passed then is ignored.
  static bool seeded = false;
  if (seeded) return;
  seeded = true;
  auto& i = ids();
  // Has to come before the first seed call, which copies this id into each record.
  i.customer = customerId;
  auto& service = frame().service();
  auto customer = [](const char* name, bool active) {
    return idOf(seed("TavrixCustomer", EntityClass::TavrixCustomer, [&](IDatabaseObject& r) {
      r.name = name;
      r.active = active;
      // Undoes the demo customer's id that seed has just stamped on the record: a customer record
      // is not filed under another customer here.
      r.customerId = 0;
    }));
  };
  i.otherCustomer = customer("Bakery North", true);
  i.closedCustomer = customer("Closed Shop", false);
  i.campaigns = idOf(seed("TavrixFolder", EntityClass::TavrixFolder, [](IDatabaseObject& r) { r.name = "Campagnes"; }));
  i.week = idOf(seed("TavrixFolder", EntityClass::TavrixFolder, [&](IDatabaseObject& r) {
    r.name = "Week 12";
    // The parent must be seeded first, since fill reads i.campaigns at this moment. With the order
    // swapped, the folder would get parent 0.
    r.parentId = i.campaigns;
  }));
  // An inactive child beside the active Week 12, so that Campagnes holds one folder of each kind.
  // The page uses it for the inactive case of the sub-folder indicator.
  i.empty = idOf(seed("TavrixFolder", EntityClass::TavrixFolder, [&](IDatabaseObject& r) {
    r.name = "Archive";
    r.parentId = i.campaigns;
    r.active = false;
  }));
  i.dna = idOf(seed("TavrixFolder", EntityClass::TavrixFolder, [](IDatabaseObject& r) { r.name = "DNA"; }));
  // The help documents of the campaigns: Help/Campagnes.
  i.help = idOf(seed("TavrixFolder", EntityClass::TavrixFolder, [](IDatabaseObject& r) { r.name = "Help"; }));
  // A second folder called Campagnes, this time below Help. It has its own id, kept only in this
  // local, because the page asks for the help documents by folder name and not by id.
  const std::int64_t campaignHelp = idOf(seed("TavrixFolder", EntityClass::TavrixFolder, [&](IDatabaseObject& r) {
    r.name = "Campagnes";
    r.parentId = i.help;
  }));
  for (const char* name : {"Getting started.pdf", "Campaign planning.md"}) {
    // The captures by reference, including the loop's name, are fine because seed calls fill
    // before it returns and does not keep it.
    seed("TavrixFile", EntityClass::TavrixFile, [&](IDatabaseObject& r) {
      r.name = name;
      r.parentId = campaignHelp;
    });
  }
  i.poster = idOf(seed("TavrixFile", EntityClass::TavrixFile, [&](IDatabaseObject& r) {
    r.name = "Poster.pdf";
    r.parentId = i.week;
  }));
  i.notes = idOf(seed("TavrixFile", EntityClass::TavrixFile, [&](IDatabaseObject& r) {
    r.name = "notes.txt";
    r.parentId = i.week;
    r.active = false;
  }));
  // The record itself exists like the others. What it lacks is a picture: the link handlers below
  // answer null for its id, which gives the page a thumbnail without an image.
  i.missing = idOf(seed("TavrixFile", EntityClass::TavrixFile, [&](IDatabaseObject& r) {
    r.name = "lost.png";
    r.parentId = i.week;
  }));
  // A spreadsheet the service reads the sample rows of.
  i.orders = idOf(seed("TavrixFile", EntityClass::TavrixFile, [&](IDatabaseObject& r) {
    r.name = "orders.xlsx";
    r.parentId = i.week;
  }));
  // Must follow the seeding of the file, as the storage path is made from its id. The content is
  // semicolon-separated text in spite of the .xlsx name: two rows starting with @, then three
  // sample rows.
  frame().storage().files[frame().storage().filePath(customerId, i.orders)] =
      "@article;@sizes;\n@name;width;height\nPoster A2;420;594\nFlyer A5;148;210\nBanner;1000;3000\n";
  // The name 4711 is not the id. The page's DNA links are built from the id that the store gave
  // this record, so the two should not be mixed up.
  i.shop = idOf(seed("TavrixFile", EntityClass::TavrixFile, [&](IDatabaseObject& r) {
    r.name = "4711";
    r.parentId = i.dna;
    r.setField("filiaalnaam", Value("Bakery Centre"));
  }));
  i.alice = idOf(seed("TavrixUser", EntityClass::TavrixUser, [](IDatabaseObject& r) { r.name = "Alice Baker"; }));
  i.bob = idOf(seed("TavrixUser", EntityClass::TavrixUser, [](IDatabaseObject& r) { r.name = "Bob Miller"; }));
  // Inactive on purpose: she appears in the restricted file's user list and as the second user of
  // the impersonation icons.
  i.carol = idOf(seed("TavrixUser", EntityClass::TavrixUser, [](IDatabaseObject& r) {
    r.name = "Carol Former";
    r.active = false;
  }));
  i.group = idOf(seed("TavrixUserGroup", EntityClass::TavrixUserGroup, [](IDatabaseObject& r) { r.name = "Shops"; }));
  i.definition = idOf(seed("TavrixMetadataDefinition", EntityClass::TavrixMetadataDefinition, [](IDatabaseObject& r) {
    r.name = "campaignItemKind";
    r.setField("inputType", Value("TextInput"));
  }));
  for (const char* name : {"Shop articles", "Price list"}) {
    seed("TavrixImportDefinition", EntityClass::TavrixImportDefinition, [name](IDatabaseObject& r) { r.name = name; });
  }

  // Binary mode keeps the image bytes unchanged on platforms that translate line ends. If the
  // asset cannot be opened, the iterators yield nothing and the service gets an empty body instead
  // of an error here.
  std::ifstream picture(AssetBundle::applicationFile("assets/images/TalvoMerisk-logo.png"), std::ios::binary);
  service.serveBody("/pictures/poster.png", std::string(std::istreambuf_iterator<char>(picture), {}));
  // The path is appended without a slash, so the service address has to end in one. The query is
  // part of the link only; the body above is registered under the bare path.
  const std::string link = service.address() + "pictures/poster.png?v=1";
  // A copy of the id for the handlers. They run long after this function has returned, so they
  // capture values and not the local reference i.
  const std::int64_t poster = i.poster;
  auto pictureLink = [link, poster](const fake::CallRequest& r) -> Json {
    // Only the poster has a link. If its id were 12, a request for 12 would get the address and
    // one for 13 would get null.
    return r.arguments["fileId"].get<std::int64_t>() == poster ? Json(link) : Json(nullptr);
  };
  service.handle("tavrixStorage", "getThumbnailLink", pictureLink);
  service.handle("tavrixStorage", "getPreviewLink", pictureLink);
  // The generators answer null as well, so asking for a new thumbnail or preview does not produce
  // a picture for the other files.
  service.handle("tavrixThumbnailGenerator", "create", [](const fake::CallRequest&) -> Json { return nullptr; });
  service.handle("tavrixPreviewGenerator", "create", [](const fake::CallRequest&) -> Json { return nullptr; });
  service.handle("tavrixFilePersister", "existsById", [poster](const fake::CallRequest& r) -> Json {
    // Confirms each id except one. With a poster id of 12, only 112 is reported as absent; ids
    // that were not seeded are confirmed too.
    return r.arguments["id"].get<std::int64_t>() != poster + 100;
  });
  // The two counts are fixed and do not depend on the folder asked for. They need not match the
  // seeded tree: Week 12 holds more files than the 3 reported.
  service.handle("tavrixFolderPersister", "getFolderCount", [](const fake::CallRequest&) -> Json { return 2; });
  service.handle("tavrixFolderPersister", "getFileCount", [](const fake::CallRequest&) -> Json { return 3; });
  service.handle("tavrixStorage", "getStorageUsed", [](const fake::CallRequest& r) -> Json {
    // A request without folderId is treated like one with null. Both, and folder 0, fail with
    // status 500, which is how the page shows its failed storage figures; another folder, such as
    // Week 12, gets 1500000.
    const Json folder = r.arguments.value("folderId", Json(nullptr));
    if (folder.is_null() || folder == 0) throw fake::ServiceFailure{500, "down"};
    return 1500000;
  });
  // Reports blocked sign-ins for whichever user is asked about, so that the reset icon on the page
  // has something to reset.
  service.handle("tavrixUserPersister", "blockedByFailedSignInRequests",
                 [](const fake::CallRequest&) -> Json { return true; });
  service.handle("tavrixEntityLocks", "unlockAll", [](const fake::CallRequest&) -> Json { return true; });
}

// The stores the session provides beside those of the frame.
class RecordsScope final : public ev::StatefulView {
 public:
  explicit RecordsScope(std::function<ev::ViewPtr(ev::BuildContext&)> content) : content(std::move(content)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  std::function<ev::ViewPtr(ev::BuildContext&)> content;
};

// Works in two stages. initState collects what already exists above this view, and start, run
// after the sign-in, seeds the records, makes the remaining stores and loads them. Until ready_ is
// set, build shows only a note, so the content does not meet a store that is still null.
class RecordsScopeState final : public ev::State<RecordsScope> {
 public:
  // These four lookups may come back empty, but start dereferences them without a check. The
  // section therefore has to be placed below providers of all four.
  void initState() override {
    client_ = context().maybeRead<Client>();
    bus_ = context().maybeRead<EventBus>();
    user_ = context().maybeRead<ZQUserInfoModel>();
    definitions_ = context().maybeRead<MetadataDefinitionsStore>();
    // The callback is bound to guard_, which dispose ends, because the sign-in can complete after
    // this view has gone.
    onSignedIn(guard_.bind([this] { start(); }));
  }
  void dispose() override {
    // The guard ends before the stores do, since start may still be waiting for a fetch on one of
    // them.
    guard_.dispose();
    for (RecordStoreBase* store : std::initializer_list<RecordStoreBase*>{files_.get(), folders_.get(), users_.get(),
                                                                          groups_.get(), imports_.get()}) {
      // The pointers are null when the view is removed before the sign-in, as start has not made
      // the stores yet.
      if (store) store->dispose();
    }
  }
  ev::ViewPtr build(ev::BuildContext&) override {
    if (!ready_) return note("Signing in to the fake service ...");
    auto content = view().content;
    // The content is built in a Builder so that it gets a context below the providers wrapped
    // around it next. The context passed to this build method lies above them and would not find
    // these stores.
    ev::ViewPtr child = ev::Builder({.builder = [content](ev::BuildContext& c) { return content(c); }});
    child = provide(cache_, child);
    // The type is given explicitly so that components can look it up as IApplication. Deduction
    // would register it under MemoryApplication.
    child = provide<IApplication>(application_, child);
    child = provide(imports_, child);
    child = provide(groups_, child);
    child = provide(users_, child);
    child = provide(folders_, child);
    return provide(files_, child);
  }

 private:
  template <class T>
  static ev::ViewPtr provide(std::shared_ptr<T> value, ev::ViewPtr child) {
    // Hands out the pointer this state already holds, so a rebuild passes on the same loaded store
    // and does not create another one.
    return ZQProvider<T>::make({.create = [value](ev::BuildContext&) { return value; }, .child = std::move(child)});
  }
  engine::async::Future<void> start() {
    // Seeding comes before the stores are made and fetch, so that there are records to find. A
    // user without a customer counts as customer 0.
    seedOnce(user_->customerId().value_or(0));
    files_ = std::make_shared<FilesStore>(*client_, *bus_, user_);
    // The folder store also needs a callback with two strings, which this section has no use for,
    // and the definitions store taken from the context.
    folders_ = std::make_shared<FoldersStore>(*client_, *bus_, [](const std::string&, const std::string&) {}, user_,
                                              *definitions_);
    users_ = std::make_shared<UsersStore>(*client_, *bus_, user_);
    groups_ = std::make_shared<UserGroupsStore>(*client_, *bus_, user_);
    imports_ = std::make_shared<ImportDefinitionsStore>(*client_, *bus_, user_);
    cache_ = std::make_shared<SimpleCaching>(*bus_);
    // The stores made after the sign-in learn the customer as the session's do.
    bus_->fire(UserInfoModelEvent(user_));
    // A zero delay gives up one turn of the event loop between the event above and the first
    // fetch.
    auto turn = engine::async::Future<void>::delayed(engine::async::Millis(0));
    co_await guard_.bind(turn);
    const auto& i = ids();
    // What the session and the applications would have loaded.
    auto groups = groups_->fetch();
    co_await guard_.bind(groups);
    auto definitions = definitions_->fetch();
    co_await guard_.bind(definitions);
    // Carol is loaded too although she is inactive, because the restricted file refers to her.
    for (std::int64_t id : {i.alice, i.bob, i.carol}) {
      auto user = users_->fetchById(Value(id));
      co_await guard_.bind(user);
    }
    // This store is optional: without it the two extra customers are skipped and the rest still
    // loads.
    if (auto customers = context().maybeRead<CustomersStore>()) {
      for (std::int64_t id : {i.otherCustomer, i.closedCustomer}) {
        auto customer = customers->fetchModelById(Value(id));
        co_await guard_.bind(customer);
      }
    }
    for (std::int64_t id : {i.campaigns, i.week, i.help}) {
      auto folder = folders_->fetchById(Value(id));
      co_await guard_.bind(folder);
    }
    auto orders = files_->fetchById(Value(i.orders));
    co_await guard_.bind(orders);
    // Must stay last. It triggers the rebuild that swaps the note for the content, which expects
    // the ids and stores to be complete.
    setState([this] { ready_ = true; });
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<UsersStore> users_;
  std::shared_ptr<UserGroupsStore> groups_;
  std::shared_ptr<ImportDefinitionsStore> imports_;
  std::shared_ptr<SimpleCaching> cache_;
  std::shared_ptr<MemoryApplication> application_ = std::make_shared<MemoryApplication>();
  bool ready_ = false;
  // Declared last, so it is destroyed first, while the stores and services above still exist.
  engine::async::LifetimeGuard guard_;
};

// Defined down here because make_unique needs the complete state class.
std::unique_ptr<ev::StateBase> RecordsScope::createState() const { return std::make_unique<RecordsScopeState>(); }

ev::ViewPtr row(std::vector<ev::ViewPtr> children) {
  return ev::Row({.children = std::move(children), .spacing = 16, .crossAlign = ev::CrossAlign::Center});
}

// The fixed label width lines up the components of successive rows.
ev::ViewPtr labelled(const std::string& label, ev::ViewPtr child) {
  return row({ev::SizedBox({.width = 200, .child = ev::Text(label, {.size = 12})}), child});
}

// Made on the first call and then shared, so the seeding must be done by then. The three fields on
// the page work on this one object, which also outlives rebuilds.
std::shared_ptr<IDatabaseObject> restrictedFile() {
  static auto file = [] {
    auto f = IDatabaseObject::forClass(EntityClass::TavrixFile);
    // Four entries for three people: Alice is listed twice and Carol is inactive, which puts a
    // duplicate and a former user before the users field.
    f->userIds = std::vector<std::int64_t>{ids().alice, ids().carol, ids().bob, ids().alice};
    f->userGroupIds = std::vector<std::int64_t>{ids().group};
    f->metadataDefinitionIds = std::vector<std::int64_t>{ids().definition};
    return f;
  }();
  return file;
}

// A new object on each call, not stored anywhere. Only its id ties it to a seeded user; the name
// stays "user" whoever it stands for.
std::shared_ptr<TavrixUser> userRecord(std::int64_t id, bool active) {
  auto user = IDatabaseObject::forClass<TavrixUser>(EntityClass::TavrixUser);
  user->id = id;
  user->customerId = ids().customer;
  user->name = "user";
  user->active = active;
  return user;
}

class UploadLog final : public ev::StatefulView {
 public:
  std::unique_ptr<ev::StateBase> createState() const override;
};
class UploadLogState final : public ev::State<UploadLog> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override {
    // Both upload controls below get a copy of these callbacks, so they report to the same line.
    // For instance, onProgress(2, 5) shows "2 of 5", and a refused a.pdf shows "rejected a.pdf".
    // onUpload returns a completed future because there is nothing to wait for.
    ZQFileUploadCallbacks callbacks{
        .onFilename = [this](const std::string& name) { say("file " + name); },
        .onUpload =
            [this](const UploadResponse& r) {
              say(std::string(r.success ? "uploaded " : "rejected ") + r.name);
              return engine::async::Future<void>::value();
            },
        .onBrowseStart = [this] { say("start"); },
        .onBrowseReady = [this] { say("ready"); },
        .onProgress = [this](int i, int n) { say(std::to_string(i) + " of " + std::to_string(n)); }};
    // Both controls upload into Week 12 and have the same limit: 1 << 20 is 1,048,576.
    return ev::SizedBox({.width = 640, .child = ev::Column(
        {.children = {ZQDragDropFileUpload::make({.callbacks = callbacks, .maximumContentLength = 1 << 20, .folderId = ids().week}),
                      row({ZQBrowseFileAndUploadButton::make({.callbacks = callbacks,
                                                              .multiple = true,
                                                              .showLabel = true,
                                                              .maximumContentLength = 1 << 20,
                                                              .folderId = ids().week}),
                           ev::Text(line_.empty() ? "Drop or browse files" : line_, {.size = 12})})},
         .spacing = 8})});
  }

 private:
  // Keeps only the latest message; setState is needed for the text beside the button to change.
  void say(const std::string& text) { setState([this, text] { line_ = text; }); }
  std::string line_;
};
std::unique_ptr<ev::StateBase> UploadLog::createState() const { return std::make_unique<UploadLogState>(); }

// Runs only once RecordsScopeState is ready, so the ids are filled in. It relies on the providers
// of that scope and on the handlers set in seedOnce.
ev::ViewPtr page(ev::BuildContext& context) {
  const auto& i = ids();
  // With a shop id of 15 this gives "#dna:15;". The folder path gets it as trailing text and the
  // symlink viewer as its value.
  const std::string shopLink = "#dna:" + std::to_string(i.shop) + ";";
  // Many rows put a working case next to a failing or empty one. Folder 99999 and link 987654
  // stand for unknown records, storageUsed(0) runs into the 500 answer, and notes.txt shows the
  // icons for an inactive file. Keep such pairs together when changing the seed data.
  return ev::Column({.children = {
      caption("Record pickers"),
      labelled("Customer", std::make_shared<const ZQCustomerPicker>()),
      labelled("User", ZQUserPicker::make({.userId = i.alice})),
      labelled("Import definition", ZQImportDefinitionPicker::make({.needsParentId = true})),
      caption("Users, groups and definitions"),
      ZQUsersField::make({.record = restrictedFile(), .editable = true, .onChanged = [](const auto&) {}}),
      ZQUserGroupsField::make({.record = restrictedFile(), .editable = true, .onChanged = [](const auto&) {}}),
      ZQMetadataDefinitionsField::make(
          {.record = restrictedFile(), .label = [] { return std::string("Metadata definitions"); }}),
      labelled("zq-user-info (by tag)", byTag(context, "zq-user-info")),
      labelled("Impersonate, login block", row({ZQImpersonateUserIcon::make({.user = userRecord(i.bob, true)}),
                                                ZQImpersonateUserIcon::make({.user = userRecord(i.carol, false)}),
                                                ZQResetUserLoginAttemptsIcon::make({.user = userRecord(i.bob, true)})})),
      labelled("End impersonation", std::make_shared<const ZQUserImpersonationResetButton>()),
      caption("Folders"),
      labelled("Path, clickable", ZQFolderPath::make({.folderId = i.week, .trailingText = shopLink, .clickable = true})),
      labelled("Path, without root", ZQFolderPath::make({.folderId = i.week, .trailingText = std::string("Poster.pdf"),
                                                         .withoutRoot = true})),
      labelled("Back", ZQParentFolderNavigator::make({.folderId = i.week})),
      labelled("Sub-folders", row({ZQFolderChildItemsIndicator::make({.folderId = i.week}),
                                   ZQFolderChildItemsIndicator::make({.folderId = i.empty}),
                                   ZQFolderChildItemsIndicator::make({.folderId = 99999}),
                                   ev::Text("(active, inactive, none: invisible in its place)", {.size = 11})})),
      labelled("Files, storage, failed", row({ZQFolderFigureIndicator::fileCount(i.week),
                                              ZQFolderFigureIndicator::storageUsed(i.week),
                                              ZQFolderFigureIndicator::storageUsed(0)})),
      labelled("Customer storage, failed", ZQCustomerStorageUsedIndicator::make()),
      labelled("Help of the campaigns", ZQHelpDropdown::make({.rootFolder = "Campagnes"})),
      caption("Files"),
      labelled("Symlinks: shop, file id, unknown",
               row({ZQFileSymlinkViewer::make({.value = shopLink}),
                    ZQFileSymlinkViewer::make({.value = std::to_string(i.poster)}),
                    ZQFileSymlinkViewer::make({.value = "#dna:987654;"})})),
      row({ZQFileThumbnail::make({.recordId = i.poster, .size = 64}),
           ZQFilePreview::make({.recordId = i.poster, .size = 96, .freeWidth = true}),
           ZQFileThumbnail::make({.recordId = i.missing, .size = 64})}),
      labelled("Content, download icons", row({ZQFileContentIcon::make({.recordId = i.poster}),
                                               ZQFileDownloadIcon::make({.recordId = i.poster}),
                                               ZQFileContentIcon::make({.recordId = i.notes}),
                                               ZQFileDownloadIcon::make({.recordId = i.notes})})),
      labelled("Downloads", row({ZQFileDownloadButton::make({.fileId = i.poster, .showLabel = true}),
                                 ZQFolderDownloadButton::make({.folderId = i.week, .showLabel = true, .askParcelo = true}),
                                 ZQVolatileFileDownloadButton::make({})})),
      labelled("Spreadsheet samples", ev::SizedBox({.width = 560, .height = 150,
                                                    .child = ZQSpreadsheetDataGrid::make({.fileId = i.orders})})),
      caption("Uploads"),
      std::make_shared<const UploadLog>(),
      caption("Shops (DNA links)"),
      labelled("User's shop", ZQConditionalDnaLinkSelectorUser::make()),
      labelled("Manager's shop", ZQConditionalDnaLinkSelectorManager::make()),
  }, .spacing = 10, .crossAlign = ev::CrossAlign::Start});
}

// Constructed at program start, when nothing is seeded yet, so it only holds lambdas. The inner
// one passes on the context it receives from the scope; the outer one's context lies above the
// scope's providers and is left unused.
const ComponentSection records("components-records", [](ev::BuildContext&) -> ev::ViewPtr {
  return std::make_shared<const RecordsScope>([](ev::BuildContext& context) { return page(context); });
}, 1100, 1400);

}  // namespace
}  // namespace demo
