/*
 * Finds the file an icon stands for and publishes whether it is active, whether its content exists
 * and its viewer type. An update starts from the constructor's micro-task or a store change of the
 * record and runs through resolve(), which picks the file, and updateSrc(), which reads its
 * values. The setters then cache each changed value and notify the listeners. Where a file cannot
 * be found on the way, resolve() ends early and the values already shown stay.
 */
#include "ui/components/files/zq_file_icon_model.h"

#include "core/extensions/string_extension.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/text/text.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/files/zq_item_thumbnail_definition.h"

namespace tavrix {

namespace {

using engine::async::Future;
using FilePtr = std::shared_ptr<TavrixFile>;

}  // namespace

ZQFileIconModel::ZQFileIconModel(Params params) : p_(std::move(params)) {
  // A cached value of another type is treated like a missing one: the field keeps its default.
  if (auto v = p_.cache->get(cacheKey("active")); v && v->isBool()) active_ = v->asBool();
  if (auto v = p_.cache->get(cacheKey("exists")); v && v->isBool()) exists_ = v->asBool();
  if (auto v = p_.cache->get(cacheKey("fileType")); v && v->isString()) fileType_ = v->asString();
  listener_ = p_.files->addChangedListener(guard_.bind([this](std::int64_t id, std::int64_t) {
    if (id == p_.recordId) lastUpdate_ = update();
  }));
  engine::async::scheduleMicrotask(guard_.bind([this] { lastUpdate_ = update(); }));
}

ZQFileIconModel::~ZQFileIconModel() { dispose(); }

void ZQFileIconModel::dispose() {
  if (disposed()) return;
  p_.files->removeChangedListener(listener_);
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

std::string ZQFileIconModel::cacheKey(const std::string& what) const {
  // The prefix keeps the content icon and the download icon of one record from sharing entries.
  return std::string(p_.kind == ZQFileIconKind::content ? "_ZQFileContentIcon(" : "_ZQFileDownloadIcon(") +
         std::to_string(p_.recordId) + ", " + what + ")";
}

Future<void> ZQFileIconModel::update(std::optional<std::int64_t> id) {
  return resolve(id.value_or(p_.recordId), {});
}

Future<void> ZQFileIconModel::resolve(std::int64_t id, std::set<std::int64_t> visited) {
  // The set is handed on by value and grows by one id per step. With 7 belonging to 9, 9 belonging
  // to 7 and no thumbnail definition, the content icon visits 7, then 9, finds 7 already in the
  // set and shows 9.
  if (id <= 0 || visited.contains(id)) co_return;
  visited.insert(id);
  auto fetching = p_.files->fetchById(Value(id));
  co_await guard_.bind(fetching);
  FilePtr file = p_.files->findById(id);
  const bool content = p_.kind == ZQFileIconKind::content;
  if (!file) {
    engine::log::Logger::get(content ? "_ZQFileContentIconModel" : "_ZQFileDownloadIconModel")
        .severe("ITavrixRecord " + std::to_string(p_.recordId) + " not in store");
    // Nothing waits for this fetch; if the record then changes in the store, the listener starts a
    // new update.
    p_.files->fetchById(Value(p_.recordId), {.ifNotPresent = true, .silent = false});
    co_return;
  }
  std::shared_ptr<Client> client = p_.client;
  auto definition = itemThumbnailDefinition(*file, *p_.definitions);
  if (!definition) {
    // Without a thumbnail definition the belongs-to link decides, but only when it names a
    // TavrixFile; otherwise the file stands for itself.
    if (!file->belongsToId || file->belongsToClass != "TavrixFile") {
      auto showing = updateSrc(file);
      co_await guard_.bind(showing);
      co_return;
    }
    const std::int64_t customerId = file->customerId;
    const std::int64_t owner = *file->belongsToId;
    if (visited.contains(owner)) {
      // The belongs-to links close a cycle: the file stands for itself.
      auto showing = updateSrc(file);
      co_await guard_.bind(showing);
      co_return;
    }
    auto finding = ZQClientCallMixin::doClientCall<FilePtr>(
        [client, customerId, owner] { return client->tavrixFilePersister.findById(customerId, owner); },
        {.description = content ? "Fetch file for alternative preview from belongsTo link of file " +
                                      std::to_string(file->id.value_or(0))
                                : std::string("Fetch file for alternative preview based on belongsTo")});
    std::optional<FilePtr> found = co_await guard_.bind(finding);
    if (!found || !*found) co_return;
    // The content icon climbs on from the owner, which may have a thumbnail or an owner of its
    // own; the download icon stops at the direct owner.
    if (content) {
      auto again = resolve((*found)->id.value_or(0), std::move(visited));
      co_await guard_.bind(again);
    } else {
      auto showing = updateSrc(*found);
      co_await guard_.bind(showing);
    }
    co_return;
  }
  const Value link = file->getField(definition->name);
  if (link.isNull()) {
    auto showing = updateSrc(file);
    co_await guard_.bind(showing);
    co_return;
  }
  const std::int64_t customerId = p_.user->customerId().value_or(0);
  // The link may be a number or text: 815 and "815" both give 815, while text that does not parse
  // gives 0.
  const std::int64_t linkedId = link.isInt() ? link.asInt() : parseIntStrict(link.toString()).value_or(0);
  auto finding = ZQClientCallMixin::doClientCall<FilePtr>(
      [client, customerId, linkedId] { return client->tavrixFilePersister.findById(customerId, linkedId); },
      {.description = content ? "Fetch file for alternative preview of file " + std::to_string(file->id.value_or(0))
                              : std::string("Fetch file for alternative preview")});
  std::optional<FilePtr> found = co_await guard_.bind(finding);
  if (!found || !*found) co_return;
  auto showing = updateSrc(*found);
  co_await guard_.bind(showing);
}

Future<void> ZQFileIconModel::updateSrc(FilePtr file) {
  const std::int64_t id = file->id.value_or(0);
  // Set before the store lookup, so a press hands on this id even when the store does not hold the
  // file.
  resolvedFileId_ = id;
  FilePtr cached = p_.files->findById(id);
  if (!cached) {
    setActive(false);
    setExists(false);
    setFileType("");
    co_return;
  }
  const std::string name = text::toLower(cached->name);
  const auto dot = name.rfind('.');
  // Takes what follows the last dot of the lowercased name: "Plan.V2.PDF" gives "pdf", a name
  // without a dot gives an empty extension.
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  std::shared_ptr<Client> client = p_.client;
  const std::int64_t customerId = cached->customerId;
  const std::int64_t parentId = cached->parentId.value_or(0);
  auto asking = ZQClientCallMixin::doClientCall<bool>(
      [client, customerId, parentId, id] { return client->tavrixFilePersister.existsById(customerId, parentId, id); },
      {.description = p_.kind == ZQFileIconKind::content ? "Check if physical file exists for file " + std::to_string(id)
                                                         : "Check if file exists for " + std::to_string(id)});
  const std::optional<bool> exists = co_await guard_.bind(asking);
  setActive(cached->active);
  // A call that brings no answer counts as a file that does not exist.
  setExists(exists.value_or(false));
  setFileType(FilesWithPreview::getMappedType(extension));
}

void ZQFileIconModel::setActive(bool value) {
  // An unchanged value ends here, as in the other two setters, so a repeated update with the same
  // results writes no cache entry and wakes no listener.
  if (value == active_) return;
  active_ = value;
  p_.cache->set(cacheKey("active"), Value(value));
  notifyListeners();
}

void ZQFileIconModel::setExists(bool value) {
  if (value == exists_) return;
  exists_ = value;
  p_.cache->set(cacheKey("exists"), Value(value));
  notifyListeners();
}

void ZQFileIconModel::setFileType(std::string value) {
  if (value == fileType_) return;
  fileType_ = value;
  p_.cache->set(cacheKey("fileType"), Value(fileType_));
  notifyListeners();
}

}  // namespace tavrix
