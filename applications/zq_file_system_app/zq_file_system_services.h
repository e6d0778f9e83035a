#pragma once

// What the file system application reaches outside itself: the service
// client, the stores, the named settings, the launcher of slide-outs and
// applications, and the dialogs its commands open, so that tests answer them
// and the view shows them.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appkit/commands/zq_command_runner.h"
#include "applications/zq_file_system_app/zq_file_system_app_parameters.h"
#include "engine/async/future.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class Client;
class CustomersStore;
class EventBus;
class FilesStore;
class FoldersStore;
class IApplication;
class IUuidFactory;
class MetadataDefinitionsStore;
class TavrixFolder;
class TavrixStorageDescriptionResult;
class TavrixText;
class UserGroupsStore;
class UsersStore;
class ZQConfigurationModel;
class ZQCustomerConfiguration;
class ZQUserInfoModel;

using FileSystemIds = std::vector<std::int64_t>;

// A question answered "yes" or anything else (the touch-up report offers
// its export text).
using FileSystemQuestion = ZQCommandQuestion;

// What the files spreadsheet export dialog is opened with.
struct FileSystemSpreadsheetExport {
  std::shared_ptr<TavrixFolder> folder;
  FileSystemIds filteredRecordIds;
  FileSystemIds unfilteredRecordIds;
  std::vector<std::string> fields;
};

// The dialogs the commands open; each completes when it closes.
class IFileSystemDialogs {
 public:
  virtual ~IFileSystemDialogs() = default;
  virtual engine::async::Future<std::string> question(const FileSystemQuestion& question) = 0;
  // Deletes the files one by one; always answers "no".
  virtual engine::async::Future<std::string> deletingFiles(const FileSystemIds& ids, bool shop) = 0;
  virtual engine::async::Future<bool> upload(std::int64_t targetFolderId) = 0;
  virtual engine::async::Future<std::string> dnaHistoryExport(const FileSystemIds& ids) = 0;
  virtual engine::async::Future<std::string> spreadsheetExportFiles(const FileSystemSpreadsheetExport& request) = 0;
  virtual engine::async::Future<std::string> shopDuplicatesReport() = 0;
  virtual engine::async::Future<void> lettrixFormatter(const FileSystemIds& ids) = 0;
  virtual engine::async::Future<void> dnaUsers(std::int64_t customerId, std::int64_t shopRecordId) = 0;
  virtual void snackBar(const std::string& text) = 0;
};

struct ZQFileSystemAppServices {
  Client* client = nullptr;
  std::shared_ptr<EventBus> bus;
  std::shared_ptr<ZQUserInfoModel> user;
  std::shared_ptr<ZQCustomerConfiguration> customerConfiguration;
  std::shared_ptr<ZQConfigurationModel> configuration;
  std::shared_ptr<FoldersStore> folders;
  std::shared_ptr<FilesStore> files;
  std::shared_ptr<MetadataDefinitionsStore> definitions;
  std::shared_ptr<UsersStore> users;
  std::shared_ptr<UserGroupsStore> userGroups;
  std::shared_ptr<CustomersStore> customers;
  // The named settings of the signed-in user.
  std::shared_ptr<IApplication> application;
  const IUuidFactory* uuids = nullptr;
  std::shared_ptr<IFileSystemDialogs> dialogs;
  // Opens a description (by default through the application launcher).
  std::function<void(const ZQApplicationInfoPtr& info)> launch{};
  // Closes the application frame's drawer when it is open.
  std::function<void()> closeDrawer{};
  // Reports a failure to the user (by default the error-reporting mixin).
  std::function<void(std::exception_ptr)> reportError{};
  // Saves a text into the downloads folder and says so (by default FileIo).
  std::function<engine::async::Future<void>(const std::string& content, const std::string& fileName)> saveText{};
  // Downloads a prepared temporary file (by default FileIo).
  std::function<engine::async::Future<void>(const std::string& applicationId, const TavrixText& texts,
                                            std::shared_ptr<TavrixStorageDescriptionResult> description)>
      saveDownload{};
  // The local time of file names; by default the clock.
  std::function<std::string()> timestamp{};
  // The definitions that cannot be shown in a view type (none by default).
  std::function<std::vector<std::string>(ViewType)> hiddenFields{};
  // The formula fields of the customer (none by default).
  std::function<std::vector<std::string>()> formulaFields{};
  ZQFileSystemAppTags tags{};
};

}  // namespace tavrix
