// The shop cart button's logic against the fake service: the count and the
// lines of the current cart, removing a line, the launches, the bus's
// refresh and finalising events, and opening a line in the web-shop
// application (the applications store's answers given as it gives them).

#include <gmock/gmock.h>

#include "core/events/app_events.h"
#include "core/json/json_text.h"
#include "core/labels/label_translations.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "core/types/alert_event.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_shop_cart_item.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/core/record_stores/store_fixture.h"
#include "ui/components/shop/zq_shop_cart_button_model.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Wraps an object that someone else owns: the deleter does nothing, so the object has to outlive
// every copy of the pointer. The fixture's client and bus do, as they belong to the base class,
// which is destroyed last.
template <class T>
std::shared_ptr<T> unowned(T& value) {
  return std::shared_ptr<T>(&value, [](T*) {});
}

class ShopCartButtonTest : public StoreFixture {
 public:
  // The applications store's launches, without the store.
  ZQApplicationLaunches launches{bus};
  std::shared_ptr<ShopCartItemsStore> items = std::make_shared<ShopCartItemsStore>(client, bus, user);
  // The cart store takes the items store by reference, so items has to be declared before it and
  // stay alive as long.
  std::shared_ptr<ShopCartStore> cart = std::make_shared<ShopCartStore>(client, bus, user, *items);
  std::shared_ptr<FilesStore> files = std::make_shared<FilesStore>(client, bus, user);
  std::shared_ptr<MetadataDefinitionsStore> definitions = std::make_shared<MetadataDefinitionsStore>(client, bus, user);
  ZQShopCartButtonModelParams params{.client = unowned(client), .bus = unowned(bus), .user = user, .cart = cart,
                                     .items = items, .files = files, .definitions = definitions};
  ZQShopCartButtonModel model{params};
  // What the service answers when asked for the user's cart. Empty stands for no cart, and the
  // model's start then leads to a new one.
  std::optional<fake::Json> existing;
  bool findFails = false;
  int closes = 0, changes = 0;
  std::vector<std::shared_ptr<const AlertEvent>> alerts;
  std::vector<std::shared_ptr<const ZQApplicationStartEvent>> starts;
  engine::async::StreamSubscription alertSub = bus.on<AlertEvent>().listen(
      [this](const std::shared_ptr<const AlertEvent>& e) { alerts.push_back(e); });
  engine::async::StreamSubscription startSub = bus.on<ZQApplicationStartEvent>().listen(
      [this](const std::shared_ptr<const ZQApplicationStartEvent>& e) { starts.push_back(e); });

  ShopCartButtonTest() {
    // Reads existing at the time of the call, so a test may seed a cart after this constructor has
    // run.
    service.handle("tavrixShopCartPersister", "exists", [this](const fake::CallRequest&) -> fake::Json {
      return existing ? *existing : fake::Json(nullptr);
    });
    model.onClosePopup = [this] { ++closes; };
    model.addListener([this] { ++changes; });
    signIn();
    deliver();
  }
  ~ShopCartButtonTest() override {
    alertSub.cancel();
    startSub.cancel();
    // Users go before what they use: the model first, then the cart store, then the items store it
    // refers to.
    model.dispose();
    cart->dispose();
    items->dispose();
    files->dispose();
    definitions->dispose();
  }
  void cartWithLines(std::vector<std::pair<std::int64_t, std::string>> lines) {
    // Cart 40 belongs to customer 7 and user 70, and the lines get 40 as their parent. That parent
    // is what ties a line to the cart.
    auto json = recordJson(EntityClass::TavrixShopCart, 40, 7, std::nullopt, "cart");
    json["userId"] = 70;
    existing = records.seed("TavrixShopCart", json);
    for (auto& [id, name] : lines) seed(EntityClass::TavrixShopCartItem, id, 7, 40, name);
  }
  void startAndLoad() {
    // The cart has to be set up before this, or a new one is made. The wait asks for more than a
    // cart id, as a fetch may still be under way, and the last step lets the listeners hear of the
    // result.
    model.start();
    deliver();
    pump([&] { return cart->currentShopCartId().has_value() && !cart->fetching(); });
    deliverAndSettle();
  }
};

