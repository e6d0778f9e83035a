#pragma once

// Uploads one file to the service: the service names the place for the
// bytes, the file uploader sends them, the service verifies that they
// arrived, and for permanent storage a file record is made sure of (with the
// imposition data or a thumbnail of a PDF). PDFs can also be filed into
// sub-folders named after their trim-box size.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class Client;
class PdfRect;
class TavrixText;
class TavrixStorageDescriptionResult;
enum class TavrixFileStorageEnum : std::int32_t;

// Why an upload did not end as a stored file.
enum class UploadFailure {
  none,
  // The service does not hold the bytes sent (the transfer was cut short).
  notConfirmed,
  // The bytes arrived, but no file record holds them.
  noRecord,
  // The transfer or a call on the way failed; the detail says how.
  failed,
};

struct UploadResponse {
  // Uploaded, verified and recorded, or skipped because the name exists
  // already.
  bool success = false;
  std::string name{};
  // The file record of that name in the target folder, 0 when none.
  std::int64_t id = 0;
  std::int64_t size = 0;
  // The upload description used; null when nothing was uploaded.
  std::shared_ptr<TavrixStorageDescriptionResult> description{};
  // Set when success is not.
  UploadFailure failure = UploadFailure::none;
  std::string failureDetail{};
};

struct UploadRequest {
  std::vector<std::uint8_t> bytes{};
  // A local file whose content is sent instead of bytes, read while it is
  // sent (byteCount is its size, checked before anything is read).
  std::string path{};
  std::shared_ptr<Client> client{};
  std::int64_t byteCount = 0;
  std::int64_t customerId = 0;
  // The caller's translations; the size message is Dutch for the Dutch ones.
  // Read before the call returns.
  const TavrixText* texts = nullptr;
  std::int64_t maximumSize = 0;
  std::string name{};
  // The percentage sent so far.
  std::function<void(int)> onProgress{};
  // Skip the upload when a file of that name exists already.
  bool skipExisting = false;
  TavrixFileStorageEnum storage{};
  std::int64_t parentId = 0;
  bool withThumbnailsAndPreviews = true;
};

// Answers, given the path fragment of a folder or file, whether the customer
// wants its PDFs filed by trim-box size. Absent: never.
using CategorizeByTrimboxCallback = std::function<bool(const std::string& pathFragment)>;

// The customer's rule, as the session provides it to the upload components.
struct UploadTrimboxRule {
  CategorizeByTrimboxCallback categorize{};
};

class UploadService {
 public:
  // Fails with the size text when the file is too large and with the error
  // of a failed service call. A file whose bytes the service does not
  // verify gives an unsuccessful response and no file record is made or
  // changed.
  static engine::async::Future<UploadResponse> doUpload(UploadRequest request);

  static engine::async::Future<bool> shouldCategorizeByTrimbox(std::shared_ptr<Client> client,
                                                               CategorizeByTrimboxCallback callback,
                                                               std::int64_t customerId, TavrixFileStorageEnum storage,
                                                               std::int64_t parentId);

  // Moves a PDF into the sub-folder of its trim-box size. The old record is
  // deleted only after its stored file was moved; a refused move or delete
  // fails the future.
  static engine::async::Future<void> doCategorizeByTrimbox(std::shared_ptr<Client> client,
                                                           CategorizeByTrimboxCallback callback,
                                                           std::int64_t customerId, std::int64_t fileId,
                                                           TavrixFileStorageEnum storage);

  // Width and height in millimetres, each rounded to the nearest half and
  // joined by "x": 595.28 by 841.89 points give "210x297".
  static std::string trimBoxFolderName(const PdfRect& trimBox);
  // Throws std::invalid_argument "File too large (<size>). Maximum size is
  // <max>" (in the language of texts) when the byte count is above the maximum.
  static void checkSize(std::int64_t byteCount, std::int64_t maximum, const TavrixText& texts);
  // That text: "File too large (11.0 MB). Maximum size is 10.5 MB".
  static std::string tooLargeText(std::int64_t byteCount, std::int64_t maximum, const TavrixText& texts);
  // Whether the name's extension (after the last ".") is "pdf" in any case.
  static bool isPdfName(const std::string& name);
};

}  // namespace tavrix
