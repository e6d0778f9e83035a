// The shop's and the cart's own rules: which definitions a shop tile shows,
// the item count, and the cart's modes around its finalisation (the launch
// beside the cart, the read-only lines while it is open, the finalising
// event on opening and closing).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "applications/shop/zq_shop_app_state.h"
#include "applications/shop/zq_shop_cart_app_model.h"
#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/values/entity_class.h"
#include "engine/async/virtual_scheduler.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {
namespace {

// Checks the shop's static rules by calling them directly, and a cart model by calling its
// handlers, with no client or service set up for either. The rule tests feed in small metadata
// definitions and compare plain strings. The cart tests share one fixture: the model's launches
// and the finalising flags from the bus end up in vectors that the test reads. Bus events are read
// after the scheduler's microtasks are flushed, so an expectation on them has to follow a flush.
std::shared_ptr<TavrixMetadataDefinition> definition(std::string name, std::string inputType, std::string sortKey) {
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  d->name = std::move(name);
  d->inputType = std::move(inputType);
  d->sortKey = std::move(sortKey);
  return d;
}

TEST(ShopAppRulesTest, AShopTileShowsTheShopFieldsWithARealViewerInRecordOrder) {
  // The list is out of order on purpose: "stock_level" stands second but has sort key 09, so it
  // must come out last. The kept keys are 02, 05, 06, 07 and 09; 01, 03 and 04 drop out.
  const std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions{
      definition("prijs", "CurrencyInput", "01"),             // no shop name or type
      definition("stock_level", "IntegerInput", "09"),        // a "stock" name
      definition("name", "TextInput", "02"),                  // a named field
      definition("bestellen", "ShopItemOrderButton", "05"),   // a shop input type
      definition("shop_note", "Dummy", "03"),                 // a stand-in viewer
      definition("trunk_box", "NoViewerType", "04"),          // no viewer at all
      definition("media_omschrijving", "TextInput", "07"),
      definition("koffer", "ShopTrunkOrderButton", "06")};
  // Dummy gets a tag that is not empty, so testing for an empty tag alone would let "shop_note"
  // through.
  const auto viewer = [](const std::string& inputType) -> std::string {
    if (inputType == "Dummy") return "zq-metadata-viewer-Dummy";
    if (inputType == "NoViewerType") return "";
    return "zq-metadata-viewer-" + inputType;
  };
  EXPECT_EQ(ZQShopAppState::shopFields(definitions, viewer),
            (std::vector<std::string>{"name", "bestellen", "koffer", "media_omschrijving", "stock_level"}));

  // Zero takes the plural, so one is the sole count with the singular word.
  struct Case {
    std::size_t count;
    const char* text;
  } cases[] = {{0, "0 Items"}, {1, "1 Item"}, {5, "5 Items"}};
  for (const auto& c : cases) EXPECT_EQ(ZQShopAppState::itemCountText(c.count), c.text);
}

class ShopCartAppModelTest : public ::testing::Test {
 protected:
  ShopCartAppModelTest() {
    finalizing = bus->on<ShopCartFinalizingEvent>().listen(
        [this](const std::shared_ptr<const ShopCartFinalizingEvent>& e) { events.push_back(e->finalizing); });
    model = std::make_unique<ZQShopCartAppModel>(ZQShopCartAppModel::Setup{
        .applicationId = "cart-1",
        .bus = bus,
        .newUuid = [] { return std::string("slideout-1"); },
        .launch = [this](ZQApplicationInfoPtr info) { launched.push_back(info); }}, runner);
    model->addListener([this] { ++notified; });
  }
  // The subscription ends before the model is disposed, so nothing announced while disposing is
  // recorded. The flush then runs queued work while the fixture's members still exist.
  ~ShopCartAppModelTest() override {
    finalizing.cancel();
    model->dispose();
    scheduler.flushMicrotasks();
  }

  // The scheduler comes first, so it is destroyed after the members that may still hold work on
  // it. The guard likewise outlives the runner built on it, and the runner outlives the model.
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  engine::async::StreamSubscription finalizing;
  engine::async::LifetimeGuard guard;
  ZQCommandRunner runner{{.bus = bus, .user = nullptr}, guard};
  std::unique_ptr<ZQShopCartAppModel> model;
  std::vector<ZQApplicationInfoPtr> launched;
  std::vector<bool> events;
  int notified = 0;
};

TEST_F(ShopCartAppModelTest, PlaceOrderOpensTheFinalisationBesideTheReadOnlyLinesUntilItCloses) {
  EXPECT_EQ(model->mode(), ZQShopCartAppMode::edit);
  EXPECT_FALSE(model->placeOrderEnabled()) << "a cart without lines cannot be ordered";

  // The handler is called directly, so the disabled button does not stand in its way and no line
  // has to be set up.
  model->ON_PlaceOrderButtonClick();
  EXPECT_EQ(model->mode(), ZQShopCartAppMode::finalize) << "the lines turn read-only at once";
  ASSERT_EQ(launched.size(), 1u);
  const auto& info = *launched.front();
  EXPECT_EQ(info.componentTag, "zq-shop-cart-finalize-slideout");
  EXPECT_EQ(info.componentId, "slideout-1");
  EXPECT_EQ(info.parentId, std::optional<std::string>("cart-1"));
  EXPECT_TRUE(info.modal);
  EXPECT_FALSE(info.fullWidth);

  // The click has already set the mode to finalize, yet the first opening still counts as a
  // change: the answer follows whether the slideout was open, not the mode. Repeating a state
  // gives false and leaves the mode as it was.
  struct Step {
    bool open;
    bool changes;
    ZQShopCartAppMode mode;
  } steps[] = {{true, true, ZQShopCartAppMode::finalize},
               {true, false, ZQShopCartAppMode::finalize},
               {false, true, ZQShopCartAppMode::edit},
               {false, false, ZQShopCartAppMode::edit}};
  for (const auto& step : steps) {
    EXPECT_EQ(model->ON_SlideoutOpened(step.open), step.changes) << step.open;
    EXPECT_EQ(model->mode(), step.mode) << step.open;
  }
  // Four calls lead to two events, since the repeated opening and the repeated closing are not
  // announced.
  scheduler.flushMicrotasks();
  EXPECT_EQ(events, (std::vector<bool>{true, false})) << "told once on opening and once on closing";
}

}  // namespace
}  // namespace tavrix
