/*
 * Works out what the campaign view shows from a copied snapshot of its state.
 * ZQCampaignRuleState::of does the reading from the model, the configuration and the stores;
 * campaignRules then combines the copied flags with the user's roles, and campaignFormContext
 * takes the finished rules. The rules therefore hold for the moment of the snapshot: after a
 * change in the model, both steps have to run again. The warning flags are computed first, because
 * a button and the warning lines depend on them.
 */
#include "applications/campaign/state/zq_campaign_rules.h"

#include <algorithm>
#include <sstream>

#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "metadata/forms/zq_lettrix_metadata_form_context.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

ZQCampaignRules campaignRules(const ZQCampaignRuleState& s, const ZQCampaignTexts& texts) {
  const ZQCampaignUser& u = s.user;
  ZQCampaignRules r;
  // A manager marked managerForShops may carry a shop's DNA without a warning; the uploader rule
  // below has no such exception. This flag also hides the create button further down.
  r.invalidManagerWarning = !s.busy && u.manager && u.validDnaUser && !u.impersonatesCustomer && !u.managerForShops;
  r.invalidUploaderWarning = !s.busy && u.uploader && u.validDnaUser && !u.impersonatesCustomer;
  // Leaves out validDnaUser on purpose of the rules below: a shop user without valid DNA must
  // still count here, or dnaMissingWarning could never hold. The stricter shopUser further down
  // requires it.
  const bool shopSide = !u.manager && !u.uploader && u.campaign;
  r.dnaFiliaalClosedWarning = !s.busy && shopSide && !s.shopOpen;
  r.dnaMissingWarning = !s.busy && shopSide && !u.validDnaUser;
  // Unlike the other warnings, this one is not held back while the model is busy.
  r.noCampaignAvailableMessage = shopSide && s.year && !s.week;
  r.missingMetadataWarning = !s.busy && u.manager && !s.missingMetadata.empty();

  // Hides the buttons that change or export a week while a customer is impersonated. The year
  // selector and the two toggles at the end of the row do not depend on it.
  const bool own = !u.impersonatesCustomer;
  const bool uploadList = u.manager && s.week && s.weekActive && !s.locked && !s.published;
  const bool disapprove = u.root && u.manager && s.locked && s.year && s.week && s.weekActive;
  // Disables rather than hides: an active, unpublished week with files that is locked still shows
  // a manager the publish button, but greyed out.
  const bool lockedOut = s.busy || !s.week || s.locked;
  // The approve button is shown only for a published week, so for it this comes down to busy. The
  // manager-info export is shown on the lock alone, so there the week and published tests matter
  // too.
  const bool unpublished = s.busy || !s.week || !s.published;
  using C = ZQCampaignControl;
  // The entries must stand in the order of ZQCampaignControl, because control() uses the enum
  // value as index; an entry added in one place only would make it return the rule of another
  // button. Each entry holds control, key, shown, disabled. The year selector needs at least two
  // year folders, as with one there is nothing to choose.
  r.controls = {
      {C::yearSelector, "year", (u.manager || u.uploader || s.foldersVisibleForUsers) && s.yearFolderCount > 1, false},
      {C::createWeek, "create", own && u.manager && !r.invalidManagerWarning, false},
      {C::uploadList, "uploadlist", own && uploadList, false},
      {C::uploadListVariable, "uploadlistVariable", own && uploadList && s.variableImportDefinition, false},
      {C::uploadMedia, "uploadmedia", own && (u.manager || u.uploader) && s.week && !s.locked && !s.published, false},
      {C::publish, "publish", own && u.manager && !s.published && s.year && s.week && s.weekActive && s.weekHasFiles,
       lockedOut},
      {C::unpublish, "unpublish", own && u.root && s.published && !s.approved && s.year && s.week && s.weekActive,
       lockedOut},
      {C::approve, "approve", own && u.manager && !s.approved && !s.locked && s.published && s.year && s.week,
       unpublished},
      {C::disapprove, "disapprove", own && disapprove, unpublished},
      {C::uploadListProduction, "uploadlistProduction",
       own && u.root && s.year && s.week && s.weekActive && s.productionImportDefinition, false},
      {C::syncProductionType, "sync_production_type", own && u.root && s.year && s.week && s.weekActive && s.published,
       unpublished},
      {C::exportProductionPackage, "export_production_package", own && disapprove, unpublished},
      {C::exportToShop, "export_to_shop", own && disapprove && s.shopFolderActive, unpublished},
      {C::exportManagerInfo, "export_manager_info", own && u.manager && s.locked, unpublished},
      {C::archivedWeeksToggle, "archived", !s.busy && u.manager && s.yearHasArchivedWeek, s.busy},
      {C::abroadStoresToggle, "abroad", s.week && s.abroadFieldOnWeek && u.manager, s.busy},
  };

  r.weekSelector = u.manager || u.uploader || s.foldersVisibleForUsers;
  r.recordList = s.week;
  r.fileDownloadIcon = u.root || u.manager;
  r.itemInfoIcon = u.root || (u.manager && !u.validDnaUser);
  // A manager edits while the week is neither published nor locked; for others the state of the
  // order decides instead. A manager gets the volatile icon when the week is both published and
  // locked, and neither icon when just one of the two holds.
  r.itemEditIcon = u.manager ? (!s.published && !s.locked) : (!s.locked && !s.orderClosed);
  r.itemEditVolatileIcon = u.manager && s.published && s.locked;
  r.itemDeleteIcon = u.manager && !s.published && !s.locked;
  // The manager test matters: itemEditIcon can be true for a shop user as well, who must not get
  // the actions icon through it.
  r.actionsIcon =
      u.root || (u.manager && (r.itemInfoIcon || r.itemEditIcon || r.itemEditVolatileIcon || r.itemDeleteIcon));
  r.editForManager =
      u.manager && !s.published && !s.locked && (!u.validDnaUser || u.impersonatesCustomerOnly);
  r.itemThumbnails = !s.locked && !s.orderClosed;
  r.fileTypeForAdministrator = u.root || (u.administrator && !s.published && !s.locked && !u.validDnaUser);

  const bool shopUser = !u.manager && u.validDnaUser && u.campaign;
  r.orderListWidgetsForUser = shopUser && s.published && !s.locked && u.validDnaUser;
  // Looks at the state alone and not at the user, so its negation is combined with the shop user's
  // flag below. With an open order the rule is false and the two buttons appear; once the order
  // closes in an open shop, the rule takes over and they go, unless the week is approved.
  r.copyToOtherOrderRule = s.published && !s.approved && s.orderClosed && !s.locked && s.shopOpen;
  r.copyAndDoNotOrderButtons = r.orderListWidgetsForUser && !r.copyToOtherOrderRule;
  r.dnaLinkSelectorManager = (u.impersonatesCustomerOnly || u.manager) && s.published;
  r.viewOrderedItems = r.dnaLinkSelectorManager || (s.orderedItemsFilterDefined && s.published && s.shopOpen);
  r.reviewedItems = u.manager;
  r.helpDropdown = s.helpFolder;

  r.userWidgets = shopUser;
  r.userOrderStatus = shopUser && s.week;
  // Shared by both order buttons, which differ only in orderClosed, so at most one of them is
  // shown.
  const bool orderable = s.published && !s.approved && !s.locked && s.shopOpen;
  r.userOrderApprove = shopUser && orderable && !s.orderClosed;
  r.userOrderDisapprove = shopUser && orderable && s.orderClosed;
  r.userOrderButtonsDisabled = s.busy || !s.orderSelected || !s.published;

  std::string joined;
  // The text is copied into joined during the call, so a temporary string may be passed. The
  // argument is built even when the condition is false.
  auto add = [&joined](bool holds, std::string_view text) {
    if (holds) joined += std::string(text) + "\n";
  };
  add(r.dnaFiliaalClosedWarning, texts.shopIsClosedFrom(u.dnaClosedDate));
  add(r.dnaMissingWarning, texts.noShopDnaAttached());
  add(r.invalidManagerWarning, texts.managerShouldNotHaveShopDna());
  add(r.invalidUploaderWarning, texts.uploaderShouldNotHaveShopDna());
  add(r.noCampaignAvailableMessage, texts.noActiveCampaignAvailable());
  add(r.missingMetadataWarning, s.missingMetadata);
  // Splitting after joining lets a report of several lines, such as missingMetadata, become
  // separate warnings. From "b\na\n\nb\n" come b, a and b, and after the sorting below a and b.
  std::istringstream lines(joined);
  for (std::string line; std::getline(lines, line);) {
    if (line.find_first_not_of(" \t\r") != std::string::npos) r.warnings.push_back(line);
  }
  // std::unique removes only neighbouring duplicates, so the sort has to come first.
  std::sort(r.warnings.begin(), r.warnings.end());
  r.warnings.erase(std::unique(r.warnings.begin(), r.warnings.end()), r.warnings.end());
  return r;
}

