/*
 * Shows the file system application, its record pickers and its deleting dialog over the fake
 * service, and records what happens for tests to read. FileSystemScope is the common base of the
 * application and picker pages: it seeds the records, waits for the sign-in, builds and fetches
 * the stores, and only then builds its content below their providers. Events, settings and picker
 * answers end up in demoFileSystemObserved, and the deletion calls in demoDeleting; both are
 * single objects shared by the whole process. Some sections also start timers that click or open a
 * dialog once the page has had time to appear.
 */
#include "tests/applications/gtk/demo_file_system.h"

#include <gtkmm/drawingarea.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "appkit/dialogs/zq_deleting_files_dialog.h"
#include "appkit/dialogs/zq_record_select_dialogs.h"
#include "applications/zq_file_system_app/zq_file_system_app.h"
#include "core/events/app_events.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/scaffold/gtk/demo_metadata_registry.h"
#include "ui/kit/common/default_locale.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix::demo {

// Nothing here empties its lists, so a second page in the same process adds to what the first one
// left; a test that counts entries has to start from a known state.
DemoFileSystemObserved& demoFileSystemObserved() {
  static DemoFileSystemObserved observed;
  return observed;
}

DemoDeleting& demoDeleting() {
  static DemoDeleting deleting;
  return deleting;
}

}  // namespace tavrix::demo

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;
using ev::ViewPtr;

// Keeps the application's settings in a map for the life of one page. Both methods return futures
// that are already complete, so no setting waits for a service.
class MemorySettings final : public IApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    // A name that was never set reads as an empty string and also gets an entry in the map, so it
    // turns up among the observed settings.
    return engine::async::Future<std::string>::value(cookies[name]);
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    cookies[name] = value;
    return engine::async::Future<void>::value();
  }
  std::map<std::string, std::string> cookies;
};

struct Seeded {
  fake::FakeDemoContent content;
  fake::FakeFileSystemTree tree;
};

// Runs once per process, on first use, so the ids in the tree stay the same for every page and
// test. The content is seeded first because the tree is built from it.
const Seeded& seeded() {
  static const Seeded done = [] {
    auto& records = frame().records();
    const auto customers = records.records("TavrixCustomer");
    const std::int64_t customer = customers.empty() ? 0 : customers.front()["id"].get<std::int64_t>();
    Seeded s;
    s.content = fake::seedDemoContent(records, frame().storage(), customer);
    s.tree = fake::seedFileSystemDemoTree(records, frame().storage(), customer, s.content);
    // The service's record locks, which the commands take before they act.
    static fake::FakeEntityLocks locks(frame().service());

    return s;
  }();
  return done;
}

