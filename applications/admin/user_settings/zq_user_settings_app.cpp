/*
 * Configures the administration frame for the settings of one chosen user at a time. Unlike the
 * user groups application, it makes its own store, its own state type and its own drawer, and adds
 * a user picker to the toolbar. A choice in the picker goes to ZQUserSettingsAppState, while
 * wrapView offers the store to the views below the frame. The pieces depend on each other: the
 * picker's cast needs the state from makeState, and wrapView needs the store from findStore.
 */
#include "applications/admin/user_settings/zq_user_settings_app.h"

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_admin_texts.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_frame.h"
#include "applications/admin/user_settings/commands/user_settings_commands.h"
#include "applications/admin/user_settings/zq_user_settings_app_state.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "protocol/client/client.h"
#include "ui/components/pickers/zq_record_pickers.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// The method pointer is captured by value, so the result can be kept in the static configuration
// and called later with any language.
ZQAdminText settingsText(std::string_view (ZQAdminTexts::*entry)() const) {
  return [entry](TextLanguage l) { return std::string((ZQAdminTexts(l).*entry)()); };
}

std::vector<ZQAdminDrawerEntry> userSettingsDrawer() {
  using material::ZQIcons;
  // Both tests capture nothing and ask the state they are given, because the one drawer in the
  // configuration serves every frame. Edit, delete and export share a test, while duplicate has
  // its own.
  auto some = [](const ZQRecordAdminState& s) { return s.shouldRenderEdit(); };
  auto one = [](const ZQRecordAdminState& s) { return s.shouldRenderDuplicate(); };
  return {{"edit", ZQIcons::edit, settingsText(&ZQAdminTexts::edit), some, &AdminCommands::edit()},
          {"add", ZQIcons::add, settingsText(&ZQAdminTexts::add), nullptr, &UserSettingsCommands::add()},
          {"duplicate", ZQIcons::copy, settingsText(&ZQAdminTexts::duplicate), one, &AdminCommands::duplicate()},
          {"delete", ZQIcons::trash, settingsText(&ZQAdminTexts::delete_), some, &UserSettingsCommands::deleteSettings()},
          {"export", ZQIcons::export_, settingsText(&ZQAdminTexts::export_), some, &AdminCommands::jsonExport()}};
}

std::vector<ev::ViewPtr> userPicker(const std::shared_ptr<ZQRecordAdminState>& frame, ev::BuildContext&) {
  // Unchecked, and valid because makeState in the configuration below creates exactly this type.
  // The picker's callback holds the state by shared pointer, so the state lives at least as long
  // as the callback.
  auto state = std::static_pointer_cast<ZQUserSettingsAppState>(frame);
  if (!state->shouldRenderUserPicker()) return {};
  return {ZQUserPicker::make({.key = ev::key("user-picker"),
                              .onUserSelect = [state](std::int64_t id) { state->ON_UserSelect(id); },
                              .userId = state->selectedUserId()})};
}

// The configuration is not built while registering, but when a view is first made for the tag.
const ZQWidgetFactory::Registration kUserSettingsAppRegistration(
    tags::kUserSettingsApp, [](const ev::KeyPtr& key, const ValueMapPtr& parameters) {
      return ZQRecordAdminFrame::make(userSettingsAppConfig(), key, parameters);
    });

}  // namespace

const ZQRecordAdminConfig& userSettingsAppConfig() {
  static const ZQRecordAdminConfig config = [] {
    ZQRecordAdminConfig c;
    c.tag = tags::kUserSettingsApp;
    c.loggerName = "ZQUserSettingsApp";
    c.className = "TavrixUserSetting";
    c.entityClass = EntityClass::TavrixUserSetting;
    c.cookieSettingsPrefix = "zq-user-settings-app-";
    c.defaultFields = {"name", "setting", "version"};
    c.listTransformFields = {"active", "name", "setting"};
    c.extraColumns = {{"version", "IntegerInput", "int", settingsText(&ZQAdminTexts::version)}};
    c.countText = [](TextLanguage l, std::size_t n) {
      return TavrixText::in(l).userSettingCount(static_cast<long long>(n));
    };
    c.fixedFields = {"name", "setting"};
    // One text function serves both labels by its count: 1 for a single record here, 2 for the
    // caption on the next line.
    c.recordLabel = [](TextLanguage l) { return TavrixText::in(l).userSettings(1); };
    c.caption = [](TextLanguage l) { return TavrixText::in(l).userSettings(2); };
    c.transformDefinitionNames = {"active", "name", "setting"};
    c.editorTag = tags::kUserSettingRecordEditorSlideout;
    c.viewerTag = tags::kUserSettingRecordViewerSlideout;
    c.drawer = userSettingsDrawer();
    c.exportKind = "user_settings";
    c.exportCommonKeys = {"id", "version", "customerId", "userId", "createdBy", "updatedBy", "copyOfId"};
    c.exportRowKeys = {"id", "belongsToId"};
    // The application's own store: one user's settings at a time.
    c.findStore = [](ev::BuildContext& context) -> std::shared_ptr<RecordStoreBase> {
      // Each call makes a new store, so two frames do not share the chosen user's settings. If
      // client, bus or user information is not provided, the result is null and no store is made.
      auto client = ZQProvider<Client>::maybeOf(context);
      auto bus = ZQProvider<EventBus>::maybeOf(context);
      auto user = ZQProvider<ZQUserInfoModel>::maybeOf(context);
      if (!client || !bus || !user) return nullptr;
      return std::make_shared<UserSettingsStore>(*client, *bus, user);
    };
    // Nothing is loaded at the start, whatever the store holds, because the settings belong to a
    // user who is chosen through the picker.
    c.fetchAtStart = [](const RecordStoreBase&, const ZQUserInfoModel*) { return false; };
    c.makeState = [](const ZQRecordAdminConfig& config, ZQApplicationInfoPtr info, ZQRecordAdminServices services,
                     ZQCommandRunner& runner) {
      return std::make_shared<ZQUserSettingsAppState>(config, std::move(info), std::move(services), runner);
    };
    c.leadingToolbarItems = &userPicker;
    c.wrapView = [](ev::ViewPtr view, const std::shared_ptr<RecordStoreBase>& store) -> ev::ViewPtr {
      // The provider hands on the frame's existing store instead of making another, so a lookup
      // such as the one for ZQAdminRecordKind::userSetting finds the same records below this view.
      // For null or another store type the view is returned as it is.
      auto settings = std::dynamic_pointer_cast<UserSettingsStore>(store);
      if (!settings) return view;
      return ZQProvider<UserSettingsStore>::make(
          {.create = [settings](ev::BuildContext&) { return settings; }, .child = std::move(view)});
    };
    return c;
  }();
  return config;
}

}  // namespace tavrix
