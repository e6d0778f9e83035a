/*
 * Gives the template editor simple answers to what it asks of its surroundings. Image loading is
 * forwarded to a ZQLettrixImageProvider, which needs its client and user set first, while boxes,
 * page count and file type are constants. Browsing opens the file dialog with the stores found in
 * the context. The other two providers fill in one placeholder and adjust the canvas model before
 * it is rendered.
 */
#include "applications/gallery/pages/zq_test_co_lettrix_providers.h"

#include "appkit/dialogs/zq_record_select_dialogs.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "editor/app/zq_lettrix_image_provider.h"
#include "engine/log/logger.h"

namespace tavrix {

namespace ea = engine::async;
using lettrix::LettrixBoxMm;
using lettrix::LettrixImage;

ZQTestLettrixImageProvider::ZQTestLettrixImageProvider()
    : service_(std::make_shared<lettrix::ZQLettrixImageProvider>()) {}
ZQTestLettrixImageProvider::~ZQTestLettrixImageProvider() = default;

void ZQTestLettrixImageProvider::setClient(std::shared_ptr<Client> client) { service_->setClient(std::move(client)); }
void ZQTestLettrixImageProvider::setUserInfoModel(std::shared_ptr<IStoreUserInfo> user) {
  service_->setUserInfoModel(std::move(user));
}

ea::Future<std::optional<LettrixImage>> ZQTestLettrixImageProvider::getImage(const Value& imageId, std::int64_t pageIndex,
                                                                            std::int64_t pageCount) {
  return service_->getImage(imageId, pageIndex, pageCount);
}

// Ignores the image and the page and answers at once with a default box, as getMediabox() does.
ea::Future<std::optional<LettrixBoxMm>> ZQTestLettrixImageProvider::getTrimbox(const Value&, std::int64_t) {
  return ea::Future<std::optional<LettrixBoxMm>>::value(LettrixBoxMm{});
}

ea::Future<std::optional<LettrixBoxMm>> ZQTestLettrixImageProvider::getMediabox(const Value&, std::int64_t) {
  return ea::Future<std::optional<LettrixBoxMm>>::value(LettrixBoxMm{});
}

// Every image counts as a single page, whatever its id, and getImageIsPdf() likewise answers false
// for each.
ea::Future<std::optional<std::int64_t>> ZQTestLettrixImageProvider::getPageCount(const Value&) {
  return ea::Future<std::optional<std::int64_t>>::value(1);
}

ea::Future<std::optional<bool>> ZQTestLettrixImageProvider::getImageIsPdf(const Value&) {
  return ea::Future<std::optional<bool>>::value(false);
}

std::int64_t ZQTestLettrixImageProvider::browsedFileId(const Value& imageId) {
  // Text is never parsed: the integer 42 gives 42, but the string "42" gives 0, as does any other
  // value that is not an integer.
  if (imageId.isString() || !imageId.isInt()) return 0;
  return imageId.asInt();
}

ea::Future<std::optional<Value>> ZQTestLettrixImageProvider::browseImage(lettrix::BuildContext& context,
                                                                        const Value& imageId) {
  ZQFileSelectDialogParams params{.fileId = browsedFileId(imageId),
                                  .startFolderId = -1,
                                  .folders = context.maybeRead<FoldersStore>(),
                                  .files = context.maybeRead<FilesStore>()};
  // Wraps the chosen id in a Value, the same form in which browseImage() takes the current image.
  return ZQFileSelectDialog::show(context, params).then([](std::int64_t id) { return std::optional<Value>(Value(id)); });
}

std::string ZQTestLettrixInterpolationProvider::interpolated(std::string text) {
  static constexpr std::string_view kPlaceholder = "{name}";
  static constexpr std::string_view kValue = "INTERPOLATED";
  // The search resumes behind the inserted value, so inserted text is never scanned again. In "Hi
  // {name}, {name}" the first match is at 3 and the search goes on at 3 + 12 = 15, which gives "Hi
  // INTERPOLATED, INTERPOLATED".
  for (auto at = text.find(kPlaceholder); at != std::string::npos; at = text.find(kPlaceholder, at + kValue.size())) {
    text.replace(at, kPlaceholder.size(), kValue);
  }
  return text;
}

// The values passed in are not used; the replacement is the same for every text.
std::string ZQTestLettrixInterpolationProvider::doInterpolate(lettrix::BuildContext&, const std::string& text,
                                                              const ValueMap&) {
  return interpolated(text);
}

namespace {
const engine::log::Logger& scriptingLog() { return engine::log::Logger::get("_MyScriptingProvider"); }
}  // namespace

// The demo works on the model itself, so it has to run here, ahead of rendering, to show in the
// result.
void ZQTestLettrixScriptingProvider::onBeforeRender(lettrix::BuildContext&, lettrix::CanvasModel& canvasModel) {
  ZQTracerMixin::finest(scriptingLog(), "_MyScriptingProvider::onBeforeRender()");
  doDemoTransparentPlaceholder(canvasModel);
}

// Only logs; the model is left as it was rendered.
void ZQTestLettrixScriptingProvider::onAfterRender(lettrix::BuildContext&, lettrix::CanvasModel&) {
  ZQTracerMixin::finest(scriptingLog(), "_MyScriptingProvider::onAfterRender()");
}

}  // namespace tavrix