// The stores the session provides beside the frame's, and the registry of
// plain viewers.
class FileSystemScope final : public ev::StatefulView {
 public:
  using Content = std::function<ViewPtr(ev::BuildContext&)>;
  // The content is a function and not a finished view, since it may only be built when the stores
  // exist.
  explicit FileSystemScope(Content content, std::set<std::string> groups = {})
      : content(std::move(content)), groups(std::move(groups)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  Content content;
  // The groups the demo user acts in while the page is shown (none: its own).
  std::set<std::string> groups;
};

// Goes through two phases: until start has finished, ready_ is false and the store members may be
// null; after that build may use them all.
class FileSystemScopeState final : public ev::State<FileSystemScope> {
 public:
  // Seeds before anything is fetched, and subscribes to the bus before start fires on it. The
  // stores wait for onSignedIn, as they need the signed-in user.
  void initState() override {
    seeded();
    DefaultLocale::setDefaultLocale(demoLocale());
    client_ = context().maybeRead<Client>();
    bus_ = context().maybeRead<EventBus>();
    user_ = context().maybeRead<ZQUserInfoModel>();
    tavrix::demo::demoFileSystemObserved().user = user_;
    // The observer outlives the page, so it holds the settings weakly: once the page is gone it
    // reports an empty map instead of keeping old settings alive.
    tavrix::demo::demoFileSystemObserved().settings = [settings = std::weak_ptr<MemorySettings>(settings_)] {
      auto shown = settings.lock();
      return shown ? shown->cookies : std::map<std::string, std::string>{};
    };
    definitions_ = context().maybeRead<MetadataDefinitionsStore>();
    if (bus_) {
      launches_ = bus_->on<ZQApplicationStartEvent>().listen(
          [](const std::shared_ptr<const ZQApplicationStartEvent>& e) {
            // Keeps just the component tag of a started application; an event without info is
            // passed over.
            if (e->info) tavrix::demo::demoFileSystemObserved().launched.push_back(e->info->componentTag);
          });
      errors_ = bus_->on<SimpleErrorEvent>().listen([](const std::shared_ptr<const SimpleErrorEvent>& e) {
        tavrix::demo::demoFileSystemObserved().errors.push_back(e->message);
      });
      oks_ = bus_->on<SimpleOkEvent>().listen([](const std::shared_ptr<const SimpleOkEvent>& e) {
        tavrix::demo::demoFileSystemObserved().oks.push_back(e->message);
      });
    }
    onSignedIn(guard().bind([this] { start(); }));
  }
  void dispose() override {
    // Only a page that asked for groups clears them, so a page without groups leaves the session's
    // user as it was.
    if (!view().groups.empty() && user_) user_->setDebugUserGroups({});
    launches_.cancel();
    errors_.cancel();
    oks_.cancel();
    for (RecordStoreBase* store : std::initializer_list<RecordStoreBase*>{files_.get(), folders_.get(), groups_.get()}) {
      // The stores are still null when the page closes before the sign-in is through.
      if (store) store->dispose();
    }
  }
  ViewPtr build(ev::BuildContext&) override {
    if (!ready_) return note("Signing in to the fake service ...");
    auto content = view().content;
    // The content is built with the Builder's context, which lies below the providers. The context
    // given to build lies above them, and a lookup from there would not find the stores.
    ViewPtr child = ev::Builder({.builder = [content](ev::BuildContext& c) { return content(c); }});
    // The dialogs of the application see the stores too.
    child = ev::OverlayHost({.child = child});
    // Each call wraps the one before, so the files store ends up outermost and the overlay host
    // innermost. Dialogs open in that host and so lie below every provider here.
    child = provide<IApplication>(settings_, child);
    child = provide<IWidgetFactory>(registry_, child);
    child = provide(providers_, child);
    child = provide(cache_, child);
    child = provide(groups_, child);
    child = provide(folders_, child);
    return provide(files_, child);
  }

