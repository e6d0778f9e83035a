/*
 * Connects the export models to modal dialogs and turns the closing of a dialog into a future
 * string. A show function opens the dialog, whose state builds a model from the services found in
 * the context and gives it a callback that closes the dialog with the model's answer. From then on
 * the model holds the options and the run: edits in the form flow into it, its notifications cause
 * a rebuild, and build reads what it shows from it. The state must dispose the model when it goes.
 */
#include "appkit/dialogs/exports/zq_export_dialogs.h"

#include <utility>

#include "appkit/dialogs/exports/zq_dna_history_export.h"
#include "appkit/dialogs/exports/zq_spreadsheet_export_files.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/overlay.h"
#include "metadata/zq_metadata_container.h"
#include "metadata/zq_metadata_settings.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// With dismissible off, a click beside the dialog cannot cut off a running export; closing goes
// through the callback given to the model. Both kinds of dialog use these options.
const engine::view::DialogOptions kExportDialog{.dismissible = false, .barrierColor = ev::Color::rgb(0x000000, 0.5)};

// Gathers what a model needs while a context is at hand, since the model is not given one. Client
// and bus go over as plain pointers and are not kept alive by the services, while user and
// applications are shared. The error reporter and the clock stay empty, which makes
// ZQExportOptions::report and ZQExportOptions::now use their defaults.
ZQExportServices exportServices(ev::BuildContext& context) {
  return ZQExportServices{.client = context.maybeRead<Client>().get(),
                          .bus = context.maybeRead<EventBus>().get(),
                          .user = context.maybeRead<ZQUserInfoModel>(),
                          .applications = context.maybeRead<ZQApplicationsStore>(),
                          .locale = [] { return DefaultLocale::current(); },
                          .texts = &TavrixText::of(context, TextLanguage::en)};
}

// The form field model is optional: without one in the context, a default-constructed model
// supplies the width.
double slideoutWidth(ev::BuildContext& context) {
  auto fields = context.maybeRead<ZQFormFieldModel>();
  return fields ? fields->slideoutWidth() : ZQFormFieldModel().slideoutWidth();
}

// The options form: the options record in a metadata container, in edit
// mode and form view, over the dialog's own definitions.
ViewPtr optionsForm(ev::BuildContext& context, const std::shared_ptr<ev::GlobalKey>& key,
                    std::shared_ptr<IDatabaseObject> options,
                    const std::vector<std::shared_ptr<TavrixMetadataDefinition>>& definitions, bool disabled,
                    ZQMetadataSettings::ValueChanged changed) {
  // The settings are built anew for each build, so a rebuild carries the current options and
  // disabled flag into the form. The definitions go in as fakeMetadataDefinitions because the
  // option fields are not stored metadata.
  auto settings = std::make_shared<const ZQMetadataSettings>(
      ZQMetadataSettings{.entity = std::move(options),
                         .metadataDefinitionsStore = context.maybeRead<MetadataDefinitionsStore>(),
                         .foldersStore = context.maybeRead<FoldersStore>(),
                         .mode = ZQMetadataContainerMode::edit,
                         .viewtype = ViewType::form,
                         .disabled = disabled,
                         .fakeMetadataDefinitions = definitions,
                         .valueChangedCallback = std::move(changed)});
  // The key must be the one given to formChanged, which finds this container's state through it.
  return ZQMetadataContainer::make({.key = key, .settings = settings});
}

ViewPtr footerText(std::string text) { return ev::Text(std::move(text), {.size = 14}); }

// A change in the form hands the form's copy of the options to the model.
template <class Model>
ZQMetadataSettings::ValueChanged formChanged(const void* owner, std::shared_ptr<ev::GlobalKey> key,
                                             std::shared_ptr<Model> model) {
  // The callback shares ownership of key and model, so both stay valid for as long as the callback
  // exists, even after the dialog state has let go of them. The owner pointer is passed on and not
  // dereferenced here.
  return ZQMetadataSettings::ValueChanged::of(
      owner, "valueChanged", [key = std::move(key), model = std::move(model)](const IMetadataEditorComponent&,
                                                                              IMetadataEditorState&) {
        // The component and state passed in are ignored. The model receives the whole options
        // record, not the one changed field, so it has nothing to merge.
        auto* container = key->currentState<ZQMetadataContainerState>();
        // Without a current container state the change is dropped and the model keeps the options
        // it had; the same holds when fetchData returns nothing.
        if (!container) return;
        if (auto data = container->fetchData()) model->optionsChanged(*data);
      });
}

// ---- DNA history ----

