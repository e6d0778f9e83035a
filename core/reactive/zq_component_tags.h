/*
 * Spells each tag as a compile-time character array, to be passed to the widget factory as
 * componentTag. A tag is a plain lookup key: create answers an unregistered one with nullptr, so a
 * mismatch shows only at run time. The value follows the constant's name: the leading k is dropped
 * and the words are lowercased and joined with hyphens behind "zq-". The ending, "-app", "-dialog"
 * or "-slideout", matches the group.
 */
#pragma once

// The tags under which the applications, dialogs and slide-outs are
// registered in the widget factory and launched, each named once: a launch
// and the registration it leads to use the same constant.

namespace tavrix::tags {

// Applications, each a tab of its own.
inline constexpr char kAdminApp[] = "zq-admin-app";
// These are char arrays, so == between two of them compares addresses, not text; make one a
// std::string_view or std::string first.
inline constexpr char kCampaignApp[] = "zq-campaign-app";
inline constexpr char kChatRoomApp[] = "zq-chat-room-app";
inline constexpr char kCustomersApp[] = "zq-customers-app";
inline constexpr char kDashboardApp[] = "zq-dashboard-app";
inline constexpr char kFileContentViewerApp[] = "zq-file-content-viewer-app";
inline constexpr char kFileRecordEditorImpositionApp[] = "zq-file-record-editor-imposition-app";
inline constexpr char kFileRecordEditorUserDnaApp[] = "zq-file-record-editor-user-dna-app";
// Shares its stem with kFileRecordViewerSlideout; only the ending keeps the two registrations
// apart.
inline constexpr char kFileRecordViewerApp[] = "zq-file-record-viewer-app";
inline constexpr char kFileSystemApp[] = "zq-file-system-app";
inline constexpr char kImportDefinitionsApp[] = "zq-import-definitions-app";
inline constexpr char kJsonImportApp[] = "zq-json-import-app";
// Plural here but singular in the record slide-outs: "metadata-definitions-app" against
// "metadata-definition-record-editor-slideout". One tag cannot be derived from the other by
// swapping the ending.
inline constexpr char kMetadataDefinitionsApp[] = "zq-metadata-definitions-app";
inline constexpr char kMetricsMachineApp[] = "zq-metrics-machine-app";
inline constexpr char kMetricsQueueApp[] = "zq-metrics-queue-app";
inline constexpr char kShopApp[] = "zq-shop-app";
inline constexpr char kShopCartApp[] = "zq-shop-cart-app";
inline constexpr char kShopOrdersApp[] = "zq-shop-orders-app";
inline constexpr char kSimpleOrderProcessorApp[] = "zq-simple-order-processor-app";
inline constexpr char kTestApp[] = "zq-test-app";
// An ordinary tag to the factory: create does not fall back to it for an unregistered tag but
// gives nullptr, so showing it instead is up to the caller.
inline constexpr char kUnknownApp[] = "zq-unknown-app";
inline constexpr char kUserGroupsApp[] = "zq-user-groups-app";
inline constexpr char kUserSettingsApp[] = "zq-user-settings-app";
inline constexpr char kUsersApp[] = "zq-users-app";

// Modal dialogs.
inline constexpr char kLoginDialog[] = "zq-login-dialog";
inline constexpr char kLettrixFormatterDialog[] = "zq-lettrix-formatter-dialog";
inline constexpr char kShopDuplicatesReportDialog[] = "zq-shop-duplicates-report-dialog";

// Slide-outs beside their parent application.
inline constexpr char kDashboardEmailLijstDnaItemsSlideout[] = "zq-dashboard-email-lijst-dna-items-slideout";
// The batch connectors have keys of their own beside kMetadataConnectorSlideout,
// kUserConnectorSlideout and kUserGroupConnectorSlideout, so each form needs its own registration.
inline constexpr char kBatchMetadataConnectorSlideout[] = "zq-batch-metadata-connector-slideout";
inline constexpr char kBatchRecordEditorSlideout[] = "zq-batch-record-editor-slideout";
inline constexpr char kBatchUserConnectorSlideout[] = "zq-batch-user-connector-slideout";
inline constexpr char kBatchUserGroupConnectorSlideout[] = "zq-batch-user-group-connector-slideout";
// Editor and viewer of a record are separate tags; registering one does not make the other
// available.
inline constexpr char kCustomerRecordEditorSlideout[] = "zq-customer-record-editor-slideout";
inline constexpr char kCustomerRecordViewerSlideout[] = "zq-customer-record-viewer-slideout";
inline constexpr char kFileCopyToSlideout[] = "zq-file-copy-to-slideout";
// Five tags begin with "zq-file-record-editor", two applications and three slide-outs, so compare
// whole tags, not prefixes.
inline constexpr char kFileRecordEditorEmailSlideout[] = "zq-file-record-editor-email-slideout";
inline constexpr char kFileRecordEditorLettrixSlideout[] = "zq-file-record-editor-lettrix-slideout";
inline constexpr char kFileRecordEditorSlideout[] = "zq-file-record-editor-slideout";
inline constexpr char kFileRecordViewerSlideout[] = "zq-file-record-viewer-slideout";
inline constexpr char kFolderRecordEditorSlideout[] = "zq-folder-record-editor-slideout";
inline constexpr char kFolderRecordViewerSlideout[] = "zq-folder-record-viewer-slideout";
inline constexpr char kImportDefinitionRecordEditorSlideout[] = "zq-import-definition-record-editor-slideout";
inline constexpr char kImportDefinitionRecordViewerSlideout[] = "zq-import-definition-record-viewer-slideout";
inline constexpr char kMetadataConnectorSlideout[] = "zq-metadata-connector-slideout";
inline constexpr char kMetadataDefinitionRecordEditorSlideout[] = "zq-metadata-definition-record-editor-slideout";
inline constexpr char kMetadataDefinitionRecordViewerSlideout[] = "zq-metadata-definition-record-viewer-slideout";
inline constexpr char kLettrixDefinitionReplaceSlideout[] = "zq-lettrix-definition-replace-slideout";
inline constexpr char kShopCartFinalizeSlideout[] = "zq-shop-cart-finalize-slideout";
inline constexpr char kShopOrderRecordEditorSlideout[] = "zq-shop-order-record-editor-slideout";
inline constexpr char kShopOrderRecordViewerSlideout[] = "zq-shop-order-record-viewer-slideout";
inline constexpr char kShopOrderTrunkFormSlideout[] = "zq-shop-order-trunk-form-slideout";
inline constexpr char kSpreadsheetImportSlideout[] = "zq-spreadsheet-import-slideout";
// The slide-out counterpart of kUnknownApp; the dialogs have none.
inline constexpr char kUnknownSlideout[] = "zq-unknown-slideout";
inline constexpr char kUserConnectorSlideout[] = "zq-user-connector-slideout";
inline constexpr char kUserGroupConnectorSlideout[] = "zq-user-group-connector-slideout";
inline constexpr char kUserGroupRecordEditorSlideout[] = "zq-user-group-record-editor-slideout";
inline constexpr char kUserGroupRecordViewerSlideout[] = "zq-user-group-record-viewer-slideout";
inline constexpr char kUserRecordEditorSlideout[] = "zq-user-record-editor-slideout";
inline constexpr char kUserRecordViewerSlideout[] = "zq-user-record-viewer-slideout";
inline constexpr char kUserSettingRecordEditorSlideout[] = "zq-user-setting-record-editor-slideout";
inline constexpr char kUserSettingRecordViewerSlideout[] = "zq-user-setting-record-viewer-slideout";

}  // namespace tavrix::tags
