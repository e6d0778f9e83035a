#include "applications/admin/customers/zq_customers_app.h"

#include "applications/admin/customers/commands/customers_commands.h"
#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_frame.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

ZQAdminText customersText(std::string_view (ZQAdminTexts::*entry)() const) {
  return [entry](TextLanguage l) { return std::string((ZQAdminTexts(l).*entry)()); };
}

bool onRootScaffold(const ZQRecordAdminState& s) {
  const auto& user = s.services().user;
  return user && user->isOnRootScaffold();
}

std::vector<ZQAdminDrawerEntry> customersDrawer() {
  using material::ZQIcons;
  auto some = [](const ZQRecordAdminState& s) { return s.shouldRenderEdit(); };
  auto one = [](const ZQRecordAdminState& s) { return s.shouldRenderDuplicate(); };
  return {
      {"edit", ZQIcons::edit, customersText(&ZQAdminTexts::edit), some, &AdminCommands::edit()},
      {"add", ZQIcons::add, customersText(&ZQAdminTexts::add), &onRootScaffold, &CustomersCommands::add()},
      {"duplicate", ZQIcons::copy, customersText(&ZQAdminTexts::duplicate),
       [one](const ZQRecordAdminState& s) { return onRootScaffold(s) && one(s); }, &CustomersCommands::duplicate()},
      {"metadata", ZQIcons::metadata, customersText(&ZQAdminTexts::metadata), one, &AdminCommands::metadata()},
      {"export", ZQIcons::export_, customersText(&ZQAdminTexts::export_), some, &CustomersCommands::jsonExport()}};
}

const ZQWidgetFactory::Registration kCustomersAppRegistration(
    tags::kCustomersApp, [](const ev::KeyPtr& key, const ValueMapPtr& parameters) {
      return ZQRecordAdminFrame::make(customersAppConfig(), key, parameters);
    });

}  // namespace

const ZQRecordAdminConfig& customersAppConfig() {
  static const ZQRecordAdminConfig config = [] {
    ZQRecordAdminConfig c;
    c.tag = tags::kCustomersApp;
    c.loggerName = "ZQCustomersApp";
    c.className = "TavrixCustomer";
    c.entityClass = EntityClass::TavrixCustomer;
    c.cookieSettingsPrefix = "zq-customers-app-";
    c.defaultFields = {"name", "orderPrefix", "version"};
    c.leadingFields = {"name", "orderPrefix", "orderNumber"};
    c.listTransformFields = {"active", "name", "orderPrefix", "orderNumber"};
    c.extraColumns = {{"version", "IntegerInput", "int", customersText(&ZQAdminTexts::version)}};
    c.countText = [](TextLanguage l, std::size_t n) { return TavrixText::in(l).customerCount(static_cast<long long>(n)); };
    c.fixedFields = {"name", "orderPrefix"};
    c.recordLabel = customersText(&ZQAdminTexts::customer);
    c.caption = [](TextLanguage l) { return TavrixText::in(l).customers(2); };
    c.transformDefinitionNames = {"active", "name", "orderPrefix"};
    c.addDefinitionNames = std::vector<std::string>{"active",      "name",        "sortKey",
                                                    "orderNumber", "orderPrefix", "emailDomain"};
    c.editorTag = tags::kCustomerRecordEditorSlideout;
    c.viewerTag = tags::kCustomerRecordViewerSlideout;
    c.drawer = customersDrawer();
    c.exportKind = "Customers";
    c.exportNamedByCustomer = false;
    c.exportGroupNames = false;
    c.exportUniqueNames = true;
    c.findStore = [](ev::BuildContext& context) -> std::shared_ptr<RecordStoreBase> {
      return ZQProvider<CustomersStore>::maybeOf(context);
    };
    // The store loads the customers at sign-in.
    c.fetchAtStart = [](const RecordStoreBase&, const ZQUserInfoModel*) { return false; };
    return c;
  }();
  return config;
}

}  // namespace tavrix