class ZQDnaHistoryExportDialogState final : public ev::State<ZQDnaHistoryExportDialog> {
 public:
  void initState() override {
    // The closing callback uses this and its context, so it is bound to the state's guard and not
    // handed over bare. The new uuid is made once per opened dialog.
    model_ = std::make_shared<ZQDnaHistoryExport>(
        exportServices(context()), view().params.recordIds, ZQUuidFactory::instance().newUuid(),
        guard().bind([this](const std::string& answer) { ev::closeDialog<std::string>(context(), answer); }));
    // Listening comes before start, so that a change announced during start already leads to a
    // rebuild.
    listener_.listen(model_, [this] { setState(); });
    model_->start();
  }
  void dispose() override {
    // The listener goes first, so nothing the model announces while it is being disposed can call
    // setState on a state that is going away. The model is disposed explicitly because the form's
    // callbacks share it: dropping model_ alone need not destroy it.
    listener_.reset();
    model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    // The form stays in place during a run but is disabled, so the options cannot be edited while
    // the export works with them.
    std::vector<ViewPtr> body{optionsForm(context, containerKey_, model_->options(), definitions_,
                                          model_->processing(), formChanged(this, containerKey_, model_))};
    // The progress block exists only during a run and is added below the form. Until the model has
    // a message, "--" holds its place.
    if (model_->processing()) {
      body.push_back(ev::Center(ev::Column(
          {.children = {ev::SizedBox({.height = 20}), ev::Spinner({}), ev::SizedBox({.height = 10}),
                        ev::Text(model_->message().value_or("--")),
                        ZQLinearProgressIndicator::make({.value = model_->progressCurrent(),
                                                         .maximum = model_->progressMaximum(),
                                                         .width = 450})},
           .crossAlign = ev::CrossAlign::Center})));
    }
    // Each button asks the model its own question instead of testing processing, so the model
    // alone decides whether a run that has begun can still be cancelled.
    return material::ZQDialog::make(
        {.width = slideoutWidth(context),
         .footer = material::ZQDialogFooter::make(
             {.children = {ZQNamedButtons::make(ZQNamedButtonKind::cancel, {.onPressed = [this] { model_->cancel(); },
                                                                            .disabled = !model_->canCancel(),
                                                                            .showLabel = true}),
                           ZQNamedButtons::make(ZQNamedButtonKind::export_,
                                                {.onPressed = [this] { model_->exportNow(); },
                                                 .disabled = !model_->canExport(),
                                                 .showLabel = true})},
              .leading = {footerText(model_->footerText())}}),
         .body = material::ZQDialogBody::make({.children = {ev::Column({.children = std::move(body)})}}),
         .header = material::ZQDialogHeader::make({.title = [text = std::string(texts.selectHistoryExportOptionsLabel())] { return text; }})});
  }

 private:
  // Made once per state, so that every rebuild uses the same key and a callback from an earlier
  // build still finds the form.
  std::shared_ptr<ev::GlobalKey> containerKey_ = std::make_shared<ev::GlobalKey>();
  // Also made once, so rebuilds pass on the same definition objects.
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions_ = ZQDnaHistoryExport::definitions();
  std::shared_ptr<ZQDnaHistoryExport> model_;
  ev::ListenerBinding<ev::Listenable> listener_;
};

// ---- Files ----

