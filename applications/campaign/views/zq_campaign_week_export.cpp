/*
 * Starts an export of a campaign week and follows it in a dialog. The button only runs the
 * matching command of ZQCampaignWeekCommands; the dialog starts the job itself. On opening, the
 * dialog makes a ZQCampaignWeekExportStatusModel on the event bus under an address of its own;
 * pressing Export passes that address to the job, and the status model's notifications rebuild the
 * dialog. Body and footer are derived from that model's busy, done and failed flags on each build.
 * Without a bus there is no status model, and the dialog can only be cancelled.
 */
#include "applications/campaign/views/zq_campaign_week_export.h"

#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "applications/campaign/views/zq_campaign_busy_button.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/texts/zq_campaign_copy_texts.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "applications/campaign/texts/zq_campaign_uploads_texts.h"
#include "applications/campaign/state/zq_campaign_week_export_status_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_campaign_create_production_package_talkback.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/files/zq_file_icons.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_processing_animation.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;
using ExportKind = ZQCampaignWeekExportKind;

namespace {

constexpr ev::Color kExportAmber = ev::Color::rgb(0xFFC107);
constexpr ev::Color kExportInk = ev::Color::rgb(0x212529);
constexpr ev::Color kExportGreen = ev::Color::rgb(0x198754);
constexpr ev::Color kExportRed = ev::Color::rgb(0xDC3545);

// ---- The dialog ----

class ExportDialogState final : public ev::State<ZQCampaignWeekExportDialog> {
 public:
  void initState() override {
    bus_ = context().maybeRead<EventBus>();
    // The bus in the context wins over the one in the model's services. Only the first is held by
    // shared pointer; the second is a raw pointer that has to be kept alive elsewhere.
    EventBus* bus = bus_ ? bus_.get() : (view().params.model ? view().params.model->services().bus : nullptr);
    // status_ stays null from here on, which build and ON_Export test for: the idle text is shown,
    // Export is disabled and Cancel works.
    if (!bus) return;
    auto uuids = context().maybeRead<IUuidFactory>();
    // A new id per dialog gives its export an address of its own, so that the progress of one
    // export is not taken for that of another.
    const std::string address = uuids ? uuids->newUuid() : ZQUuidFactory::instance().newUuid();
    status_ = std::make_shared<ZQCampaignWeekExportStatusModel>(*bus, address);
    listener_ = status_->addListener(guard().bind([this] { setState({}); }));
  }
  void dispose() override {
    if (status_) status_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    const ZQCampaignUploadsTexts t(texts);
    auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    const double width = 1.5 * (form ? form->slideoutWidth() : ZQFormFieldModel().slideoutWidth());
    const bool busy = status_ && status_->busy();
    const bool done = status_ && status_->done();
    const bool failed = status_ && status_->failed();
    const bool report = view().params.kind == ExportKind::managerProductionReport;
    std::vector<ViewPtr> body;
    // Busy, done and failed are all false without a status model, so progress is reached only when
    // status_ is set and can dereference it.
    if (!busy && !done && !failed) {
      body.push_back(idleBody(t));
    } else {
      body.push_back(progress(width, done, report));
    }
    // At most one red line appears. A specific error text goes first, then the timeout, then the
    // general failure, and that last one is dropped once a done message has come.
    if (status_ && !status_->errorText().empty()) {
      body.push_back(ev::Text({.text = status_->errorText(), .style = {.color = kExportRed}}));
    } else if (status_ && status_->timedOut()) {
      body.push_back(ev::Text({.text = std::string(ZQCampaignTexts(texts).theServiceDidNotAnswer()), .style = {.color = kExportRed}}));
    } else if (failed && !done) {
      body.push_back(ev::Text({.text = std::string(t.exportJobFailed()), .style = {.color = kExportRed}}));
    }
    std::vector<ViewPtr> footer;
    // The report's footer keeps Cancel and Export when a done message follows a failure.
    if (done && !(report && failed)) {
      // For a report that is both failed and done the condition above is false, so it gets no
      // download; another kind with the same flags does get here. A finished download closes the
      // dialog with true, just as Close does.
      footer.push_back(ZQFileDownloadButton::make({.key = ev::key("export-download"),
                                                   .fileId = status_->zipFileId(),
                                                   .showLabel = true,
                                                   .onDownloaded = guard().bind([this] { close(true); })}));
      footer.push_back(ZQCloseButton::make({.key = ev::key("export-close"), .onPressed = [this] { close(true); }, .showLabel = true}));
    } else {
      // Cancel waits while the job runs, unless it failed or stopped talking.
      footer.push_back(ZQCancelButton::make({.key = ev::key("export-cancel"),
                                             .onPressed = [this] { close(false); },
                                             .disabled = busy && !failed,
                                             .showLabel = true}));
      // While failed is set no second start is possible here; a new attempt takes a new dialog,
      // with its own status model and address.
      footer.push_back(ZQExportButton::make({.key = ev::key("export-start"),
                                             .onPressed = [this] { ON_Export(); },
                                             .disabled = busy || failed || !status_,
                                             .showLabel = true}));
    }
    return material::ZQDialog::make(
        {.width = width,
         .footer = material::ZQDialogFooter::make({.children = std::move(footer)}),
         .body = material::ZQDialogBody::make({.children = std::move(body)}),
         .header = material::ZQDialogHeader::make({.title = [s = std::string(ZQCampaignTexts(texts).export_())] { return s; }})});
  }