std::shared_ptr<ZQLettrixMetadataFormContext> campaignFormContext(const ZQCampaignRules& rules) {
  std::vector<std::string> fields;
  // Anyone for whom editForManager is false gets the five names, users who are no managers
  // included.
  if (!rules.editForManager) fields = {"name", "active", "sortKey", "fileType", "campaignItemFileLink"};
  return std::make_shared<ZQLettrixMetadataFormContext>("campaign", rules.fileTypeForAdministrator, false, false, false,
                                                        std::move(fields));
}

ZQCampaignRuleState ZQCampaignRuleState::of(const ZQCampaignModel& model, const TavrixText& texts) {
  const auto& services = model.services();
  // The configuration is dereferenced without a test and must be set. The stores may be null;
  // their flags then keep the defaults of the struct.
  const auto& c = *services.configuration;
  const auto& week = model.weekFolder();
  const auto& year = model.yearFolder();
  ZQCampaignRuleState s;
  s.user = model.user();
  s.busy = model.isBusy();
  s.year = year != nullptr;
  s.week = week != nullptr;
  s.weekActive = week && week->active;
  s.published = model.isPublished();
  s.approved = model.isApproved();
  s.locked = model.isLockedByApproval();
  s.orderSelected = model.userOrderFolder() != nullptr;
  s.orderClosed = model.isOrderFolderClosed();
  s.shopOpen = model.isFiliaalOpen();
  s.foldersVisibleForUsers = c.campaignFoldersVisibleForUsers();
  s.yearFolderCount = model.yearFolders().size();
  s.variableImportDefinition = !c.importDefinitionCampaignVariable().empty();
  s.productionImportDefinition = !c.importDefinitionCampaignProduction().empty();
  // A folder without an id cannot be looked up, so weekHasFiles stays false and the publish button
  // hidden.
  if (week && week->id && services.files) s.weekHasFiles = services.files->countByParentId(Value(*week->id)) > 0;
  if (year && year->id && services.folders) {
    for (const auto& child : services.folders->findByParentId(Value(*year->id))) {
      // One inactive child is enough; later active ones do not reset the flag.
      if (child && !child->active) s.yearHasArchivedWeek = true;
    }
  }
  if (services.folders) {
    auto shop = services.folders->findByName(c.folderShop());
    s.shopFolderActive = shop && shop->active;
    s.helpFolder = services.folders->findByName(c.folderHelp()) != nullptr;
  }
  if (services.definitions) {
    // Without a configured name no lookup is made, and the abroad toggle stays hidden.
    auto abroad = c.metaCampaignWeekAbroadToggle().empty() ? nullptr
                                                           : services.definitions->findByName(c.metaCampaignWeekAbroadToggle());
    s.abroadFieldOnWeek = abroad && week && week->active && week->hasMetadataDefinitionId(*abroad);
    const auto ordered = c.metaCampaignViewOrderedItemsFilterField();
    s.orderedItemsFilterDefined = !ordered.empty() && services.definitions->findByName(ordered) != nullptr;
  }
  s.missingMetadata = model.getCampaignManagerConnectedMetadataStatus(texts);
  return s;
}

}  // namespace tavrix
