/*
 * Shows the spreadsheet upload dialogs and the PDF upload dialog of a campaign, and builds the
 * toolbar buttons that lead to them. A button only runs a command; the dialogs open through the
 * static show and showDialog functions. In a spreadsheet dialog the state owns one run model: the
 * browse button feeds uploads into it, the import button starts the import, and each change it
 * reports rebuilds the rows. Files go to the data folder, while the run gets the week folder as
 * its target. An uploaded PDF is instead looked up by name in the week folder and stored again
 * with the order definitions.
 */
#include "applications/campaign/views/zq_campaign_upload_dialogs.h"

#include <algorithm>

#include "applications/campaign/commands/zq_campaign_week_command.h"
#include "applications/campaign/views/zq_campaign_busy_button.h"
#include "applications/campaign/state/zq_campaign_model.h"
#include "applications/campaign/state/zq_campaign_rules.h"
#include "applications/campaign/views/zq_campaign_week_export.h"
#include "applications/campaign/state/zq_campaign_service_call.h"
#include "applications/campaign/texts/zq_campaign_uploads_texts.h"
#include "appkit/imports/zq_import_runs.h"
#include "appkit/imports/zq_import_views.h"
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_dialog.h"
#include "appkit/dialogs/zq_file_upload_dialog.h"
#include "core/extensions/color_extension.h"
#include "core/extensions/number_extension.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "core/types/alert_event.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/log/logger.h"
#include "engine/view/backend.h"
#include "engine/view/basic_views.h"
#include "engine/view/clipboard.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/scroll_view.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_spreadsheet_import_talkback.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_button.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/folders/zq_folder_path.h"
#include "ui/components/platform/zq_file_upload_components.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;
using UploadKind = ZQCampaignUploadListKind;

namespace {

const engine::log::Logger& uploadDialogLog() { return engine::log::Logger::get("ZQCampaignUploadListDialog"); }

// Both the background of the production button and the colour its ink is computed against, so one
// constant has to serve the two.
constexpr ev::Color kUploadRed = ev::Color::rgb(0xDC3545);
constexpr ev::Color kUploadBlue = ev::Color::rgb(0x2196F3);

// Serves as the dialog's title and as the button's label and tooltip. A kind without a case here
// would get an empty text.
std::string uploadTitleOf(UploadKind kind, const ZQCampaignUploadsTexts& t) {
  switch (kind) {
    case UploadKind::list: return std::string(t.uploadList());
    case UploadKind::variable: return std::string(t.uploadVariableList());
    case UploadKind::production: return std::string(t.uploadProductionList());
  }
  return {};
}

// A label and its data on one row.
ViewPtr uploadFormRow(const std::string& label, ViewPtr data, double labelWidth) {
  // The label has a fixed width, so the data of all rows built with the same width starts at the
  // same place and takes what is left. Start alignment keeps the label at the top when the data is
  // several lines high, as the log is.
  return ev::Padding({.padding = ev::EdgeInsets{.top = 6, .bottom = 6},
                      .child = ev::Row({.children = {ev::SizedBox({.width = labelWidth, .child = ev::Text(label)}),
                                                     ev::Expanded({.child = data})},
                                        .crossAlign = ev::CrossAlign::Start})});
}

ViewPtr uploadDivider() { return ev::SizedBox({.height = 1, .child = ev::DecoratedBox({.color = ev::Color::rgb(0x000000, 0.12)})}); }

// Owns the run from initState to dispose. The run calls back into this state through its services,
// so the ones that need the context are bound to guard() and check mounted() before they use it.
class UploadListDialogState final : public ev::State<ZQCampaignUploadListDialog> {
 public:
  // Works without a campaign model too: the client, bus, files and configuration are then null,
  // and the customer and both folder ids are 0.
  void initState() override {
    const auto& model = view().params.model;
    auto& c = context();
    // May be null; the template generator then counts as not available.
    auto config = ZQProvider<ZQConfigurationModel>::maybeOf(c);
    const std::int64_t target = model ? campaign_calls::idOf(model->weekFolder()) : 0;
    dataFolder_ = model ? campaign_calls::idOf(model->dataFolder()) : 0;
    ZQCampaignUploadListServices services{
        .client = model ? model->services().client : nullptr,
        .bus = model ? model->services().bus : nullptr,
        .files = model ? model->services().files : nullptr,
        .configuration = model ? model->services().configuration : nullptr,
        .customerId = model ? model->user().customerId : 0,
        .locale = [] { return DefaultLocale::current(); },
        .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
        .templateGeneratorAvailable = [config] { return config && config->lettrixGeneratorAvailable(); },
        .formatLocally = guard().bind([this](std::vector<std::int64_t> ids) -> ea::Future<void> {
          // run_ is read when formatting is asked for, not when the lambda is built, because run_
          // is assigned only after these services exist. Whoever awaits the returned future also
          // waits for the formatter dialog.
          if (!mounted()) co_return;
          auto formatting = ZQLettrixFormatterDialog::show(context(), LettrixFormatterDialogPayload(run_->applicationId(), ids, false));
          co_await guard().bind(formatting);
        }),
        .snackbar = guard().bind([this](const std::string& text) {
          if (mounted()) ZQSnackbar::show(context(), text, material::ZQIcons::server, kUploadBlue);
        }),
        .close = guard().bind([this] { close(); })};
    // Has to be read before the next line moves services into the run.
    bus_ = services.bus;
    run_ = std::make_shared<ZQCampaignUploadListModel>(view().params.kind, std::move(services), target);
    // Registered before start(), so that a change reported during start() already reaches this
    // state. followProcessing comes before setState so that the rebuild finds status_ matching the
    // run.
    listener_ = run_->addListener(guard().bind([this] {
      followProcessing();
      setState({});
    }));
    run_->start();
  }
  // status_ is still set here only when the dialog goes away while the run is processing;
  // otherwise followProcessing has disposed of it already.
  void dispose() override {
    if (status_) status_->dispose();
    run_->dispose();
  }

