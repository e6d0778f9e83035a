/*
 * Fetches the path of a linked file, folder or trunk from the service and holds it as text for
 * listeners. setText() supplies a text directly, while resolve() starts a request for a valid
 * record id; ask() chooses the call by kind and answered() publishes the result. The static
 * helpers use no model state, and the DNA link model also uses cacheKey(), so both write cache
 * entries under the same form of key.
 */
#include "metadata/input_types/viewers/zq_link_path_model.h"

#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/values/record_ids.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_file_stack_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

ZQLinkPathModel::ZQLinkPathModel(Kind kind, ZQLinkPathServices services)
    : kind_(kind), services_(std::move(services)) {}

ZQLinkPathModel::~ZQLinkPathModel() { guard_.dispose(); }

// Stops pending answers before the notifier they would call is disposed.
void ZQLinkPathModel::dispose() {
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

void ZQLinkPathModel::setText(std::string text) {
  // An unchanged text causes no notification, whereas answered() notifies in either case.
  if (text == text_) return;
  text_ = std::move(text);
  notifyListeners();
}

// Folders "A" and "B" give "A/B", or "A/B/" with the closing slash; an empty list gives an empty
// text, not a lone slash.
std::string ZQLinkPathModel::folderPath(const std::vector<std::shared_ptr<TavrixFolder>>& folders, bool closingSlash) {
  std::string text;
  for (const auto& folder : folders) {
    if (!text.empty()) text += '/';
    if (folder) text += folder->name;
  }
  if (closingSlash && !text.empty()) text += '/';
  return text;
}

std::string ZQLinkPathModel::filePath(const TavrixFileStackResult& stack, std::string_view branchField) {
  std::string text = folderPath(stack.folders, true);
  // Without a file the result is the folder path with its closing slash.
  if (!stack.file) return text;
  text += stack.file->name;
  const Value branch = stack.file->getField(branchField);
  const std::string branchName = branch.isNull() ? std::string() : branch.toString();
  // A null or empty branch adds nothing, not even the comma.
  if (!branchName.empty()) text += ", " + branchName;
  return text;
}

// The id follows an underscore: id 412 ends the key in "_412", a missing id in "_0".
std::string ZQLinkPathModel::cacheKey(const IDatabaseObject& record) {
  return std::string(entityClassName(record.klass())) + "_" + std::to_string(record.id.value_or(0));
}

// The record's own customer wins, then a customer record's own id, then the user's customer; 0
// when none of them is known.
std::int64_t ZQLinkPathModel::customerOf(const IDatabaseObject& record, const ZQUserInfoModel* user) {
  if (record.customerId != 0) return record.customerId;
  if (record.klass() == EntityClass::TavrixCustomer) return record.id.value_or(0);
  return user ? user->customerId().value_or(0) : 0;
}

void ZQLinkPathModel::resolve(std::shared_ptr<IDatabaseObject> record, std::string fieldName, const Value& value) {
  // The id test has to precede toRecordId(). When it fails, or there is no client, the current
  // text stays and nobody is notified.
  if (!isRecordId(value) || !services_.client) return;
  ask(std::move(record), std::move(fieldName), toRecordId(value));
}

engine::async::Future<void> ZQLinkPathModel::ask(std::shared_ptr<IDatabaseObject> record, std::string fieldName,
                                                 std::int64_t id) {
  auto& client = *services_.client;
  std::string text;
  try {
    if (kind_ == Kind::file) {
      auto asking = client.tavrixFilePersister.getFileStack(customerOf(*record, services_.user.get()), id);
      auto stack = co_await guard_.bind(asking);
      if (!stack) co_return;
      text = filePath(*stack, services_.branchField);
    } else {
      // A trunk is looked up under the user's customer even when the record carries one of its
      // own.
      const std::int64_t customerId = kind_ == Kind::trunk
                                          ? (services_.user ? services_.user->customerId().value_or(0) : 0)
                                          : customerOf(*record, services_.user.get());
      auto asking = client.tavrixFolderPersister.getFolderStack(customerId, id);
      auto folders = co_await guard_.bind(asking);
      // Only a folder link ends in a slash: "A/B/" for a folder, "A/B" for a trunk.
      text = folderPath(folders, kind_ == Kind::folder);
    }
  } catch (...) {
    // A failed request is reported and leaves the text as it was.
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    co_return;
  }
  answered(record, fieldName, std::move(text));
}

void ZQLinkPathModel::answered(const std::shared_ptr<IDatabaseObject>& record, const std::string& fieldName,
                               std::string text) {
  // Trunk paths are not cached. The cache takes its copy here, before the next line moves the text
  // away.
  if (kind_ != Kind::trunk && services_.cache && record->id) services_.cache->set(cacheKey(*record), Value(text));
  text_ = std::move(text);
  notifyListeners();
}

}  // namespace tavrix
