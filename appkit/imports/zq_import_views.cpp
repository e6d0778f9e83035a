/*
 * Builds the two import screens as form rows over a run object that carries out the import. Each
 * state reads its session scope first and, only when that is complete, makes a run, listens to it
 * and starts it; a notification from the run then rebuilds the screen. While the run is
 * processing, build also keeps a status model on the run's talkback address, and a small table
 * shows its counts. Teardown goes in the order listener, status model, run. Both screens share the
 * row, result, services and browse helpers, and the factory creates them by tag.
 */
#include "appkit/imports/zq_import_views.h"

#include "appkit/imports/zq_import_runs.h"
#include "appkit/imports/zq_import_texts.h"
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_dialog.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/events/app_events.h"
#include "core/reactive/zq_component_tags.h"
#include "core/types/alert_event.h"
#include "core/extensions/number_extension.h"
#include "core/json/json_object_v2.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/folders_store.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/clipboard.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/scroll_view.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/folders/zq_folder_path.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/pickers/zq_record_pickers.h"
#include "ui/components/platform/zq_file_upload_components.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/frame/zq_slideout.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;

namespace {

// Constructed during static initialisation, so the factory can make the slide-out from its tag
// without any call into this code.
const ZQWidgetFactory::Registration kSpreadsheetRegistration(tags::kSpreadsheetImportSlideout,
                                                             &ZQSpreadsheetImportSlideout::fromMap);
const ZQWidgetFactory::Registration kJsonRegistration(tags::kJsonImportApp, &ZQJsonImportApp::fromMap);

// A missing info and an empty payload are both read as "{}", so a launch without a payload gives
// an object without fields instead of a parse of empty text.
JsonObjectPtr payloadOf(const ZQApplicationInfoPtr& info) {
  return JsonObjectV2::fromJsonString(info && !info->payload.empty() ? info->payload : std::string("{}"));
}

// A missing payload, a missing field and a field of another type all give 0. The callers test for
// > 0, so 0 reads as "none given".
std::int64_t intOf(const JsonObjectPtr& payload, const char* key) {
  const Value v = payload ? payload->getField(key) : Value();
  return v.isInt() ? v.asInt() : 0;
}

// The field asks for its label through a function, possibly long after this call, so the closure
// keeps its own copy of the text.
ViewPtr row(const std::string& label, ViewPtr child) {
  return ZQTavrixFormField::make({.label = [label] { return label; }, .child = std::move(child)});
}

ViewPtr text(const std::string& value) { return ev::Text({.text = value, .align = ev::TextAlign::End, .wrap = true}); }

// The latest counts of the model, rebuilt 10 ms after a burst of talkbacks.
class StatusTable final : public ev::StatefulView {
 public:
  explicit StatusTable(std::shared_ptr<ZQImportStatusModel> model) : model(std::move(model)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const std::shared_ptr<ZQImportStatusModel> model;
};

// Changes of the model redraw this table alone; the screen around it listens to the run, not to
// the model.
class StatusTableState final : public ev::State<StatusTable> {
 public:
  void initState() override {
    redraws_ = std::make_unique<ZQImportStatusRedraws>(view().model, [this] { setState(); });
  }
  // A redraw can still be due shortly after the last talkback, and its callback uses this state,
  // so the redraws must end with it.
  void dispose() override { redraws_->dispose(); }
  ViewPtr build(ev::BuildContext&) override {
    const auto& c = view().model->get();
    // Headings and counts are two separate rows. They line up as columns because each cell is
    // expanded to an equal share of the width.
    auto cell = [](const std::string& t, bool bold) {
      return ev::Expanded({.child = ev::Text({.text = t, .style = {.weight = bold ? 700 : 400}, .align = ev::TextAlign::Center})});
    };
    std::vector<ViewPtr> header, values;
    for (const char* h : {"Created", "Updated", "Failed", "Invalid", "Unhandled"}) header.push_back(cell(h, true));
    // The counts match the headings by position only: c.saved, for instance, stands under
    // "Updated". A further count needs its place in both lists.
    for (auto n : {c.created, c.saved, c.failed, c.invalid, c.unhandled}) values.push_back(cell(std::to_string(n), false));
    return ev::Column({.children = {ev::Row({.children = std::move(header)}), ev::Row({.children = std::move(values)})},
                       .spacing = 8});
  }

