/*
 * Describes the metadata definitions application as data for the shared record administration
 * frame: columns, texts, drawer entries, editors and store access. The frame gets one
 * configuration object, built on first use, and calls the functions in it when it needs a text, a
 * store or a fetch. Only the rule applied after a transform and the drawer's own commands are
 * particular to definitions.
 */
#include "applications/definitions/zq_metadata_definitions_app.h"

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_frame.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "applications/definitions/commands/definition_commands.h"
#include "applications/definitions/zq_definitions_texts.h"
#include "applications/definitions/zq_metadata_definitions_rules.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace {

// Turns a text getter into a function of the language, so the text is chosen when it is shown and
// not when the configuration is built. The result is copied into a string because the texts object
// is a temporary that ends with the statement.
ZQAdminText adminEntry(std::string_view (ZQAdminTexts::*entry)() const) {
  return [entry](TextLanguage l) { return std::string((ZQAdminTexts(l).*entry)()); };
}
// Needed beside adminEntry because a member pointer is bound to its class, and these getters
// belong to ZQDefinitionsTexts.
ZQAdminText definitionsEntry(std::string_view (ZQDefinitionsTexts::*entry)() const) {
  return [entry](TextLanguage l) { return std::string((ZQDefinitionsTexts(l).*entry)()); };
}

std::vector<ZQAdminDrawerEntry> definitionsDrawer() {
  using material::ZQIcons;
  // These conditions are asked with the current state each time. Duplicate has its own one; edit,
  // users, user groups and export share the edit condition, and add carries none.
  auto some = [](const ZQRecordAdminState& s) { return s.shouldRenderEdit(); };
  auto one = [](const ZQRecordAdminState& s) { return s.shouldRenderDuplicate(); };
  return {{"edit", ZQIcons::edit, adminEntry(&ZQAdminTexts::edit), some, &AdminCommands::edit()},
          {"add", ZQIcons::add, adminEntry(&ZQAdminTexts::add), nullptr, &DefinitionCommands::add()},
          {"duplicate", ZQIcons::copy, adminEntry(&ZQAdminTexts::duplicate), one, &AdminCommands::duplicate()},
          {"users", ZQIcons::users, adminEntry(&ZQAdminTexts::users), some, &DefinitionCommands::users()},
          {"userGroups", ZQIcons::userGroup, adminEntry(&ZQAdminTexts::userGroupsEntry), some,
           &DefinitionCommands::userGroups()},
          {"export", ZQIcons::export_, adminEntry(&ZQAdminTexts::export_), some, &DefinitionCommands::jsonExport()}};
}

// The configuration is fetched inside the callback, when a frame is made, so registering at
// program start does not build it or depend on the initialization order of other files.
const ZQWidgetFactory::Registration kMetadataDefinitionsAppRegistration(
    tags::kMetadataDefinitionsApp, [](const engine::view::KeyPtr& key, const ValueMapPtr& parameters) {
      return ZQRecordAdminFrame::make(metadataDefinitionsAppConfig(), key, parameters);
    });

}  // namespace

const ZQRecordAdminConfig& metadataDefinitionsAppConfig() {
  // A function-local static is built once, at the first call, and lives until the program ends, so
  // the returned reference may be kept.
  static const ZQRecordAdminConfig config = [] {
    ZQRecordAdminConfig c;
    c.tag = tags::kMetadataDefinitionsApp;
    c.loggerName = "ZQMetadataDefinitionsApp";
    c.className = "TavrixMetadataDefinition";
    c.entityClass = EntityClass::TavrixMetadataDefinition;
    c.cookieSettingsPrefix = "zq-metadata-definitions-app-";
    c.defaultFields = {"name", "inputType", "batchEditable", "sortKey", "version"};
    c.leadingFields = {"name", "sortKey", "batchEditable"};
    c.listTransformFields = {"active", "name", "sortKey", "batchEditable"};
    // inputType and version are default fields too; their columns are described here with an input
    // type, a value type and a title.
    c.extraColumns = {{"inputType", "TextInput", "String", definitionsEntry(&ZQDefinitionsTexts::inputType)},
                      {"version", "IntegerInput", "int", adminEntry(&ZQAdminTexts::version)}};
    c.countText = [](TextLanguage l, std::size_t n) {
      return TavrixText::in(l).metadataDefinitionCount(static_cast<long long>(n));
    };
    c.recordLabel = definitionsEntry(&ZQDefinitionsTexts::metadataDefinition);
    c.caption = adminEntry(&ZQAdminTexts::metadataDefinitionsTitle);
    c.transformDefinitionNames = {"name", "active", "inputType", "batchEditable", "sortKey"};
    // Runs on a record after its transform. The transform names above include "active", and this
    // rule takes that entry out again for the definition that is itself named "active". Without a
    // definitions store the rule is skipped.
    c.afterTransform = [](IDatabaseObject& record, const ZQRecordAdminServices& services, engine::log::Logger& log) {
      if (services.definitions) ZQMetadataDefinitionsRules::applyActiveRule(record, *services.definitions, log);
    };
    c.wideEditors = true;
    // These must be the tags under which the two slide-outs register their create functions.
    c.editorTag = tags::kMetadataDefinitionRecordEditorSlideout;
    c.viewerTag = tags::kMetadataDefinitionRecordViewerSlideout;
    c.drawer = definitionsDrawer();
    c.exportKind = "metadata_definitions";
    c.findStore = [](engine::view::BuildContext& context) -> std::shared_ptr<RecordStoreBase> {
      return ZQProvider<MetadataDefinitionsStore>::maybeOf(context);
    };
    // The unchecked cast holds because findStore returns a MetadataDefinitionsStore; change the
    // two together.
    c.fetch = [](RecordStoreBase& store) { return static_cast<MetadataDefinitionsStore&>(store).fetch(); };
    // A store holding no record or one record is fetched at the start; from two records on it is
    // used as it is.
    c.fetchAtStart = [](const RecordStoreBase& store, const ZQUserInfoModel*) { return store.length() < 2; };
    return c;
  }();
  return config;
}

}  // namespace tavrix
