#include "appkit/dialogs/zq_file_upload_dialog_run.h"

#include <algorithm>

#include "core/extensions/number_extension.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/platform/zq_platform_file.h"
#include "core/reactive/event_bus.h"
#include "core/services/font_loading.h"
#include "core/events/app_events.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_area.h"
#include "core/types/alert_event.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/messages/tavrix_storage_description_result.h"

namespace tavrix {

namespace {

using engine::async::Future;

const engine::log::Logger& uploadDialogLogger() { return engine::log::Logger::get("ZQFileUploadDialog"); }

std::string bulleted(const std::string& text) { return "\u2022\u2002" + text; }

class UploadDialogTexts final : public TextArea {
 public:
  using TextArea::TextArea;
#include "core/translations/text_area_begin.inc"
#include "appkit/dialogs/zq_file_upload_texts.inc"
#include "core/translations/text_area_end.inc"
};

#include "core/translations/text_area_listing_begin.inc"
#include "appkit/dialogs/zq_file_upload_texts.inc"
#include "core/translations/text_area_listing_end.inc"

}  // namespace

ZQFileUploadDialogRun::ZQFileUploadDialogRun(ZQFileUploadDialogRunParams params) : params_(std::move(params)) {}

ZQFileUploadDialogRun::~ZQFileUploadDialogRun() { guard_.dispose(); }

Future<void> ZQFileUploadDialogRun::start() {
  const auto& s = params_.services;
  if (s.folders && params_.targetFolderId > 0) {
    if (auto folder = s.folders->findById(params_.targetFolderId)) model_->setTarget(folder);
  }
  if (!s.client) co_return;
  std::int64_t maximum = ZQFileUploadDialogModel::kFallbackMaximum;
  try {
    auto asking = s.client->tavrixStorage.maximumUploadContentLength(TavrixFileStorageEnum::persistent);
    maximum = co_await guard_.bind(asking);
  } catch (const engine::async::DisposedError&) {
    throw;
  } catch (const std::exception& e) {
    ZQTracerMixin::error(uploadDialogLogger(), std::string("Failed to fetch maximum upload content length: ") + e.what());
  }
  model_->setMaximumContentLength(maximum);
}

ZQFileUploadCallbacks ZQFileUploadDialogRun::callbacks() {
  // Once the run is disposed, a component still running hears that every
  // report is done and that the run was cancelled.
  const std::weak_ptr<void> alive = guard_.token();
  return {.onFilename = guard_.bind([this](const std::string& name) { ON_Filename(name); }),
          .onUpload = [this, alive](const UploadResponse& response) {
            return alive.expired() ? Future<void>::value() : ON_Upload(response);
          },
          .onBrowseStart = guard_.bind([this] { ON_BrowseStart(); }),
          .onBrowseReady = guard_.bind([this] { ON_BrowseReady(); }),
          .onProgress = guard_.bind([this](int current, int total) { ON_Progress(current, total); }),
          .isCancelled = [this, alive] { return alive.expired() || model_->cancel(); }};
}

void ZQFileUploadDialogRun::ON_BrowseStart() {
  ZQTracerMixin::trace(uploadDialogLogger());
  model_->setFileInfo({});
  model_->setCancel(false);
  model_->setIsProcessing(true);
}

void ZQFileUploadDialogRun::ON_BrowseCancel() {
  ZQTracerMixin::trace(uploadDialogLogger());
  model_->setCancel(false);
  model_->setIsProcessing(false);
}

void ZQFileUploadDialogRun::ON_Filename(const std::string& name) { ZQTracerMixin::trace(uploadDialogLogger(), name); }

void ZQFileUploadDialogRun::ON_Progress(int current, int total) {
  ZQTracerMixin::trace(uploadDialogLogger(), std::to_string(current) + "/" + std::to_string(total));
  model_->setCurrent(current);
  model_->setTotal(total);
}

void ZQFileUploadDialogRun::ON_FileProgress(int percent) {
  ZQTracerMixin::trace(uploadDialogLogger(), std::to_string(percent) + "%");
}

Future<void> ZQFileUploadDialogRun::ON_Upload(const std::optional<UploadResponse>& response) {
  ZQTracerMixin::trace(uploadDialogLogger(), response ? std::optional<std::string_view>(response->name) : std::nullopt);
  if (!response) {
    ZQTracerMixin::warning(uploadDialogLogger(), "Upload response was null");
    co_return;
  }
  auto lines = model_->fileInfo();
  lines.push_back(*response);
  model_->setFileInfo(std::move(lines));
  if (onLogged_) onLogged_();
  if (params_.onUpload) {
    auto completing = params_.onUpload(*response);
    co_await guard_.bind(completing);
  }
}

void ZQFileUploadDialogRun::ON_BrowseReady() {
  ZQTracerMixin::trace(uploadDialogLogger());
  if (auto& bus = params_.services.bus) {
    // A file whose transfer or record failed is not stored: the run does
    // not end as if all went well.
    const auto& lines = model_->fileInfo();
    const auto failed = std::count_if(lines.begin(), lines.end(), [this](const UploadResponse& r) {
      const bool told = r.failure == UploadFailure::notConfirmed || r.failure == UploadFailure::noRecord ||
                        !r.failureDetail.empty();
      return told && line(r).kind == ZQUploadLineKind::rejected;
    });
    if (model_->cancel()) {
      bus->fire(AlertEvent(std::string(texts_->uploadCancelled()), "", ErrorSeverity::warning));
    } else if (failed > 0) {
      bus->fire(AlertEvent(UploadDialogTexts(*texts_).filesNotUploaded(failed), "", ErrorSeverity::warning));
    } else {
      bus->fire(SimpleOkEvent(std::string(texts_->ready())));
    }
  }
  model_->setCancel(false);
  model_->setIsProcessing(false);
}

void ZQFileUploadDialogRun::ON_CancelClick() {
  ZQTracerMixin::trace(uploadDialogLogger());
  model_->setCancel(true);
}

void ZQFileUploadDialogRun::ON_SkipExistingClick() {
  ZQTracerMixin::trace(uploadDialogLogger());
  if (model_->isProcessing()) return;
  model_->setSkipExisting(!model_->skipExisting());
}

std::string ZQFileUploadDialogRun::progressText() const {
  return std::to_string(model_->current()) + " / " + std::to_string(model_->total());
}

double ZQFileUploadDialogRun::progressFraction() const {
  if (model_->total() <= 0) return 0;
  return std::clamp(double(model_->current()) / model_->total(), 0.0, 1.0);
}

std::string ZQFileUploadDialogRun::sizeText() const {
  const std::string size = IntExtension::formatBytes(model_->maximumContentLength());
  return texts_->maximumUploadSizeIsPer(size);
}

std::string ZQFileUploadDialogRun::loggingLabel() const {
  const bool one = model_->fileInfo().size() == 1;
  return texts_->files(one ? 1 : 2);
}

ZQUploadLogLine ZQFileUploadDialogRun::line(const UploadResponse& response) const {
  return line(response, model_->maximumContentLength(), *texts_);
}

ZQUploadLogLine ZQFileUploadDialogRun::line(const UploadResponse& r, std::int64_t maximum, const TavrixText& texts) {
  const std::string name = fileNameFromPath(r.name);
  if (r.size > maximum) {
    return {ZQUploadLineKind::tooLarge, bulleted(name + ": " + UploadService::tooLargeText(r.size, maximum, texts))};
  }
  if (r.success && r.description) {
    return {ZQUploadLineKind::uploaded, bulleted(fileNameFromPath(r.description->pathFragment))};
  }
  if (r.success) {
    return {ZQUploadLineKind::skipped,
            bulleted(name + ": " + (std::string(texts.fileUploadSkipped())))};
  }
  // A failed upload says why, so that the user knows it is worth another try.
  std::string reason;
  switch (r.failure) {
    case UploadFailure::notConfirmed: reason = texts.uploadNotConfirmed(); break;
    case UploadFailure::noRecord: reason = texts.uploadNotRecorded(); break;
    case UploadFailure::failed:
    case UploadFailure::none: reason = r.failureDetail; break;
  }
  std::string text = name + ": " + std::string(texts.fileUploadRejectedLabel());
  if (!reason.empty()) text += " (" + reason + ")";
  return {ZQUploadLineKind::rejected, bulleted(text)};
}

Future<void> ZQFileUploadDialogRun::dispose() {
  if (disposed_) return Future<void>::value();
  disposed_ = true;
  guard_.dispose();
  model_->dispose();
  const auto& s = params_.services;
  if (!s.client || !s.bus || !s.user) return Future<void>::value();
  // The uploads may have brought new font files.
  return ZQFontLoaderMixin::doLoadFonts(s.client, s.bus, s.user,
                                        s.fonts ? s.fonts : std::make_shared<ZQFontAvailabilityModel>())
      .catchError([](std::exception_ptr) {
        ZQTracerMixin::warning(uploadDialogLogger(), "Failed to reload fonts after upload");
      });
}

}  // namespace tavrix
