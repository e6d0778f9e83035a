// The campaign item list's decisions as tables: the folder and fields it
// lists, its row colours, the stored view type, the distribution, ordered
// and reviewed filters, the order-all grouping, the amount steppers' bounds,
// the item name and the hover preview's geometry.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "applications/campaign/views/zq_campaign_item_icons.h"
#include "applications/campaign/state/zq_campaign_list.h"
#include "appkit/campaigns/zq_campaign_user.h"
#include "core/json/json_blob.h"
#include "core/values/value.h"
#include "engine/view/layout_views.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {
namespace {

using Strings = std::vector<std::string>;
using campaign_list::Files;

std::shared_ptr<TavrixFile> file(std::int64_t id, const std::string& name = "item.pdf") {
  auto f = std::make_shared<TavrixFile>(BlankTag{});
  f->id = id;
  f->name = name;
  return f;
}

// A null settings value yields a blob without settings, which is how a test reaches the fallbacks
// that apply when the definition sets no bounds.
std::shared_ptr<TavrixMetadataDefinition> definition(std::int64_t id, const std::string& name, Value settings = Value()) {
  auto d = std::make_shared<TavrixMetadataDefinition>(BlankTag{});
  d->id = id;
  d->name = name;
  d->active = true;
  d->settings = settings.isNull() ? JsonBlob::create() : JsonBlob::fromMap(settings);
  return d;
}

// Keeps the order of the list, so a comparison checks the order a filter leaves as well as its
// choice.
Strings names(const Files& files) {
  Strings out;
  for (const auto& f : files) out.push_back(f->name);
  return out;
}

TEST(CampaignList, TheListedFolderAndFieldsFollowTheUser) {
  const ZQCampaignUser shop{.signedIn = true, .campaign = true, .validDnaUser = true};
  const ZQCampaignUser manager{.signedIn = true, .manager = true};
  const ZQCampaignUser shopsManager{.signedIn = true, .manager = true, .validDnaUser = true, .managerForShops = true};
  // The last argument is the order's folder, with 0 for none. The shop user gets it even when it
  // is 0. The plain manager stays on folder 10, and the manager for shops takes the order when
  // there is one and falls back to 10.
  EXPECT_EQ(campaign_list::folderForList(shop, 10, 20), 20);
  EXPECT_EQ(campaign_list::folderForList(shop, 10, 0), 0) << "a shop without its order sees nothing";
  EXPECT_EQ(campaign_list::folderForList(manager, 10, 20), 10);
  EXPECT_EQ(campaign_list::folderForList(shopsManager, 10, 20), 20);
  EXPECT_EQ(campaign_list::folderForList(shopsManager, 10, 0), 10);

  const Strings columns{"name", "campaignItemDescription", "campaignItemReviewers", "campaignItemOrderAmountOriginalViewer",
                        "unknown"};
  // The facts about the columns come in as callbacks, so the choice of fields is tested without a
  // store. "unknown" is the one column without a definition, and it is dropped for both users.
  campaign_list::FieldFacts facts{.defined = [](const std::string& n) { return n != "unknown"; },
                                  .carriedByAll = [](const std::string&) { return true; },
                                  .displayNameField = "",
                                  .orderSelected = true};
  EXPECT_EQ(campaign_list::recordListFields(columns, shop, facts),
            (Strings{"campaignItemDescription", "campaignItemOrderAmountOriginalViewer"}))
      << "a shop user sees the description instead of the name; the reviewers are the managers'";
  EXPECT_EQ(campaign_list::recordListFields(columns, manager, facts),
            (Strings{"name", "campaignItemDescription", "campaignItemReviewers", "campaignItemOrderAmountOriginalViewer"}));
  // The same facts with two answers turned round. The description stays listed although not every
  // item carries it, now beside the name, and the reviewers stay hidden from the shop user.
  facts.carriedByAll = [](const std::string&) { return false; };
  facts.orderSelected = false;
  EXPECT_EQ(campaign_list::recordListFields(columns, shop, facts), (Strings{"name", "campaignItemDescription"}))
      << "an item without the description keeps the name; without an order no given amount";
}

TEST(CampaignList, RowsAreGreenWhenOrderedAndRedOtherwiseOnlyInAnOrder) {
  auto ordered = file(1), not_ = file(2), unset = file(3);
  ordered->setField("campaignItemOrder", Value(true));
  not_->setField("campaignItemOrder", Value(false));
  // Outside an order even an item whose flag is true gets no colour. Inside one, an unset flag is
  // coloured like false, which differs from the filter and the grouping further down, where an
  // unset item passes as ordered.
  EXPECT_FALSE(campaign_list::rowColor(false, *ordered));
  EXPECT_EQ(campaign_list::rowColor(true, *ordered), engine::view::Color::rgb(0x198754, 0.05));
  EXPECT_EQ(campaign_list::rowColor(true, *not_), engine::view::Color::rgb(0xDC3545, 0.05));
  EXPECT_EQ(campaign_list::rowColor(true, *unset), engine::view::Color::rgb(0xDC3545, 0.05));
}

TEST(CampaignList, TheStoredViewTypeOpensAsTableOrTile) {
  struct Case {
    const char* stored;
    ViewType current, expected;
  };
  // The first three rows start on the view type that is not expected, so merely returning the
  // current one would fail them. "cards" is no known type, and there the current one has to stay.
  for (const auto& c : {Case{"grid", ViewType::tile, ViewType::table}, Case{"tile", ViewType::table, ViewType::tile},
                        Case{"table", ViewType::tile, ViewType::table}, Case{"cards", ViewType::tile, ViewType::tile}}) {
    EXPECT_EQ(campaign_list::viewTypeOf(c.stored, c.current), c.expected) << c.stored;
  }
}

TEST(CampaignList, DistributionFiltersHoldTheValueIgnoringCaseAndUnknownMeansNone) {
  // Choices that differ just in case stay separate entries, although the filter below ignores case
  // when it compares.
  EXPECT_EQ(campaign_list::distributionChoices({"b", "A", "a"}), (Strings{"A", "a", "b"}));
  auto big = file(1), none = file(2);
  big->setField("sortItem", Value(std::string("groot formaat")));
  struct Case {
    const char* field;
    const char* chosen;
    bool big, none;
  };
  // An empty field or an empty choice filters nothing out. A part of the value is enough, so
  // "GROOT" finds "groot formaat". The word for unknown works in English and in Dutch, and selects
  // the item that has no value in the field.
  for (const auto& c : {Case{"", "x", true, true}, Case{"sortItem", "", true, true}, Case{"sortItem", "GROOT", true, false},
                        Case{"sortItem", "klein", false, false}, Case{"sortItem", "Unknown", false, true},
                        Case{"sortItem", "Onbekend", false, true}}) {
    EXPECT_EQ(campaign_list::distributionPasses(*big, c.field, c.chosen), c.big) << c.field << "/" << c.chosen;
    EXPECT_EQ(campaign_list::distributionPasses(*none, c.field, c.chosen), c.none) << c.field << "/" << c.chosen;
  }
  EXPECT_TRUE(campaign_list::isPdf("Poster.PDF"));
  EXPECT_FALSE(campaign_list::isPdf("poster.png"));
}

TEST(CampaignList, OrderedAndReviewedFilters) {
  auto yes = file(1, "yes"), no = file(2, "no"), unset = file(3, "unset");
  yes->setField("campaignItemOrder", Value(true));
  no->setField("campaignItemOrder", Value(false));
  const Files items{yes, no, unset};
  using O = campaign_list::OrderedFilter;
  EXPECT_EQ(names(campaign_list::orderedItems(items, O::all)), (Strings{"yes", "no", "unset"}));
  EXPECT_EQ(names(campaign_list::orderedItems(items, O::ordered)), (Strings{"yes", "unset"}));
  EXPECT_EQ(names(campaign_list::orderedItems(items, O::notOrdered)), (Strings{"no", "unset"}))
      << "an item without a value passes both";

  auto list = std::make_shared<ValueList>();
  // Of these three entries one counts as a reviewer: 12. Neither 0 nor a text does.
  list->items.push_back(Value(std::int64_t{12}));
  list->items.push_back(Value(std::int64_t{0}));
  list->items.push_back(Value(std::string("x")));
  auto partly = file(4, "partly"), flagged = file(5, "flagged");
  partly->setField("campaignItemReviewers", Value(list));
  flagged->setField("campaignItemReviewers", Value(true));
  EXPECT_EQ(campaign_list::reviewerCount(Value(list), 2), 1);
  using R = campaign_list::ReviewedFilter;
  // With 2 reviewers expected, the single valid entry of "partly" is not enough. A plain true in
  // place of a list counts as reviewed.
  EXPECT_EQ(names(campaign_list::reviewedItems({partly, flagged}, R::notReviewed, 2)), (Strings{"partly"}));
  EXPECT_EQ(names(campaign_list::reviewedItems({partly, flagged}, R::reviewed, 2)), (Strings{"flagged"}));
}

TEST(CampaignList, OrderAllTakesTheFreeItemsByTheirFlag) {
  auto order = definition(50, "campaignItemOrder");
  auto free1 = file(1, "free"), fixed = file(2, "fixed"), minimum = file(3, "minimum"), zeroMinimum = file(4, "zero"),
       foreign = file(5, "foreign"), withdrawn = file(6, "withdrawn");
  // "foreign" is left out here. It does not carry the order definition, so it lands in neither
  // group.
  for (const auto& f : {free1, fixed, minimum, zeroMinimum, withdrawn}) f->addMetadataDefinitionId(*order);
  fixed->setField("campaignItemOrderAmountFixed", Value(true));
  // Minimums stored as text are read as numbers. "2" takes the item out of the grouping, as the
  // fixed amount does, while "0" leaves it free.
  minimum->setField("campaignItemOrderAmountMinimum", Value(std::string("2")));
  zeroMinimum->setField("campaignItemOrderAmountMinimum", Value(std::string("0")));
  withdrawn->setField("campaignItemOrder", Value(false));
  const auto grouping = campaign_list::groupByOrder({free1, fixed, minimum, zeroMinimum, foreign, withdrawn}, order.get());
  EXPECT_EQ(names(grouping.ordered), (Strings{"free", "zero"})) << "unset counts as ordered";
  EXPECT_EQ(names(grouping.notOrdered), (Strings{"withdrawn"}));
  // Without a definition even an item that carries its id is not grouped.
  EXPECT_TRUE(campaign_list::groupByOrder({free1}, nullptr).empty()) << "without the definition nothing qualifies";
  // Percentages are whole numbers: 3 of 4 gives 75, and 1 of 3, which is 33.3, gives 33.
  EXPECT_EQ(campaign_list::orderProgress(0, 4), 0);
  EXPECT_EQ(campaign_list::orderProgress(3, 4), 75);
  EXPECT_EQ(campaign_list::orderProgress(1, 3), 33);
}

TEST(CampaignList, TheAmountSteppersBoundsComeFromTheItemAndTheSettings) {
  auto five = definition(60, "campaignItemOrderAmount", Value(ValueMap::make({{"defaultValue", Value(std::int64_t{5})}})));
  auto bare = definition(61, "campaignItemOrderAmount");
  // The minimum is given as text on purpose, beside a maximum that is a number. Both have to be
  // read as amounts.
  auto limited = definition(62, "campaignItemOrderAmount",
                            Value(ValueMap::make({{"maximumValue", Value(std::int64_t{7})}, {"minimumValue", Value(std::string("1"))}})));
  // One item goes through the whole test and gathers fields on the way, so the checks depend on
  // their order: the first two need it without a maximum.
  auto item = file(1);
  EXPECT_EQ(campaign_list::amountLimits(*item, *five).maximum, 5) << "no maximum: the default amount";
  EXPECT_EQ(campaign_list::amountLimits(*item, *five).value, 5) << "no amount: the default amount";
  // A maximum of 0 on the item does not count as a bound. The value falls to the definition's 7,
  // and with the bare definition to 10.
  item->setField("campaignItemOrderAmountMaximum", Value(std::int64_t{0}));
  EXPECT_EQ(campaign_list::amountLimits(*item, *limited).maximum, 7) << "a maximum below 1: the setting's";
  EXPECT_EQ(campaign_list::amountLimits(*item, *bare).maximum, 10) << "or 10 without one";
  // Unlike the maximum, where the limit is 1, a minimum is refused just below 0. Here -1 gives way
  // to the setting's 1.
  item->setField("campaignItemOrderAmountMinimum", Value(std::int64_t{-1}));
  EXPECT_EQ(campaign_list::amountLimits(*item, *limited).minimum, 1) << "a minimum below 0: the setting's";
  item->setField("campaignItemOrderAmountMinimum", Value(std::int64_t{2}));
  EXPECT_EQ(campaign_list::minimumOf(*item, bare.get()), 2) << "a minimum of 2 disables the order box";
  // Just the last extension is cut off, so the inner dot of "flyer.a4.pdf" survives, and a name
  // without a dot comes back whole.
  EXPECT_EQ(campaign_list::itemNameText("flyer.a4.pdf"), "flyer.a4");
  EXPECT_EQ(campaign_list::itemNameText("poster"), "poster");
}


// OK in the amount dialog of an item whose amount is 4, between 0 and 50.
TEST(CampaignList, TheAmountDialogTakesANumberWithinTheBoundsKeepsTheAmountForNoneAndRefusesTheRest) {
  struct Case {
    const char* typed;
    // Empty when the dialog refuses the text and does not close.
    std::optional<std::int64_t> closesWith;
  };
  // Three outcomes: a number from 0 to 50 is taken, text that is no number keeps the 4, and a
  // number outside the bounds is refused. The two longest rows do not fit into 64 bits (the
  // largest value is 9223372036854775807). They still count as numbers out of bounds and must not
  // fall back to 4 as "12a" does.
  const Case cases[] = {
      {"30", 30},
      {"0", 0},
      {"50", 50},
      {"", 4},
      {"-", 4},
      {"12a", 4},
      {"51", std::nullopt},
      {"999", std::nullopt},
      {"-1", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"-99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(campaign_list::typedAmount(c.typed, 4, 0, 50), c.closesWith) << "\"" << c.typed << "\"";
  }
}
TEST(CampaignList, ThePreviewPointsAtTheItemAndStaysInTheList) {
  // The pointer sits at half the height plus the second argument: 300 / 2 + 140 = 290 is kept. 150
  // + 145 = 295 is too near the end and comes back as 270, which is 30 short of the height. The
  // result jumps back instead of stopping at a limit, so a plain cap would fail here.
  EXPECT_EQ(campaign_list::previewPointerY(300, 0), 150);
  EXPECT_EQ(campaign_list::previewPointerY(300, 140), 290);
  EXPECT_EQ(campaign_list::previewPointerY(300, 145), 270);
  // The arguments are the preview's top and height, then the list's top and bottom. 100 + 400 =
  // 500 lies inside. A top of -50 needs 70 to reach 20, and 700 + 400 = 1100 overshoots the bottom
  // by 100.
  EXPECT_EQ(campaign_list::previewShift(100, 400, 0, 1000), 0) << "inside";
  EXPECT_EQ(campaign_list::previewShift(-50, 400, 20, 1000), 70) << "pushed down to the list's top";
  EXPECT_EQ(campaign_list::previewShift(700, 400, 0, 1000), -100) << "pushed up to the list's bottom";
}

}  // namespace
}  // namespace tavrix

