#pragma once

// The state of an administration application without its views: the list
// settings kept per customer (view type, fields, condition filters, the two
// options), the selection, the slide-out flag, the filter slots of the list
// and the drawer of record actions. What differs between the applications
// is their configuration (zq_record_admin_config.h); each drawer entry runs
// a command class of commands/ over the command runner with a narrow
// context, on the runner of the application's frame. A change the views
// must show notifies the listeners.
//
//   auto state = std::make_shared<ZQRecordAdminState>(config, info, services, frame->runner());
//   state->start();             // the settings load and, when due, the fetch
//   state->ON_SelectionChanged({4, 7});
//   state->run("edit", texts);  // the drawer's Edit
//
// An application with state of its own (the users' group filter) derives
// from it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_services.h"
#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/models/lists/list_filter_object.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class IDatabaseObject;
class TavrixMetadataDefinition;

// One entry of the "Options" menu.
struct AdminOption {
  enum class Kind { multipleSelect, showInactive } kind{};
  bool checked = false;
};

class ZQRecordAdminState : public ZQChangeNotifier, public AdminLaunches {
 public:
  using Filtering = ZQListFilteringModel<IDatabaseObject>;

  ZQRecordAdminState(const ZQRecordAdminConfig& config, ZQApplicationInfoPtr applicationInfo,
                     ZQRecordAdminServices services, ZQCommandRunner& runner);
  ~ZQRecordAdminState() override;

  // The settings load, then the store's fetch when the application asks for
  // it; completes when both have run.
  virtual engine::async::Future<void> start();
  // Stops what runs and disposes the filters.
  void dispose() override;

  // ---- The state ----
  const ZQRecordAdminConfig& config() const { return config_; }
  const ZQRecordAdminServices& services() const { return services_; }
  const ZQApplicationInfoPtr& applicationInfo() const { return applicationInfo_; }
  const std::string& applicationId() const override { return applicationInfo_->componentId; }
  bool slideoutOpen() const { return slideoutOpen_; }
  bool showInactive() const { return showInactive_; }
  bool multipleSelect() const { return multipleSelect_; }
  const AdminIds& selectedRecordIds() const { return selectedRecordIds_; }
  ViewType viewtype() const { return viewtype_; }
  const std::vector<ListFilterObject>& filters() const { return filters_; }
  const std::vector<std::string>& fields() const { return fields_; }
  const std::vector<AdminOption>& dropdownOptions() const { return dropdownOptions_; }
  const std::string& cookieSettingsName() const { return cookies_.cookieSettingsName; }
  bool cookieSettingsLoaded() const { return cookies_.cookieSettingsLoaded(); }
  const JsonObjectPtr& cookieSettings() const { return cookies_.cookieSettings(); }
  const std::shared_ptr<Filtering>& filtering() const { return filtering_; }
  // The key of the record list: a new key gives a new list.
  virtual std::string listKey() const { return "records"; }
  // The condition filters are in use: the first one is valid.
  bool sheetFilterActive() const { return !filters_.empty() && filters_.front().isValid(); }

  // ---- Gates ----
  bool shouldRenderEdit() const { return !selectedRecordIds_.empty(); }
  bool shouldRenderDuplicate() const { return selectedRecordIds_.size() == 1; }
  // The entries of the drawer that show now.
  std::vector<const ZQAdminDrawerEntry*> drawerEntries() const;
  std::vector<const ZQAdminDrawerEntry*> subEntries(const ZQAdminDrawerEntry& entry) const;

  // ---- List settings ----
  void ON_CookieSettings(const JsonObjectPtr& settings);
  void doSaveCookieSettings();
  void ON_OptionChosen(AdminOption::Kind kind);
  void ON_ViewTypeChanged(ViewType type);
  void ON_ListFilter(std::vector<ListFilterObject> rows);
  // A change of the field selection; saved when applied.
  void ON_FieldsChanged(std::vector<std::string> fields, bool save);
  // The configuration's fixed fields and the definitions the list cannot
  // show in the view type.
  std::vector<std::string> fixedFields() const;
  // The columns of fields without a stored definition.
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> extraColumnDefinitions() const;

  // ---- List and slide-out ----
  void ON_ListFilterSimple(Filtering::Filter filter);
  void ON_SelectionChanged(AdminIds ids);
  void ON_SlideoutOpened(bool open);

  // ---- Commands ----
  // Runs the drawer entry (or sub-entry) of this id (the edit button runs "edit").
  engine::async::Future<void> run(const std::string& entryId, const TavrixText& texts);
  // Runs a command class, with the record the row names when given.
  engine::async::Future<void> runCommand(const AdminCommand& command, const TavrixText& texts,
                                         std::optional<std::int64_t> rowId = std::nullopt);
  engine::async::Future<void> ON_EditClick(const TavrixText& texts) { return run("edit", texts); }
  engine::async::Future<void> ON_ItemInfo(std::int64_t id, const TavrixText& texts);

  // ---- What the commands share ----
  ZQApplicationInfoPtr describe(std::string tag, std::string payload, bool modal) const override;
  void launch(const ZQApplicationInfoPtr& info) const override;
  IDatabaseObject& transform(IDatabaseObject& record) const override;
  std::string exportFileName() const override;
  engine::log::Logger& log() const { return log_; }

 protected:
  void rebuild() { notifyListeners(); }
  // What a command sees: the selection now, the services, the runner, the texts.
  AdminCommandContext commandContext(const TavrixText& texts, std::optional<std::int64_t> rowId);
  // Adds what only this application knows of its list to a command's context.
  virtual void completeCommandContext(AdminCommandContext& context) const {}
  engine::async::Future<void> doLoadCookieSettings();
  void doSeedCookieSettings();
  void doBuildDropdownOptions();
  void installSheetFilter();

  const ZQRecordAdminConfig& config_;
  ZQApplicationInfoPtr applicationInfo_;
  ZQRecordAdminServices services_;
  engine::log::Logger& log_;

  std::shared_ptr<Filtering> filtering_;
  bool slideoutOpen_ = false;
  bool showInactive_ = true;
  bool multipleSelect_ = true;
  AdminIds selectedRecordIds_;
  ViewType viewtype_ = ViewType::table;
  std::vector<ListFilterObject> filters_;
  std::vector<std::string> fields_;
  std::vector<AdminOption> dropdownOptions_;
  ZQCookieSettingsMixin cookies_;
  bool started_ = false;
  ZQCommandRunner& runner_;
  // Last, so that it goes first.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