TEST_F(ShopCartButtonTest, TheLinesAreThoseOfTheCurrentCartAndAnEmptyCartHasNone) {
  cartWithLines({{41, "poster"}, {42, "flyer"}});
  // This line hangs under cart 50, which is not the user's current one, so it must stay out of the
  // list.
  seed(EntityClass::TavrixShopCartItem, 51, 7, 50, "another cart's line");
  startAndLoad();
  EXPECT_THAT(model.lineIds(), ::testing::UnorderedElementsAre(41, 42));
  EXPECT_GT(changes, 0) << "the view learns of the loaded cart";
}

TEST_F(ShopCartButtonTest, AUserWithoutCartGetsANewEmptyOne) {
  startAndLoad();
  // existing was left empty, so the exists call answers null and one insert follows.
  EXPECT_EQ(calls("tavrixShopCartPersister", "insert"), 1u);
  EXPECT_THAT(model.lineIds(), IsEmpty());
}

TEST_F(ShopCartButtonTest, RemovingALineDeletesItAndSaysSoInTheUsersLanguage) {
  struct Case {
    bool dutch;
    std::string text;
  };
  for (const auto& c : {Case{false, "Deleted poster"}, Case{true, "poster verwijderd"}}) {
    SCOPED_TRACE(c.text);
    alerts.clear();
    cartWithLines({{41, "poster"}});
    startAndLoad();
    // The texts come in with the call, so the language is settled per removal and the name can
    // change place: Deleted poster, poster verwijderd.
    EXPECT_TRUE(settle(model.removeLine(41, (c.dutch ? appTextNL() : appTextEN()))));
    deliver();
    EXPECT_FALSE(records.find("TavrixShopCartItem", 41)) << "the service no longer holds the line";
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), c.text);
    EXPECT_EQ(alerts[0]->detail(), "");
    EXPECT_EQ(alerts[0]->severity(), ErrorSeverity::ok);
  }
}

TEST_F(ShopCartButtonTest, AFailedOrFruitlessRemovalChangesNothingAndSaysNothing) {
  cartWithLines({{41, "poster"}});
  startAndLoad();
  EXPECT_FALSE(settle(model.removeLine(99, appTextEN()))) << "a line the service does not hold";
  // Replaced after the first removal, so the two ways to fail stay apart: a line the service does
  // not know, and a service that answers 503.
  service.handle("tavrixShopCartItemPersister", "delete",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{503, "unavailable"}; });
  EXPECT_FALSE(settle(model.removeLine(41, appTextEN())));
  deliver();
  EXPECT_TRUE(records.find("TavrixShopCartItem", 41));
  EXPECT_THAT(alerts, IsEmpty());
  EXPECT_THAT(model.lineIds(), ElementsAre(41));
}

TEST_F(ShopCartButtonTest, TheLaunchesCloseThePopupAndStartTheirApplicationWithAFreshId) {
  startAndLoad();
  model.launchShopCart();
  model.launchWebShop();
  // Counted before the clock moves: the pop-up closes at once, while the starts wait for the
  // launcher's pauses.
  EXPECT_EQ(closes, 2);
  scheduler.advance(engine::async::Millis(600));  // the launcher's pauses
  deliver();
  ASSERT_EQ(starts.size(), 2u);
  std::vector<std::string> tags;
  for (const auto& s : starts) {
    tags.push_back(s->info->componentTag);
    EXPECT_EQ(s->launchId, s->info->componentId);
    // Such a launch gets an id of its own. The button's launchId is kept for opening lines, where
    // it marks the answers meant for this button.
    EXPECT_NE(s->launchId, model.launchId());
    EXPECT_EQ(s->info->payload, "");
    EXPECT_EQ(s->info->componentUnique, "");
  }
  EXPECT_THAT(tags, ::testing::UnorderedElementsAre("zq-shop-cart-app", "zq-shop-app"));
  EXPECT_NE(starts[0]->launchId, starts[1]->launchId);
}