 private:
  std::unique_ptr<ZQImportStatusRedraws> redraws_;
};

std::unique_ptr<ev::StateBase> StatusTable::createState() const { return std::make_unique<StatusTableState>(); }

ViewPtr spinnerStrip() { return ev::SizedBox({.height = 42, .child = ev::Center(ev::Spinner({.size = 24}))}); }


ViewPtr resultRow(ev::BuildContext& context, const std::string& log, const std::shared_ptr<EventBus>& bus) {
  const TavrixText& t = TavrixText::of(context);
  // "--" is nothing to select (a selectable text would take the focus first
  // and show itself selected).
  const bool selectable = !log.empty() && log != "--";
  std::vector<ViewPtr> layers{ev::Padding(
      {.padding = {0, 40, 0, 0}, .child = ev::Text(ev::TextParams{.text = log, .wrap = true, .selectable = selectable})})};
  // An empty log or "--" stays plain text without the icon. A log such as "3 created" becomes
  // selectable and gets the icon, which copies the whole log whatever part is selected.
  if (selectable) {
    // The tap comes after build has returned, so the log, the bus and the message are held by
    // value. The context is held by address and has to outlive the icon.
    auto* ctx = &context;
    const std::string copied(t.copied());
    layers.push_back(ev::Positioned(
        {.top = 10, .right = 10,
         .child = ev::Tooltip(
             {.message = std::string(t.copy()),
              .child = ev::Gesture({.child = material::ZQIcon::make({.icon = material::ZQIcons::copy, .size = 18}),
                                    .onTap = [ctx, log, bus, copied] {
                                      ev::Clipboard::of(*ctx).setText(log);
                                      bus->fire(AlertEvent(copied, "", ErrorSeverity::ok));
                                    }})})}));
  }
  return row(std::string(t.result()), ev::Stack({.children = std::move(layers)}));
}

// Gathers what a run needs from the session and the screen. The snack bar and formatter closures
// keep the context's address and are called later, so the context must live as long as the run;
// the states dispose of their run in their own dispose. The locale is asked for at each call, not
// fixed here. formatterCloses goes on to the formatter dialog: false for the spreadsheet import,
// true for the JSON import.
ZQImportServices importServices(const ZQSlideoutScope& scope, ev::BuildContext& context, bool formatterCloses) {
  auto* ctx = &context;
  return ZQImportServices{
      .client = scope.client,
      .bus = scope.bus,
      .user = scope.user,
      .files = scope.files,
      .configuration = scope.configuration,
      .locale = [] { return DefaultLocale::current(); },
      .newUuid = [] { return ZQUuidFactory::instance().newUuid(); },
      .snackBar = [ctx](const std::string& text) {
        ZQSnackbar::show(*ctx, text, material::ZQIcons::server, Color::rgb(0x2196F3));
      },
      .formatter = [ctx, formatterCloses, id = std::string()](const std::vector<std::int64_t>& ids) {
        // The dialog's future carries a string that the run has no use for; the empty continuation
        // turns it into a plain completion.
        return ZQLettrixFormatterDialog::show(*ctx, LettrixFormatterDialogPayload("", ids, formatterCloses))
            .then([](const std::string&) {});
      }};
}

// Browse for several files and upload them to the volatile storage, for
// the run, which starts and ends the browsing.
template <class Run>
ViewPtr browseButton(Run& run, const TavrixText* lasting, std::vector<std::string> extensions) {
  // Serves both run types, which need only the same member names. The callbacks hold the run by
  // reference and the texts by pointer, so both must outlive the button. Browsing ends on ready
  // and on cancel alike; without the cancel path a dismissed file choice would leave the run with
  // a browse that was started and not ended.
  return ZQBrowseFileAndUploadButton::make(
      {.callbacks = {.onUpload = [&run, lasting](const UploadResponse& r) {
                       run.upload(r, *lasting);
                       // The future is already complete, so the button does not wait for whatever
                       // the run does with the response.
                       return ea::Future<void>::value();
                     },
                     .onBrowseStart = [&run] { run.browseStart(); },
                     .onBrowseReady = [&run] { run.browseEnd(); }},
       .onBrowseCancel = [&run] { run.browseEnd(); },
       .disabled = !run.canBrowse(),
       .multiple = true,
       .showLabel = true,
       .allowedExtensions = std::move(extensions),
       .maximumContentLength = run.maximumContentLength(),
       .storage = TavrixFileStorageEnum::volatile_});
}

// ---- The spreadsheet import ----------------------------------------------

class SpreadsheetImportState final : public ev::State<ZQSpreadsheetImportSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    // Without a complete session no run is made. The null run_ is the mark of this: build then
    // shows the slide-out for a missing session, and dispose skips the run.
    if (!scope_.complete()) return;
    auto payload = payloadOf(info_);
    const Value app = payload->getField("applicationId");
    // Payload fields that are absent or of the wrong type become a target of 0 and an empty
    // application id. A missing parent id likewise becomes an empty string.
    run_ = std::make_shared<ZQSpreadsheetImportRun>(
        importServices(scope_, context(), false),
        ZQSpreadsheetImportRun::Parameters{.targetId = intOf(payload, "targetId"),
                                           .applicationId = app.isString() ? app.asString() : std::string()},
        info_->componentId, info_->parentId.value_or(std::string()));
    // Listening comes before start(), so a change that the run notifies while starting already
    // reaches the screen.
    binding_.listen(run_, [this] { setState(); });
    run_->start();
  }