  // Reads everything from the run on each rebuild and keeps no copy. The size, target and file
  // rows are shown in every state, with "--" for a missing target or file; the progress and result
  // rows come and go.
  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    const ZQCampaignUploadsTexts t(texts);
    auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    // Used when the tree provides no form model. It has to live as long as layout, which may refer
    // to it.
    const ZQFormFieldModel fallback;
    const ZQFormFieldModel& layout = form ? *form : fallback;
    const double labelWidth = 150;
    const ZQCampaignUploadListModel& m = *run_;
    std::vector<ViewPtr> body;
    body.push_back(uploadDivider());
    body.push_back(uploadFormRow(std::string(texts.size()),
                           ev::Text({.key = ev::key("upload-size"),
                                     .text = texts.maximumUploadSize(IntExtension::formatBytes(m.maximumContentLength()))}),
                           labelWidth));
    body.push_back(uploadDivider());
    body.push_back(uploadFormRow(std::string(texts.targetLabel()),
                           m.targetId() > 0 ? ZQFolderPath::make({.key = ev::key("upload-target"), .folderId = m.targetId()})
                                            : ev::Text("--"),
                           labelWidth));
    std::vector<ViewPtr> names;
    for (const auto& name : m.fileNames()) names.push_back(ev::Text({.text = name, .align = ev::TextAlign::End}));
    if (names.empty()) names.push_back(ev::Text({.text = "--", .align = ev::TextAlign::End}));
    body.push_back(uploadFormRow(std::string(texts.file()),
                           ev::Column({.key = ev::key("upload-files"), .children = std::move(names), .crossAlign = ev::CrossAlign::End}),
                           labelWidth));
    // The spinner depends on the run alone, the status strip also on status_, which stays null
    // when there is no bus.
    if (m.processing()) {
      body.push_back(ev::Padding({.padding = ev::EdgeInsets{.top = 10, .bottom = 10},
                                  .child = ev::Center(ev::Spinner({.size = 32}))}));
      if (status_) body.push_back(importStatusStrip(status_));
    }
    // The log gets the width the body leaves beside the label. The body is 40 narrower than the
    // dialog, so a slideout width of 800 gives 800 - 40 - 150 = 610. This 40 and the one in the
    // body's box below belong together.
    if (!m.log().empty()) body.push_back(resultRow(texts, m, layout.slideoutWidth() - 40 - labelWidth, labelWidth));
    std::vector<ViewPtr> leading{browseButton(m)};
    // Both buttons stay in place and are only disabled, as the run decides through canImport and
    // canClose.
    std::vector<ViewPtr> footer{
        ZQImportButton::make({.key = ev::key("upload-import"), .onPressed = [this] { ON_Import(); },
                              .disabled = !m.canImport(), .showLabel = true}),
        ZQCloseButton::make({.key = ev::key("upload-close"), .onPressed = [this] { close(); },
                             .disabled = !m.canClose(), .showLabel = true})};
    // The title is computed during the build and captured by value, because t is local to this
    // call while the header keeps the function.
    return material::ZQDialog::make(
        {.width = layout.slideoutWidth(),
         .height = 640,
         .footer = material::ZQDialogFooter::make({.children = std::move(footer), .leading = std::move(leading)}),
         .body = material::ZQDialogBody::make({.children = {ev::SizedBox(
                                                   {.width = layout.slideoutWidth() - 40,
                                                    .child = ev::Column({.children = std::move(body),
                                                                         .crossAlign = ev::CrossAlign::Stretch})})}}),
         .header = material::ZQDialogHeader::make({.title = [s = uploadTitleOf(view().params.kind, t)] { return s; }})});
  }

