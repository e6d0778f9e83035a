#include "ui/components/registry/zq_widget_factory.h"

#include <array>
#include <map>
#include <stdexcept>

#include "core/reactive/zq_component_tags.h"
#include "engine/log/logger.h"
#include "ui/components/registry/zq_not_built_component.h"

namespace tavrix {

namespace {

// The tags of the system: applications, dashboard parts, desktop components,
// modal dialogs, slide-outs, edition components, and the metadata editors,
// settings forms and viewers.
constexpr std::array<std::string_view, 234> kTags{
    tags::kAdminApp,
    tags::kCampaignApp,
    tags::kChatRoomApp,
    tags::kCustomersApp,
    tags::kDashboardApp,
    tags::kFileContentViewerApp,
    tags::kFileRecordEditorImpositionApp,
    tags::kFileRecordEditorUserDnaApp,
    tags::kFileRecordViewerApp,
    tags::kFileSystemApp,
    tags::kImportDefinitionsApp,
    tags::kJsonImportApp,
    tags::kMetadataDefinitionsApp,
    tags::kMetricsMachineApp,
    tags::kMetricsQueueApp,
    tags::kShopApp,
    tags::kShopCartApp,
    tags::kShopOrdersApp,
    tags::kSimpleOrderProcessorApp,
    tags::kTestApp,
    tags::kUnknownApp,
    tags::kUserGroupsApp,
    tags::kUserSettingsApp,
    tags::kUsersApp,
    "zq-dashboard-all-user-count",
    "zq-dashboard-campaign-header",
    "zq-dashboard-campaign-manager-status",
    "zq-dashboard-campaign-uploader-status",
    "zq-dashboard-campaign-user-status",
    "zq-dashboard-customer-storage",
    "zq-dashboard-user-count",
    "zq-desktop-background",
    "zq-selectable-desktop-background",
    "zq-about",
    "zq-build-version",
    "zq-chat-listener",
    "zq-development-indicator",
    "zq-error-handler",
    "zq-future-calls-info",
    "zq-mail-queue",
    "zq-maintenance-poller",
    "zq-notifications",
    "zq-server-time",
    "zq-spacer",
    "zq-status-panel",
    "zq-used-storage",
    "zq-web-socket-info",
    "zq-selectable-customer-logo",
    "zq-selectable-customer-title",
    "zq-user-info",
    tags::kLoginDialog,
    tags::kLettrixFormatterDialog,
    tags::kShopDuplicatesReportDialog,
    tags::kDashboardEmailLijstDnaItemsSlideout,
    tags::kBatchMetadataConnectorSlideout,
    tags::kBatchRecordEditorSlideout,
    tags::kBatchUserConnectorSlideout,
    tags::kBatchUserGroupConnectorSlideout,
    tags::kCustomerRecordEditorSlideout,
    tags::kCustomerRecordViewerSlideout,
    "zq-file-content-viewer-code-slideout",
    "zq-file-content-viewer-font-slideout",
    "zq-file-content-viewer-html-slideout",
    "zq-file-content-viewer-image-slideout",
    "zq-file-content-viewer-json-slideout",
    "zq-file-content-viewer-markdown-slideout",
    "zq-file-content-viewer-pdf-slideout",
    "zq-file-content-viewer-spreadsheet-slideout",
    "zq-file-content-viewer-txt-slideout",
    "zq-file-content-viewer-video-slideout",
    "zq-file-content-viewer-xml-slideout",
    tags::kFileCopyToSlideout,
    tags::kFileRecordEditorEmailSlideout,
    tags::kFileRecordEditorLettrixSlideout,
    tags::kFileRecordEditorSlideout,
    tags::kFileRecordViewerSlideout,
    tags::kFolderRecordEditorSlideout,
    tags::kFolderRecordViewerSlideout,
    tags::kImportDefinitionRecordEditorSlideout,
    tags::kImportDefinitionRecordViewerSlideout,
    tags::kMetadataConnectorSlideout,
    tags::kMetadataDefinitionRecordEditorSlideout,
    tags::kMetadataDefinitionRecordViewerSlideout,
    tags::kLettrixDefinitionReplaceSlideout,
    tags::kShopCartFinalizeSlideout,
    tags::kShopOrderRecordEditorSlideout,
    tags::kShopOrderRecordViewerSlideout,
    tags::kShopOrderTrunkFormSlideout,
    tags::kSpreadsheetImportSlideout,
    tags::kUnknownSlideout,
    tags::kUserConnectorSlideout,
    tags::kUserGroupConnectorSlideout,
    tags::kUserGroupRecordEditorSlideout,
    tags::kUserGroupRecordViewerSlideout,
    tags::kUserRecordEditorSlideout,
    tags::kUserRecordViewerSlideout,
    tags::kUserSettingRecordEditorSlideout,
    tags::kUserSettingRecordViewerSlideout,
    "zq-wistar-co-login-background",
    "zq-wistar-co-login-dialog",
    "zq-wistar-co-tabbed-application-container",
    "zq-wistar-co-scaffold",
    "zq-qo-login-background",
    "zq-qo-login-dialog",
    "zq-qo-tabbed-application-container",
    "zq-qo-scaffold",
    "zq-default-tabbed-application-container",
    "zq-default-scaffold",
    "zq-fenwo-desktop-background",
    "zq-fenwo-tabbed-application-container",
    "zq-fenwo-scaffold",
    "zq-talvo-merisk-desktop-background",
    "zq-talvo-merisk-homepage",
    "zq-talvo-merisk-linkedin",
    "zq-talvo-merisk-tabbed-application-container",
    "zq-talvo-merisk-scaffold",
    "zq-talvo-media-manager-login-background",
    "zq-talvo-media-manager-login-dialog",
    "zq-talvo-media-manager-tabbed-application-container",
    "zq-talvo-media-manager-scaffold",
    "zq-brantel-login-background",
    "zq-brantel-login-dialog",
    "zq-brantel-tabbed-application-container",
    "zq-brantel-scaffold",
    "zq-metadata-editor-brand-list",
    "zq-metadata-editor-check-box",
    "zq-metadata-editor-combo-box",
    "zq-metadata-editor-currency-input",
    "zq-metadata-editor-date-input",
    "zq-metadata-editor-date-time-input",
    "zq-metadata-editor-dna-link",
    "zq-metadata-editor-dna-links",
    "zq-metadata-editor-dummy",
    "zq-metadata-editor-dummy-error",
    "zq-metadata-editor-e-mail-input",
    "zq-metadata-editor-field-sync-group",
    "zq-metadata-editor-file-link",
    "zq-metadata-editor-float-input",
    "zq-metadata-editor-folder-link",
    "zq-metadata-editor-integer-check-box",
    "zq-metadata-editor-integer-input",
    "zq-metadata-editor-json-property",
    "zq-metadata-editor-locale-text-area-input",
    "zq-metadata-editor-locale-text-input",
    "zq-metadata-editor-locked-by-approval-check-box",
    "zq-metadata-editor-multi-combo-box",
    "zq-metadata-editor-parallel-reviewers",
    "zq-metadata-editor-pdflib-blocks-field-mapping",
    "zq-metadata-editor-pdflib-blocks-template-link",
    "zq-metadata-editor-read-only-json-property",
    "zq-metadata-editor-shop-trunk-order-button",
    "zq-metadata-editor-shop-user-item-order-button",
    "zq-metadata-editor-stock-item",
    "zq-metadata-editor-stock-item-viewer",
    "zq-metadata-editor-text-area",
    "zq-metadata-editor-text-input",
    "zq-metadata-editor-workflow-select",
    "zq-metadata-editor-file-type",
    "zq-metadata-form-brand-list",
    "zq-metadata-form-check-box",
    "zq-metadata-form-combo-box",
    "zq-metadata-form-currency-input",
    "zq-metadata-form-date-input",
    "zq-metadata-form-date-time-input",
    "zq-metadata-form-dna-link",
    "zq-metadata-form-dna-links",
    "zq-metadata-form-dummy",
    "zq-metadata-form-e-mail-input",
    "zq-metadata-form-field-sync-group",
    "zq-metadata-form-file-link",
    "zq-metadata-form-float-input",
    "zq-metadata-form-folder-link",
    "zq-metadata-form-integer-check-box",
    "zq-metadata-form-integer-input",
    "zq-metadata-form-json-property",
    "zq-metadata-form-locale-text-area-input",
    "zq-metadata-form-locale-text-input",
    "zq-metadata-form-locked-by-approval-check-box",
    "zq-metadata-form-multi-combo-box",
    "zq-metadata-form-parallel-reviewers",
    "zq-metadata-form-pdflib-blocks-field-mapping",
    "zq-metadata-form-pdflib-blocks-template-link",
    "zq-metadata-form-production-type-group",
    "zq-metadata-form-read-only-json-property",
    "zq-metadata-form-shop-item-order-button",
    "zq-metadata-form-shop-order-amount-limit-input",
    "zq-metadata-form-shop-trunk-order-button",
    "zq-metadata-form-shop-user-item-order-button",
    "zq-metadata-form-stock-item",
    "zq-metadata-form-stock-item-viewer",
    "zq-metadata-form-text-area",
    "zq-metadata-form-text-input",
    "zq-metadata-form-user-link",
    "zq-metadata-form-workflow-select",
    "zq-metadata-viewer-brand-list",
    "zq-metadata-viewer-check-box",
    "zq-metadata-viewer-combo-box",
    "zq-metadata-viewer-currency-input",
    "zq-metadata-viewer-date-input",
    "zq-metadata-viewer-date-time-input",
    "zq-metadata-viewer-dna-link",
    "zq-metadata-viewer-dna-links",
    "zq-metadata-viewer-dummy",
    "zq-metadata-viewer-e-mail-input",
    "zq-metadata-viewer-field-sync-group",
    "zq-metadata-viewer-file-link",
    "zq-metadata-viewer-float-input",
    "zq-metadata-viewer-folder-link",
    "zq-metadata-viewer-integer-check-box",
    "zq-metadata-viewer-integer-input",
    "zq-metadata-viewer-json-property",
    "zq-metadata-viewer-locale-text-area-input",
    "zq-metadata-viewer-locale-text-input",
    "zq-metadata-viewer-locked-by-approval-check-box",
    "zq-metadata-viewer-multi-combo-box",
    "zq-metadata-viewer-parallel-reviewers",
    "zq-metadata-viewer-pdflib-blocks-field-mapping",
    "zq-metadata-viewer-pdflib-blocks-template-link",
    "zq-metadata-viewer-production-type-group",
    "zq-metadata-viewer-read-only-json-property",
    "zq-metadata-viewer-shop-item-order-button",
    "zq-metadata-viewer-shop-trunk-order-button",
    "zq-metadata-viewer-shop-user-item-order-button",
    "zq-metadata-viewer-stock-item",
    "zq-metadata-viewer-stock-item-viewer",
    "zq-metadata-viewer-text-area",
    "zq-metadata-viewer-text-input",
    "zq-metadata-viewer-user-link",
    "zq-metadata-viewer-workflow-select",
    "zq-metadata-viewer-file-drop",
    "zq-metadata-viewer-file-type",
    "zq-metadata-viewer-login-time",
    "zq-metadata-viewer-persist-time",
    "zq-metadata-viewer-system-dummy",
};

// The state behind all factories. While sealed is false, builders may grow; once it is true, no
// path in this code changes the map or sets the flag back. The map owns its keys as strings, so a
// registration may pass a view of a short-lived text.
struct Table {
  std::map<std::string, IWidgetFactory::Builder, std::less<>> builders;
  bool sealed = false;
};

// The table lives inside the function so that it is constructed at the first call. Registrations
// are static objects in several source files, whose order of initialisation the language leaves
// open; a table at namespace scope could still be unconstructed when the first of them runs.
Table& table() {
  static Table instance;
  return instance;
}

// The table as lookups see it: sealed on first use.
const Table& sealedTable() {
  auto& t = table();
  t.sealed = true;
  return t;
}

// As a function it asks for the logger when a message is written, not while static objects are
// still being initialised.
const engine::log::Logger& widgetFactoryLogger() { return engine::log::Logger::get("ZQWidgetFactory"); }

bool isKnown(std::string_view tag) {
  // A plain walk through the list, comparing whole tags with case: "zq-About" does not match
  // "zq-about". The list is a compile-time constant, so it is ready even for registrations that
  // run during static initialisation. Its declared size has to follow its entries: one too many
  // does not compile, while one too few would leave an empty tag at the end, which this loop would
  // then accept.
  for (auto known : kTags) {
    if (known == tag) return true;
  }
  return false;
}

}  // namespace

// Checks everything before it changes anything, so a refused registration leaves the table as it
// was. For a static registration object an exception has nowhere to go: it ends the program at
// start-up through std::terminate, which makes a wrong tag show up at once rather than at the
// first use of the component.
ZQWidgetFactory::Registration::Registration(std::string_view tag, Builder create) {
  // Takes the table without sealing it; going through sealedTable here would make the very first
  // registration fail its own check.
  auto& t = table();
  if (!isKnown(tag)) throw std::logic_error("Not a component tag of the system: " + std::string(tag));
  if (t.sealed) throw std::logic_error("The component registry is already in use: " + std::string(tag));
  // An empty function would be stored without complaint and throw std::bad_function_call only when
  // a view is asked for.
  if (!create) throw std::logic_error("No create function for " + std::string(tag));
  // emplace does not overwrite: its second value is false when the tag is already there, and the
  // function registered first stays. Two registrations of "zq-user-info" thus end in an exception,
  // and which of them counts never depends on the order in which they ran.
  if (!t.builders.emplace(std::string(tag), std::move(create)).second) {
    throw std::logic_error("Component registered twice: " + std::string(tag));
  }
}

std::optional<IWidgetFactory::Builder> ZQWidgetFactory::factory(const std::string& componentTag) const {
  const auto& builders = sealedTable().builders;
  if (auto it = builders.find(componentTag); it != builders.end()) return it->second;
  if (isKnown(componentTag)) {
    return [tag = componentTag](const engine::view::KeyPtr& key, const ValueMapPtr& parameters) -> engine::view::ViewPtr {
      return std::make_shared<const ZQNotBuiltComponent>(tag, key, parameters);
    };
  }
  // An empty tag also ends in an absent result, but silently; only a tag with text in it is worth
  // a message.
  if (!componentTag.empty()) widgetFactoryLogger().severe("No component for " + componentTag);
  return std::nullopt;
}

engine::view::ViewPtr ZQWidgetFactory::create(const std::string& componentTag, const engine::view::KeyPtr& key,
                                              const ValueMapPtr& parameters) const {
  auto builder = factory(componentTag);
  // An absent function becomes a null view, which the caller has to expect. The message has been
  // logged by factory, so nothing is added here.
  if (!builder) return nullptr;
  return (*builder)(key, parameters);
}

// The span points into the constant list and stays valid for the whole run. It includes tags
// without a registered function, and reading it does not seal the table.
std::span<const std::string_view> ZQWidgetFactory::knownTags() { return kTags; }

std::size_t ZQWidgetFactory::registeredCount() { return table().builders.size(); }

}  // namespace tavrix
