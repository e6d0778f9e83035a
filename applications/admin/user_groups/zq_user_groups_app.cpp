/*
 * Describes the user groups application as data and small functions for the shared administration
 * frame, and registers a maker under its tag. When the tag is created, the maker passes the
 * configuration to ZQRecordAdminFrame. The configuration is one constant object for all frames, so
 * its functions capture no frame or store and get what they need as arguments.
 */
#include "applications/admin/user_groups/zq_user_groups_app.h"

#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_frame.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace {

// Turns a text method into a function of the language. The view it returns is copied into a string
// while the temporary ZQAdminTexts still exists.
ZQAdminText adminText(std::string_view (ZQAdminTexts::*entry)() const) {
  return [entry](TextLanguage l) { return std::string((ZQAdminTexts(l).*entry)()); };
}

// Registering stores only the function; the configuration is built when the function first runs.
const ZQWidgetFactory::Registration kUserGroupsAppRegistration(
    tags::kUserGroupsApp, [](const engine::view::KeyPtr& key, const ValueMapPtr& parameters) {
      return ZQRecordAdminFrame::make(userGroupsAppConfig(), key, parameters);
    });

}  // namespace

const ZQRecordAdminConfig& userGroupsAppConfig() {
  static const ZQRecordAdminConfig config = [] {
    ZQRecordAdminConfig c;
    c.tag = tags::kUserGroupsApp;
    c.loggerName = "ZQUserGroupsApp";
    c.className = "TavrixUserGroup";
    c.entityClass = EntityClass::TavrixUserGroup;
    c.cookieSettingsPrefix = "zq-user-groups-app-";
    c.defaultFields = {"name", "description", "version"};
    c.listTransformFields = {"active", "name", "description", "sortKey"};
    c.extraColumns = {{"description", "TextInput", "String", adminText(&ZQAdminTexts::description)},
                      {"version", "IntegerInput", "int", adminText(&ZQAdminTexts::version)}};
    c.countText = [](TextLanguage l, std::size_t n) { return ZQAdminTexts(l).userGroupCount(static_cast<long long>(n)); };
    c.recordLabel = adminText(&ZQAdminTexts::userGroup);
    c.caption = adminText(&ZQAdminTexts::userGroups);
    c.editorTag = tags::kUserGroupRecordEditorSlideout;
    c.viewerTag = tags::kUserGroupRecordViewerSlideout;
    c.drawer = zqStandardAdminDrawer();
    c.exportKind = "user_groups";
    c.findStore = [](engine::view::BuildContext& context) -> std::shared_ptr<RecordStoreBase> {
      return ZQProvider<UserGroupsStore>::maybeOf(context);
    };
    // The cast is unchecked and relies on findStore above, which yields a UserGroupsStore or null.
    // A change of store type must be made in both.
    c.fetch = [](RecordStoreBase& store) { return static_cast<UserGroupsStore&>(store).fetch(); };
    // With 0 or 1 groups in the store a fetch is made at the start; from 2 on the stored ones are
    // used.
    c.fetchAtStart = [](const RecordStoreBase& store, const ZQUserInfoModel*) { return store.length() < 2; };
    return c;
  }();
  return config;
}

}  // namespace tavrix
