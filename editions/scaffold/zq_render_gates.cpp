/*
 * Decides what a user sees in two steps: the user model, folders and configuration are first
 * reduced to a set of plain facts, and the gates then answer from those facts and the edition's
 * rules alone. Gates call each other, and those that depend on groups share in(), so a change to
 * its root rule reaches all of them.
 */
#include "editions/scaffold/zq_render_gates.h"

#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

ZQGateFacts ZQGateFacts::of(const ZQUserInfoModel& user, const FoldersStore* folders,
                            const ZQCustomerConfiguration& configuration, std::size_t links) {
  // No store, an unset name and a folder that isn't found all give the same result, neither
  // existing nor active, which closes the gates that need the folder.
  auto folder = [folders](const std::string& name) {
    Folder out;
    if (folders == nullptr || name.empty()) return out;
    if (auto found = folders->findByName(name)) out = {.exists = true, .active = found->active};
    return out;
  };
  return {
      .active = user.customerId().has_value() && user.hasUser() && user.isActive(),
      .root = user.isRootUser(),
      .debugGroups = !user.debugUserGroups().empty(),
      .groups = user.countedUserGroups(),
      .customerImpersonated = user.impersonateCustomer() != nullptr,
      .userImpersonated = user.impersonateUser() != nullptr,
      .dnaUser = user.isDnaUser(),
      .links = links,
      .beeldbank = folder(configuration.folderBeeldbank()),
      .shop = folder(configuration.folderShop()),
      .campaign = folder(configuration.folderCampaign()),
      .dna = folder(configuration.folderDna()),
      .imposition = folder(configuration.folderImposition()),
      .orders = folder(configuration.folderOrders()),
  };
}

bool ZQRenderGates::in(std::initializer_list<std::string_view> names) const {
  // With debug groups set, a root user is tested like anybody else and can see what those groups
  // see.
  if (f_.root && !f_.debugGroups) return true;
  for (auto name : names) {
    if (f_.groups.contains(std::string(name))) return true;
  }
  return false;
}

bool ZQRenderGates::shouldRenderCampaign() const {
  if (!in({"admin", "dev", "manager", "campaign"})) return false;
  return columnB() ? f_.campaign.exists : f_.campaign.active && f_.dna.active;
}

bool ZQRenderGates::shouldRenderShopDnaReadOnly() const {
  return columnB() && in({"admin", "dev", "manager", "dnaviewer"}) && f_.dna.exists;
}

bool ZQRenderGates::shouldRenderFileSystem() const {
  return columnB() ? in({"admin", "dev", "manager"}) : in({"admin", "dev"});
}

bool ZQRenderGates::userDna() const {
  // Excluding managers also excludes a root user without debug groups, for whom manager() is true.
  return !columnB() && in({"campaign"}) && f_.campaign.active && f_.dna.active && f_.dnaUser && !manager();
}

bool ZQRenderGates::shouldRenderManagement() const {
  return rules_.management == ZQManagementRule::root ? f_.root : f_.root && !f_.debugGroups;
}

bool ZQRenderGates::shouldRenderUserImpersonationPicker() const {
  if (!rules_.userImpersonationPicker) return false;
  // An impersonation under way keeps the picker, even if the facts say the user is inactive or in
  // neither group.
  return ((administrator() || manager()) && f_.active) || f_.userImpersonated;
}

bool ZQRenderGates::shouldRenderUserManagement() const {
  const bool groups = in({"admin", "dev", "manager"});
  switch (rules_.userManagement) {
    case ZQUserManagementRule::none:
      return false;
    case ZQUserManagementRule::notRootInGroups:
      return !f_.root && groups;
    case ZQUserManagementRule::ownCustomerInGroups:
      return !f_.customerImpersonated && groups;
    case ZQUserManagementRule::impersonationPickerOrOwnCustomerInGroups:
      return shouldRenderUserImpersonationPicker() || (!f_.customerImpersonated && groups);
  }
  // Reached just for a value outside the enum.
  return false;
}

bool ZQRenderGates::shouldRenderMenuIconEnabled() const {
  // Has to come first: several gates below, such as the file system's, don't check that the user
  // is active.
  if (!shouldRenderDrawer()) return false;
  return shouldRenderBeeldbank() || shouldRenderFileSystem() || shouldRenderShopCart() ||
         shouldRenderShopDnaReadWrite() || shouldRenderTestApplication() || shouldRenderCustomerPicker() ||
         shouldRenderWebShop() || shouldRenderManagement() ||
         (columnB() && (shouldRenderMetrics() || shouldRenderShopDnaReadOnly()));
}

}  // namespace tavrix