 private:
  ViewPtr idleBody(const ZQCampaignUploadsTexts& t) {
    const auto& model = view().params.model;
    // A folder that is not selected leaves its side of the slash empty, so a year named 2024
    // without a week reads 2024/.
    const std::string year = model && model->yearFolder() ? model->yearFolder()->name : "";
    const std::string week = model && model->weekFolder() ? model->weekFolder()->name : "";
    const std::string text(view().params.kind == ExportKind::productionPackage ? t.productionPackageDescription()
                                                                        : t.packageDistributionDescription());
    return ev::Column({.children = {ev::Text({.key = ev::key("export-week"), .text = year + "/" + week,
                                              .style = {.weight = 700}}),
                                    ev::SizedBox({.height = 10}), ev::Text({.key = ev::key("export-description"), .text = text})},
                       .crossAlign = ev::CrossAlign::Start});
  }

  // Turns a counter into a text and a fill: 3 of 12 gives 3 / 12 (25 %) and a fraction of 0.25.
  // With a maximum of 0 or less the bar is built fully transparent with fraction 0 instead of
  // being left out, so that the rows around it keep their place.
  static ViewPtr bar(const char* key, std::int64_t current, std::int64_t maximum, double width) {
    const int percent = ZQCampaignWeekExportStatusModel::percentOf(current, maximum);
    const std::string text = std::to_string(current) + " / " + std::to_string(maximum) + " (" + std::to_string(percent) + " %)";
    return ev::Opacity({.opacity = maximum > 0 ? 1.0 : 0.0,
                        .child = ev::SizedBox({.key = ev::key(key), .width = width,
                                               .child = ev::ProgressBar({.fraction = maximum > 0 ? percent / 100.0 : 0.0,
                                                                         .text = text})})});
  }

  ViewPtr progress(double width, bool done, bool report) {
    const auto& m = status_->message();
    const double column = width - 150;
    // Only a report may use two lines, and only when its message has a line break; the box then
    // grows from 20 to 40. Otherwise the message is kept to one line and cut with an ellipsis.
    const bool twoLines = report && m.message.find('\n') != std::string::npos;
    ViewPtr sign = done ? material::ZQIcon::make({.icon = material::ZQIcons::ok, .color = kExportGreen, .size = 72})
                        : material::ZQProcessingAnimation::make();
    std::vector<ViewPtr> lines{
        ev::SizedBox({.key = ev::key("export-message"), .width = column, .height = twoLines ? 40.0 : 20.0,
                      .child = ev::Text(ev::TextParams{.text = m.message, .wrap = twoLines, .ellipsize = true, .maxLines = twoLines ? 2 : 1})}),
        ev::SizedBox({.key = ev::key("export-path"), .width = column, .height = 20, .child = ev::Text(ev::TextParams{.text = m.path, .ellipsize = true, .maxLines = 1})}),
        ev::SizedBox({.height = 20}),
        bar("export-secondary-progress", m.progressSecondaryCurrent, m.progressSecondaryMaximum, column),
        ev::SizedBox({.height = 20}),
        bar("export-progress", m.progressCurrent, m.progressMaximum, column)};
    return ev::Row({.children = {sign, ev::Column({.children = std::move(lines), .crossAlign = ev::CrossAlign::Start})},
                    .spacing = 20,
                    .crossAlign = ev::CrossAlign::Center});
  }

