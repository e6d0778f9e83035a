// The shop's headless rules: the folder tree's depth and block rules and its
// masonry with the room of its panels, the trunk order's names and
// descriptions, the finalisation's address and the duplicates report's text
// and file name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applications/shop/zq_shop_cart_finalization.h"
#include "applications/shop/zq_shop_cart_lines.h"
#include "applications/shop/zq_shop_duplicates_report.h"
#include "applications/shop/zq_shop_folder_tree.h"
#include "applications/shop/zq_shop_folders.h"
#include "applications/shop/zq_shop_trunk_order_items.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/reactive/zq_log_info.h"
#include "core/values/date_time.h"
#include "core/values/entity_class.h"
#include "core/values/value.h"
#include "protocol/records/tavrix_file.h"

namespace tavrix {
namespace {

// Builds a node with the members of the service's tree. The count is that of the folder's own
// items, without those of its children.
Value folder(std::int64_t id, std::string name, std::int64_t count, std::vector<Value> children = {}) {
  return Value::map({{"@rid", Value(id)},
                     {"name", Value(std::move(name))},
                     {"count", Value(count)},
                     {"children", Value::list(std::move(children))}});
}

// Turns each item into its text: level, whether it can be clicked, id and name, as in "1 true 2
// A".
std::vector<std::string> texts(const std::vector<ZQShopFolderItem>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item.toString());
  return out;
}

TEST(ShopFolderTreeTest, DepthBelowTheShopFolderDecidesLevelAndClickability) {
  // Shop > A (leaf) ; B > C (leaf), D > E (leaf), F > G (leaf), H > I (leaf)
  const auto deep = folder(9, "I", 1);
  // The count of 1 on the innermost folder keeps H in the tree, and B, D and F stay because of the
  // items below them, since a folder with no items at any depth would be left out.
  const auto tree = folder(1, "Shop", 0,
                           {folder(2, "A", 1),
                            folder(3, "B", 0,
                                   {folder(4, "C", 1),
                                    folder(5, "D", 0,
                                           {folder(6, "E", 1),
                                            folder(7, "F", 0, {folder(8, "G", 1, {folder(10, "H", 0, {deep})})})})})});
  // Parents come before their children, depth first. From depth 2 on the level is the depth less
  // one; at depth 1 a leaf gets level 1 and a branch level 0. A folder with children is not
  // clickable even with an item of its own, as G shows; the root is the exception.
  EXPECT_EQ(texts(ZQShopFolderTree::flatten({tree})), (std::vector<std::string>{
                                                          "0 true 1 Shop",   // the root: a clickable header
                                                          "1 true 2 A",      // depth 1 leaf
                                                          "0 false 3 B",     // depth 1 branch: a block header
                                                          "1 true 4 C",      // depth 2 leaf
                                                          "1 false 5 D",     // depth 2 branch: a sub-header
                                                          "2 true 6 E",      // depth 3 leaf
                                                          "2 false 7 F",     // depth 3 branch: not drawn
                                                          "3 false 8 G",     // depth 4: unexpected
                                                          "4 false 10 H",    // depth 5
                                                          "5 true 9 I",      // depth 6
                                                      }));
  struct Case {
    ZQShopFolderItem item;
    ZQShopFolderEntryKind kind;
  };
  // The level and the clickable flag alone decide the kind, so id and name are the same
  // throughout. At levels 0 and 1 both flags draw something, at level 2 only a clickable entry
  // does, and the deeper levels tried here are unexpected with either flag.
  for (const auto& c : {Case{{0, true, 1, "x"}, ZQShopFolderEntryKind::clickableHeader},
                        Case{{0, false, 1, "x"}, ZQShopFolderEntryKind::staticHeader},
                        Case{{1, true, 1, "x"}, ZQShopFolderEntryKind::clickableItem},
                        Case{{1, false, 1, "x"}, ZQShopFolderEntryKind::staticSubHeader},
                        Case{{2, true, 1, "x"}, ZQShopFolderEntryKind::clickableItem},
                        Case{{2, false, 1, "x"}, ZQShopFolderEntryKind::nothing},
                        Case{{3, false, 1, "x"}, ZQShopFolderEntryKind::unexpected},
                        Case{{4, true, 1, "x"}, ZQShopFolderEntryKind::unexpected}}) {
    EXPECT_EQ(ZQShopFolderTree::entryKind(c.item), c.kind) << c.item.toString();
  }
  EXPECT_EQ(ZQShopFolderTree::bulletPrefix(1), "\u2022\u2002");
  // The second level differs from the first only by the em space in front, which indents the
  // bullet.
  EXPECT_EQ(ZQShopFolderTree::bulletPrefix(2), "\u2003\u2022\u2002");
}

TEST(ShopFolderTreeTest, FoldersWithoutItemsAreLeftOutWithAllBelowThem) {
  const auto tree = folder(1, "Shop", 0,
                           {folder(2, "empty leaf", 0), folder(3, "empty branch", 0, {folder(4, "nothing", 0)}),
                            folder(5, "full", 2)});
  // "empty branch" goes although it has a child, because the total below it is 0 as well. The root
  // stays with a count of 0 of its own.
  EXPECT_EQ(texts(ZQShopFolderTree::flatten({tree})), (std::vector<std::string>{"0 true 1 Shop", "1 true 5 full"}));
  // Adds the folder's own count to those of all levels below: 1 + 2 + 3 = 6.
  EXPECT_EQ(ZQShopFolderTree::recursiveCount(folder(1, "r", 1, {folder(2, "a", 2, {folder(3, "b", 3)})})), 6);
  EXPECT_EQ(ZQShopFolderTree::recursiveCount(Value::map({})), 0) << "missing members count as nothing";
}

TEST(ShopFolderTreeTest, BranchesOfTheRootStartBlocksAndHalveIntoColumns) {
  struct Case {
    int branches;
    std::size_t blocks;
    int columns;
  };
  // The root's own block makes the number of blocks one more than the branches. The columns are
  // half the blocks, rounded down and at least 1, so 5 blocks give 2; ten blocks give 4 and not 5.
  for (const auto& c : {Case{0, 1, 1}, Case{1, 2, 1}, Case{3, 4, 2}, Case{4, 5, 2}, Case{9, 10, 4}}) {
    std::vector<Value> children{folder(100, "leaf", 1)};
    // Each branch holds a leaf with one item; without it the branch would be dropped as empty and
    // start no block.
    for (int i = 0; i < c.branches; ++i) children.push_back(folder(200 + i, "b", 0, {folder(300 + i, "l", 1)}));
    const auto blocks = ZQShopFolderTree::blocks(ZQShopFolderTree::flatten({folder(1, "Shop", 0, children)}));
    EXPECT_EQ(blocks.size(), c.blocks) << c.branches << " branches";
    EXPECT_EQ(ZQShopFolderTree::columnCount(blocks.size()), c.columns) << c.branches << " branches";
    EXPECT_EQ(blocks.front().size(), 2u) << "the shop folder with its leaf";
  }
  EXPECT_TRUE(ZQShopFolderTree::isEmpty({}));
  // Items in the shop folder itself do not count here: with 3 of them but no folder below it the
  // tree is still empty.
  EXPECT_TRUE(ZQShopFolderTree::isEmpty({folder(1, "Shop", 3)}));
  EXPECT_FALSE(ZQShopFolderTree::isEmpty({folder(1, "Shop", 0, {folder(2, "a", 1)})}));
}

TEST(ShopFolderTreeTest, TheMasonryPutsEachBlockInTheLowestColumn) {
  // Two columns with a gap of 10. The 100 goes to column 0 and the 50 to column 1, whose next
  // place is 60. The 30 goes there and ends at 90, so the 40 starts at 100, still above column 0's
  // next place at 110.
  const auto placed = layoutMasonry({100, 50, 30, 40}, 2, 10);
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(placed[0].column, 0);
  EXPECT_EQ(placed[1].column, 1);
  EXPECT_EQ(placed[2].column, 1);
  EXPECT_DOUBLE_EQ(placed[2].top, 60);
  EXPECT_EQ(placed[3].column, 1);
  EXPECT_DOUBLE_EQ(placed[3].top, 100);

  // A folder three deep that holds folders draws nothing, and takes no room.
  const std::vector<ZQShopFolderItem> block{{0, false, 1, "B"}, {1, false, 2, "D"}, {2, false, 3, "F"}, {2, true, 4, "E"}};
  // The block has four items, but F at level 2 is not clickable and draws nothing, so the height
  // is that of three entries.
  EXPECT_DOUBLE_EQ(ZQShopFolders::blockHeight(block), ZQShopFolders::blockHeight(3));
}

TEST(ShopTrunkOrderItemsTest, NamesLoseTheirPdfAndPngParts) {
  struct Case {
    const char* file;
    const char* shown;
  };
  // The parts are removed wherever they stand and not just at the end, so "x.pdfy.png" becomes
  // "xy". Case matters, which leaves "Poster.PDF" as it is.
  for (const auto& c : {Case{"a.pdf.png", "a"}, Case{"Poster.PDF", "Poster.PDF"}, Case{"x.pdfy.png", "xy"},
                        Case{"plain", "plain"}}) {
    EXPECT_EQ(ZQShopTrunkOrderItems::itemName(c.file), c.shown);
  }
}

TEST(ShopTrunkOrderItemsTest, LongDescriptionsAreCutAtAnEarlyPeriodOrAfter64Characters) {
  const std::string eighty(80, 'x');
  struct Case {
    std::string description;
    std::string shown;
  };
  // With 40 characters this is below the limit of 64, yet it is cut after the period that follows
  // the 15 letters.
  const std::string at15 = std::string(15, 'a') + ". " + std::string(23, 'b');  // 40 characters
  // As long as the one before, but its period comes after only 5 letters, too early for a cut, so
  // the text stays whole.
  const std::string at5 = std::string(5, 'a') + ". " + std::string(33, 'b');
  // The period stands where it led to a cut above, but the whole text has just 19 characters and
  // is left alone.
  const std::string shortOne = std::string(15, 'a') + ". bb";
  // Without a period 80 characters become the first 64 and three dots, while a text of exactly 64
  // stays unchanged.
  for (const auto& c : {Case{eighty, std::string(64, 'x') + "..."}, Case{at15, std::string(15, 'a') + "."},
                        Case{at5, at5}, Case{shortOne, shortOne}, Case{std::string(64, 'y'), std::string(64, 'y')}}) {
    EXPECT_EQ(ZQShopTrunkOrderItems::shortDescription(c.description), c.shown) << c.description;
  }
}

TEST(ShopCartLinesTest, ANegativeAmountCountsDownFromTheLine) {
  struct Case {
    std::int64_t current, given, stored;
  };
  // A negative amount is added to the current one, so 5 and -2 give 3, and 5 and -5 give 0. Zero
  // or more replaces it, so 5 and 3 give 3.
  for (const auto& c : {Case{5, 3, 3}, Case{5, -2, 3}, Case{5, -5, 0}, Case{5, 0, 0}, Case{1, 7, 7}}) {
    EXPECT_EQ(ZQShopCartLines::newAmount(c.current, c.given), c.stored) << c.current << " " << c.given;
  }
}

TEST(ShopAddressTest, TheAddressHasFourLinesFromTheShopRecord) {
  ZQCustomerConfiguration configuration;
  auto shop = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  shop->name = "12";
  struct Case {
    std::vector<std::string> fields;  // filiaalnaam, adres, huisnummer, postcode, plaats, telefoon
    std::string address;
  };
  // The text "null" counts as no branch name. Empty fields keep their separators and line breaks,
  // so the address has four lines in both cases: the second and third are then a single space and
  // the last is empty.
  for (const auto& c : {Case{{"Centrum", "Marktstraat", "1", "1234 AB", "Utrecht", "030-1234567"},
                             "Example Filiaal 12, Centrum\nMarktstraat 1\n1234 AB Utrecht\n030-1234567"},
                        Case{{"null", "", "", "", "", ""}, "Example Filiaal 12, \n \n \n"}}) {
    // Pairs with the fields of a case by position, so both lists must keep the same order.
    const char* names[] = {"filiaalnaam",        "dna_n_a_w_adres",  "dna_n_a_w_huisnummer",
                           "dna_n_a_w_postcode", "dna_n_a_w_plaats", "dna_n_a_w_telefoonnummer"};
    // Both cases use the same shop object. Setting all six fields each time leaves no value of the
    // case before.
    for (int i = 0; i < 6; ++i) shop->setField(names[i], Value(c.fields[static_cast<std::size_t>(i)]));
    EXPECT_EQ(ZQShopCartFinalization::composeAddress("Example", *shop, configuration), c.address);
  }
}

TEST(ShopDuplicatesReportTest, TheExportWritesPlainBulletsAndSpacesUnderASafeName) {
  const std::vector<ZQLogInfo> lines{
      ZQLogInfo("\u2022\u2002Poster.pdf: Not all files link to the same media.", {.severity = ErrorSeverity::warning}),
      ZQLogInfo("\u2003\u2022\u2002Shop/Posters -> abc", {.severity = ErrorSeverity::info}),
      ZQLogInfo("Ready...")};
  // The lines are joined with line breaks and none follows the last one. The severity of a line is
  // not written.
  EXPECT_EQ(ZQShopDuplicatesReport::exportText(lines),
            "* Poster.pdf: Not all files link to the same media.\n  * Shop/Posters -> abc\nReady...");

  // The name depends on the current time, so the checks look at its start, its ending and the
  // characters it must not hold.
  const DateTime now = DateTime::now();
  const std::string name = ZQShopDuplicatesReport::exportFileName("Example", now);
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // prefix.
  EXPECT_EQ(name.rfind("Example_shop_report_", 0), 0u) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".txt");
  // A time is often written with colons, which Windows does not allow in file names.
  EXPECT_EQ(name.find(':'), std::string::npos);
  const std::string unsafe = ZQShopDuplicatesReport::exportFileName("../Evil/Co", now);
  EXPECT_EQ(unsafe.find('/'), std::string::npos) << "a customer name cannot lead the file elsewhere: " << unsafe;
}

}  // namespace
}  // namespace tavrix
