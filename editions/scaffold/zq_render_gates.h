#pragma once

// Which parts of an edition's scaffold a user sees: the drawer, the header's
// user tools, every drawer entry and whether the menu icon is enabled. Each
// gate is a pure function of a few facts about the signed-in (or
// impersonated) user and the customer's top-level folders, read anew at
// every build, and of the edition's rules, which differ in a few gates only.
//
//   ZQRenderGates gates(edition.gates, ZQGateFacts::of(userModel, folders, configuration));
//   if (gates.shouldRenderCampaign()) ...

#include <cstddef>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace tavrix {

class FoldersStore;
class ZQCustomerConfiguration;
class ZQUserInfoModel;

// What the gates know of the user and the folders.
struct ZQGateFacts {
  // The user model has a customer id, a user record, and both the customer
  // and the user are active and the sign-in is not blocked.
  bool active = false;
  bool root = false;
  bool debugGroups = false;
  // The group names the user counts in (see ZQUserInfoModel::countedUserGroups).
  std::set<std::string> groups{};
  bool customerImpersonated = false;
  bool userImpersonated = false;
  bool dnaUser = false;
  // The number of shop records linked to the user.
  std::size_t links = 0;

  // A top-level folder named by a configuration key.
  struct Folder {
    bool exists = false;
    bool active = false;
  };
  Folder beeldbank{}, shop{}, campaign{}, dna{}, imposition{}, orders{};

  // The facts of the user model and the folders store now; links are those
  // the files store holds (none without one).
  static ZQGateFacts of(const ZQUserInfoModel& user, const FoldersStore* folders,
                        const ZQCustomerConfiguration& configuration, std::size_t links);
};

// The gates in which the editions differ. Column a: WistarCo, Qo,
// TalvoMediaManager and Brantel (active folders required, chat and the
// user's own shop records); column b: Fenwo and TalvoMerisk (folders need
// only exist, a read-only shop entry, metrics of their own).
enum class ZQGateColumn { a, b };
enum class ZQManagementRule { rootWithoutDebugGroups, root };
enum class ZQUserManagementRule {
  none,
  // Not a root user, in "admin", "dev" or "manager".
  notRootInGroups,
  // Nobody impersonated as customer, in "admin", "dev" or "manager".
  ownCustomerInGroups,
  // The impersonation picker's gate, or the rule above (Qo).
  impersonationPickerOrOwnCustomerInGroups,
};

struct ZQGateRules {
  ZQGateColumn column = ZQGateColumn::a;
  ZQManagementRule management = ZQManagementRule::rootWithoutDebugGroups;
  // Whether the edition has these gates at all (absent ones are false).
  bool customers = true;
  bool adminTools = false;
  bool simpleOrderProcessor = false;
  bool userImpersonationPicker = false;
  ZQUserManagementRule userManagement = ZQUserManagementRule::none;
};

class ZQRenderGates {
 public:
  ZQRenderGates(const ZQGateRules& rules, ZQGateFacts facts) : rules_(rules), f_(std::move(facts)) {}

  bool shouldRenderDrawer() const { return f_.active; }
  bool shouldRenderUserInfo() const { return !f_.customerImpersonated && f_.active; }
  bool shouldRenderCustomerPicker() const { return f_.root && f_.active; }
  bool shouldRenderUserImpersonationReset() const { return f_.userImpersonated; }
  bool shouldRenderDashboard() const { return in({"admin", "dev", "manager", "campaign"}); }
  bool shouldRenderBeeldbank() const { return in({"admin", "dev", "manager", "beeldbank"}) && f_.beeldbank.exists; }
  bool shouldRenderTestApplication() const { return in({"tester"}); }

  bool shouldRenderShopCart() const { return f_.active && shopGroups() && folder(f_.shop); }
  bool shouldRenderWebShop() const { return shopGroups() && folder(f_.shop); }
  bool shouldRenderCampaign() const;
  bool shouldRenderShopDnaReadWrite() const { return in({"admin", "dev", "manager", "dna"}) && folder(f_.dna); }
  bool shouldRenderShopDnaReadOnly() const;
  bool shouldRenderFileSystem() const;
  bool shouldRenderMetrics() const { return columnB() && in({"admin", "dev"}); }
  bool shouldRenderChat() const { return !columnB() && !f_.root && in({"admin", "dev"}); }
  bool shouldRenderUserDnaEdit() const { return userDna() && f_.links < 2; }
  bool shouldRenderUserDnaMultipleEdit() const { return userDna() && f_.links > 1; }

  bool shouldRenderManagement() const;
  bool shouldRenderCustomers() const { return rules_.customers && f_.root; }
  bool shouldRenderAdminTools() const { return rules_.adminTools && f_.root; }
  bool shouldRenderSimpleOrderProcessor() const {
    return rules_.simpleOrderProcessor && f_.imposition.exists && f_.orders.exists;
  }
  bool shouldRenderUserImpersonationPicker() const;
  bool shouldRenderUserManagement() const;

  bool shouldRenderMenuIconEnabled() const;

  // The user is in one of the groups (a root user without debug groups is
  // in every group).
  bool in(std::initializer_list<std::string_view> names) const;
  bool administrator() const { return in({"admin"}); }
  bool manager() const { return in({"manager"}); }
  const ZQGateFacts& facts() const { return f_; }

 private:
  bool columnB() const { return rules_.column == ZQGateColumn::b; }
  // Column a asks for an active folder, column b only for one.
  bool folder(const ZQGateFacts::Folder& folder) const { return columnB() ? folder.exists : folder.active; }
  bool shopGroups() const { return in({"admin", "dev", "manager", "shop"}); }
  bool userDna() const;

  ZQGateRules rules_;
  ZQGateFacts f_;
};

}  // namespace tavrix