 private:
  template <class T>
  static ViewPtr provide(std::shared_ptr<T> value, ViewPtr child) {
    // The provider's create returns the object it is given, so a rebuild passes on the same store.
    return ZQProvider<T>::make({.create = [value](ev::BuildContext&) { return value; }, .child = std::move(child)});
  }
  // Works in steps, each waiting for the one before: make the stores, announce the user, fetch the
  // groups, then the metadata definitions, and at last show the content. Every wait is bound to
  // the guard, which ties it to this state's life.
  engine::async::Future<void> start() {
    files_ = std::make_shared<FilesStore>(*client_, *bus_, user_);
    folders_ = std::make_shared<FoldersStore>(*client_, *bus_, [](const std::string&, const std::string&) {}, user_,
                                              *definitions_);
    groups_ = std::make_shared<UserGroupsStore>(*client_, *bus_, user_);
    cache_ = std::make_shared<SimpleCaching>(*bus_);
    // Fired after the stores are made, as an event on the bus can't reach a listener that doesn't
    // exist yet. The zero delay that follows gives the event loop a turn before the first fetch.
    bus_->fire(UserInfoModelEvent(user_));
    auto turn = engine::async::Future<void>::delayed(engine::async::Millis(0));
    co_await guard().bind(turn);
    auto groups = groups_->fetch();
    co_await guard().bind(groups);
    // The groups the user's groups are named by, as the session start fetches them.
    auto named = frame().userGroups()->fetch();
    co_await guard().bind(named);
    // Set after both group fetches and before the content is built, so the application sees these
    // groups from its first build. An empty set means the user keeps its own.
    if (!view().groups.empty()) user_->setDebugUserGroups(view().groups);

    auto definitions = definitions_->fetch();
    co_await guard().bind(definitions);
    // From here on build shows the content instead of the signing-in note.
    setState([this] { ready_ = true; });
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<UserGroupsStore> groups_;
  std::shared_ptr<SimpleCaching> cache_;
  std::shared_ptr<ZQMetadataCallbackProviders> providers_ = std::make_shared<ZQMetadataCallbackProviders>();
  std::shared_ptr<IWidgetFactory> registry_ = tavrix::demo::demoMetadataRegistry();
  // One per page state, so settings don't carry over from one page to the next.
  std::shared_ptr<MemorySettings> settings_ = std::make_shared<MemorySettings>();
  engine::async::StreamSubscription launches_;
  engine::async::StreamSubscription errors_;
  engine::async::StreamSubscription oks_;
  bool ready_ = false;
};

std::unique_ptr<ev::StateBase> FileSystemScope::createState() const { return std::make_unique<FileSystemScopeState>(); }

// The unique part keeps the demo applications apart: "dna" gives the component id
// "file-system-demo-dna". The payload is passed on as text, and empty groups leave the user's own
// in force.
ViewPtr application(const std::string& unique, const std::string& payload, std::set<std::string> groups = {}) {
  return std::make_shared<const FileSystemScope>([unique, payload](ev::BuildContext&) {
    auto info = ZQApplicationInfo::make({.componentId = "file-system-demo-" + unique,
                                         .componentTag = "zq-file-system-app",
                                         .componentUnique = unique,
                                         .payload = payload});
    return ev::SizedBox({.height = 760, .child = ZQFileSystemApp::create(nullptr, info->toMap())});
  }, std::move(groups));
}

// Shows the deleting-files dialog over the page, the service answering
// the first deletions at once and holding the next one.
class DeletingPage final : public ev::StatefulView {
 public:
  explicit DeletingPage(int answered) : answered(answered) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const int answered;
};
// Puts its own deleteById handler on the fake service and then opens the dialog with five ids. The
// test lets a held deletion go on by calling releaseHeld.
class DeletingPageState final : public ev::State<DeletingPage> {
 public:
  void initState() override {
    auto& deleting = tavrix::demo::demoDeleting();
    // Starts from an empty record; ids left by an earlier page would count as answered and shift
    // the point where the service holds back.
    deleting = {};
    const int answered = view().answered;
    frame().service().handleAsync("tavrixFilePersister", "deleteById",
                                  [answered](const fake::CallRequest& r, fake::Reply reply) {
                                    auto& d = tavrix::demo::demoDeleting();
                                    d.asked.push_back(r.intArgument("id"));
                                    // The id is added before the count is compared: with answered
                                    // 1 the first call sees size 1 and is answered, the second
                                    // sees size 2 and is held. Every call after that is held too,
                                    // so each needs its own release.
                                    if (static_cast<int>(d.asked.size()) <= answered) return reply.result(nullptr);
                                    // Keeps the reply for later, so the dialog stays waiting in
                                    // its half-done state. Only the latest held reply is kept.
                                    d.releaseHeld = [reply] { reply.result(nullptr); };
                                  });
    // Waits for the first frame, since a dialog can't be opened over a page that is still being
    // set up.
    postFrameCallback([this] {
      auto client = context().maybeRead<Client>();
      if (!client) return;
      ZQDeletingFilesDialog::show(context(), {.ids = {9001, 9002, 9003, 9004, 9005}, .client = client.get(),
                                              .customerId = 1})
          .then([](const std::string& result) { tavrix::demo::demoDeleting().result = result; });
    });
  }
  ViewPtr build(ev::BuildContext&) override { return ev::SizedBox({.height = 600, .child = ev::Empty()}); }
};
std::unique_ptr<ev::StateBase> DeletingPage::createState() const { return std::make_unique<DeletingPageState>(); }

// The drawn tables of the shown window, from left to right.
std::vector<Gtk::DrawingArea*> shownTables(Gtk::Window*& window) {
  std::vector<Gtk::DrawingArea*> out;
  for (auto* w : Gtk::Window::list_toplevels()) {
    if (!w->get_visible()) continue;
    // Ends up as the last visible toplevel in the list and stays as the caller set it when none is
    // visible, so callers start from null and check it.
    window = w;
    // Walks the widget tree with its own stack. The order in which areas are found means nothing,
    // which is why they are sorted afterwards.
    std::vector<Gtk::Widget*> todo{w};
    while (!todo.empty()) {
      auto* widget = todo.back();
      todo.pop_back();
      // Takes only areas that are on the screen and wider than 200 pixels, so small drawn widgets
      // don't count as tables.
      if (auto* area = dynamic_cast<Gtk::DrawingArea*>(widget);
          area && area->get_mapped() && area->get_allocated_width() > 200) {
        out.push_back(area);
      }
      if (auto* container = dynamic_cast<Gtk::Container*>(widget)) {
        for (auto* child : container->get_children()) todo.push_back(child);
      }
    }
  }
  // Compares the left edges in window coordinates, because an area's own allocation doesn't tell
  // where it lies in the window. Index 0 is thus the leftmost table and index 1 the one to its
  // right.
  std::sort(out.begin(), out.end(), [](Gtk::DrawingArea* a, Gtk::DrawingArea* b) {
    int ax = 0, ay = 0, bx = 0, by = 0;
    a->translate_coordinates(*a->get_toplevel(), 0, 0, ax, ay);
    b->translate_coordinates(*b->get_toplevel(), 0, 0, bx, by);
    return ax < bx;
  });
  return out;
}

}  // namespace
}  // namespace demo

