#include "appkit/dialogs/zq_file_upload_dialog.h"

#include <algorithm>

#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/services/font_loading.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/scroll_view.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/folders/zq_folder_path.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/scaffold/form/zq_form_field.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using engine::async::Future;
using ev::ViewPtr;

namespace {

// Every line of the log, one text each.
constexpr double kLineHeight = 22;

std::optional<ev::ColorRef> lineColor(ZQUploadLineKind kind) {
  switch (kind) {
    case ZQUploadLineKind::tooLarge:
    case ZQUploadLineKind::rejected: return ev::ColorRef(material::kRed);
    case ZQUploadLineKind::skipped: return ev::ColorRef(material::kAmber);
    case ZQUploadLineKind::uploaded: return std::nullopt;
  }
  return std::nullopt;
}

class FileUploadDialogState final : public ev::State<ZQFileUploadDialog> {
 public:
  void initState() override {
    const auto& p = view().params;
    run_ = std::make_shared<ZQFileUploadDialogRun>(
        ZQFileUploadDialogRunParams{.services = p.services, .targetFolderId = p.dialog.folderId, .onUpload = p.dialog.onUpload});
    run_->setTexts(TavrixText::of(context()));
    listener_ = run_->model()->addListener(guard().bind([this] { setState({}); }));
    run_->setOnLogged(guard().bind([this] { scrollToEnd(); }));
    run_->start();
    // One form-row layout for the rows of this dialog.
    auto outer = ZQProvider<ZQFormFieldModel>::maybeOf(context());
    if (!outer) outer = std::make_shared<ZQFormFieldModel>();
    form_ = outer->copyWith({.dataWidth = ZQFileUploadDialog::kDataWidth, .labelWidth = ZQFileUploadDialog::kLabelWidth});
  }
  void dispose() override {
    run_->model()->removeListener(listener_);
    // What the uploads brought is looked at again; the state is gone by then.
    run_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    run_->setTexts(texts);
    const auto& model = *run_->model();
    auto run = run_;
    const ZQFileUploadCallbacks callbacks = run_->callbacks();

    auto row = [](std::string label, ViewPtr control) {
      return ZQFormField::make({.dividerLines = ZQFormFieldDividerLines::bottomOnly,
                                .label = [label] { return label; },
                                .control = std::move(control)});
    };
    const auto& target = model.target();
    ViewPtr targetView = target && target->id.value_or(0) > 0
                             ? ZQFolderPath::make({.folderId = *target->id})
                             : ev::Text("--");
    ViewPtr progress = ev::Row(
        {.children = {ev::Text(run_->progressText()),
                      model.isProcessing()
                          ? ZQLinearProgressIndicator::make({.valueColor = ev::ColorRef(material::kProgressGreen),
                                                             .value = double(model.current()),
                                                             .maximum = double(model.total()),
                                                             .width = ZQFileUploadDialog::kBarWidth})
                          : nullptr},
         .spacing = 16,
         .crossAlign = ev::CrossAlign::Center});

    ViewPtr body = ev::Column(
        {.children = {
             row(std::string(texts.size()), ev::Text(run_->sizeText())),
             row(std::string(texts.targetLabel()), targetView),
             row(std::string(texts.skipExisting()),
                 ev::Row({.children = {material::ZQCheckBox::make(
                              {.value = model.skipExisting(),
                               .disabled = model.isProcessing(),
                               .onChanged = [run](bool) { run->ON_SkipExistingClick(); }})}})),
             row(std::string(texts.progress()), progress),
             row(run_->loggingLabel(), log()),
             ev::Padding({.padding = ev::EdgeInsets{.top = 20},
                          .child = ZQDragDropFileUpload::make({.callbacks = callbacks,
                                                               .hidden = run_->dropZoneHidden(),
                                                               .skipExisting = model.skipExisting(),
                                                               .allowedExtensions = view().params.dialog.allowedExtensions,
                                                               .maximumContentLength = model.maximumContentLength(),
                                                               .folderId = run_->targetFolderId()})}),
         }});
    body = ZQProvider<ZQFormFieldModel>::make(
        {.create = [form = form_](ev::BuildContext&) { return form; }, .child = std::move(body)});

    std::vector<ViewPtr> footer{
        ZQBrowseFileAndUploadButton::make({.callbacks = callbacks,
                                           .onBrowseCancel = [run] { run->ON_BrowseCancel(); },
                                           .onFileProgress = [run](int percent) { run->ON_FileProgress(percent); },
                                           .disabled = run_->browseDisabled(),
                                           .multiple = true,
                                           .showLabel = true,
                                           .skipExisting = model.skipExisting(),
                                           .allowedExtensions = view().params.dialog.allowedExtensions,
                                           .maximumContentLength = model.maximumContentLength(),
                                           .storage = TavrixFileStorageEnum::persistent,
                                           .folderId = run_->targetFolderId()}),
        model.isProcessing() ? material::ZQCircularProgressIndicator::make(
                                   {.color = ev::ColorRef(material::kProgressGreen), .size = 20, .strokeWidth = 3})
                             : nullptr,
        model.isProcessing()
            ? ZQCancelButton::make({.onPressed = [run] { run->ON_CancelClick(); },
                                    .disabled = model.cancel(),
                                    .showLabel = true,
                                    .tooltip = [text = std::string(texts.cancelUpload())] { return text; }})
            : nullptr,
        model.isProcessing() ? nullptr
                             : ZQCloseButton::make({.onPressed = [&context] {
                                                      ev::closeDialog<std::string>(context, ZQFileUploadDialog::kClosed);
                                                    },
                                                    .showLabel = true}),
    };
    return material::ZQDialog::make(
        {.width = form_->slideoutWidth(),
         .height = ZQFileUploadDialog::kHeight,
         .footer = material::ZQDialogFooter::make({.children = std::move(footer)}),
         .body = material::ZQDialogBody::make({.children = {body}}),
         .header = material::ZQDialogHeader::make({.title = [title = std::string(texts.upload())] { return title; }})});
  }