  // The listener goes first, so that nothing the run notifies during its own teardown calls
  // setState on a state that is ending. The status model and the run may both be null here.
  void dispose() override {
    binding_.reset();
    if (status_) status_->dispose();
    if (run_) run_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!run_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const TavrixText& t = TavrixText::of(context);
    const ZQImportTexts d(t);
    const bool processing = run_->processing();
    // The status model lives only while the run is processing, and build is where it comes and
    // goes, since the run's notifications lead here. A second import therefore gets a new model
    // and does not continue the counts of the first.
    if (processing && !status_) status_ = std::make_shared<ZQSpreadsheetImportStatusModel>(*scope_.bus, run_->talkbackAddress());
    if (!processing && status_) {
      // The table from the previous build may still share the model, so letting go of this pointer
      // would not be enough to end it; dispose() does so explicitly.
      status_->dispose();
      status_.reset();
    }
    const std::int64_t target = run_->parameters().targetId;
    std::string names;
    // The line break goes only between names: "a.csv" and "b.csv" give "a.csv\nb.csv". Without
    // files the text stays empty and the row shows "--".
    for (const auto& f : run_->files()) names += (names.empty() ? "" : "\n") + f.name;
    // A target of 0 shows "--" instead of a folder path and also tells the picker that no parent
    // id is needed. The last label is singular for exactly one file; none and two both take the
    // plural.
    std::vector<ViewPtr> rows{
        row(std::string(t.size()), text(std::string(t.maximumUploadSizeIsPer(IntExtension::formatBytes(run_->maximumContentLength()))))),
        row(std::string(t.targetLabel()), target > 0 ? ViewPtr(ZQFolderPath::make({.folderId = target})) : text("--")),
        row(std::string(t.importDefinition()),
            ZQImportDefinitionPicker::make({.disabled = processing,
                                            .needsParentId = target > 0,
                                            .onImportDefinitionSelected = [this](std::int64_t id) {
                                              run_->selectDefinition(id);
                                            }})),
        row(std::string(d.dryRunNothingStored()),
            material::ZQCheckBox::make({.value = run_->dryRun(), .disabled = processing,
                                        .onChanged = [this](bool v) { run_->setDryRun(v); }})),
        row(std::string(d.rebuildThumbnails()),
            material::ZQCheckBox::make({.value = run_->rebuildThumbnails(), .disabled = processing,
                                        .onChanged = [this](bool v) { run_->setRebuildThumbnails(v); }})),
        row(std::string(run_->files().size() == 1 ? t.file() : t.filesLabel()), text(names.empty() ? "--" : names))};
    // status_ cannot be null here, because the step above makes it whenever processing is true.
    if (processing) {
      rows.push_back(spinnerStrip());
      rows.push_back(importStatusStrip(status_));
    }
    rows.push_back(resultRow(context, run_->log(), scope_.bus));
    // The buttons are pressed after build has returned, so they keep a pointer to the context's
    // own texts and not to d, which ends with this call.
    const TavrixText* lasting = &TavrixText::of(context);
    std::vector<ViewPtr> footer{
        browseButton(*run_, lasting, Spreadsheet::getSupportedFileExtensions()),
        ev::Spacer(),
        ZQImportButton::make(
            {.onPressed = [this, lasting] { run_->import(*lasting); }, .disabled = !run_->canImport(), .showLabel = true}),
        ZQCloseButton::make({.onPressed = [this] { run_->close(); }, .disabled = !run_->canClose(), .showLabel = true})};
    // Escape follows the same condition as the Close button: while canClose() is false its handler
    // is null.
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = ev::Column({.children = std::move(rows)}),
         .actions = std::move(footer),
         .scrollable = true,
         .padded = true,
         .onEscape = run_->canClose() ? std::function<void()>([this] { run_->close(); }) : nullptr});
  }

 private:
  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  // Null when the session was incomplete at initState, and not made later.
  std::shared_ptr<ZQSpreadsheetImportRun> run_;
  // Set from the first build that sees the run processing until the first that no longer does.
  std::shared_ptr<ZQImportStatusModel> status_;
  ev::ListenerBinding<ev::Listenable> binding_;
};

// ---- The JSON import ---------------------------------------------------------