namespace tavrix::demo {

// Works out the row from the seeded records, not from the screen: the active root folders sorted
// by name. With roots "A", "B" and "Shop" the answer for "Shop" is 2. It holds only while the
// table sorts by the same rule, which here is plain byte order, capitals before small letters.
int demoRootFolderRow(const std::string& name) {
  std::vector<std::string> names;
  for (const auto& f : ::demo::frame().records().records("TavrixFolder")) {
    // A record without a parentId counts as a root, and one without an active field counts as
    // active.
    if (f.value("parentId", fake::Json()).is_null() && f.value("active", true)) names.push_back(f.value("name", ""));
  }
  std::sort(names.begin(), names.end());
  // An unknown name gives the number of root folders, one row past the last, and not -1.
  return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

std::vector<Gtk::DrawingArea*> demoShownTables() {
  Gtk::Window* window = nullptr;
  return ::demo::shownTables(window);
}

}  // namespace tavrix::demo

namespace demo {
namespace {

// Clicks as a user would once the page is shown: the folder "Shop", its
// first file, then the menu button that opens the drawer.
void driveShopPage() {
  using engine::view::gtk::test_support::clickAt;
  // The three clicks are spaced in time because each needs what the one before has opened. Each
  // timer looks the tables up anew, as the widgets may have changed since the last click.
  engine::async::Timer::run(std::chrono::milliseconds(3000), [] {
    Gtk::Window* window = nullptr;
    auto tables = shownTables(window);
    const int shop = tavrix::demo::demoRootFolderRow("Shop");
    // Aims at the middle of a row: 42 down to the first row, 48 for each row above the wanted one
    // and 24 for half a row. Row 2 is hit at 42 + 96 + 24 = 162.
    if (!tables.empty()) clickAt(*tables[0], 1, std::pair{120, 42 + 48 * shop + 24});
  });
  engine::async::Timer::run(std::chrono::milliseconds(4500), [] {
    Gtk::Window* window = nullptr;
    auto tables = shownTables(window);
    // The files' table is the second from the left; if the folder click has not brought it up yet,
    // this step does nothing.
    if (tables.size() > 1) clickAt(*tables[1], 1, std::pair{160, 42 + 24});
  });
  engine::async::Timer::run(std::chrono::milliseconds(6000), [] {
    Gtk::Window* window = nullptr;
    // Called only to find the window; the tables are not used.
    shownTables(window);
    if (window) clickAt(*window, 1, std::pair{48, 48});
  });
}

// Opens a picker over the page once the stores are there, and keeps its
// answer.
enum class PickerKind { file, folder, fixedFile, fixedFiles };

// Stores every answer as text, so that single ids and lists of ids fit in one list, in the order
// in which the dialogs closed.
void keepAnswer(std::string answer) { tavrix::demo::demoFileSystemObserved().pickerAnswers.push_back(std::move(answer)); }

// With chosen set, the file picker starts in the shop folder and the folder picker on the posters
// folder; otherwise both get -1. The two fixed-folder kinds ignore chosen: they stay in the shop
// folder with -1 as the preselected value.
void showPicker(ev::BuildContext& context, PickerKind kind, bool chosen) {
  const auto& tree = seeded().tree;
  const auto keepId = [](std::int64_t id) { keepAnswer(std::to_string(id)); };
  switch (kind) {
    case PickerKind::file:
      ZQFileSelectDialog::show(context, {.fileId = -1, .startFolderId = chosen ? tree.shop : -1}).then(keepId);
      break;
    case PickerKind::folder:
      ZQFolderSelectDialog::show(context, {.folderId = chosen ? tree.posters : -1}).then(keepId);
      break;
    case PickerKind::fixedFile:
      ZQFixedFolderFileSelectDialog::show(context, {.preselected = {-1}, .fixedFolderId = tree.shop, .columns = {"name"}})
          .then(keepId);
      break;
    case PickerKind::fixedFiles:
      // A value that is no record id is given back by Cancel all the same.
      ZQFixedFolderFilesSelectDialog::show(context,
                                           {.preselected = {-1}, .fixedFolderId = tree.shop, .columns = {"name"}})
          .then([](const std::vector<std::int64_t>& ids) {
            std::string text = "[";
            // The comma goes before every id but the first: 7 and 9 give "[7,9]", and no ids give
            // "[]".
            for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
            keepAnswer(text + "]");
          });
      break;
  }
}

ViewPtr picker(PickerKind kind, bool chosen) {
  // The inner Builder supplies a context below the stores, which the dialog needs. The dialog
  // opens from a timer, as opening it in the middle of a build would change the view tree while it
  // is being made.
  return std::make_shared<const FileSystemScope>([kind, chosen](ev::BuildContext&) {
    return ev::Builder({.builder = [kind, chosen](ev::BuildContext& context) -> ViewPtr {
      auto* c = &context;
      engine::async::Timer::run(std::chrono::milliseconds(200), [c, kind, chosen] { showPicker(*c, kind, chosen); });
      return ev::SizedBox({.height = 700, .child = ev::Empty()});
    }});
  });
}

// An unset variable or an unknown name falls back to the file picker.
PickerKind pickerNamed(const char* name) {
  const std::string n = name ? name : "file";
  if (n == "folder") return PickerKind::folder;
  if (n == "fixed-file") return PickerKind::fixedFile;
  if (n == "fixed-files") return PickerKind::fixedFiles;
  return PickerKind::file;
}

const ComponentSection filePicker("file-system-file-picker",
                                  [](ev::BuildContext&) { return picker(PickerKind::file, true); }, 1400, 900);
const ComponentSection folderPicker("file-system-folder-picker",
                                    [](ev::BuildContext&) { return picker(PickerKind::folder, true); }, 1000, 800);
// Reads DEMO_PICKER when the page is built, not when the section is registered, so a test can set
// it just before it opens the page.
const ComponentSection pickersNone("file-system-pickers-none",
                                   [](ev::BuildContext&) { return picker(pickerNamed(std::getenv("DEMO_PICKER")), false); },
                                   1400, 900);

// The click timers count from the moment this section is built, so the sign-in and the fetches
// must fit into the first three seconds. This section alone runs as "admin"; the two application
// sections below keep the user's own groups.
const ComponentSection shop("file-system-shop",
                            [](ev::BuildContext&) {
                              driveShopPage();
                              return application("", "", {"admin"});
                            },
                            1400, 820);
const ComponentSection root("file-system", [](ev::BuildContext&) { return application("", ""); }, 1400, 820);
const ComponentSection dna("file-system-dna",
                           [](ev::BuildContext&) {
                             return application("dna", R"({"readOnly":false,"path":"DNA","fields":["filiaalnaam"]})");
                           },
                           1400, 820);
// One answer out of five: the dialog stands at the second file until the test releases it.
const ComponentSection deleting("file-system-deleting",
                                [](ev::BuildContext&) { return std::make_shared<const DeletingPage>(1); }, 1100, 700);
// Four answers out of five, so that only the last file is still open.
const ComponentSection deletingEnd("file-system-deleting-end",
                                   [](ev::BuildContext&) { return std::make_shared<const DeletingPage>(4); }, 1100, 700);

}  // namespace
}  // namespace demo

namespace tavrix::demo {

// Passes no groups, so the scope leaves the user's groups alone and a page that needs others has
// to set and clear them itself.
engine::view::ViewPtr withFileSystemStores(std::function<engine::view::ViewPtr(engine::view::BuildContext&)> content) {
  return std::make_shared<const ::demo::FileSystemScope>(std::move(content));
}

// Seeds on the first call, so a test may ask for the id before any page of this kind has been
// opened.
std::int64_t demoShopFolderId() { return ::demo::seeded().tree.shop; }
std::int64_t demoBeeldbankFolderId() { return ::demo::seeded().tree.beeldbank; }

}  // namespace tavrix::demo