TEST_F(ShopCartButtonTest, FinalisingClosesThePopupAndSetsTheFlagAndARefreshFetchesAgain) {
  cartWithLines({{41, "poster"}});
  startAndLoad();
  bus.fire(ShopCartFinalizingEvent(true));
  deliver();
  EXPECT_TRUE(model.finalizing());
  EXPECT_EQ(closes, 1);
  bus.fire(ShopCartFinalizingEvent(false));
  deliver();
  EXPECT_FALSE(model.finalizing());
  // Counted just before the event, because loading has already asked; the pump then waits for
  // exactly one further call.
  const auto before = calls("tavrixShopCartPersister", "exists");
  bus.fire(ShopCartRefreshEvent());
  deliver();
  pump([&] { return calls("tavrixShopCartPersister", "exists") == before + 1 && !cart->fetching(); });
  // The destructor disposes the model again, so dispose has to bear a second call.
  model.dispose();
  bus.fire(ShopCartRefreshEvent());
  deliverAndSettle();
  EXPECT_EQ(calls("tavrixShopCartPersister", "exists"), before + 1) << "a disposed button no longer listens";
}

// ---- Opening a line in the web-shop application ----

// The failures that the button reports reach the bus through the root
// navigator, as in the program.
class ShopCartLineTest : public ShopCartButtonTest {
 public:
  // Has to be the id that cartWithLines gives the cart, since line uses it as the parent.
  static constexpr std::int64_t kCart = 40;
  LogCapture logs;
  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
  std::vector<std::shared_ptr<const Event>> events;
  // Keeps the events of the bus in the order they arrive; of picks one type out of the list.
  engine::async::StreamSubscription eventSub =
      bus.all().listen([this](const std::shared_ptr<const Event>& e) { events.push_back(e); });

  ShopCartLineTest() {
    auto eventBus = unowned(bus);
    // The box carries the navigator's key and stands below the provider of the bus, so a look-up
    // from that key finds the bus. The frame drawn next is what builds the two; before it the key
    // has no place in a tree.
    owner.setRootView(ZQProvider<EventBus>::make({.create = [eventBus](engine::view::BuildContext&) { return eventBus; },
                                                  .child = engine::view::SizedBox(
                                                      {.key = navigatorKey(), .width = 1.0, .height = 1.0})}),
                      backend.host());
    owner.drawFrame();
    // A definition the store holds; 902 is none of the customer's.
    auto definition = recordJson(EntityClass::TavrixMetadataDefinition, 901, 7, std::nullopt, "colour");
    records.seed("TavrixMetadataDefinition", definition);
    // The cart alone: the lines of these tests need a file, a trunk mark and metadata values,
    // which the plain helper does not set.
    cartWithLines({});
    fileJson(300, "poster.pdf", "pdf", 600);
    fileJson(301, "card.lettrix", "lettrix", 600);
    fileJson(302, "folderless.pdf", "pdf", 699);
    auto folder = recordJson(EntityClass::TavrixFolder, 600, 7, 1, "Posters");
    records.seed("TavrixFolder", folder);
    line(41, "poster line", 300, true);
    line(42, "poster", 300, false);
    line(43, "card", 301, false);
    line(44, "lost file", 999, false);
    // 999 is seeded nowhere and gives null, while 555 makes the handler below throw: gone and
    // unreadable are two different cases.
    line(45, "failing", 555, false);
    line(46, "folderless trunk", 302, true);
    line(47, "lost trunk", 999, true);
    service.handle("tavrixFilePersister", "findById", [this](const fake::CallRequest& r) -> fake::Json {
      const auto id = r.arguments.at("id").get<std::int64_t>();
      if (id == 555) throw fake::ServiceFailure::exception(3, "File 555 is unreadable");
      auto found = records.find("TavrixFile", id);
      return found ? *found : fake::Json(nullptr);
    });
    // The definitions are fetched before a line is clicked, since a click looks in the store for
    // the ones a line names.
    settle(definitions->fetch());
    startAndLoad();
  }
  ~ShopCartLineTest() override {
    eventSub.cancel();
    // Takes the views down while the bus they were given still exists; the frame is needed for the
    // swap to take effect.
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
  }

  void fileJson(std::int64_t id, const std::string& name, const std::string& type, std::int64_t folder) {
    auto json = recordJson(EntityClass::TavrixFile, id, 7, folder, name);
    json["fileType"] = type;
    records.seed("TavrixFile", json);
  }
  // A line of the cart; the plain lines carry the value "red" of the
  // definition 901 and "large" of 902.
  void line(std::int64_t id, const std::string& name, std::int64_t fileId, bool trunk) {
    auto item = IDatabaseObject::forClass<TavrixShopCartItem>(EntityClass::TavrixShopCartItem);
    item->id = id;
    item->customerId = 7;
    item->parentId = kCart;
    item->name = name;
    item->version = 1;
    item->belongsToId = fileId;
    item->belongsToClass = "TavrixFile";
    item->trunk = trunk;
    // Both ids are named, but the store holds 901 alone, so size is a value without a known
    // definition.
    item->metadataDefinitionIds = std::vector<std::int64_t>{901, 902};
    item->setField("colour", Value("red"));
    item->setField("size", Value("large"));
    records.seed("TavrixShopCartItem", fake::Json::parse(item->toString()));
  }

