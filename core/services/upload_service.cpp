/*
 * Runs two jobs against the service as coroutines that keep no state between calls: storing one
 * file, and moving a stored PDF into a folder named after its page size. An upload is a chain of
 * size check, optional skip of an existing name, upload description, transfer, verification and
 * file record, and a last lookup of that record helps decide the response. Each step uses what an
 * earlier one gave, so the order matters. Service calls go through checkedCall with lambdas that
 * hold their own copies of what they need; the transfer itself and the thumbnail request are the
 * exceptions.
 */
#include "core/services/upload_service.h"

#include <stdexcept>

#include "core/extensions/number_extension.h"
#include "core/services/checked_call.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/text_area.h"
#include "core/values/date_time.h"
#include "core/values/pdf_rect.h"
#include "engine/rpc/file_uploader.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_pdf_trimbox_result.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "protocol/records/tavrix_folder.h"

#include "core/translations/text_area_listing_begin.inc"
#include "core/services/upload_service_texts.inc"
#include "core/translations/text_area_listing_end.inc"

namespace tavrix {

namespace {

// The includes fill the class body. The same list of texts is also included at file scope above,
// between the two listing files, so an entry added to it has to compile in both places.
class UploadServiceTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "core/services/upload_service_texts.inc"
#include "core/translations/text_area_end.inc"
};

}  // namespace

namespace {

using engine::async::Future;
using FilePtr = std::shared_ptr<TavrixFile>;
using FolderPtr = std::shared_ptr<TavrixFolder>;

const engine::log::Logger& uploadServiceLogger() { return engine::log::Logger::get("UploadService"); }

// Gives null when the folder has no record of that name; the callers here test for that. The
// lambda captures copies, the shared client among them, because the call can still be running
// after this function has returned its future.
Future<FilePtr> findFileByName(std::shared_ptr<Client> client, std::int64_t customerId, std::int64_t parentId,
                               std::string name) {
  return checkedCall<FilePtr>(
      [client, customerId, parentId, name] { return client->tavrixFilePersister.findByName(customerId, parentId, name); },
      "findByName");
}

// The id of the file record of that name in the folder, 0 when none.
Future<std::int64_t> idByName(std::shared_ptr<Client> client, std::int64_t customerId, std::int64_t parentId,
                              std::string name) {
  auto pending = findFileByName(client, customerId, parentId, name);
  FilePtr record = co_await pending;
  // A record without an id counts as no record, so callers can test for id > 0 alone.
  co_return record && record->id ? *record->id : 0;
}

// The path is asked for by record id, so a new record has to be inserted, and its id known, before
// its path can be requested.
Future<std::string> filePath(std::shared_ptr<Client> client, std::int64_t customerId, std::int64_t fileId) {
  return checkedCall<std::string>(
      [client, customerId, fileId] { return client->tavrixFilePersister.getPathFragment(customerId, fileId); },
      "getPathFragment");
}

// Makes sure a file record of the stored name exists and asks for its
// imposition data (a PDF) or refreshes it.
Future<void> updateFileRecord(std::shared_ptr<Client> client, std::int64_t customerId, std::int64_t parentId,
                              std::string storedName, TavrixFileStorageEnum storage, bool withThumbnails) {
  // Looking first lets a second upload of the same name reuse its record instead of inserting
  // another.
  auto pendingRecord = findFileByName(client, customerId, parentId, storedName);
  FilePtr record = co_await pendingRecord;
  if (!record) {
    auto fresh = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    fresh->active = true;
    fresh->createdAt = DateTime::now();
    fresh->customerId = customerId;
    fresh->name = storedName;
    fresh->version = 0;
    fresh->parentId = parentId;
    fresh->sortKey = "";
    auto pendingInsert = checkedCall<std::int64_t>(
        [client, fresh, withThumbnails] { return client->tavrixFilePersister.insert(fresh, withThumbnails); }, "insert");
    const std::int64_t newId = co_await pendingInsert;
    // An insert that answers 0 or less leaves the record null, and the function then ends without
    // an error; doUpload notices the gap when its own lookup gives id 0.
    if (newId > 0) {
      // The record is read back instead of using the one built above, so that the steps below work
      // on what the service holds, including its id.
      auto pendingAgain = findFileByName(client, customerId, parentId, storedName);
      record = co_await pendingAgain;
    }
  }
  if (!record) co_return;

  if (UploadService::isPdfName(record->name)) {
    const std::int64_t fileId = record->id.value_or(0);
    auto pendingTemplate = checkedCall<std::string>(
        [client, storage, customerId, fileId] {
          return client->tavrixImpositionGenerator.extractTemplateDefinition(storage, customerId, fileId);
        },
        "extractTemplateDefinition");
    const std::string templateDefinition = co_await pendingTemplate;
    auto pendingComposer = checkedCall<std::string>(
        [client, storage, customerId, fileId] {
          return client->tavrixFilenameComposer.extractFilenameComposerDefinition(storage, customerId, fileId);
        },
        "extractFilenameComposerDefinition");
    const std::string composer = co_await pendingComposer;
    // An empty JSON object means no template, just like an empty text: "{}" leads to the thumbnail
    // branch and the record stays unchanged.
    if (!templateDefinition.empty() && templateDefinition != "{}") {
      // Both definitions and the file type are set before the single update below, which writes
      // them together.
      record->setField("_templateDefinition", Value(templateDefinition));
      record->setField("_filenameComposer", Value(composer));
      record->fileType = "imposition";
      auto pendingUpdate = checkedCall<bool>(
          [client, record, withThumbnails] { return client->tavrixFilePersister.update(record, withThumbnails); },
          "update");
      co_await pendingUpdate;
    } else {
      // A failed thumbnail request is only traced.
      const std::int64_t recordCustomer = record->customerId;
      const std::int64_t recordParent = record->parentId.value_or(0);
      auto pendingThumbnail = ZQClientCallMixin::doClientCall<void>(
          [client, recordCustomer, recordParent, fileId] {
            return client->tavrixThumbnailGenerator.create(recordCustomer, recordParent, fileId);
          },
          {.description = "_updateSrc create thumbnail, " + std::to_string(fileId)});
      co_await pendingThumbnail;
    }
  } else {
    // Other file types are written back with no field changed here, for a record just inserted as
    // well as for one found.
    auto pendingUpdate = checkedCall<bool>(
        [client, record, withThumbnails] { return client->tavrixFilePersister.update(record, withThumbnails); },
        "update");
    co_await pendingUpdate;
  }
}

}  // namespace