class JsonImportState final : public ev::State<ZQJsonImportApp> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    if (!scope_.complete()) return;
    run_ = std::make_shared<ZQJsonImportRun>(importServices(scope_, context(), true), 0, info_->componentId);
    if (view().parameters && !view().parameters->empty()) {
      const std::int64_t context = intOf(payloadOf(info_), "context");
      // The run starts with target 0. A context of 57 replaces it only if the folders store is
      // there and holds folder 57; otherwise the target row shows "--".
      if (context > 0 && scope_.folders && scope_.folders->findById(context)) run_->setTargetId(context);
    }
    binding_.listen(run_, [this] { setState(); });
    run_->start();
  }

  // The same order as in the spreadsheet state, for the same reason: no notification may reach a
  // state that is ending.
  void dispose() override {
    binding_.reset();
    if (status_) status_->dispose();
    if (run_) run_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!run_) return ev::Empty();
    const TavrixText& t = TavrixText::of(context);
    const bool processing = run_->processing();
    if (processing && !status_) status_ = std::make_shared<ZQJsonImporterStatusModel>(*scope_.bus, run_->talkbackAddress());
    if (!processing && status_) {
      status_->dispose();
      status_.reset();
    }
    std::string names;
    for (const auto& f : run_->files()) names += (names.empty() ? "" : "\n") + f.name;
    const std::int64_t target = run_->targetId();
    std::vector<ViewPtr> rows{
        row(std::string(t.size()), text(std::string(t.maximumUploadSizeIsPer(IntExtension::formatBytes(run_->maximumContentLength()))))),
        row(std::string(t.targetLabel()), target > 0 ? ViewPtr(ZQFolderPath::make({.folderId = target})) : text("--")),
        row(std::string(run_->files().size() == 1 ? t.file() : t.filesLabel()), text(names.empty() ? "--" : names))};
    if (processing) {
      rows.push_back(spinnerStrip());
      rows.push_back(importStatusStrip(status_));
    }
    // The result row appears only once there is a log, whereas the slide-out shows it from the
    // start.
    if (!run_->log().empty()) rows.push_back(resultRow(context, run_->log(), scope_.bus));
    const TavrixText* lasting = &TavrixText::of(context);
    auto browse = browseButton(*run_, lasting, {"json"});
    auto import = ZQImportButton::make(
        {.onPressed = [this, lasting] { run_->import(*lasting); }, .disabled = !run_->canImport(), .showLabel = true});
    // A framed panel as wide as a slide-out and as high as the tab.
    auto form = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    // Without a form model above this view, the width comes from a default-made one.
    const double width = form ? form->slideoutWidth() : ZQFormFieldModel().slideoutWidth();
    auto column = ev::Padding({.padding = ev::EdgeInsets::all(20), .child = ev::Column({.children = std::move(rows)})});
    auto footer = material::ZQDialogFooter::make({.children = {import}, .leading = {browse}});
    // The rows scroll in what the footer leaves of the height (the height
    // less 74 with the frame), starting at their top.
    const auto& colors = ZQMaterialTheme::of(context).colors;
    auto panel = ev::DecoratedBox(
        {.color = colors.dialogBackground,
         .borderColor = colors.divider,
         .borderWidth = 1,
         .child = ev::Column({.children = {ev::Expanded({.child = ev::ScrollView({.child = column})}), footer}})});
    // The two spacers share the spare width equally and so centre the panel: with 1200 available
    // and a width of 600, each takes 300. Stretch gives the panel the full height, which its
    // expanded rows divide with the footer.
    auto body = ev::Row({.children = {ev::Spacer(), ev::SizedBox({.width = width, .child = panel}), ev::Spacer()},
                         .crossAlign = ev::CrossAlign::Stretch});
    return ZQApplicationScaffold::make({.caption = view().caption(context), .body = body});
  }

 private:
  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQJsonImportRun> run_;
  std::shared_ptr<ZQImportStatusModel> status_;
  ev::ListenerBinding<ev::Listenable> binding_;
};

}  // namespace

// The model must not be null: the table reads its counts without a check.
ViewPtr importStatusStrip(const std::shared_ptr<ZQImportStatusModel>& model) {
  return ev::SizedBox({.height = 105, .child = std::make_shared<const StatusTable>(model)});
}

std::unique_ptr<ev::StateBase> ZQSpreadsheetImportSlideout::createState() const {
  return std::make_unique<SpreadsheetImportState>();
}

ZQCaptionFunction ZQSpreadsheetImportSlideout::caption(ev::BuildContext&) const {
  // The texts are looked up when the caption is asked for, through rootTexts() and not the build
  // context, so the function holds no context. The result is copied into a string of its own
  // because the texts object is a temporary.
  return captionOf([] { return std::string(ZQImportTexts(rootTexts()).importSpreadsheetCaption()); });
}

std::unique_ptr<ev::StateBase> ZQJsonImportApp::createState() const { return std::make_unique<JsonImportState>(); }

ZQCaptionFunction ZQJsonImportApp::caption(ev::BuildContext&) const {
  return captionOf([] { return std::string(ZQImportTexts(rootTexts()).jsonImportCaption()); });
}

}  // namespace tavrix