  template <class E>
  std::vector<std::shared_ptr<const E>> of() const {
    std::vector<std::shared_ptr<const E>> out;
    for (const auto& e : events) {
      if (auto typed = std::dynamic_pointer_cast<const E>(e)) out.push_back(typed);
    }
    return out;
  }
  // Clicks the line and lets every call and report run.
  void click(std::int64_t lineId) {
    auto clicked = model.orderLineClick(lineId);
    settle(clicked);
    deliverAndSettle();
    scheduler.advance(engine::async::Millis(1));  // the error reports' turn
    deliver();
  }
  bool warned(const std::string& text) const {
    return logs.contains("ZQShopCartButtonModel", engine::log::Level::WARNING, text);
  }
};

// Nothing answers the requests in this test, so a click goes no further than the request, and that
// request can be checked by itself.
TEST_F(ShopCartLineTest, AClickedLineSendsWhatItIsAboutMarkedWithItsViewerToTheWebShop) {
  struct Case {
    std::string what;
    std::int64_t lineId;
    // Empty: nothing is sent.
    std::string viewer;
    std::string className;
    std::int64_t recordId;
    std::string warning;
    bool reported;
  };
  const Case cases[] = {
      {"a trunk line is sent itself", 41, "zq-shop-order-trunk-form-slideout", "TavrixShopCartItem", 41, "", false},
      {"a file line sends its file", 42, "zq-file-record-viewer-slideout", "TavrixFile", 300, "", false},
      {"a lettrix file gets the user item form", 43, "zq-shop-order-user-item-form-lettrix-slideout", "TavrixFile",
       301, "", false},
      {"a line the store does not hold", 99, "", "", 0, "99 is not a ShopCartItem item", false},
      {"a line whose file is gone", 44, "", "", 0, "", false},
      {"a failing look-up", 45, "", "", 0, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each row, as one fixture serves them all and a leftover event would count for
    // the next line.
    events.clear();
    logs.records.clear();
    click(c.lineId);
    auto requests = of<ZQApplicationInfoRequestEvent>();
    const bool reported = !of<SimpleErrorEvent>().empty() || !of<FatalErrorEvent>().empty();
    EXPECT_EQ(reported, c.reported);
    if (!c.warning.empty()) {
      EXPECT_TRUE(warned(c.warning));
    }
    if (c.viewer.empty()) {
      EXPECT_THAT(requests, IsEmpty());
      continue;
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->launchId, model.launchId());
    const auto& info = std::get<ZQApplicationInfoPtr>(requests[0]->value);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->componentId, model.launchId());
    EXPECT_EQ(info->componentTag, "zq-shop-app");
    EXPECT_EQ(info->componentUnique, "");
    EXPECT_EQ(info->pushValue, "");
    EXPECT_FALSE(info->parentId.has_value());
    EXPECT_TRUE(info->ignorePayload);
    EXPECT_FALSE(info->modal || info->fullWidth || info->requestEditNext || info->volatileEdit);
    EXPECT_EQ(jsonDecode(info->payload).asMap()->get("className").asString(), c.className);
    auto record = IDatabaseObject::decode(info->payload);
    EXPECT_EQ(record->id, c.recordId);
    EXPECT_EQ(record->getString("__viewer"), c.viewer);
  }
}

TEST_F(ShopCartLineTest, AFileTakesTheLinesValuesOfTheDefinitionsTheStoreHoldsAndTheCartLineStaysAsItWas) {
  click(42);
  auto requests = of<ZQApplicationInfoRequestEvent>();
  ASSERT_EQ(requests.size(), 1u);
  auto file = IDatabaseObject::decode<TavrixFile>(std::get<ZQApplicationInfoPtr>(requests[0]->value)->payload);
  EXPECT_EQ(file->getString("colour"), "red");
  EXPECT_EQ(file->getString("size"), "") << "902 is not a definition the store holds";
  click(41);
  EXPECT_EQ(model.line(41)->getString("__viewer"), "") << "the cached line carries no marker";
}

