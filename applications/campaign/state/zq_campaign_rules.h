#pragma once

// What the campaign view shows to whom: the sixteen controls of the button
// row (shown and disabled), the week selector, the item list's icons, the
// list toolbar, the shop user's order controls and the warnings in red.
// One pure function of a small state, which ZQCampaignRuleState::of reads
// from the campaign model and its stores.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "appkit/campaigns/zq_campaign_user.h"

namespace tavrix {

class TavrixText;
class ZQLettrixMetadataFormContext;
class ZQCampaignModel;
class ZQCampaignTexts;

struct ZQCampaignRuleState {
  ZQCampaignUser user;
  bool busy = false;
  bool year = false;
  bool week = false;
  bool weekActive = false;
  bool published = false;
  bool approved = false;
  bool locked = false;
  bool orderSelected = false;
  bool orderClosed = false;
  bool shopOpen = true;
  bool foldersVisibleForUsers = false;
  std::size_t yearFolderCount = 0;
  // The files store holds a file of the week folder.
  bool weekHasFiles = false;
  // The year folder has an inactive child folder.
  bool yearHasArchivedWeek = false;
  bool variableImportDefinition = false;
  bool productionImportDefinition = false;
  // The folders store holds an active folder "Shop"; a folder "Help".
  bool shopFolderActive = false;
  bool helpFolder = false;
  // The abroad field names a definition that the active week folder carries.
  bool abroadFieldOnWeek = false;
  // The ordered-items filter field names a known definition.
  bool orderedItemsFilterDefined = false;
  // The missing-metadata report of the week.
  std::string missingMetadata;

  static ZQCampaignRuleState of(const ZQCampaignModel& model, const TavrixText& texts);
};

enum class ZQCampaignControl {
  yearSelector,
  createWeek,
  uploadList,
  uploadListVariable,
  uploadMedia,
  publish,
  unpublish,
  approve,
  disapprove,
  uploadListProduction,
  syncProductionType,
  exportProductionPackage,
  exportToShop,
  exportManagerInfo,
  archivedWeeksToggle,
  abroadStoresToggle,
};

struct ZQCampaignControlRule {
  ZQCampaignControl control;
  const char* key;
  bool shown;
  bool disabled;
};

struct ZQCampaignRules {
  // All sixteen, in the order of the button row.
  std::vector<ZQCampaignControlRule> controls;
  bool weekSelector = false;
  bool recordList = false;
  bool fileDownloadIcon = false;
  bool itemInfoIcon = false;
  bool itemEditIcon = false;
  bool itemEditVolatileIcon = false;
  bool itemDeleteIcon = false;
  bool actionsIcon = false;
  bool editForManager = false;
  // The metadata forms show the file type: to root users; to an
  // administrator who is no shop user while the week is in edit.
  bool fileTypeForAdministrator = false;
  bool itemThumbnails = false;
  bool orderListWidgetsForUser = false;
  bool copyToOtherOrderRule = false;
  // The copy-to-other-order and do-not-order buttons.
  bool copyAndDoNotOrderButtons = false;
  bool dnaLinkSelectorManager = false;
  bool viewOrderedItems = false;
  bool reviewedItems = false;
  bool helpDropdown = false;
  bool userWidgets = false;
  bool userOrderStatus = false;
  bool userOrderApprove = false;
  bool userOrderDisapprove = false;
  bool userOrderButtonsDisabled = false;
  bool dnaFiliaalClosedWarning = false;
  bool dnaMissingWarning = false;
  bool invalidManagerWarning = false;
  bool invalidUploaderWarning = false;
  bool noCampaignAvailableMessage = false;
  bool missingMetadataWarning = false;
  // The warning lines: without blank lines, sorted by code, each once.
  std::vector<std::string> warnings;

  const ZQCampaignControlRule& control(ZQCampaignControl which) const {
    return controls[static_cast<std::size_t>(which)];
  }
};

ZQCampaignRules campaignRules(const ZQCampaignRuleState& state, const ZQCampaignTexts& texts);

// The metadata-form context the application provides to its forms:
// "campaign", the file-type switch, and the fields a manager who may not
// edit the week's items still edits ("name", "active", "sortKey",
// "fileType", "campaignItemFileLink"; none while the manager may).
std::shared_ptr<ZQLettrixMetadataFormContext> campaignFormContext(const ZQCampaignRules& rules);

}  // namespace tavrix
