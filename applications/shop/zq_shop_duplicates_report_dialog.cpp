/*
 * Draws a dialog around a log that fills while a run started by the user is under way. initState()
 * makes the log's listener and the run, and hands the run the same log store the viewer draws
 * from, so findings reach the screen through that store and progress through the run's own
 * notifications. Both only ask for a rebuild, and build() works out anew what is enabled, busy or
 * shown. Closing passes through a short busy phase before the dialog goes, and dispose() then
 * takes the wiring apart.
 */
#include "applications/shop/zq_shop_duplicates_report_dialog.h"

#include "applications/shop/zq_shop_duplicates_report.h"
#include "applications/shop/zq_shop_duplicates_report_run.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "core/translations/tavrix_text.h"
#include "core/values/date_time.h"
#include "applications/shop/zq_shop_texts.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/overlay.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_log_viewer.h"
#include "ui/kit/material/zq_processing_animation.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Constructed during static initialization, which ties create() to the tag; nothing else in this
// file refers to it.
const ZQWidgetFactory::Registration kShopDuplicatesRegistration(tags::kShopDuplicatesReportDialog,
                                                            &ZQShopDuplicatesReportDialog::create);

// How long the closing indicator stays up before the dialog goes away.
constexpr engine::async::Millis kReportCloseDelay{500};

class DuplicatesReportState final : public ev::State<ZQShopDuplicatesReportDialog> {
 public:
  // Only prepares the run; nothing is asked of the service until the Duplicates button calls
  // run(). Each model is looked up with maybeRead and passed on as it comes, and the run copes
  // with a missing client by ending at once.
  void initState() override {
    auto& c = context();
    user_ = c.maybeRead<ZQUserInfoModel>();
    run_ = std::make_shared<ZQShopDuplicatesReportRun>(ZQShopDuplicatesReportRun::Setup{
        .client = c.maybeRead<Client>(),
        .user = user_,
        .configuration = c.maybeRead<ZQCustomerConfiguration>(),
        .files = c.maybeRead<FilesStore>(),
        .folders = c.maybeRead<FoldersStore>(),
        .definitions = c.maybeRead<MetadataDefinitionsStore>(),
        .log = log_,
        .reportError = [](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); }});
    runListener_.listen(run_, [this] { setState(); });
    // The log needs a listener besides the run's, because the Export button depends on whether the
    // log has lines, and lines arrive between the run's own notifications.
    guard().track(log_->changes().listen(guard().bind([this](ZQStore*) { setState(); })));
  }

  void dispose() override {
    // The listener goes first, so that taking down the run below cannot ask this state for another
    // rebuild.
    runListener_.reset();
    closeTimer_.cancel();
    run_->dispose();
    log_->actions().clear.call();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    // Closing counts as processing, which disables the buttons and shows the busy indicator during
    // the closing delay too.
    const bool processing = run_->processing() || closing_;
    // 80 % of the window.
    const ev::Size room = material::ZQDialog::windowRoom(context);
    // A room of 1000 by 800 gives a dialog of 800 by 640 and a log box of 760 by 476. A room 200
    // high gives 160, and 160 - 164 would be negative, hence the lower bound of 0 on the box.
    const double width = 0.8 * room.width;
    const double height = 0.8 * room.height;
    std::vector<ViewPtr> leading;
    if (log_->isNotEmpty()) {
      leading.push_back(ZQExportButton::make({.key = ev::key("export"),
                                              .onPressed = guard().bind([this] { exportLog(); }),
                                              .disabled = processing}));
    }
    // The Duplicates button holds its own shared pointer to the run rather than this state, so the
    // run object lives at least as long as the button's callback.
    std::vector<ViewPtr> footer{
        ZQCloseButton::make({.key = ev::key("close"),
                             .onPressed = guard().bind([this] { close(); }),
                             .disabled = processing,
                             .showLabel = true}),
        ZQDuplicatesButton::make({.key = ev::key("duplicates"),
                                  .onPressed = [run = run_] { run->run(); },
                                  .disabled = processing})};
    ViewPtr busy;
    if (closing_) {
      busy = ev::Center(material::ZQCircularProgressIndicator::make({}));
    } else {
      // The status is still empty while the folder tree and the list of names are being fetched,
      // so "--" stands in until the first name is checked.
      busy = ev::Center(ev::Column({.children = {material::ZQProcessingAnimation::make(),
                                                 ev::Text(run_->status().empty() ? std::string("--") : run_->status())},
                                    .spacing = 12,
                                    .mainAlign = ev::MainAlign::Center,
                                    .crossAlign = ev::CrossAlign::Center}));
    }
    // A string of its own, captured by value, so that the header can ask for the title after
    // build() has returned.
    const std::string title(ZQShopTexts(texts).duplicatesReportTitle());
    return material::ZQDialog::make(
        {.width = width,
         .height = height,
         .footer = material::ZQDialogFooter::make({.children = std::move(footer), .leading = std::move(leading)}),
         .body = material::ZQDialogBody::make(
             {.children = {ev::SizedBox({.width = std::max(0.0, width - 40),
                                         .height = std::max(0.0, height - 164),
                                         .child = material::ZQLogViewer::make({.key = ev::key("report-log"), .store = log_})})}}),
         .header = material::ZQDialogHeader::make({.title = [title] { return title; }}),
         .busyIndicator = busy,
         .busy = processing});
  }

 private:
  // Takes the lines the log holds at this moment. Without a user, or with a user without a
  // customer name, the name part is passed on as an empty string.
  void exportLog() {
    const std::string customer = user_ ? user_->customerName().value_or("") : std::string();
    const std::string name = ZQShopDuplicatesReport::exportFileName(customer, DateTime::now());
    FileIo::instance().writeStringToDownloadFolderWithNotification(ZQShopDuplicatesReport::exportText(log_->fetchAll()),
                                                                   name);
  }

  // Setting closing_ first disables the Close button on the next build, and the dialog itself is
  // closed only when the timer fires. dispose() cancels that timer if the state ends earlier.
  void close() {
    setState([this] { closing_ = true; });
    closeTimer_ = engine::async::Timer::run(kReportCloseDelay, guard().bind([this] {
      ev::closeDialog<std::string>(context(), "no");
    }));
  }

  std::shared_ptr<ZQUserInfoModel> user_;
  // Made with the state, before initState() runs, because the run's setup, the change listener and
  // the viewer must all get the same store.
  std::shared_ptr<ZQLogViewerStore> log_ = std::make_shared<ZQLogViewerStore>();
  std::shared_ptr<ZQShopDuplicatesReportRun> run_;
  ev::ListenerBinding<ev::Listenable> runListener_;
  engine::async::ScopedTimer closeTimer_;
  // Goes from false to true once and is not set back; the dialog ends in that phase.
  bool closing_ = false;
};

}  // namespace

// The parameters are ignored: everything the dialog needs is read from the context in initState().
ViewPtr ZQShopDuplicatesReportDialog::create(const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<ZQShopDuplicatesReportDialog>(key);
}

std::unique_ptr<ev::StateBase> ZQShopDuplicatesReportDialog::createState() const {
  return std::make_unique<DuplicatesReportState>();
}

}  // namespace tavrix
