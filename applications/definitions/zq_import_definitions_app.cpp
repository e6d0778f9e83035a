/*
 * Configures the shared record administration frame for import definitions and registers it under
 * its tag in the widget factory. The registered function hands the frame one config, built on
 * first use and then reused, so no screen has its own copy. That config carries the behaviour as
 * callbacks: the frame finds the store through it, fetches from that store and builds the drawer
 * whose entries are shown by tests on the frame's state.
 */
#include "applications/definitions/zq_import_definitions_app.h"

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_frame.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "applications/definitions/zq_definitions_texts.h"
#include "applications/definitions/zq_import_definition_document.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace {

// Binds a text getter now and the language later. The getter yields a view and its ZQAdminTexts
// object is a temporary, so the text is copied into a string before it is returned.
ZQAdminText adminText(std::string_view (ZQAdminTexts::*entry)() const) {
  return [entry](TextLanguage l) { return std::string((ZQAdminTexts(l).*entry)()); };
}

std::vector<ZQAdminDrawerEntry> importDefinitionsDrawer() {
  using material::ZQIcons;
  // Edit and Export share this test, while Duplicate has its own; Add carries no test because it
  // needs no selected record.
  auto some = [](const ZQRecordAdminState& s) { return s.shouldRenderEdit(); };
  auto one = [](const ZQRecordAdminState& s) { return s.shouldRenderDuplicate(); };
  return {{"edit", ZQIcons::edit, adminText(&ZQAdminTexts::edit), some, &AdminCommands::edit()},
          {"add", ZQIcons::add, adminText(&ZQAdminTexts::add), nullptr, &AdminCommands::add()},
          {"duplicate", ZQIcons::copy, adminText(&ZQAdminTexts::duplicate), one, &AdminCommands::duplicate()},
          {"export", ZQIcons::export_, adminText(&ZQAdminTexts::export_), some, &AdminCommands::jsonExport()}};
}

// The config is asked for inside the function, not while this constant is initialised, so
// registering builds nothing.
const ZQWidgetFactory::Registration kImportDefinitionsAppRegistration(
    tags::kImportDefinitionsApp, [](const engine::view::KeyPtr& key, const ValueMapPtr& parameters) {
      return ZQRecordAdminFrame::make(importDefinitionsAppConfig(), key, parameters);
    });

}  // namespace

const ZQRecordAdminConfig& importDefinitionsAppConfig() {
  // A local static is initialised once, even when threads race for it, and lives until the program
  // ends; the returned reference can therefore be kept.
  static const ZQRecordAdminConfig config = [] {
    ZQRecordAdminConfig c;
    c.tag = tags::kImportDefinitionsApp;
    c.loggerName = "ZQImportDefinitionsApp";
    c.className = "TavrixImportDefinition";
    c.entityClass = EntityClass::TavrixImportDefinition;
    c.cookieSettingsPrefix = "zq-import-definitions-app-";
    c.defaultFields = {"name", "version"};
    c.leadingFields = {"name"};
    c.listTransformFields = {"active", "name"};
    c.extraColumns = {{"version", "IntegerInput", "int", adminText(&ZQAdminTexts::version)}};
    c.countText = [](TextLanguage l, std::size_t n) {
      return TavrixText::in(l).importDefinitionCount(static_cast<long long>(n));
    };
    c.recordLabel = [](TextLanguage l) { return std::string(TavrixText::in(l).importDefinition()); };
    c.caption = [](TextLanguage l) { return std::string(ZQDefinitionsTexts(l).importDefinitionsTitle()); };
    c.transformDefinitionNames = {"active", "name", "value"};
    c.addDefinitionNames = std::vector<std::string>{"active", "name"};
    c.wideEditors = true;
    c.wideViewer = true;
    c.editorTag = tags::kImportDefinitionRecordEditorSlideout;
    c.viewerTag = tags::kImportDefinitionRecordViewerSlideout;
    c.drawer = importDefinitionsDrawer();
    c.exportKind = "import_definitions";
    c.completeExport = &ZQImportDefinitionDocument::completeExport;
    // The store type looked up here must stay ImportDefinitionsStore, because fetch below casts to
    // it without a check.
    c.findStore = [](engine::view::BuildContext& context) -> std::shared_ptr<RecordStoreBase> {
      return ZQProvider<ImportDefinitionsStore>::maybeOf(context);
    };
    c.fetch = [](RecordStoreBase& store) { return static_cast<ImportDefinitionsStore&>(store).fetch(); };
    // Counts what the store holds and ignores the user: with 0 or 1 definitions the list is
    // fetched at start, with 2 or more it is not.
    c.fetchAtStart = [](const RecordStoreBase& store, const ZQUserInfoModel*) { return store.length() < 2; };
    return c;
  }();
  return config;
}

}  // namespace tavrix
