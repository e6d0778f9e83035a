#pragma once

// What one administration application is to the record administration
// frame: its record class and store, its list settings and columns, its
// captions, the slide-outs it opens and the entries of its drawer. The frame
// (zq_record_admin_state.h, zq_record_admin_frame.h) does the rest; an
// application is a configuration of it, made once:
//
//   const ZQRecordAdminConfig& userGroupsConfig() {
//     static const ZQRecordAdminConfig config = [] {
//       ZQRecordAdminConfig c;
//       c.tag = "zq-user-groups-app";
//       c.className = "TavrixUserGroup";
//       c.defaultFields = {"name", "description", "version"};
//       c.drawer = zqStandardAdminDrawer();
//       ...
//       return c;
//     }();
//     return config;
//   }
//
// A drawer entry names its command class (commands/admin_command.h) and
// the gate that shows it; the standard entries and commands are those of
// zqStandardAdminDrawer, and an application adds its own command classes.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/record_admin/zq_record_admin_services.h"
#include "core/reactive/zq_component_tags.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "core/types/view_type.h"
#include "core/values/entity_class.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace engine::log {
class Logger;
}

namespace tavrix {

class AdminCommand;
class IDatabaseObject;
class Client;
class IDatabaseObject;
class RecordStoreBase;
class ZQRecordAdminState;
class ValueMap;
class ZQUserInfoModel;
struct ZQRecordListParams;

// A text of the application in the language given (from its catalogue).
using ZQAdminText = std::function<std::string(TextLanguage)>;

// A column the list shows for a field without a stored definition.
struct ZQAdminColumn {
  std::string name;
  std::string inputType;
  std::string valueType;
  ZQAdminText label;
};

// One entry of the drawer: shown while its gate holds, it runs its command.
struct ZQAdminDrawerEntry {
  std::string id;
  material::ZQIcons icon = material::ZQIcons::edit;
  ZQAdminText label;
  std::function<bool(const ZQRecordAdminState&)> shown{};
  // None for an entry that only holds its sub-entries.
  const AdminCommand* command = nullptr;
  std::vector<ZQAdminDrawerEntry> subEntries{};
};

struct ZQRecordAdminConfig {
  // ---- Identity ----
  std::string tag;         // "zq-user-groups-app"
  std::string loggerName;  // "ZQUserGroupsApp"
  // Of the records, the locks, the payloads and the export.
  std::string className;  // "TavrixUserGroup"
  EntityClass entityClass = EntityClass::TavrixUserGroup;
  // Followed by the effective customer's name: the named list settings.
  std::string cookieSettingsPrefix;  // "zq-user-groups-app-"

  // ---- The list ----
  std::vector<std::string> defaultFields;
  std::vector<ViewType> viewTypes{ViewType::table, ViewType::tile};
  std::vector<std::string> leadingFields{"name"};
  // Definitions appended to each listed record before it is drawn.
  std::vector<std::string> listTransformFields;
  std::vector<ZQAdminColumn> extraColumns;
  // "3 User-groups"
  std::function<std::string(TextLanguage, std::size_t)> countText;
  // The fields the field selection never offers (besides those the view
  // type cannot show).
  std::vector<std::string> fixedFields{"name"};
  // The most fields the field selection takes.
  int maxFields = 15;
  // The list's own settings beyond the frame's (the users' row icons).
  std::function<void(ZQRecordListParams&, const std::shared_ptr<ZQRecordAdminState>&)> adaptList{};

  // ---- Texts ----
  ZQAdminText recordLabel;  // "User-group": the name of a new record
  ZQAdminText caption;      // "User-groups": the tab and the drawer header

  // ---- Slide-outs ----
  // Definitions a record carries when an editor or viewer shows it.
  std::vector<std::string> transformDefinitionNames{"active", "name"};
  // Those a new record of Add carries, when they differ from the above.
  std::optional<std::vector<std::string>> addDefinitionNames{};
  // The application's own last step of that transform (none by default).
  std::function<void(IDatabaseObject&, const ZQRecordAdminServices&, engine::log::Logger&)> afterTransform{};
  // The editor and the batch editor open at the full width.
  bool wideEditors = false;
  // The viewer opens at the full width too.
  bool wideViewer = false;
  std::string editorTag;
  std::string viewerTag;
  std::string batchEditorTag = tags::kBatchRecordEditorSlideout;
  std::string connectorTag = tags::kMetadataConnectorSlideout;
  std::string batchConnectorTag = tags::kBatchMetadataConnectorSlideout;
  // What Duplicate changes in the copy besides name, id, version and copyOfId.
  std::function<void(IDatabaseObject&)> adaptDuplicate{};

  // ---- Drawer ----
  std::vector<ZQAdminDrawerEntry> drawer;

  // ---- JSON export ----
  std::string exportKind;  // "user_groups"
  std::vector<std::string> exportRemovedKeys;
  // The keys every exported record and each of its metadata rows lose.
  std::vector<std::string> exportCommonKeys{"id",        "version",   "customerId", "userInfo", "createdBy",
                                            "updatedBy", "createdAt", "updatedAt",  "copyOfId"};
  std::vector<std::string> exportRowKeys{"id", "customerId", "belongsToId", "definitionId"};
  // "userGroupIds" written as the groups' names (else the ids stay).
  bool exportGroupNames = true;
  // A name that two definition ids share is written once.
  bool exportUniqueNames = false;
  // The file is "<customer>_<kind>_<time>.json"; else "<kind>_<time>.json".
  bool exportNamedByCustomer = true;
  // The application's own step on each record's exported map (none by default).
  std::function<void(ValueMap&)> completeExport{};
  // Link values of the metadata rows written as readable paths (the users').
  bool exportLinkPaths = false;

  // ---- Start ----
  // The application's record store among the providers, and its fetch.
  std::function<std::shared_ptr<RecordStoreBase>(engine::view::BuildContext&)> findStore{};
  std::function<engine::async::Future<void>(RecordStoreBase&)> fetch{};
  // Whether the store is asked for its records when the application starts.
  std::function<bool(const RecordStoreBase&, const ZQUserInfoModel*)> fetchAtStart{};
  // The application's own state, derived from the frame's (none: the frame's).
  std::function<std::shared_ptr<ZQRecordAdminState>(const ZQRecordAdminConfig&, ZQApplicationInfoPtr,
                                                    ZQRecordAdminServices, ZQCommandRunner&)>
      makeState{};

  // ---- The view's additions ----
  // Shown in the toolbar after the page size and the record selector (the
  // user settings' user picker).
  std::function<std::vector<engine::view::ViewPtr>(const std::shared_ptr<ZQRecordAdminState>&, engine::view::BuildContext&)>
      leadingToolbarItems{};
  // Placed above the whole view with the application's store (the user
  // settings offer their own store to the slide-outs they open).
  std::function<engine::view::ViewPtr(engine::view::ViewPtr view, const std::shared_ptr<RecordStoreBase>& store)>
      wrapView{};
  // Shown in the toolbar before the field button (the users' group filter).
  std::function<std::vector<engine::view::ViewPtr>(const std::shared_ptr<ZQRecordAdminState>&, engine::view::BuildContext&)>
      toolbarItems{};
  // The dialogs the commands open (none: the frame's questions alone).
  std::function<std::shared_ptr<IAdminDialogs>(std::function<engine::view::BuildContext*()> context, Client* client,
                                               std::shared_ptr<ZQUserInfoModel> user)>
      makeDialogs{};
};

// Edit, Add, Duplicate, Metadata and Export with their gates.
std::vector<ZQAdminDrawerEntry> zqStandardAdminDrawer();

}  // namespace tavrix
