/*
 * Answers the editor's questions about a picture, mostly by asking the service. The image queries
 * begin with the same check: an id that is not an integer record id gets a fixed answer without a
 * call, namely the fallback picture, a zero box, one page, or "not a PDF". Other ids are sent
 * together with the signed-in user's customer, so client and user must be set beforehand. Pictures
 * take the longest path, from file record to preview link to download, and can still end at the
 * fallback.
 */
#include "editor/app/zq_lettrix_image_provider.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "appkit/dialogs/zq_record_select_dialogs.h"
#include "core/extensions/number_extension.h"
#include "core/models/config/asset_bundle.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/zq_provider.h"
#include "core/services/download_services.h"
#include "core/values/record_ids.h"
#include "engine/async/scheduler.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "protocol/messages/tavrix_pdf_mediabox_result.h"
#include "protocol/messages/tavrix_pdf_trimbox_result.h"

namespace tavrix::lettrix {

namespace ea = engine::async;

namespace {

template <class T>
ea::Future<std::optional<T>> ready(std::optional<T> value) {
  // Wraps a value already at hand, so the fixed answers have the same type as those that wait for
  // the service.
  return ea::Future<std::optional<T>>::value(std::move(value));
}

// Its size from the PNG header (width and height at bytes 16 and 20).
LettrixImage pictureOf(std::vector<std::uint8_t> bytes) {
  LettrixImage image;
  // The height field ends at byte 24, hence the minimum length. Data that is shorter or not PNG
  // keeps the image's default size, but its bytes are still handed on.
  if (bytes.size() >= 24 && std::memcmp(bytes.data() + 1, "PNG", 3) == 0) {
    auto word = [&](std::size_t at) {
      // PNG stores the most significant byte first: the bytes 0, 0, 2, 128 give 2 * 256 + 128 =
      // 640.
      return static_cast<int>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
    };
    image.width = word(16);
    image.height = word(20);
  }
  // Comes last because the move empties the vector from which the size was read.
  image.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  return image;
}

LettrixBoxMm toMillimetres(double llx, double lly, double urx, double ury) {
  // PDF units are 72 to the inch and an inch is 25.4 mm, so 144 points become 50.8 mm.
  auto mm = [](double pt) { return DoubleExtension::toPrecision(pt / (72 / 25.4)); };
  return {mm(llx), mm(lly), mm(urx), mm(ury)};
}

}  // namespace

LettrixImage ZQLettrixImageProvider::fallbackImage() {
  // A file that cannot be opened yields no bytes, so the result is an image with empty data and
  // not an exception.
  std::ifstream in(AssetBundle::applicationFile("assets/images/camera_off.png"), std::ios::binary);
  return pictureOf(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

std::int64_t ZQLettrixImageProvider::customerId() const {
  // A missing user model and a user without a customer fail alike. The box, page count and PDF
  // queries are no coroutines, so there the exception leaves the call itself instead of arriving
  // in the future.
  const auto id = user_ ? user_->customerId() : std::nullopt;
  if (!id) throw std::runtime_error("No customer of the signed-in user");
  return *id;
}

ea::Future<std::optional<LettrixImage>> ZQLettrixImageProvider::getImage(const Value& imageId, std::int64_t pageIndex,
                                                                         std::int64_t pageCount) {
  if (!isRecordId(imageId) || !imageId.isInt()) return ready(std::optional<LettrixImage>(fallbackImage()));
  return loadServiceImage(imageId.asInt(), pageIndex, pageCount);
}

ea::Future<std::optional<LettrixImage>> ZQLettrixImageProvider::loadServiceImage(std::int64_t fileId, std::int64_t pageIndex,
                                                                                 std::int64_t pageCount) {
  // Customer, file record and link are obtained outside the try block, so a failure there is not
  // replaced by the fallback picture. Only a failed download is.
  const std::int64_t customer = customerId();
  auto finding = client_->tavrixFilePersister.findById(customer, fileId);
  const auto file = co_await finding;
  // The stamp makes the address differ from earlier fetches. It is appended with "&", so the link
  // must already have a query part.
  const std::int64_t stamp = now ? now() : ea::nowMillis();
  const std::int64_t version = file ? file->version : 0;
  // The page index matters only from two pages up: with a count of 1 the single-preview request is
  // made and the index is ignored. A file without a record is asked for with version 0.
  auto linking = pageCount >= 2 ? PreviewsDownloadService::request(*client_, customer, fileId, pageIndex,
                                                                   TavrixFileStorageEnum::persistent, version)
                                : PreviewDownloadService::request(*client_, customer, fileId, version);
  const auto link = co_await linking;
  if (!link) co_return fallbackImage();
  try {
    // The session sends its authorisation with a link of the service's own
    // origin only.
    auto fetching = client_->http().fetch(*link + "&cacheBuster=" + std::to_string(stamp), engine::rpc::DownloadKind::thumbnail);
    auto body = co_await fetching;
    if (body.empty()) co_return fallbackImage();
    co_return pictureOf(std::move(body));
  } catch (const ea::DisposedError&) {
    // Handlers are tried in order, so this one has to precede the general one; a disposed wait
    // must end the coroutine, not produce a picture.
    throw;
  } catch (const std::exception&) {
    co_return fallbackImage();
  }
}

// A box of the service in millimetres (the zero box for none).
template <class Box>
ea::Future<std::optional<LettrixBoxMm>> inMillimetres(const ea::Future<std::shared_ptr<Box>>& answer) {
  return answer.then([](const std::shared_ptr<Box>& box) -> std::optional<LettrixBoxMm> {
    if (!box) return LettrixBoxMm{};
    return toMillimetres(box->llx, box->lly, box->urx, box->ury);
  });
}

// The service answers for the first page whatever page is asked.
ea::Future<std::optional<LettrixBoxMm>> ZQLettrixImageProvider::getTrimbox(const Value& imageId, std::int64_t) {
  if (!isRecordId(imageId) || !imageId.isInt()) return ready(std::optional<LettrixBoxMm>(LettrixBoxMm{}));
  return inMillimetres(client_->tavrixPdfInfo.getTrimbox(customerId(), imageId.asInt()));
}

ea::Future<std::optional<LettrixBoxMm>> ZQLettrixImageProvider::getMediabox(const Value& imageId, std::int64_t) {
  if (!isRecordId(imageId) || !imageId.isInt()) return ready(std::optional<LettrixBoxMm>(LettrixBoxMm{}));
  return inMillimetres(client_->tavrixPdfInfo.getMediabox(customerId(), imageId.asInt()));
}

ea::Future<std::optional<std::int64_t>> ZQLettrixImageProvider::getPageCount(const Value& imageId) {
  if (!isRecordId(imageId) || !imageId.isInt()) return ready(std::optional<std::int64_t>(1));
  return client_->tavrixPdfInfo.getPageCount(customerId(), imageId.asInt()).then([](std::int64_t n) {
    return std::optional<std::int64_t>(n);
  });
}

ea::Future<std::optional<bool>> ZQLettrixImageProvider::getImageIsPdf(const Value& imageId) {
  if (!isRecordId(imageId) || !imageId.isInt()) return ready(std::optional<bool>(false));
  return client_->tavrixFilePersister.findById(customerId(), imageId.asInt())
      .then([](const std::shared_ptr<TavrixFile>& file) -> std::optional<bool> {
        // A file that is not found counts as no PDF. Otherwise the name alone decides, not the
        // content: "Flyer.PDF" becomes "flyer.pdf" and matches.
        if (!file) return false;
        std::string name = file->name;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which bytes of non-ASCII names can be.
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name.size() >= 4 && name.ends_with(".pdf");
      });
}

ea::Future<std::optional<Value>> ZQLettrixImageProvider::browseImage(BuildContext& context, const Value& imageId) {
  ZQFileSelectDialogParams params{.fileId = toRecordId(imageId),
                                  .folders = context.maybeRead<FoldersStore>(),
                                  .files = context.maybeRead<FilesStore>()};
  return ZQFileSelectDialog::show(context, params).then([](std::int64_t id) -> std::optional<Value> {
    // The dialog's ids are valid from 1 up; zero or less is passed on as no choice.
    if (id <= 0) return std::nullopt;
    return Value(id);
  });
}

}  // namespace tavrix::lettrix