 private:
  // The status table's model lives while the run processes, one for each
  // time the table is shown.
  void followProcessing() {
    // Runs on every change of the run but acts only on the two transitions. When processing
    // begins, a model is made for the talkback address the run has at that moment; when it ends,
    // the model is disposed of and dropped, so a further import gets a new one. Changes in between
    // leave it alone.
    const bool processing = run_->processing();
    if (processing && !status_ && bus_) status_ = std::make_shared<ZQSpreadsheetImportStatusModel>(*bus_, run_->talkbackAddress());
    if (!processing && status_) {
      status_->dispose();
      status_.reset();
    }
  }

  ViewPtr resultRow(const TavrixText& texts, const ZQCampaignUploadListModel& m, double width, double labelWidth) {
    // Text without a newline is one line, hence the + 1. The height is 16 a line plus 24: 3 lines
    // give 72 and 13 give 232, while 14 would give 248 and are held at 240, from where the text
    // scrolls.
    const auto lines = static_cast<double>(std::count(m.log().begin(), m.log().end(), '\n') + 1);
    std::vector<ViewPtr> layers{ev::SizedBox(
        {.width = width,
         .height = std::min(240.0, lines * 16.0 + 24.0),
         .child = ev::ScrollView({.key = ev::key("upload-log-scroll"),
                                  .child = ev::Text({.key = ev::key("upload-log"), .text = m.log(),
                                                     .style = {.family = "monospace", .size = 12},
                                                     .selectable = true}),
                                  .horizontal = true})})};
    // The copy button lies over the top right corner of the log instead of taking a row of its
    // own, and is left out while the run is browsing.
    if (!m.browsing()) {
      layers.push_back(ev::Positioned(
          {.top = 0, .right = 0,
           .child = material::ZQIconButton::make({.key = ev::key("upload-log-copy"),
                                                  .onPressed = [this] { ON_Copy(); },
                                                  .icon = material::ZQIcons::copy,
                                                  .tooltip = [s = std::string(texts.copy())] { return s; }})}));
    }
    return uploadFormRow(std::string(texts.result()), ev::Stack({.children = std::move(layers)}), labelWidth);
  }