 private:
  ViewPtr log() {
    const auto& lines = run_->model()->fileInfo();
    if (lines.empty()) return ev::Text("--");
    std::vector<ViewPtr> texts;
    texts.reserve(lines.size());
    for (const auto& response : lines) {
      const auto line = run_->line(response);
      texts.push_back(ev::SizedBox(
          {.height = kLineHeight,
           .child = ev::Text({.text = line.text, .style = {.color = lineColor(line.kind)}, .ellipsize = true})}));
    }
    const double height = std::clamp(kLineHeight * double(lines.size()), ZQFileUploadDialog::kLogMinHeight,
                                     ZQFileUploadDialog::kLogMaxHeight);
    return ev::SizedBox({.width = ZQFileUploadDialog::kDataWidth,
                         .height = height,
                         .child = ev::ScrollView({.child = ev::Column({.children = std::move(texts)}),
                                                  .controller = scroll_})});
  }

  // The newest line in view, once the log has been laid out with it.
  void scrollToEnd() {
    postFrameCallback([this] {
      guard().track(engine::async::Timer::run(engine::async::Millis(50), guard().bind([this] {
        scroll_->jumpTo(scroll_->maxOffset());
      })));
    });
  }

  std::shared_ptr<ZQFileUploadDialogRun> run_;
  std::shared_ptr<ZQFormFieldModel> form_;
  std::shared_ptr<ev::ScrollController> scroll_ = std::make_shared<ev::ScrollController>();
  ev::ListenerId listener_{};
};

Future<std::string> showUploadDialog(ev::BuildContext& context, const ZQFileUploadDialogParams& p) {
  return ZQFileUploadDialog::show(context, p);
}

const bool uploadDialogRegistered = [] {
  ZQMetadataTabMediaParts::setUploadDialog(showUploadDialog);
  return true;
}();

}  // namespace

std::unique_ptr<ev::StateBase> ZQFileUploadDialog::createState() const { return std::make_unique<FileUploadDialogState>(); }

Future<std::string> ZQFileUploadDialog::show(ev::BuildContext& context, const ZQFileUploadDialogParams& p) {
  ZQFileUploadDialogServices services{.client = ZQProvider<Client>::maybeOf(context),
                                      .bus = ZQProvider<EventBus>::maybeOf(context),
                                      .folders = ZQProvider<FoldersStore>::maybeOf(context),
                                      .user = ZQProvider<ZQUserInfoModel>::maybeOf(context),
                                      .fonts = ZQProvider<ZQFontAvailabilityModel>::maybeOf(context)};
  return ev::showDialog<std::string>(
             context,
             [p, services](ev::BuildContext&) { return ZQFileUploadDialog::make({.dialog = p, .services = services}); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<std::string>& answer) { return answer.value_or(kClosed); });
}

}  // namespace tavrix
