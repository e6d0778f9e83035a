/*
 * Copies the state of the user model, together with what the files store says of the user's shop,
 * into one plain value. The copy does not follow later changes, so a caller that needs current
 * facts calls factsOf again.
 */
#include "appkit/campaigns/zq_campaign_user.h"

#include "core/models/record_stores/files_store.h"
#include "core/models/user/zq_user_info_model.h"

namespace tavrix {

ZQCampaignUser ZQCampaignUser::factsOf(const ZQUserInfoModel& user, const FilesStore& files) {
  // A user without a customer id gets 0, so readers cannot tell a missing id from a real 0.
  return ZQCampaignUser{.signedIn = user.isSignedIn(),
                        .customerId = user.customerId().value_or(0),
                        .root = user.isRootUser(),
                        .manager = user.isManager(),
                        .uploader = user.isUploader(),
                        .campaign = user.isCampaign(),
                        .administrator = user.isAdministrator(),
                        .validDnaUser = user.isValidDnaUser(files),
                        .impersonatesCustomer = user.impersonateCustomer() != nullptr,
                        .impersonatesCustomerOnly = user.isImpersonatingCustomerOnly(),
                        .managerForShops = user.isImpersonatingManagerForDnaFilialen(),
                        .dnaLinkRecordId = user.getUserDnaLinkRecordId(),
                        .dnaClosedDate = user.dnaClosedDate(files)};
}

}  // namespace tavrix