  ea::Future<void> ON_Export() {
    // The local copy keeps the model alive across the wait below.
    const auto model = view().params.model;
    if (!status_ || !model || !model->services().client || !model->services().configuration) co_return;
    const ExportKind kind = view().params.kind;
    const ZQCampaignWeekExportIds ids = campaignWeekExportIds(*model);
    // An id of 0 means there is no DNA folder. It is caught before setBusy and reported as a
    // failed start, so no request is sent.
    if (ids.dnaFolderId == 0) {
      status_->setStartFailed(ZQCampaignUploadsTexts(TavrixText::of(context())).exportCouldNotStart(ZQCampaignCopyTexts(TavrixText::of(context())).noDnaFolderPresent()));
      co_return;
    }
    // Busy is set before the request goes out, so that Export and Cancel are disabled while the
    // start is under way and a second press cannot start another job.
    status_->setBusy();
    const TavrixText* texts = &TavrixText::of(context());
    auto starting = startCampaignWeekExport(*model->services().client, kind, ids, DefaultLocale::current(),
                                            status_->talkbackAddress(), *model->services().configuration);
    // outcomeOf hands a failure back as a value instead of throwing it into this coroutine. A
    // start that succeeds needs nothing more here, since status_ follows the job from then on.
    auto started = co_await ea::outcomeOf(guard(), starting);
    // A job that cannot start sends nothing: the dialog says so and lets its user leave.
    if (started.failed()) {
      status_->setStartFailed(ZQCampaignUploadsTexts(*texts).exportCouldNotStart(ea::errorText(started.failure())));
    }
  }

  void close(bool result) { ev::closeDialog<bool>(context(), result); }

  // Declared before status_, which was given a reference to the bus: members are destroyed in
  // reverse order, so the status model goes first.
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQCampaignWeekExportStatusModel> status_;
  ev::ListenerId listener_{};
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQCampaignWeekExportButton::createState() const {
  return std::make_unique<ZQCampaignBusyButtonState<ZQCampaignWeekExportButton>>();
}

// Only draws the button: disabled and the guard come from the caller. The commands are looked up
// while building and held by the press callback, which does nothing if the tree has none; the
// translations are looked up at the press.
ViewPtr ZQCampaignWeekExportButton::face(ev::BuildContext& context, const ZQCampaignWeekExportButton& view,
                                         const std::shared_ptr<ZQCampaignModel>& model, bool disabled,
                                         const ea::LifetimeGuard& guard) {
  const ZQCampaignUploadsTexts t(TavrixText::of(context));
  const ExportKind kind = view.params.kind;
  const std::string label(kind == ExportKind::productionPackage ? t.downloadProductionPackage() : t.downloadPackageDistribution());
  auto commands = ZQProvider<ZQCampaignWeekCommands>::maybeOf(context);
  return material::ZQFilledButton::make({.onPressed = guard.bind([&context, kind, commands] {
                                           if (commands) {
                                             commands->run(campaign_commands::exportCommandOf(kind), TavrixText::of(context));
                                           }
                                         }),
                                         .icon = material::ZQIcons::export_,
                                         .label = [label] { return label; },
                                         .tooltip = [label] { return label; },
                                         .backgroundColor = kExportAmber,
                                         .foregroundColor = kExportInk,
                                         .labelColor = kExportInk,
                                         .disabled = disabled});
}

std::unique_ptr<ev::StateBase> ZQCampaignWeekExportDialog::createState() const {
  return std::make_unique<ExportDialogState>();
}

// Takes an overlay, so that opening the dialog does not need a view's context. The result is true
// when it was closed after a done job, by Close or a finished download, and false for Cancel or a
// close without a value.
ea::Future<bool> ZQCampaignWeekExportDialog::show(ev::Overlay& overlay, ExportKind kind,
                                                  std::shared_ptr<ZQCampaignModel> model) {
  return ev::showDialog<bool>(
             overlay,
             [kind, model](ev::BuildContext&) { return ZQCampaignWeekExportDialog::make({.kind = kind, .model = model}); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<bool>& closed) { return closed.value_or(false); });
}

}  // namespace tavrix