// Sizes that round to the same half millimetre share a folder. A page of 612 by 792 points
// measures 215.9 by 279.4 mm and gives "216x279.5".
std::string UploadService::trimBoxFolderName(const PdfRect& trimBox) { return trimBox.toDimensionsInMm(); }

std::string UploadService::tooLargeText(std::int64_t byteCount, std::int64_t maximum, const TavrixText& texts) {
  const std::string size = IntExtension::formatBytes(byteCount);
  const std::string max = IntExtension::formatBytes(maximum);
  return UploadServiceTexts(texts).fileTooLarge(size, max);
}

// A file of exactly the maximum passes. A maximum of 0, the default in UploadRequest, refuses
// every file that has a byte count above 0.
void UploadService::checkSize(std::int64_t byteCount, std::int64_t maximum, const TavrixText& texts) {
  if (byteCount > maximum) throw std::invalid_argument(tooLargeText(byteCount, maximum, texts));
}

bool UploadService::isPdfName(const std::string& name) {
  const auto dot = name.rfind('.');
  // The npos test has to come first: npos + 1 wraps to 0, so a file named just "pdf" would be
  // compared whole and accepted. "plan.PDF" is a PDF by this rule, "plan.pdf.zip" is not.
  return dot != std::string::npos && text::equalsIgnoreCase(name.substr(dot + 1), "pdf");
}