namespace tavrix {
namespace {

// The row icons' frames: dark boxes for the two edits, red for delete; the
// edit disabled by a closed order or a locked week, the temporary edit
// unless both; only the list's own icon (keyed with the record's key of
// its class) is framed, an entry of the action menu passes unchanged.
TEST(CampaignItemIconsTest, TheEditAndDeleteIconsStandInTheirFramesAndMenuEntriesPass) {
  using K = ZQItemIconKind;
  struct Case {
    K kind;
    bool closed, locked;
    // Empty for kinds that get no frame. Otherwise the frame holds its colour and whether the icon
    // is disabled.
    std::optional<ZQCampaignIconFrame> frame;
  };
  // A closed order or a locked week alone is enough to disable the edit. Delete keeps its frame
  // enabled even when both hold.
  const Case cases[] = {
      {K::edit, false, false, ZQCampaignIconFrame{0xDD000000, false}},
      {K::edit, true, false, ZQCampaignIconFrame{0xDD000000, true}},
      {K::edit, false, true, ZQCampaignIconFrame{0xDD000000, true}},
      {K::editVolatile, true, false, ZQCampaignIconFrame{0xDD000000, true}},
      {K::editVolatile, true, true, ZQCampaignIconFrame{0xDD000000, false}},
      {K::delete_, true, true, ZQCampaignIconFrame{0xFFDC3545, false}},
      {K::duplicate, false, false, std::nullopt},
      {K::info, false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(campaignIconFrame(c.kind, c.closed, c.locked), c.frame) << static_cast<int>(c.kind);
  }
  auto item = file(7, "flyer.pdf");
  // The key joins the record with the class name of the edit icon. A view is framed when its key
  // fits both the record and the kind asked for, which is why this same icon passes unchanged as a
  // delete icon below.
  const auto icon = engine::view::SizedBox({.key = engine::view::key(item->getKey("ZQItemEditIcon"))});
  const auto entry = engine::view::SizedBox({.key = engine::view::key("a row of the menu")});
  // Getting a different view back shows that a frame was put round it. In the three checks that
  // follow, the very same view has to come back.
  EXPECT_NE(campaignFramedItemIcon(K::edit, icon, item.get(), false, false), icon);
  EXPECT_EQ(campaignFramedItemIcon(K::edit, entry, item.get(), false, false), entry);
  EXPECT_EQ(campaignFramedItemIcon(K::delete_, icon, item.get(), false, false), icon) << "another class's key";
  EXPECT_EQ(campaignFramedItemIcon(K::duplicate, icon, item.get(), false, false), icon);
}

}  // namespace
}  // namespace tavrix
