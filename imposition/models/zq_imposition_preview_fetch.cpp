/*
 * Keeps one SVG text current for a view while three models change underneath it. Their
 * notifications reach request(), which puts off fetch() until the burst is over; fetch() reads the
 * models only when it runs, so one call carries all the changes of that burst. After construction
 * the picture is replaced only in show(), which also notifies the listeners. Overlapping calls are
 * told apart by a running number, and dispose() cuts the timer, the listeners and the guard before
 * the base class goes.
 */
#include "imposition/models/zq_imposition_preview_fetch.h"

#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/shared/zq_small_models.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/outcome.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "protocol/client/client.h"

namespace tavrix {

namespace ea = engine::async;

// Built at the first use and alive until the program ends, so the returned reference can be kept.
const std::string& ZQImpositionPreviewFetch::emptyPicture() {
  static const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" id="svg2" class="ZQSvgComponent" height="240" width="320"></svg>)";
  return svg;
}

ZQImpositionPreviewFetch::ZQImpositionPreviewFetch(Client* client, std::function<std::optional<std::int64_t>()> customerId,
                                                   std::shared_ptr<ZQRecordIdModel> recordId,
                                                   std::shared_ptr<ZQImpositionParametersModel> parameters,
                                                   std::shared_ptr<ZQFilenameComposerModel> composer)
    : client_(client),
      customerId_(std::move(customerId)),
      recordId_(std::move(recordId)),
      parameters_(std::move(parameters)),
      composer_(std::move(composer)),
      svg_(emptyPicture()) {
  recordIdListener_.listen(recordId_, [this] { request(); });
  parametersListener_.listen(parameters_, [this] { request(); });
  composerListener_.listen(composer_, [this] { request(); });
}

ZQImpositionPreviewFetch::~ZQImpositionPreviewFetch() {
  ea::cancelDebounce({this, "fetch"});
  guard_.dispose();
}

// The timer and the listeners go first, so that no model's notification can schedule another fetch
// while the rest is taken down.
void ZQImpositionPreviewFetch::dispose() {
  ea::cancelDebounce({this, "fetch"});
  recordIdListener_.reset();
  parametersListener_.reset();
  composerListener_.reset();
  guard_.dispose();
  ChangeNotifier::dispose();
}

void ZQImpositionPreviewFetch::request() {
  // The key joins this object with the operation's name: two previews do not replace each other's
  // pending ask, and the same key cancels it in dispose() and the destructor.
  ea::debounce({this, "fetch"}, ea::Millis(kDebounceMilliseconds), guard_.bind([this] { fetch(); }));
}

void ZQImpositionPreviewFetch::show(std::string svg) {
  svg_ = svg.empty() ? emptyPicture() : std::move(svg);
  notifyListeners();
}

ea::Future<void> ZQImpositionPreviewFetch::fetch() {
  const auto customer = customerId_ ? customerId_() : std::nullopt;
  if (!customer || client_ == nullptr || !parameters_) {
    show({});
    co_return;
  }
  // Calls can overlap, because a new one may start while an earlier answer is awaited. If call 1
  // answers after call 2 has begun, 1 differs from latest_ (2), and its picture or failure is
  // dropped without a notification.
  const int call = ++latest_;
  ++calls_;
  auto drawing = client_->tavrixImpositionGenerator.createSvg(
      *customer, recordId_ ? recordId_->id : 0, parameters_->toJsonText(), parameters_->showDebugInfo(),
      parameters_->showDimensions(), parameters_->showPageBoxes());
  const auto answer = co_await ea::outcomeOf(guard_, drawing);
  if (call != latest_) co_return;
  if (answer.failed()) {
    ZQErrorHandlingMixin::doReportErrorResult(answer.failure());
    show({});
    co_return;
  }
  show(answer.value());
}

}  // namespace tavrix
