#include "applications/admin/users/zq_users_app.h"

#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_frame.h"
#include "applications/admin/users/commands/users_commands.h"
#include "appkit/dialogs/exports/zq_export_dialogs.h"
#include "applications/admin/users/zq_deleting_users_dialog.h"
#include "applications/admin/users/zq_user_from_template_dialog.h"
#include "applications/admin/users/zq_users_app_state.h"
#include "core/formatters/date_time_extension.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_metrics.h"
#include "lists/zq_record_list.h"
#include "metadata/zq_metadata_settings.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/users/zq_user_groups_selector.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;

namespace {

ZQAdminText usersText(std::string_view (ZQAdminTexts::*entry)() const) {
  return [entry](TextLanguage l) { return std::string((ZQAdminTexts(l).*entry)()); };
}

const ZQUsersAppState& usersState(const ZQRecordAdminState& s) { return static_cast<const ZQUsersAppState&>(s); }

// The users application's dialogs: the frame's questions, the template
// choice and the deleting-users progress.
class UsersViewDialogs final : public ZQAdminQuestionDialogs {
 public:
  UsersViewDialogs(std::function<ev::BuildContext*()> context, Client* client, std::shared_ptr<ZQUserInfoModel> user)
      : ZQAdminQuestionDialogs(std::move(context)), client_(client), user_(std::move(user)) {}
  Future<std::optional<std::string>> userTemplate(std::vector<std::string> names) override {
    auto* context = context_();
    if (!context) return Future<std::optional<std::string>>::value(std::nullopt);
    return ZQUserFromTemplateDialog::show(*context, {.templateNames = std::move(names)});
  }
  Future<std::string> spreadsheetExportUsers(const AdminIds& filtered, const AdminIds& all,
                                             const std::vector<std::string>& fields) override {
    auto* context = context_();
    if (!context) return Future<std::string>::value("no");
    return ZQSpreadsheetExportUsersDialog::show(
        *context, {.filteredRecordIds = filtered, .unfilteredRecordIds = all, .fields = fields});
  }
  Future<std::string> deletingUsers(const AdminIds& ids) override {
    auto* context = context_();
    if (!context || !client_) return Future<std::string>::value("no");
    return ZQDeletingUsersDialog::show(
        *context, {.ids = ids, .client = client_, .customerId = user_ ? user_->customerId().value_or(0) : 0});
  }

 private:
  Client* client_;
  std::shared_ptr<ZQUserInfoModel> user_;
};

// The rows' impersonation icon, the "Last login" cells and the paging report.
void adaptUsersList(ZQRecordListParams& params, const std::shared_ptr<ZQRecordAdminState>& frame) {
  auto state = std::static_pointer_cast<ZQUsersAppState>(frame);
  params.showImpersonateUserIcon = state->shouldRenderImpersonateUserIcon();
  params.impersonateUserIconWrapper = [state](ev::ViewPtr icon, std::int64_t id) -> ev::ViewPtr {
    return state->mayImpersonate(id) ? icon : ev::SizedBox({.width = 0, .height = 0});
  };
  params.onImpersonateUser = [state](ev::BuildContext& c, std::int64_t id) {
    state->ON_ImpersonateUser(id, TavrixText::of(c));
  };
  params.onPagingChanged = [state](const GenericListRecords& r) { state->ON_UsersPagingChanged(r.unfiltered, r.filtered); };
  // The table shows the component as the cell: a drawn cell would take the
  // viewer's text, which a plain text does not give.
  params.componentFields.push_back("loginAt");
  // A sign-in time is wider than its column's title: the column takes the
  // width of one, so that the cell is not cut.
  params.columnWidths["loginAt"].minWidth = ev::measureText("0000-00-00 00:00:00", {.size = 14}).width;
  params.onInstantiateComponent = [](const ZQMetadataSettings& settings, const TavrixMetadataDefinition& definition,
                                     const std::string& tag) -> ev::ViewPtr {
    if (definition.name != "loginAt" || tag != "zq-metadata-viewer-date-input") return nullptr;
    auto* user = dynamic_cast<const TavrixUser*>(settings.entity.get());
    if (!user) return nullptr;
    return ev::Text(user->loginAt ? DateTimeExtension::toFormattedDateTime(user->loginAt->toLocal()) : "--");
  };
}

std::vector<ev::ViewPtr> usersToolbar(const std::shared_ptr<ZQRecordAdminState>& frame, ev::BuildContext&) {
  auto state = std::static_pointer_cast<ZQUsersAppState>(frame);
  return {ZQUserGroupsSelector::make(
      {.key = ev::key("user-groups-filter"),
       .groups = state->filterGroups(),
       .operation = state->combination(),
       .operations = {BooleanOperation::all, BooleanOperation::not_, BooleanOperation::any},
       .onSelection = [state](const std::vector<std::shared_ptr<TavrixUserGroup>>& groups) {
         state->ON_UserGroupsFilterChanged(groups);
       },
       .onOperation = [state](BooleanOperation o) { state->ON_UserGroupsBooleanOperationFilterChanged(o); }})};
}

std::vector<ZQAdminDrawerEntry> usersDrawer() {
  using material::ZQIcons;
  auto some = [](const ZQRecordAdminState& s) { return s.shouldRenderEdit(); };
  auto one = [](const ZQRecordAdminState& s) { return s.shouldRenderDuplicate(); };
  return {
      {"edit", ZQIcons::edit, usersText(&ZQAdminTexts::edit), some, &AdminCommands::edit()},
      {"add", ZQIcons::add, usersText(&ZQAdminTexts::add), nullptr, &UsersCommands::addFromTemplate()},
      {"duplicate", ZQIcons::copy, usersText(&ZQAdminTexts::duplicate), one, &AdminCommands::duplicate()},
      {"metadata", ZQIcons::metadata, usersText(&ZQAdminTexts::metadata), some, &AdminCommands::metadata()},
      {"userGroups", ZQIcons::userGroup, usersText(&ZQAdminTexts::userGroupsEntry), some, &UsersCommands::userGroups()},
      {"delete",
       ZQIcons::trash,
       usersText(&ZQAdminTexts::delete_),
       [](const ZQRecordAdminState& s) { return usersState(s).shouldRenderDelete(); },
       nullptr,
       {{"deleteUser", ZQIcons::trash, usersText(&ZQAdminTexts::deleteUser),
         [](const ZQRecordAdminState& s) { return usersState(s).shouldRenderDeleteUser(); },
         &UsersCommands::deleteUser()},
        {"deleteUsers", ZQIcons::trash, usersText(&ZQAdminTexts::deleteUsersEntry),
         [](const ZQRecordAdminState& s) { return usersState(s).shouldRenderDeleteUsers(); },
         &UsersCommands::deleteUsers()}}},
      {"importExport",
       ZQIcons::importExport,
       usersText(&ZQAdminTexts::importExport),
       [](const ZQRecordAdminState& s) { return usersState(s).shouldRenderImportExport(); },
       nullptr,
       {{"importSpreadsheet", ZQIcons::fileDownload,
         [](TextLanguage l) { return std::string(TavrixText::in(l).importSpreadsheet()); },
         [](const ZQRecordAdminState& s) { return usersState(s).shouldRenderSpreadsheetExport(); },
         &UsersCommands::spreadsheetImport()},
        {"exportSpreadsheet", ZQIcons::fileUpload,
         [](TextLanguage l) { return std::string(TavrixText::in(l).exportSpreadsheet()); },
         [](const ZQRecordAdminState& s) { return usersState(s).shouldRenderSpreadsheetExport(); },
         &UsersCommands::spreadsheetExport()},
        {"export", ZQIcons::export_, usersText(&ZQAdminTexts::export_), some, &AdminCommands::jsonExport()}}}};
}

const ZQWidgetFactory::Registration kUsersAppRegistration(
    tags::kUsersApp, [](const ev::KeyPtr& key, const ValueMapPtr& parameters) {
      return ZQRecordAdminFrame::make(usersAppConfig(), key, parameters);
    });

}  // namespace