TEST_F(ShopCartLineTest, ALettrixFileIsLoadedIntoTheFilesStore) {
  EXPECT_FALSE(files->findById(301));
  click(43);
  pump([&] { return files->findById(301) != nullptr; });
}

// Answers the application events as the applications store does: the
// request with the running application that matches, a start with the
// started report (for a slide-out, with its parent's description).
class WebShopAnswers {
 public:
  explicit WebShopAnswers(EventBus& bus) : bus_(bus) {
    subs_.push_back(bus.on<ZQApplicationInfoRequestEvent>().listen(
        [this](const std::shared_ptr<const ZQApplicationInfoRequestEvent>& e) {
          // Stays null when no running application matches. The response goes out all the same,
          // and null is what tells the button to start the web shop.
          ZQApplicationInfoPtr found;
          if (const auto* info = std::get_if<ZQApplicationInfoPtr>(&e->value)) {
            for (const auto& app : running) {
              if (app->matches(**info)) found = app;
            }
          }
          // The launch id and the correlation id go back as they came, so that the asker can tell
          // its answer from those of other buttons.
          bus_.fire(ZQApplicationInfoResponseEvent(e->launchId, e->value, found, e->correlationId));
        }));
    subs_.push_back(bus.on<ZQApplicationStartEvent>().listen([this](const std::shared_ptr<const ZQApplicationStartEvent>& e) {
      // Without a parent it is an application: it joins the running ones before the report goes
      // out. With a parent it is a slide-out and takes the path below.
      if (!e->info->parentId) {
        running.push_back(e->info);
        bus_.fire(ZQApplicationStartedEvent(e->launchId, e->info, e->correlationId));
        return;
      }
      for (const auto& app : running) {
        if (app->componentId == *e->info->parentId) {
          // Set before the report, which carries the parent and not the slide-out, so the listener
          // sees the open child in it. A parent that does not run gets no report.
          app->childApp = e->info;
          bus_.fire(ZQApplicationStartedEvent(e->launchId, app, e->correlationId));
        }
      }
    }));
  }
  ~WebShopAnswers() {
    // The handlers hold this, and the bus outlives the object, so they have to be cancelled here.
    for (auto& s : subs_) s.cancel();
  }
  std::vector<ZQApplicationInfoPtr> running;

 private:
  EventBus& bus_;
  std::vector<engine::async::StreamSubscription> subs_;
};

TEST_F(ShopCartLineTest, TheWebShopIsStartedWhenItDoesNotRunAndActivatedWhenItDoes) {
  WebShopAnswers answers(bus);
  for (const bool runs : {false, true}) {
    SCOPED_TRACE(runs ? "running" : "not running");
    answers.running.clear();
    if (runs) answers.running.push_back(ZQApplicationInfo::make({.componentId = "tab-1", .componentTag = "zq-shop-app", .ignorePayload = true}));
    events.clear();
    logs.records.clear();
    closes = 0;
    click(42);
    pump([&] { return !of<ZQApplicationPushEvent>().empty(); });
    // A fresh web shop takes the button's launch id as its component id, so the push aims at that;
    // a running one is reached under its own id, tab-1.
    const std::string appId = runs ? "tab-1" : model.launchId();
    EXPECT_EQ(closes, 1) << "the answer closes the pop-up";
    auto appStarts = of<ZQApplicationStartEvent>();
    auto activations = of<ZQApplicationActivateEvent>();
    if (runs) {
      EXPECT_THAT(appStarts, IsEmpty());
      ASSERT_EQ(activations.size(), 1u);
      EXPECT_EQ(activations[0]->info->componentId, "tab-1");
      EXPECT_EQ(IDatabaseObject::decode(answers.running[0]->payload)->id, 300) << "the payload replaced";
    } else {
      EXPECT_THAT(activations, IsEmpty());
      ASSERT_EQ(appStarts.size(), 1u);
      EXPECT_EQ(appStarts[0]->launchId, model.launchId());
      EXPECT_EQ(appStarts[0]->info->componentId, model.launchId());
      EXPECT_EQ(appStarts[0]->info->componentTag, "zq-shop-app");
      EXPECT_TRUE(appStarts[0]->info->ignorePayload);
      EXPECT_FALSE(appStarts[0]->info->parentId.has_value());
    }
    auto pushes = of<ZQApplicationPushEvent>();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]->targetId, appId);
    auto pushed = IDatabaseObject::decode<TavrixFile>(pushes[0]->pushValue);
    EXPECT_EQ(pushed->id, 300);
    EXPECT_EQ(pushed->getString("__viewer"), "");
    EXPECT_EQ(logs.messages("ZQShopCartButtonModel", engine::log::Level::FINEST).size(), 1u);
    EXPECT_TRUE(logs.contains("ZQShopCartButtonModel", engine::log::Level::FINEST,
                              "PUSH: " + model.launchId() + ", " + appId));
  }
}

