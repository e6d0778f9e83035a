#pragma once

// What an administration application reaches outside itself: the service
// client, the stores, the named settings, the launcher of slide-outs, the
// questions and dialogs its commands open, and the downloads folder, so
// that tests answer them and the view shows them.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/commands/zq_command_runner.h"
#include "core/types/view_type.h"
#include "engine/async/future.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class FoldersStore;
class IApplication;
class IUuidFactory;
class MetadataDefinitionsStore;
class RecordStoreBase;
class UserGroupsStore;
class UsersStore;
class ZQCustomerConfiguration;
class ZQUserInfoModel;

using AdminIds = std::vector<std::int64_t>;

// The dialogs that the users application's commands open; each completes
// when it closes.
class IAdminDialogs {
 public:
  virtual ~IAdminDialogs() = default;
  virtual engine::async::Future<std::string> question(const ZQCommandQuestion& question) = 0;
  // The user-from-template choice: the template's whole name, "*" for none,
  // nothing when cancelled.
  virtual engine::async::Future<std::optional<std::string>> userTemplate(std::vector<std::string> templateNames) = 0;
  // Deletes the users one at a time with progress; answers "no".
  virtual engine::async::Future<std::string> deletingUsers(const AdminIds& ids) = 0;
  // The users spreadsheet export: the ids of the selection (else of the
  // filtered list), of the whole list, and the list's fields; "yes" once
  // it has ended, "no" when cancelled (by default nothing is shown).
  virtual engine::async::Future<std::string> spreadsheetExportUsers(const AdminIds& filtered, const AdminIds& all,
                                                                    const std::vector<std::string>& fields) {
    return engine::async::Future<std::string>::value("no");
  }
};

struct ZQRecordAdminServices {
  Client* client = nullptr;
  std::shared_ptr<EventBus> bus;
  std::shared_ptr<ZQUserInfoModel> user;
  std::shared_ptr<MetadataDefinitionsStore> definitions;
  std::shared_ptr<UserGroupsStore> userGroups;
  std::shared_ptr<UsersStore> users;
  // The users application preloads the shops' (DNA) files with these.
  std::shared_ptr<FilesStore> files;
  std::shared_ptr<FoldersStore> folders;
  std::shared_ptr<ZQCustomerConfiguration> customerConfiguration;
  // The application's own record store.
  std::shared_ptr<RecordStoreBase> store;
  // Fetches the store's records (by default none).
  std::function<engine::async::Future<void>()> fetchRecords{};
  // The named settings of the signed-in user.
  std::shared_ptr<IApplication> application;
  const IUuidFactory* uuids = nullptr;
  std::shared_ptr<IAdminDialogs> dialogs;
  // Opens a description (by default through the application launcher).
  std::function<void(const ZQApplicationInfoPtr& info)> launch{};
  // Closes the application frame's drawer when it is open.
  std::function<void()> closeDrawer{};
  // Reports a failure to the user (by default the error-reporting mixin).
  std::function<void(std::exception_ptr)> reportError{};
  // Saves a text into the downloads folder and says so (by default FileIo).
  std::function<engine::async::Future<void>(const std::string& content, const std::string& fileName)> saveText{};
  // The local time of file names; by default the clock.
  std::function<std::string()> timestamp{};
  // The definitions that cannot be shown in a view type (none by default).
  std::function<std::vector<std::string>(ViewType)> hiddenFields{};
};

}  // namespace tavrix