const ZQRecordAdminConfig& usersAppConfig() {
  static const ZQRecordAdminConfig config = [] {
    ZQRecordAdminConfig c;
    c.tag = tags::kUsersApp;
    c.loggerName = "ZQUsersApp";
    c.className = "TavrixUser";
    c.entityClass = EntityClass::TavrixUser;
    c.cookieSettingsPrefix = "zq-users-app-";
    c.defaultFields = {"name", "email", "loginAt", "version"};
    c.leadingFields = {"name", "email"};
    c.listTransformFields = {"active", "name", "email"};
    c.extraColumns = {{"loginAt", "DateInput", "int", usersText(&ZQAdminTexts::lastLogin)},
                      {"version", "IntegerInput", "int", usersText(&ZQAdminTexts::version)}};
    c.countText = [](TextLanguage l, std::size_t n) { return ZQAdminTexts(l).userCount(static_cast<long long>(n)); };
    c.fixedFields = {"name", "email", "loginAt"};
    c.adaptList = &adaptUsersList;
    c.recordLabel = usersText(&ZQAdminTexts::user);
    c.caption = usersText(&ZQAdminTexts::users);
    c.transformDefinitionNames = {"active", "name", "email"};
    c.editorTag = tags::kUserRecordEditorSlideout;
    c.viewerTag = tags::kUserRecordViewerSlideout;
    c.adaptDuplicate = [](IDatabaseObject& copy) {
      if (auto* user = dynamic_cast<TavrixUser*>(&copy)) user->userInfo = 0;
    };
    c.drawer = usersDrawer();
    c.exportKind = "users";
    c.exportRemovedKeys = {"loginAt"};
    c.exportLinkPaths = true;
    c.findStore = [](ev::BuildContext& context) -> std::shared_ptr<RecordStoreBase> {
      return ZQProvider<UsersStore>::maybeOf(context);
    };
    c.fetch = [](RecordStoreBase& store) { return static_cast<UsersStore&>(store).fetch(); };
    c.fetchAtStart = [](const RecordStoreBase&, const ZQUserInfoModel* user) {
      return user && (user->isAdministrator() || user->isManager());
    };
    c.makeState = [](const ZQRecordAdminConfig& config, ZQApplicationInfoPtr info, ZQRecordAdminServices services,
                     ZQCommandRunner& runner) {
      return std::make_shared<ZQUsersAppState>(config, std::move(info), std::move(services), runner);
    };
    c.toolbarItems = &usersToolbar;
    c.makeDialogs = [](std::function<ev::BuildContext*()> context, Client* client, std::shared_ptr<ZQUserInfoModel> user)
        -> std::shared_ptr<IAdminDialogs> { return std::make_shared<UsersViewDialogs>(std::move(context), client, std::move(user)); };
    return c;
  }();
  return config;
}

}  // namespace tavrix
