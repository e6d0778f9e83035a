#pragma once

// Which parts of the file record editor's form a user sees: the rows beside
// the fields (context, user groups, users), the active check box, the sort
// key and the file type, by the editor's switches and the user's roles. A
// user who edits from the campaign application is a campaign user (a valid
// DNA user of the group "campaign", no manager, impersonating no customer)
// or a campaign manager (a manager who is no valid DNA user, impersonating
// no customer); both tests are made once, the first time a rule needs them,
// and then remembered.
//
//   ZQFileRecordEditorRules rules(switches, [&] { return factsOf(user, files, campaignModel); });
//   if (rules.contextRow()) rows.push_back(...);

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavrix {

class ZQCustomerConfiguration;

// The editor's switches (all on, unless an embedding application turns
// them off).
struct ZQFileRecordEditorSwitches {
  bool showActiveAndSortKey = true;
  bool showFileType = true;
  bool showContext = true;
  bool showUserGroups = true;
  bool showUsers = true;
};

// What the rules ask of the user and the place the editor is opened from.
struct ZQFileRecordEditorRoleFacts {
  // Opened inside the campaign application, which provides its week's
  // approval (ICampaignApproval) above the slide-out.
  bool campaignModel = false;
  // The user is in the user group "campaign".
  bool campaignGroup = false;
  bool validDnaUser = false;
  bool impersonatesCustomer = false;
  bool manager = false;
  bool administrator = false;
};

class ZQFileRecordEditorRules {
 public:
  ZQFileRecordEditorRules(ZQFileRecordEditorSwitches switches, std::function<ZQFileRecordEditorRoleFacts()> facts);

  bool campaignUser();
  bool campaignManager();

  bool contextRow();
  bool userGroupsRow();
  bool usersRow();
  bool sortKey();
  bool activeCheckBox();
  // The file type field is offered (and the campaign rules apply)...
  bool fileTypeAdded();
  // ...and shown.
  bool fileTypeIndicator();

  // The names the form leaves out for a "blocks" template, by the file type
  // the record had when the editor opened: for a campaign user every wire
  // key of the record and the campaign's own fields, so that only the
  // template's block fields remain; for a campaign manager the item's
  // description and reviewers and the file type. Without repeats, in order.
  std::vector<std::string> excludedForBlocksTemplate(const std::string& loadedFileType,
                                                     const std::vector<std::string>& recordKeys,
                                                     const ZQCustomerConfiguration& configuration);

 private:
  const ZQFileRecordEditorRoleFacts& known();

  ZQFileRecordEditorSwitches switches_;
  std::function<ZQFileRecordEditorRoleFacts()> factsOf_;
  std::optional<ZQFileRecordEditorRoleFacts> facts_;
};

}  // namespace tavrix
