// The render gates of every edition, as one table per edition, for a root
// user, a user in the group "campaign" only and a manager; and the edges
// that turn single gates.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editions/scaffold/zq_edition.h"
#include "editions/scaffold/zq_render_gates.h"

namespace tavrix {
namespace {

// Every top-level folder there and active.
ZQGateFacts gateFactsOf(std::set<std::string> groups, bool root = false) {
  // One shared value for the folders; a test that needs a missing or inactive one changes its own
  // copy of the facts.
  const ZQGateFacts::Folder present{.exists = true, .active = true};
  return {.active = true,
          .root = root,
          .groups = std::move(groups),
          .dnaUser = true,
          .links = 1,
          .beeldbank = present,
          .shop = present,
          .campaign = present,
          .dna = present,
          .imposition = present,
          .orders = present};
}

// The names of the gates that are open, in a fixed order.
std::string openGates(const ZQRenderGates& g) {
  // The order of this list is the order of the names in the result, and the expected strings below
  // rely on it. A new gate placed in the middle changes the strings of each user who has it open.
  const std::vector<std::pair<const char*, bool>> all = {
      {"drawer", g.shouldRenderDrawer()},
      {"userInfo", g.shouldRenderUserInfo()},
      {"customerPicker", g.shouldRenderCustomerPicker()},
      {"impersonationReset", g.shouldRenderUserImpersonationReset()},
      {"dashboard", g.shouldRenderDashboard()},
      {"beeldbank", g.shouldRenderBeeldbank()},
      {"test", g.shouldRenderTestApplication()},
      {"shopCart", g.shouldRenderShopCart()},
      {"webShop", g.shouldRenderWebShop()},
      {"campaign", g.shouldRenderCampaign()},
      {"dna", g.shouldRenderShopDnaReadWrite()},
      {"dnaReadOnly", g.shouldRenderShopDnaReadOnly()},
      {"fileSystem", g.shouldRenderFileSystem()},
      {"metrics", g.shouldRenderMetrics()},
      {"chat", g.shouldRenderChat()},
      {"userDna", g.shouldRenderUserDnaEdit()},
      {"userDnaMultiple", g.shouldRenderUserDnaMultipleEdit()},
      {"management", g.shouldRenderManagement()},
      {"customers", g.shouldRenderCustomers()},
      {"adminTools", g.shouldRenderAdminTools()},
      {"orderProcessor", g.shouldRenderSimpleOrderProcessor()},
      {"impersonationPicker", g.shouldRenderUserImpersonationPicker()},
      {"users", g.shouldRenderUserManagement()},
      {"menuIcon", g.shouldRenderMenuIconEnabled()},
  };
  std::string out;
  for (const auto& [name, open] : all) {
    // The space goes before a name and not behind it, so the first name has none and the result
    // can be compared without trimming: "drawer", then "drawer userInfo".
    if (open) out += (out.empty() ? "" : " ") + std::string(name);
  }
  return out;
}

// The user is a key of the map in expectGates(); the other field is the complete list of gates
// that user has open.
struct GateRow {
  const char* user;
  std::string open;
};

void expectGates(const std::string& edition, const std::vector<GateRow>& rows) {
  const auto* e = ZQEditions::find(edition);
  // A fatal check leaves this function at once, before the edition is dereferenced below; the
  // calling test goes on.
  ASSERT_NE(e, nullptr) << edition;
  const std::map<std::string, ZQGateFacts> users = {
      {"root", gateFactsOf({}, true)},
      {"campaign", gateFactsOf({"campaign"})},
      {"manager", [] {
         auto facts = gateFactsOf({"manager"});
         facts.dnaUser = false;
         facts.links = 0;
         return facts;
       }()},
  };
  for (const auto& row : rows) {
    // Whole strings are compared, so a gate that opens by mistake fails the row just as a missing
    // one does. An unknown user name throws from at() instead of passing unnoticed.
    EXPECT_EQ(openGates(ZQRenderGates(e->gates, users.at(row.user))), row.open) << edition << ", " << row.user;
  }
}

// Shared beginnings of the expected strings. They can be extended at the end only, with names that
// come later in openGates(): "dnaReadOnly" may follow "dna", while "test" could not be added to
// the manager's.
const std::string kRootCommon = "drawer userInfo customerPicker dashboard beeldbank test shopCart webShop campaign dna";
const std::string kCampaignA = "drawer userInfo dashboard campaign userDna";
const std::string kManagerCommon = "drawer userInfo dashboard beeldbank shopCart webShop campaign dna";

// The users gate is open for the manager but not for root, so being root does not open everything
// in this edition.
TEST(RenderGatesTest, WistarCo) {
  expectGates("wistar_co", {{"root", kRootCommon + " fileSystem management customers menuIcon"},
                            {"campaign", kCampaignA},
                            {"manager", kManagerCommon + " users menuIcon"}});
}

// Here the impersonation picker and the users gate appear together, for root and manager alike.
TEST(RenderGatesTest, Qo) {
  expectGates("qo", {{"root", kRootCommon + " fileSystem management customers impersonationPicker users menuIcon"},
                     {"campaign", kCampaignA},
                     {"manager", kManagerCommon + " impersonationPicker users menuIcon"}});
}

TEST(RenderGatesTest, TalvoMediaManager) {
  expectGates("talvo_media_manager", {{"root", kRootCommon + " fileSystem management customers users menuIcon"},
                                      {"campaign", kCampaignA},
                                      {"manager", kManagerCommon + " users menuIcon"}});
}

// The same three rows as TalvoMediaManager, written out so that a change to one edition's table
// does not go by unseen in the other.
TEST(RenderGatesTest, Brantel) {
  expectGates("brantel", {{"root", kRootCommon + " fileSystem management customers users menuIcon"},
                          {"campaign", kCampaignA},
                          {"manager", kManagerCommon + " users menuIcon"}});
}

TEST(RenderGatesTest, Fenwo) {
  // The order processor asks for no group, and does not enable the menu icon.
  expectGates("fenwo",
              {{"root", kRootCommon + " dnaReadOnly fileSystem metrics management customers orderProcessor menuIcon"},
               {"campaign", "drawer userInfo dashboard campaign orderProcessor"},
               {"manager", kManagerCommon + " dnaReadOnly fileSystem orderProcessor menuIcon"}});
}

// Root gets the admin tools here and neither the customers nor the users gate. The campaign user
// has shop DNA in the facts, yet the own-shop gate stays closed.
TEST(RenderGatesTest, TalvoMerisk) {
  expectGates("talvo_merisk", {{"root", kRootCommon + " dnaReadOnly fileSystem metrics management adminTools menuIcon"},
                               {"campaign", "drawer userInfo dashboard campaign"},
                               {"manager", kManagerCommon + " dnaReadOnly fileSystem menuIcon"}});
}

TEST(RenderGatesTest, ImpersonationAndDebugGroupsTurnSingleGates) {
  const auto& tmm = ZQEditions::find("talvo_media_manager")->gates;
  const auto& qo = ZQEditions::find("qo")->gates;
  // A customer impersonated without a user: no user info, and no users
  // entry in TalvoMediaManager, while Qo's follows its impersonation picker.
  auto customerOnly = gateFactsOf({}, true);
  customerOnly.customerImpersonated = true;
  EXPECT_FALSE(ZQRenderGates(tmm, customerOnly).shouldRenderUserInfo());
  EXPECT_FALSE(ZQRenderGates(tmm, customerOnly).shouldRenderUserManagement());
  EXPECT_TRUE(ZQRenderGates(qo, customerOnly).shouldRenderUserManagement());
  // An impersonated user can always end the impersonation.
  auto impersonating = gateFactsOf({});
  // This user is not root and has no group, so the open gate can come from the impersonation
  // alone.
  impersonating.userImpersonated = true;
  EXPECT_TRUE(ZQRenderGates(tmm, impersonating).shouldRenderUserImpersonationReset());
  // Debug groups take away what a root user passes by being root.
  auto debugging = gateFactsOf({"campaign"}, true);
  // The user is still root, but the groups now decide: "campaign" keeps the campaign gate open,
  // while management and the file system close. TalvoMerisk's management gate stays open under the
  // same facts.
  debugging.debugGroups = true;
  EXPECT_FALSE(ZQRenderGates(tmm, debugging).shouldRenderManagement());
  EXPECT_FALSE(ZQRenderGates(tmm, debugging).shouldRenderFileSystem());
  EXPECT_TRUE(ZQRenderGates(tmm, debugging).shouldRenderCampaign());
  EXPECT_TRUE(ZQRenderGates(ZQEditions::find("talvo_merisk")->gates, debugging).shouldRenderManagement());
}

TEST(RenderGatesTest, FoldersMustBeActiveInColumnAAndOnlyExistInColumnB) {
  // The group lets the user through, which leaves the state of the folder as the one thing that
  // can close these gates. The folder still exists and is merely inactive.
  auto facts = gateFactsOf({"shop"});
  facts.shop.active = false;
  for (const auto& e : ZQEditions::customerEditions()) {
    const bool columnB = e.gates.column == ZQGateColumn::b;
    EXPECT_EQ(ZQRenderGates(e.gates, facts).shouldRenderShopCart(), columnB) << e.name;
    EXPECT_EQ(ZQRenderGates(e.gates, facts).shouldRenderWebShop(), columnB) << e.name;
  }
  // Until the folders are loaded every folder gate is closed.
  auto unloaded = gateFactsOf({}, true);
  // Default folders neither exist nor are active. Compared with Brantel's root row, exactly five
  // names drop out: beeldbank, shopCart, webShop, campaign and dna.
  unloaded.beeldbank = unloaded.shop = unloaded.campaign = unloaded.dna = {};
  EXPECT_EQ(openGates(ZQRenderGates(ZQEditions::find("brantel")->gates, unloaded)),
            "drawer userInfo customerPicker dashboard test fileSystem management customers users menuIcon");
}

TEST(RenderGatesTest, TheOwnShopsEntryFollowsTheNumberOfLinks) {
  const auto& wistar = ZQEditions::find("wistar_co")->gates;
  // The boundary lies between one and two, and one of the two gates is open at each count. No link
  // at all counts with the single one.
  for (std::size_t links : {0u, 1u, 2u, 3u}) {
    auto facts = gateFactsOf({"campaign"});
    facts.links = links;
    const ZQRenderGates gates(wistar, facts);
    EXPECT_EQ(gates.shouldRenderUserDnaEdit(), links < 2) << links;
    EXPECT_EQ(gates.shouldRenderUserDnaMultipleEdit(), links > 1) << links;
  }
  // An inactive user loses the drawer as a whole, although the folders are all there.
  auto inactive = gateFactsOf({});
  inactive.active = false;
  EXPECT_FALSE(ZQRenderGates(wistar, inactive).shouldRenderMenuIconEnabled());
  EXPECT_FALSE(ZQRenderGates(wistar, inactive).shouldRenderDrawer());
}

}  // namespace
}  // namespace tavrix