  ViewPtr browseButton(const ZQCampaignUploadListModel& m) {
    // The callbacks hold the run itself and not this state, so the run stays allocated for as long
    // as one of them exists.
    auto run = run_;
    // A finished and a cancelled browse both lead to browseEnd, which gives browseStart its
    // counterpart either way. The file name and the progress are only logged. One file is taken at
    // a time, and it goes to dataFolder_, not to the run's target.
    return ZQBrowseFileAndUploadButton::make(
        {.key = ev::key("upload-browse"),
         .callbacks = {.onFilename = [](const std::string& path) { uploadDialogLog().finest("file " + path); },
                       .onUpload = guard().bind([run](const UploadResponse& r) { return run->upload(r); }),
                       .onBrowseStart = guard().bind([run] { run->browseStart(); }),
                       .onBrowseReady = guard().bind([run] { run->browseEnd(); }),
                       .onProgress = [](int n, int count) {
                         uploadDialogLog().finest("progress " + std::to_string(n) + "/" + std::to_string(count));
                       }},
         .onBrowseCancel = guard().bind([run] { run->browseEnd(); }),
         .disabled = !m.canBrowse(),
         .multiple = false,
         .showLabel = true,
         .skipExisting = false,
         .allowedExtensions = {"xlsx", "xlsm", "ods", "csv", "tsv"},
         .maximumContentLength = m.maximumContentLength(),
         .storage = TavrixFileStorageEnum::persistent,
         .folderId = dataFolder_});
  }

  void ON_Import() {
    // Looked up at the press, so the import gets the texts of that moment and not those of the
    // last build.
    const TavrixText& texts = TavrixText::of(context());
    run_->import(texts);
  }

  // The clipboard is set in any case; only the notice needs the bus of the campaign model and is
  // left out without one.
  void ON_Copy() {
    ev::Clipboard::of(context()).setText(run_->log());
    if (auto* bus = view().params.model ? view().params.model->services().bus : nullptr) {
      bus->fire(AlertEvent(std::string(TavrixText::of(context()).copied()), "", ErrorSeverity::ok));
    }
  }

  // Reached from the close button and from the run through its close service, so the dialog may be
  // gone by then. The run's result becomes the value that show() gives its caller.
  void close() {
    if (mounted()) ev::closeDialog<bool>(context(), run_->result());
  }

  std::shared_ptr<ZQCampaignUploadListModel> run_;
  // Not owned. Null without a campaign model, and then no status model is made.
  EventBus* bus_ = nullptr;
  // Null unless the run is processing.
  std::shared_ptr<ZQImportStatusModel> status_;
  // Where the browse button uploads to. Read once in initState, so it does not follow a later
  // change of the model's data folder.
  std::int64_t dataFolder_ = 0;
  ev::ListenerId listener_{};
};

}  // namespace

// The dialog's future is dropped, so the caller goes on at once and does not learn when the
// reminder closes.
void showCampaignSyncReminder(ev::BuildContext& context, const TavrixText& texts) {
  const ZQCampaignUploadsTexts t(texts);
  // Copied into strings that the builder captures, because the builder may run after the caller's
  // texts are out of reach.
  std::string title(t.syncProductionFieldsTitle());
  std::string text(t.syncProductionFieldsReminder());
  ev::showDialog<bool>(
      context,
      [title, text](ev::BuildContext&) {
        return material::ZQDialog::make(
            {.width = 640,
             .body = material::ZQDialogBody::make({.children = {ev::Text({.key = ev::key("sync-reminder"), .text = text, .wrap = true})}}),
             .header = material::ZQDialogHeader::make({.title = [title] { return title; }}),
             .animate = true});
      },
      {.dismissible = true, .barrierColor = ev::Color::rgb(0x000000, 0.5)});
}

// ---- The spreadsheet dialogs ----

std::unique_ptr<ev::StateBase> ZQCampaignUploadListDialog::createState() const {
  return std::make_unique<UploadListDialogState>();
}

// The builder holds the model, so the model lives at least as long as the builder does. A click
// beside the dialog does not close it, unlike the reminder above: it ends through the state's
// close(), which passes on the run's result. A close without a value counts as false.
ea::Future<bool> ZQCampaignUploadListDialog::show(ev::BuildContext& context, UploadKind kind, std::shared_ptr<ZQCampaignModel> model) {
  return ev::showDialog<bool>(
             context, [kind, model](ev::BuildContext&) { return ZQCampaignUploadListDialog::make({.kind = kind, .model = model}); },
             {.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)})
      .then([](const std::optional<bool>& closed) { return closed.value_or(false); });
}

