/*
 * Finds the file whose picture stands for a record, downloads the bytes and tells listeners. A
 * pass runs update, resolve and updateSrc: the first loads the record, the second may switch to a
 * linked file or start over with the owner, the third downloads. A failed or empty download leads
 * to regenerate, which can ask the service to render and run another pass. Passes share picture_,
 * stamp_ and versionSeen_, and their waits go through guard_, which dispose ends.
 */
#include "ui/components/files/zq_file_picture_model.h"

#include "core/extensions/string_extension.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "core/services/download_services.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/outcome.h"
#include "engine/rpc/http_session.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_preview_changed.h"
#include "protocol/messages/tavrix_thumbnail_changed.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/files/zq_item_thumbnail_definition.h"

namespace tavrix {

namespace {

using engine::async::Future;
using FilePtr = std::shared_ptr<TavrixFile>;

const engine::log::Logger& loggerOf(ZQFilePictureKind kind) {
  return engine::log::Logger::get(kind == ZQFilePictureKind::thumbnail ? "ZQFileThumbnailModel"
                                                                       : "ZQFilePreviewModel");
}

}  // namespace

// The kind decides which message is heard; dispose repeats the handler name, and the two must
// match. The stamp is set here so that the first download already carries a current cache buster.
ZQFilePictureModel::ZQFilePictureModel(Params params) : p_(std::move(params)) {
  if (p_.kind == ZQFilePictureKind::thumbnail) {
    p_.bus->registerHandler<ServiceMessageEvent<TavrixThumbnailChanged>>(
        this, "EB_ThumbnailChanged",
        [this](const ServiceMessageEvent<TavrixThumbnailChanged>& e) { onChanged(e.message->id); });
  } else {
    p_.bus->registerHandler<ServiceMessageEvent<TavrixPreviewChanged>>(
        this, "EB_PreviewChanged",
        [this](const ServiceMessageEvent<TavrixPreviewChanged>& e) { onChanged(e.message->id); });
  }
  stamp_ = engine::async::Scheduler::current().now();
  lastUpdate_ = Future<void>::delayed(engine::async::Millis(0))
                    .then(guard_.bind([this]() -> Future<void> { return update(p_.recordId, {}); }));
}

ZQFilePictureModel::~ZQFilePictureModel() { dispose(); }

// Runs again from the destructor after the view has disposed the model; the disposed() test makes
// that second call do nothing.
void ZQFilePictureModel::dispose() {
  if (disposed()) return;
  p_.bus->unregisterHandler(this, p_.kind == ZQFilePictureKind::thumbnail ? "EB_ThumbnailChanged" : "EB_PreviewChanged");
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

// A successful download ends here, so the moved stamp gives the next download a different address.
void ZQFilePictureModel::notifyListeners() {
  stamp_ = engine::async::Scheduler::current().now();
  ZQChangeNotifier::notifyListeners();
}

// Fetches first and reads the store afterwards, so null means the record is absent even after
// loading. visited holds the ids already passed on the belongs-to chain.
Future<void> ZQFilePictureModel::update(std::int64_t id, std::set<std::int64_t> visited) {
  auto fetching = p_.files->fetchById(Value(id));
  co_await guard_.bind(fetching);
  FilePtr file = p_.files->findById(id);
  if (!file) {
    picture_.reset();
    notifyListeners();
    co_return;
  }
  if (!file->metadataDefinitionIds) file->metadataDefinitionIds = std::vector<std::int64_t>{};
  visited.insert(id);
  auto resolving = resolve(file, std::move(visited));
  co_await guard_.bind(resolving);
}

// A thumbnail definition wins over the owner link. If file 7 belongs to 9 and 9 to 7, update(7)
// goes on to 9 with the set {7}; there 7 is already visited, so the picture of 9 is used.
Future<void> ZQFilePictureModel::resolve(FilePtr file, std::set<std::int64_t> visited) {
  if (file->version != versionSeen_) {
    versionSeen_ = file->version;
    picture_.reset();
  }
  auto definition = itemThumbnailDefinition(*file, *p_.definitions);
  FilePtr shown = file;
  if (definition) {
    auto resolving = resolveAlternative(file, definition);
    shown = co_await guard_.bind(resolving);
  } else if (file->belongsToId && file->belongsToClass == "TavrixFile" && !visited.contains(*file->belongsToId)) {
    const std::int64_t owner = *file->belongsToId;
    auto fetching = p_.files->fetchById(Value(owner));
    co_await guard_.bind(fetching);
    if (p_.files->findById(owner)) {
      auto updating = update(owner, std::move(visited));
      co_await guard_.bind(updating);
      co_return;
    }
  }
  auto showing = updateSrc(shown);
  co_await guard_.bind(showing);
}

// Falls back to the file itself when the link field is null or the linked record cannot be found.
Future<FilePtr> ZQFilePictureModel::resolveAlternative(FilePtr file, std::shared_ptr<TavrixMetadataDefinition> d) {
  const Value link = file->getField(d->name);
  if (link.isNull()) co_return file;
  // The number 42 and the text "42" both give 42; text that does not parse gives 0.
  const std::int64_t linkedId = link.isInt() ? link.asInt() : parseIntStrict(link.toString()).value_or(0);
  auto fetching = p_.files->fetchById(Value(linkedId));
  co_await guard_.bind(fetching);
  FilePtr linked = p_.files->findById(linkedId);
  if (!linked) co_return file;
  if (file->fileType == "lettrix" || file->fileType == "blocks") {
    std::shared_ptr<Client> client = p_.client;
    const std::int64_t customerId = file->customerId;
    const std::int64_t fileId = file->id.value_or(0);
    const std::string label = p_.kind == ZQFilePictureKind::thumbnail
                                  ? "_resolveAlternativeThumbnail check if thumbnail exists for file from filelink, "
                                  : "_resolveAlternativePreview check if preview exists for file from filelink, ";
    auto asking = ZQClientCallMixin::doClientCall<bool>(
        [client, customerId, fileId] {
          return client->tavrixStorage.existsById(TavrixFileStorageEnum::persistent, customerId, fileId);
        },
        {.description = label + std::to_string(p_.recordId)});
    const std::optional<bool> exists = co_await guard_.bind(asking);
    // An empty optional also differs from false, so a call without an answer keeps the file's own
    // picture; a definite false moves on to the linked one.
    if (exists != false) co_return file;
  }
  co_return linked;
}

Future<void> ZQFilePictureModel::updateSrc(FilePtr file) {
  shownFileId_ = file->id.value_or(0);
  Client& client = *p_.client;
  const std::int64_t version = file->version;
  auto asking = p_.kind == ZQFilePictureKind::thumbnail
                    ? ThumbnailDownloadService::request(client, file->customerId, shownFileId_, version)
                    : PreviewDownloadService::request(client, file->customerId, shownFileId_, version);
  const auto answered = co_await engine::async::outcomeOf(guard_, asking);
  const auto link = answered.valueOr(std::nullopt);
  // A failed request and an answer without a link end alike: no download, no rendering request,
  // picture_ untouched.
  if (!link) co_return;

  // Set only for a body with bytes, so an empty one is handled like a failed download.
  bool fetched = false;
  try {
    // The session adds the authorization only for the service's own origin.
    auto fetching = client.http().fetch(*link + "&cacheBuster=" + std::to_string(stamp_),
                                        engine::rpc::DownloadKind::thumbnail);
    std::vector<std::uint8_t> body = co_await guard_.bind(fetching);
    if (!body.empty()) {
      picture_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(body));
      fetched = true;
    }
  } catch (const engine::async::DisposedError&) {
    // Disposal has to pass through; treated as a failed download it would be traced and lead on to
    // regenerate.
    throw;
  } catch (const std::exception& e) {
    ZQTracerMixin::trace(loggerOf(p_.kind), std::string("download failed: ") + e.what());
  }
  if (fetched) {
    notifyListeners();
    co_return;
  }
  auto regenerating = regenerate();
  co_await guard_.bind(regenerating);
}

// generationRequested_ is never reset, so a model asks for rendering at most once. That also ends
// the recursion through update: a second visit just clears the picture and notifies. The request
// names the model's own record, even when a linked or owning file was tried.
Future<void> ZQFilePictureModel::regenerate() {
  picture_.reset();
  notifyListeners();
  if (generationRequested_) co_return;
  generationRequested_ = true;
  FilePtr record = p_.files->findById(p_.recordId);
  if (!record) {
    notifyListeners();
    co_return;
  }
  std::shared_ptr<Client> client = p_.client;
  const std::int64_t customerId = record->customerId;
  const std::int64_t parentId = record->parentId.value_or(0);
  const std::int64_t fileId = p_.recordId;
  const std::string id = std::to_string(fileId);
  if (p_.kind == ZQFilePictureKind::thumbnail) {
    auto creating = ZQClientCallMixin::doClientCall<void>(
        [client, customerId, parentId, fileId] { return client->tavrixThumbnailGenerator.create(customerId, parentId, fileId); },
        {.description = "_updateSrc create thumbnail, " + id});
    co_await guard_.bind(creating);
  } else {
    auto creating = ZQClientCallMixin::doClientCall<void>(
        [client, customerId, parentId, fileId] {
          return client->tavrixPreviewGenerator.create(customerId, parentId, fileId, false);
        },
        {.description = "Request preview generation for file " + id + " of record " + id});
    co_await guard_.bind(creating);
  }
  auto again = update(p_.recordId, {});
  co_await guard_.bind(again);
}

// Ignores messages about linked or owning files. One that arrives during a refresh is dropped, not
// queued.
Future<void> ZQFilePictureModel::onChanged(std::int64_t id) {
  if (id != p_.recordId || refreshRunning_) co_return;
  refreshRunning_ = true;
  auto updating = update(p_.recordId, {});
  lastUpdate_ = updating;
  // A failed refresh leaves the picture as it was.
  co_await engine::async::outcomeOf(guard_, updating);
  refreshRunning_ = false;
}

}  // namespace tavrix
