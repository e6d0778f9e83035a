/*
 * Answers what a user may see in the form by combining an editor switch with the user's role
 * facts, and lists the names to leave out for a "blocks" template. The role facts are fetched
 * through known() and then kept, so a role that changes later is not noticed by the same object.
 * The methods are not const for this reason: whichever is called first may do the fetching.
 */
#include "appkit/slideouts/zq_file_record_editor_rules.h"

#include <algorithm>

#include "core/models/config/zq_customer_configuration.h"

namespace tavrix {

ZQFileRecordEditorRules::ZQFileRecordEditorRules(ZQFileRecordEditorSwitches switches,
                                                 std::function<ZQFileRecordEditorRoleFacts()> facts)
    : switches_(switches), factsOf_(std::move(facts)) {}

// Without a facts function all facts are false: the user is then no administrator and has no
// campaign role, which leaves only the active check box and the added file type, if switched on.
const ZQFileRecordEditorRoleFacts& ZQFileRecordEditorRules::known() {
  if (!facts_) facts_ = factsOf_ ? factsOf_() : ZQFileRecordEditorRoleFacts{};
  return *facts_;
}

bool ZQFileRecordEditorRules::campaignUser() {
  const auto& f = known();
  return f.campaignModel && f.campaignGroup && f.validDnaUser && !f.impersonatesCustomer && !f.manager;
}

// This can't hold together with campaignUser(), which demands the opposite for both validDnaUser
// and manager. A manager who is also a valid DNA user is neither.
bool ZQFileRecordEditorRules::campaignManager() {
  const auto& f = known();
  return f.campaignModel && !f.validDnaUser && !f.impersonatesCustomer && f.manager;
}

bool ZQFileRecordEditorRules::contextRow() {
  return switches_.showContext && !campaignUser() && known().administrator;
}

bool ZQFileRecordEditorRules::userGroupsRow() {
  return switches_.showUserGroups && !campaignUser() && known().administrator;
}

bool ZQFileRecordEditorRules::usersRow() { return switches_.showUsers && !campaignUser() && known().administrator; }

bool ZQFileRecordEditorRules::sortKey() {
  return switches_.showActiveAndSortKey && !campaignUser() && known().administrator;
}

// Shares its switch with sortKey() but does not ask for an administrator.
bool ZQFileRecordEditorRules::activeCheckBox() { return switches_.showActiveAndSortKey && !campaignUser(); }

// Unlike the rows above, this also shuts out campaign managers, so an administrator who is one
// sees the context row but no file type.
bool ZQFileRecordEditorRules::fileTypeAdded() {
  return switches_.showFileType && !campaignUser() && !campaignManager();
}

bool ZQFileRecordEditorRules::fileTypeIndicator() { return fileTypeAdded() && known().administrator; }

// Any other file type, or a user without a campaign role, gives an empty list, so nothing is left
// out.
std::vector<std::string> ZQFileRecordEditorRules::excludedForBlocksTemplate(
    const std::string& loadedFileType, const std::vector<std::string>& recordKeys,
    const ZQCustomerConfiguration& configuration) {
  std::vector<std::string> names;
  if (loadedFileType != "blocks") return names;
  if (campaignUser()) {
    names = recordKeys;
    for (const std::string& name :
         {configuration.metaCampaignDistributionFilterField1(), configuration.metaCampaignDistributionFilterField2(),
          std::string(), std::string(), std::string("campaignItemDescription"), std::string("campaignItemFileLink"),
          std::string("campaignItemKind"), std::string("campaignItemOrderAmountFixed"),
          std::string("campaignItemOrderAmountMaximum"), std::string("campaignItemOrderAmountMinimum"),
          std::string("campaignItemOrderAmountOriginalViewer"), std::string("campaignItemReviewers"),
          configuration.metaCampaignItemShopType(), std::string("campaignOrderClosed"),
          std::string("campaignSortItem"), configuration.metaCampaignViewOrderedItemsFilterField(),
          std::string("campaignWeekApproved"), std::string("campaignWeekPublished"), std::string("active"),
          std::string("fileType"), std::string("fileGroup")}) {
      names.push_back(name);
    }
  } else if (campaignManager()) {
    names = {"campaignItemDescription", "campaignItemReviewers", "fileType"};
  }
  // The first occurrence wins: record keys {"name", "active"} followed by the fixed "active" keep
  // one "active", in second place.
  std::vector<std::string> unique;
  for (auto& name : names) {
    if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(std::move(name));
  }
  return unique;
}

}  // namespace tavrix