std::unique_ptr<ev::StateBase> ZQCampaignUploadListButton::createState() const {
  // The handling of the busy model is shared with the media button; what is particular to this
  // button is in face.
  return std::make_unique<ZQCampaignBusyButtonState<ZQCampaignUploadListButton>>();
}

ViewPtr ZQCampaignUploadListButton::face(ev::BuildContext& context, const ZQCampaignUploadListButton& view,
                                         const std::shared_ptr<ZQCampaignModel>& model, bool disabled,
                                         const ea::LifetimeGuard& guard) {
  const ZQCampaignUploadsTexts t(TavrixText::of(context));
  const UploadKind kind = view.params.kind;
  const bool sync = view.params.syncAvailable;
  const std::string label = uploadTitleOf(kind, t);
  using Kind = ZQCampaignCommandKind;
  // The last branch takes production and any kind that is neither of the first two, whereas
  // uploadTitleOf would leave such a kind without a text.
  const Kind command = kind == UploadKind::list       ? Kind::uploadList
                       : kind == UploadKind::variable ? Kind::uploadVariableList
                                                      : Kind::uploadProductionList;
  auto commands = ZQProvider<ZQCampaignWeekCommands>::maybeOf(context);
  // Without commands in the provider tree the button is still shown, but a press does nothing. The
  // sync flag is copied into the callback, so it is the one this face was built with.
  auto press = guard.bind([&context, commands, command, sync] {
    if (commands) commands->run(command, TavrixText::of(context), {.syncAvailable = sync});
  });
  // The production list alone gets the filled red button. Its ink is made opaque before it is
  // checked against the red: by plain alpha blending, white at 0.7 over 0xDC3545 is about (245,
  // 194, 199). Label and icon share the result.
  if (kind == UploadKind::production) {
    // A softened white, brought to read on the red as text does (a white
    // faded to 70 % reads at under 3:1 there).
    const ev::Color ink = ColorExtension::readableOn(ColorExtension::over(ev::Color::rgb(0xFFFFFF, 0.7), kUploadRed), kUploadRed);
    return material::ZQFilledButton::make({.onPressed = press, .icon = material::ZQIcons::notOk,
                                           .label = [label] { return label; }, .tooltip = [label] { return label; },
                                           .backgroundColor = kUploadRed, .foregroundColor = ink, .labelColor = ink,
                                           .disabled = disabled});
  }
  return ZQButton::make({.onPressed = press, .label = [label] { return label; }, .tooltip = [label] { return label; },
                         .icon = material::ZQIcons::plus, .disabled = disabled});
}

// syncAvailable matters to the production list alone; the other two lists are built with false.
// The result is null for a control not listed here, so a caller has to check it before adding it
// to a row.
ViewPtr campaignUploadControl(ZQCampaignControl control, const char* key, bool syncAvailable) {
  using C = ZQCampaignControl;
  auto list = [key](UploadKind kind, bool sync) { return ZQCampaignUploadListButton::make({.key = ev::key(key), .kind = kind, .syncAvailable = sync}); };
  auto archive = [key](ZQCampaignWeekExportKind kind) { return ZQCampaignWeekExportButton::make({.key = ev::key(key), .kind = kind}); };
  switch (control) {
    case C::uploadList: return list(UploadKind::list, false);
    case C::uploadListVariable: return list(UploadKind::variable, false);
    case C::uploadListProduction: return list(UploadKind::production, syncAvailable);
    case C::uploadMedia: return ZQCampaignUploadMediaButton::make({.key = ev::key(key)});
    case C::exportProductionPackage: return archive(ZQCampaignWeekExportKind::productionPackage);
    case C::exportManagerInfo: return archive(ZQCampaignWeekExportKind::managerProductionReport);
    default: return nullptr;
  }
}

// ---- The media upload ----