// The request is taken by value, so it lives in the coroutine and outlasts the caller's own copy
// while service calls are pending.
Future<UploadResponse> UploadService::doUpload(UploadRequest request) {
  // English serves when the caller gave no texts. The reference from lasting() is the one used
  // from here on; the caller's pointer is cleared next, so nothing after a suspension can follow
  // it.
  const TavrixText& texts = TavrixText::lasting(request.texts ? *request.texts : TavrixText::in(TextLanguage::en));
  request.texts = nullptr;
  std::shared_ptr<Client> client = request.client;
  const std::int64_t customerId = request.customerId;
  const std::int64_t parentId = request.parentId;
  const std::string name = request.name;
  const TavrixFileStorageEnum storage = request.storage;
  ZQTracerMixin::trace(uploadServiceLogger(), name);
  // Checked before the first service call, so a file that is too large causes no traffic. The
  // exception reaches the caller through the future.
  checkSize(request.byteCount, request.maximumSize, texts);

  if (request.skipExisting) {
    auto pendingExists = checkedCall<bool>(
        [client, customerId, parentId, name] {
          return client->tavrixFilePersister.existsByName(customerId, parentId, name, true);
        },
        "existsByName");
    const bool exists = co_await pendingExists;
    if (exists) {
      auto pendingId = idByName(client, customerId, parentId, name);
      const std::int64_t id = co_await pendingId;
      // The size is that of the file offered, not of the one already stored. The description stays
      // null because nothing was sent.
      co_return UploadResponse{.success = true, .name = name, .id = id, .size = request.byteCount};
    }
  }

  auto pendingDescription = checkedCall<std::shared_ptr<TavrixStorageDescriptionResult>>(
      [client, storage, customerId, parentId, name] {
        return client->tavrixStorage.getUploadDescription(storage, customerId, parentId, name);
      },
      "getUploadDescription");
  std::shared_ptr<TavrixStorageDescriptionResult> description = co_await pendingDescription;
  if (!description) {
    co_return UploadResponse{
        .success = false, .name = name, .id = 0, .size = request.byteCount, .failure = UploadFailure::failed};
  }

  {
    auto uploader = std::make_shared<engine::rpc::TavrixFileUploader>(description->uploadDescriptionData);
    engine::rpc::TavrixFileUploader::Progress progress;
    // Without a callback the progress function stays empty; wrapping an empty onProgress would
    // throw std::bad_function_call at the first report.
    if (request.onProgress) {
      progress = [onProgress = request.onProgress](int percentage, std::uint64_t, std::uint64_t) {
        onProgress(percentage);
      };
    }
    // Whether the bytes arrived is the service's answer below.
    auto pendingUpload = request.path.empty()
                             ? uploader->upload(*client, std::move(request.bytes), std::move(progress))
                             : uploader->uploadFile(*client, request.path, std::move(progress));
    co_await pendingUpload;
  }

  const std::string path = description->pathFragment;
  auto pendingVerify =
      checkedCall<bool>([client, path] { return client->tavrixStorage.verifyUpload(path); }, "verifyUpload");
  const bool verified = co_await pendingVerify;

  // Bytes that did not arrive make no file record and change none.
  if (verified && description->storageId == TavrixFileStorageEnum::persistent) {
    auto pendingRecord = updateFileRecord(client, customerId, parentId, description->name, storage,
                                          request.withThumbnailsAndPreviews);
    co_await pendingRecord;
  } else if (!verified) {
    ZQTracerMixin::warning(uploadServiceLogger(), "The service did not verify the upload of " + name);
  }

  // This lookup also runs after a failed verification, so an unsuccessful response can carry the
  // id of an earlier file of the same name.
  auto pendingId = idByName(client, customerId, parentId, name);
  const std::int64_t id = co_await pendingId;
  // Done only when the service holds the bytes and, for a stored file, a
  // record of them.
  const bool recorded = description->storageId != TavrixFileStorageEnum::persistent || id > 0;
  // A missing confirmation outranks a missing record: unverified bytes with id 0 report
  // notConfirmed. For storage that is not persistent, id 0 is no failure.
  const UploadFailure failure =
      !verified ? UploadFailure::notConfirmed : (!recorded ? UploadFailure::noRecord : UploadFailure::none);
  if (verified && !recorded) {
    ZQTracerMixin::warning(uploadServiceLogger(), "No file record holds the upload of " + name);
  }
  // Success is derived from the failure value, so the two cannot contradict each other.
  co_return UploadResponse{.success = failure == UploadFailure::none,
                           .name = name,
                           .id = id,
                           .size = request.byteCount,
                           .description = description,
                           .failure = failure};
}

Future<bool> UploadService::shouldCategorizeByTrimbox(std::shared_ptr<Client> client,
                                                      CategorizeByTrimboxCallback callback, std::int64_t customerId,
                                                      TavrixFileStorageEnum storage, std::int64_t parentId) {
  // Files outside persistent storage are answered without asking the service or the callback.
  if (storage != TavrixFileStorageEnum::persistent) co_return false;
  auto pendingPath = checkedCall<std::string>(
      [client, customerId, parentId] { return client->tavrixFolderPersister.getPathFragment(customerId, parentId); },
      "getPathFragment");
  const std::string path = co_await pendingPath;
  co_return callback ? callback(path) : false;
}