TEST_F(ShopCartLineTest, ATrunkLinePushesItsFileAndOpensTheOrderFormBesideTheWebShop) {
  WebShopAnswers answers(bus);
  answers.running.push_back(ZQApplicationInfo::make({.componentId = "tab-1", .componentTag = "zq-shop-app", .ignorePayload = true}));
  click(41);
  // The web shop already runs, so the one start to wait for is the form's.
  pump([&] { return of<ZQApplicationStartEvent>().size() == 1; });
  // Lets the report of that start come back before the pushes are counted, since that report is
  // what could set off a second one.
  deliverAndSettle();
  auto pushes = of<ZQApplicationPushEvent>();
  ASSERT_EQ(pushes.size(), 1u) << "the form's start report, with the slide-out open, opens nothing";
  EXPECT_EQ(pushes[0]->targetId, "tab-1");
  // The file, which the web shop takes to open its folder (a folder it would
  // not take).
  auto pushed = std::dynamic_pointer_cast<TavrixFile>(IDatabaseObject::decode(pushes[0]->pushValue));
  ASSERT_NE(pushed, nullptr) << pushes[0]->pushValue;
  EXPECT_EQ(pushed->id, 300);
  EXPECT_EQ(pushed->parentId, 600);
  auto form = of<ZQApplicationStartEvent>()[0];
  EXPECT_EQ(form->launchId, model.launchId());
  EXPECT_EQ(form->info->componentTag, "zq-shop-order-trunk-form-slideout");
  EXPECT_EQ(form->info->parentId, "tab-1");
  EXPECT_TRUE(form->info->modal);
  EXPECT_FALSE(form->info->ignorePayload || form->info->fullWidth);
  EXPECT_NE(form->info->componentId, model.launchId());
  EXPECT_EQ(form->info->componentUnique, "");
  EXPECT_EQ(form->info->pushValue, "");
  // The form gets the class and the id of the line, not the whole record.
  EXPECT_EQ(form->info->payload, R"({"@class":"TavrixShopCartItem","id":41})");

  // A trunk line whose file or folder is gone stops with a warning.
  for (const auto& [lineId, warning] : {std::pair<std::int64_t, std::string>{46, "folder not found"},
                                        std::pair<std::int64_t, std::string>{47, "file not found"}}) {
    SCOPED_TRACE(warning);
    answers.running[0]->childApp = nullptr;
    events.clear();
    click(lineId);
    EXPECT_TRUE(warned(warning));
    EXPECT_THAT(of<ZQApplicationPushEvent>(), IsEmpty());
    EXPECT_THAT(of<ZQApplicationStartEvent>(), IsEmpty());
  }
}

TEST_F(ShopCartLineTest, TwoButtonsHeedOnlyTheAnswersToTheirOwnLaunchId) {
  WebShopAnswers answers(bus);
  // Shares the stores and the bus with the first button, so the launch id is what sets the two
  // apart.
  ZQShopCartButtonModel other{params};
  int otherCloses = 0;
  other.onClosePopup = [&] { ++otherCloses; };
  other.start();
  deliverAndSettle();
  ASSERT_NE(other.launchId(), model.launchId());
  // Drops what the second button's start put on the bus, so the counts below belong to the click.
  events.clear();
  click(42);
  pump([&] { return !of<ZQApplicationPushEvent>().empty(); });
  deliverAndSettle();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(otherCloses, 0);
  EXPECT_EQ(of<ZQApplicationStartEvent>().size(), 1u) << "one start, by the clicked button";
  EXPECT_EQ(of<ZQApplicationPushEvent>().size(), 1u) << "one push, by the clicked button";
  other.dispose();
}

}  // namespace
}  // namespace tavrix::testing