std::unique_ptr<ev::StateBase> ZQCampaignUploadMediaButton::createState() const {
  return std::make_unique<ZQCampaignBusyButtonState<ZQCampaignUploadMediaButton>>();
}

ViewPtr ZQCampaignUploadMediaButton::face(ev::BuildContext& context, const ZQCampaignUploadMediaButton&,
                                          const std::shared_ptr<ZQCampaignModel>& model, bool disabled,
                                          const ea::LifetimeGuard& guard) {
  const std::string label(ZQCampaignUploadsTexts(TavrixText::of(context)).uploadMedia());
  auto commands = ZQProvider<ZQCampaignWeekCommands>::maybeOf(context);
  // Runs its command without options. As with the list button, a press does nothing when the tree
  // provides no commands.
  return ZQButton::make({.onPressed = guard.bind([&context, commands] {
                           if (commands) commands->run(ZQCampaignCommandKind::uploadMedia, TavrixText::of(context));
                         }),
                         .label = [label] { return label; }, .tooltip = [label] { return label; },
                         .icon = material::ZQIcons::plus, .disabled = disabled});
}

ea::Future<void> ZQCampaignUploadMediaButton::showDialog(ev::BuildContext& context, std::shared_ptr<ZQCampaignModel> model) {
  // Without a model no dialog opens, and the caller gets a future that is already finished.
  if (!model) return ea::Future<void>::value();
  const std::int64_t week = campaign_calls::idOf(model->weekFolder());
  // The upload callback holds the model, so the model outlives the wait for the user. The callback
  // returns the future of campaignMediaUploaded, which puts the order definitions on the file. The
  // generic continuation accepts whatever the dialog ends with and drops it, which leaves a
  // Future<void>.
  return ZQFileUploadDialog::show(context, {.folderId = week,
                                            .storage = TavrixFileStorageEnum::persistent,
                                            .allowedExtensions = {"pdf"},
                                            .onUpload = [model](const UploadResponse& r) { return campaignMediaUploaded(model, r); }})
      .then([](auto&&...) {});
}

ea::Future<void> campaignMediaUploaded(std::shared_ptr<const ZQCampaignModel> shared, UploadResponse response) {
  if (!shared) co_return;
  // The model stays while the calls wait, also when its application closed meanwhile.
  const ZQCampaignModel& model = *shared;
  Client* client = model.services().client;
  const std::int64_t week = campaign_calls::idOf(model.weekFolder());
  // Ends silently when there is no client, no valid week folder id or no name; a file that cannot
  // be found is logged further down.
  if (!client || week <= 0 || response.name.empty()) co_return;
  // Keeps what follows the last slash: "a/b/flyer.pdf" becomes "flyer.pdf". Without a slash rfind
  // gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  const std::string name = response.name.substr(response.name.rfind('/') + 1);
  auto finding = client->tavrixFilePersister.findByName(model.user().customerId, week, name);
  auto file = co_await finding;
  if (!file) {
    engine::log::Logger::get("ZQCampaignUploadMediaDialog").warning("file not found: " + name);
    co_return;
  }
  // Starts from a copy of the file's own definitions, or from an empty list when it has none.
  std::vector<std::int64_t> ids = file->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  const auto& definitions = model.services().definitions;
  // The amount comes before the order. A definition that is unknown or has no id is skipped, and
  // the file is still stored with the rest.
  for (const char* field : {"campaignItemOrderAmount", "campaignItemOrder"}) {
    auto definition = definitions ? definitions->findByName(field) : nullptr;
    if (definition && definition->id) ids.push_back(*definition->id);
  }
  // Keeps the first of equal ids and the order of the others. A file with {7, 3} to which 9 and 7
  // are appended has {7, 3, 9, 7} and is stored with {7, 3, 9}, so uploading the same file again
  // adds nothing.
  std::vector<std::int64_t> unique;
  for (const auto id : ids) {
    if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
  }
  file->metadataDefinitionIds = unique;
  auto storing = client->tavrixFilePersister.update(file, true);
  // Waiting here makes the returned future finish only after the update has.
  co_await storing;
}

}  // namespace tavrix