class ZQSpreadsheetExportFilesDialogState final : public ev::State<ZQSpreadsheetExportFilesDialog> {
 public:
  void initState() override {
    auto& c = context();
    const auto& p = view().params;
    // Both objects are optional. Without an application the labels are null and the prefixes
    // empty; without a configuration the region field is "regio".
    auto application = c.maybeRead<IApplication>();
    auto configuration = c.maybeRead<ZQCustomerConfiguration>();
    // One model class serves both exports: the users flag picks the kind, and the remaining
    // parameters are copied as they are. For users opened through ZQSpreadsheetExportUsersDialog
    // the folder is null, as that function does not set it.
    model_ = std::make_shared<ZQSpreadsheetExportFiles>(
        exportServices(c),
        ZQSpreadsheetExportFilesSources{.files = c.maybeRead<FilesStore>(),
                                        .folders = c.maybeRead<FoldersStore>(),
                                        .definitions = c.maybeRead<MetadataDefinitionsStore>(),
                                        .labels = application ? application->labels() : nullptr,
                                        .labelPrefixes = application ? application->labelNames()
                                                                     : std::vector<std::string>{},
                                        .regionField = configuration ? configuration->metaDnaRegio() : "regio",
                                        .users = c.maybeRead<UsersStore>()},
        ZQSpreadsheetExportFilesParams{.kind = p.users ? ZQSpreadsheetExportKind::users : ZQSpreadsheetExportKind::files,
                                       .folder = p.folder,
                                       .filteredRecordIds = p.filteredRecordIds,
                                       .unfilteredRecordIds = p.unfilteredRecordIds,
                                       .fields = p.fields},
        guard().bind([this](const std::string& answer) { ev::closeDialog<std::string>(context(), answer); }));
    // Unlike the history dialog, nothing is started here; the model is next called by an edit in
    // the form or by one of the buttons.
    listener_.listen(model_, [this] { setState(); });
  }
  void dispose() override {
    // The listener has to be gone before the model is disposed, for the same reason as in the
    // history dialog.
    listener_.reset();
    model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    // Read once, so that both buttons and the busy flag agree within one build.
    const bool processing = model_->processing();
    // A run marks the whole dialog busy, so the form itself is passed as not disabled. Cancel is
    // off as well: once this export runs, the dialog offers no way to stop it.
    return material::ZQDialog::make(
        {.width = slideoutWidth(context),
         .height = 310,
         .footer = material::ZQDialogFooter::make(
             {.children = {ZQNamedButtons::make(ZQNamedButtonKind::cancel, {.onPressed = [this] { model_->cancel(); },
                                                                            .disabled = processing,
                                                                            .showLabel = true}),
                           ZQNamedButtons::make(ZQNamedButtonKind::export_,
                                                {.onPressed = [this] { model_->exportNow(); },
                                                 .disabled = processing,
                                                 .showLabel = true})},
              .leading = {footerText(model_->footerText())}}),
         .body = material::ZQDialogBody::make(
             {.children = {optionsForm(context, containerKey_, model_->options(), definitions_, false,
                                       formChanged(this, containerKey_, model_))}}),
         .header = material::ZQDialogHeader::make({.title = [text = std::string(texts.selectExportOptionsLabel())] { return text; }}),
         .busy = processing});
  }

 private:
  std::shared_ptr<ev::GlobalKey> containerKey_ = std::make_shared<ev::GlobalKey>();
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions_ = ZQSpreadsheetExportFiles::definitions();
  std::shared_ptr<ZQSpreadsheetExportFiles> model_;
  ev::ListenerBinding<ev::Listenable> listener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQDnaHistoryExportDialog::createState() const {
  return std::make_unique<ZQDnaHistoryExportDialogState>();
}

engine::async::Future<std::string> ZQDnaHistoryExportDialog::show(ev::BuildContext& context,
                                                                  ZQDnaHistoryExportDialogParams params) {
  // The builder owns the parameters and passes them to make without giving them up, so it can run
  // more than once with the same result.
  auto shown = ev::showDialog<std::string>(
      context, [params = std::move(params)](ev::BuildContext&) { return make(params); }, kExportDialog);
  // A dialog that closes without an answer gives "", which is neither "yes" nor "no"; a caller
  // that wants to know about success should compare with "yes".
  return shown.then([](const std::optional<std::string>& answer) { return answer.value_or(""); });
}

std::unique_ptr<ev::StateBase> ZQSpreadsheetExportFilesDialog::createState() const {
  return std::make_unique<ZQSpreadsheetExportFilesDialogState>();
}

engine::async::Future<std::string> ZQSpreadsheetExportFilesDialog::show(ev::BuildContext& context,
                                                                        ZQSpreadsheetExportFilesDialogParams params) {
  // As in the history dialog, the parameters live in the builder and not in the caller's frame,
  // which may be gone by the time the dialog is built.
  auto shown = ev::showDialog<std::string>(
      context, [params = std::move(params)](ev::BuildContext&) { return make(params); }, kExportDialog);
  return shown.then([](const std::optional<std::string>& answer) { return answer.value_or(""); });
}

engine::async::Future<std::string> ZQSpreadsheetExportUsersDialog::show(ev::BuildContext& context,
                                                                        ZQSpreadsheetExportUsersDialogParams params) {
  // No dialog of its own: the users flag is set, folder and key keep their defaults, and the lists
  // are moved because the parameters are not needed afterwards.
  return ZQSpreadsheetExportFilesDialog::show(context, {.users = true,
                                                        .filteredRecordIds = std::move(params.filteredRecordIds),
                                                        .unfilteredRecordIds = std::move(params.unfilteredRecordIds),
                                                        .fields = std::move(params.fields)});
}

}  // namespace tavrix