// Ends quietly while the file turns out not to qualify, and throws once a step of the filing
// itself fails. The stored bytes are moved between two records: the old one, which is deleted at
// the end, and the target in the sub-folder.
Future<void> UploadService::doCategorizeByTrimbox(std::shared_ptr<Client> client, CategorizeByTrimboxCallback callback,
                                                  std::int64_t customerId, std::int64_t fileId,
                                                  TavrixFileStorageEnum storage) {
  if (storage != TavrixFileStorageEnum::persistent) co_return;
  auto pendingFile = checkedCall<FilePtr>(
      [client, customerId, fileId] { return client->tavrixFilePersister.findById(customerId, fileId); }, "findById");
  FilePtr file = co_await pendingFile;
  if (!file || !isPdfName(file->name)) co_return;

  // Fetched before anything changes: the customer's rule is asked about this path, and the move
  // later uses it as its source.
  auto pendingOldPath = filePath(client, customerId, fileId);
  const std::string oldPath = co_await pendingOldPath;
  if (!callback || !callback(oldPath)) co_return;

  auto pendingTrimbox = checkedCall<std::shared_ptr<TavrixPdfTrimboxResult>>(
      [client, customerId, fileId] { return client->tavrixPdfInfo.getTrimbox(customerId, fileId); }, "getTrimbox");
  std::shared_ptr<TavrixPdfTrimboxResult> box = co_await pendingTrimbox;
  if (!box) throw std::runtime_error("No trim box for file " + std::to_string(fileId));
  const std::string folderName = trimBoxFolderName(PdfRect(box->llx, box->lly, box->urx, box->ury));
  ZQTracerMixin::trace(uploadServiceLogger(), file->name + " → " + folderName);

  const std::int64_t fileCustomer = file->customerId;
  // Kept optional so that a file without a parent folder passes on "no parent" rather than 0. The
  // size folder is looked up, and if need be created, inside the folder that holds the file now.
  const std::optional<std::int64_t> fileParent = file->parentId;
  auto pendingFolder = checkedCall<FolderPtr>(
      [client, fileCustomer, fileParent, folderName] {
        return client->tavrixFolderPersister.findByName(fileCustomer, fileParent, folderName);
      },
      "findByName");
  FolderPtr folder = co_await pendingFolder;
  if (!folder) {
    auto fresh = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
    fresh->name = folderName;
    fresh->customerId = fileCustomer;
    fresh->parentId = fileParent;
    fresh->active = true;
    fresh->createdAt = DateTime::now();
    auto pendingInsert =
        checkedCall<std::int64_t>([client, fresh] { return client->tavrixFolderPersister.insert(fresh); }, "insert");
    const std::int64_t folderId = co_await pendingInsert;
    auto pendingNew = checkedCall<FolderPtr>(
        [client, fileCustomer, folderId] { return client->tavrixFolderPersister.findById(fileCustomer, folderId); },
        "findById");
    folder = co_await pendingNew;
  }
  // Without a usable folder the file stays where it is; neither its record nor its bytes have been
  // touched yet.
  if (!folder || !folder->id) co_return;
  const std::int64_t folderId = *folder->id;

  auto pendingTarget = findFileByName(client, fileCustomer, folderId, file->name);
  FilePtr target = co_await pendingTarget;
  // Remembered now because target is filled in below and can no longer tell the two cases apart.
  const bool moveIntoNewRecord = !target;
  if (moveIntoNewRecord) {
    // A separate copy leaves file with its old id, which the deletion at the end relies on.
    auto copy = file->copyWith();
    copy->id = 0;
    copy->version = 0;
    copy->parentId = folderId;
    auto pendingInsert = checkedCall<std::int64_t>(
        [client, copy] { return client->tavrixFilePersister.insert(copy, true); }, "insert");
    const std::int64_t copyId = co_await pendingInsert;
    if (copyId < 1) throw std::runtime_error("The file record " + file->name + " was not copied to " + folderName);
    // The new path is requested by this id, so the copy has to carry it before filePath is called.
    copy->id = copyId;
    target = copy;
  }

  auto pendingNewPath = filePath(client, customerId, target->id.value_or(0));
  const std::string newPath = co_await pendingNewPath;
  // Nothing stored at the new path answers false here; the move below fails
  // when something is still in the way.
  auto pendingClear = checkedCall<bool>([client, newPath] { return client->tavrixStorage.delete_(newPath); }, "delete");
  co_await pendingClear;
  auto pendingRename = checkedCall<bool>(
      [client, oldPath, newPath] { return client->tavrixStorage.rename(oldPath, newPath); }, "rename");
  const bool moved = co_await pendingRename;
  if (!moved) throw std::runtime_error("The stored file " + oldPath + " was not moved to " + newPath);

  // This deletes the old record, not the target, and only once the bytes have left the old path.
  auto pendingDelete = checkedCall<bool>([client, file] { return client->tavrixFilePersister.delete_(file); }, "delete");
  const bool deleted = co_await pendingDelete;
  if (!deleted) throw std::runtime_error("The file record " + oldPath + " was not deleted after its move");

  // A record that was already in the folder now stands for replaced bytes and is written back; a
  // copy inserted above was written in this run.
  if (!moveIntoNewRecord) {
    auto pendingUpdate =
        checkedCall<bool>([client, target] { return client->tavrixFilePersister.update(target, true); }, "update");
    co_await pendingUpdate;
  }
}

}  // namespace tavrix
