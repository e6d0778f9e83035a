/*
 * Hosts the imposition editor for one file record. The view carries only its parameter map; its
 * state resolves the record from that, opens the stored template and hands the template, its two
 * models and some small per-editor models down through nested providers. Changes to the parameters
 * also flow sideways: a listener copies the sheet size, the page size and the sides into the
 * file-name composer, so that the composed name follows them. initState() has to run that copy
 * once before it calls opened(), or the editor could start out as changed.
 */
#include "appkit/viewers/zq_file_content_body.h"
#include "appkit/viewers/zq_file_content_source.h"
#include "appkit/viewers/zq_single_file_apps.h"
#include "core/extensions/number_extension.h"
#include "core/json/json_object_v2.h"
#include "core/mixins/root_context.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/translations/tavrix_text.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "imposition/models/zq_imposition_stored_template.h"
#include "imposition/views/zq_imposition_editor.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using PartType = ZQFilenameComposerPartType;

namespace {

// Runs at program start and ties the component tag to fromMap(), by which the widget factory can
// make the view from a parameter map.
const ZQWidgetFactory::Registration kImpositionApp(tags::kFileRecordEditorImpositionApp,
                                                   &ZQFileRecordEditorImpositionApp::fromMap);

// Any failure to resolve the record ends in an empty record, so the callers, the editor's state
// and the caption, can use the result without handling an exception.
std::shared_ptr<TavrixFile> impositionPayloadOf(const ValueMapPtr& parameters, const FilesStore* store) {
  try {
    return ZQFileContentSource::resolvePayload(parameters, store);
  } catch (...) {
    return ZQFileContentSource::emptyRecord();
  }
}

// Holds what must outlive a rebuild: the record, the stored template and its models. build() only
// wraps these in providers, so unsaved edits survive a new build.
class ImpositionAppState final : public ev::State<ZQFileRecordEditorImpositionApp> {
 public:
  void initState() override {
    // The three lookups may find nothing. The code that uses them has to allow for null, as
    // dispose() does for the client and the user.
    client_ = ZQProvider<Client>::maybeOf(context());
    user_ = ZQProvider<ZQUserInfoModel>::maybeOf(context());
    files_ = ZQProvider<FilesStore>::maybeOf(context());
    record_ = view().payload(files_.get());
    stored_ = std::make_shared<ZQImpositionStoredTemplate>(*record_);
    // These are the same objects that stored_ owns, not copies: an edit made through the providers
    // is what changed() and writeInto() see.
    parameters_ = stored_->parameters();
    composer_ = stored_->composer();
    parametersListener_.listen(parameters_, [this] { ON_UpdateFilenameComposerDimensions(); });
    // The listener hears only later changes, so the first copy is made by hand. It may alter the
    // composer, for instance when the stored name still holds an older sheet size.
    ON_UpdateFilenameComposerDimensions();
    // The composer in step with the stored sizes is what was opened.
    stored_->opened();
  }
  // The listener goes first, then the record's lock is released. Without a client or a user no
  // release is sent; a record without an id passes 0.
  void dispose() override {
    parametersListener_.reset();
    if (client_ && user_) zqReleaseRecordLock(*client_, *user_, record_->id.value_or(0));
  }
  ViewPtr build(ev::BuildContext& context) override {
    auto scaffold = ZQProvider<ZQScaffoldModel>::maybeOf(context);
    // Made once and reused, so that each build hands the same two view objects to the scaffold.
    if (!body_) {
      body_ = std::make_shared<const ZQImpositionScaffold>();
      drawer_ = std::make_shared<const ZQImpositionDrawer>();
    }
    // Made at each build, so that the caption follows the language (the
    // caption depends on it); the editor and the drawer stay as they are.
    ViewPtr page = ZQApplicationScaffold::make({.caption = view().caption(context),
                                                .body = body_,
                                                .drawer = drawer_,
                                                .menuEnabled = true,
                                                .roomForCloseButton = scaffold && !scaffold->fixedDrawer()});
    // Each step wraps the page of the step before, so the last provider made is the outermost one.
    // The editor and the drawer sit below all of them and can look up any of these models.
    page = ZQProvider<ZQFilenameComposerModel>::make(
        {.create = [composer = composer_](ev::BuildContext&) { return composer; }, .child = page});
    page = ZQProvider<ZQImpositionParametersModel>::make(
        {.create = [parameters = parameters_](ev::BuildContext&) { return parameters; }, .child = page});
    page = ZQProvider<ZQImpositionStoredTemplate>::make(
        {.create = [stored = stored_](ev::BuildContext&) { return stored; }, .child = page});
    // This model is created by the provider itself, which is why disposeValue is set here. The
    // composer, the parameters and the stored template above belong to this state, so their
    // providers leave disposeValue out.
    page = ZQProvider<ZQDatabaseObjectModel>::make(
        {.create = [record = record_](ev::BuildContext&) { return ZQDatabaseObjectModel::fromDatabaseObject(*record); },
         .child = page,
         .disposeValue = true});
    // The editor's own report: what its Validate and Save publish reaches
    // its metadata panel, and nothing of another editor's.
    page = ZQProvider<ZQValidationReportModel>::make(
        {.create = [](ev::BuildContext&) { return std::make_shared<ZQValidationReportModel>(); },
         .child = page,
         .disposeValue = true});
    // Copied into a local for the lambda to capture; a record that has no id yet is provided as 0.
    const std::int64_t id = record_->id.value_or(0);
    return ZQProvider<ZQRecordIdModel>::make(
        {.create = [id](ev::BuildContext&) { return ZQRecordIdModel::fromRecordId(id); }, .child = page, .disposeValue = true});
  }

 private:
  void ON_UpdateFilenameComposerDimensions() {
    ZQFileRecordEditorImpositionApp::updateFilenameComposerDimensions(*parameters_, *composer_);
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<TavrixFile> record_;
  std::shared_ptr<ZQImpositionStoredTemplate> stored_;
  std::shared_ptr<ZQImpositionParametersModel> parameters_;
  std::shared_ptr<ZQFilenameComposerModel> composer_;
  ev::ListenerBinding<ZQImpositionParametersModel> parametersListener_;
  ViewPtr body_;
  ViewPtr drawer_;
};

}  // namespace

// Works on the two models alone and needs no state, so it serves both the first copy and each
// later notification. Only the data of the three parts changes; which parts are selected, and
// their order, is left to the composer.
void ZQFileRecordEditorImpositionApp::updateFilenameComposerDimensions(const ZQImpositionParametersModel& parameters,
                                                                       ZQFilenameComposerModel& composer) {
  // The exception is caught for each part separately: a composer that lacks the sheet size still
  // gets its page size and sides. The part is copied with new data and set again rather than
  // changed in place. The sides part becomes "EZ" for the type "single-sided" and "DZ" for every
  // other type.
  const auto set = [&composer](PartType type, std::string data) {
    try {
      composer.setItemData(composer.getItemData(type)->copyWith(std::move(data)));
    } catch (const std::logic_error&) {
      // A stored composer without that part.
    }
  };
  set(PartType::sheet_size, formatDimensions(parameters.sheetWidth().asNum(), parameters.sheetHeight().asNum()));
  set(PartType::page_size, formatDimensions(parameters.pageWidth().asNum(), parameters.pageHeight().asNum()));
  set(PartType::sides, parameters.impositionType() == "single-sided" ? "EZ" : "DZ");
}

ZQFileRecordEditorImpositionApp::ZQFileRecordEditorImpositionApp(ev::KeyPtr key, ValueMapPtr parameters)
    : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
ViewPtr ZQFileRecordEditorImpositionApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQFileRecordEditorImpositionApp>(key, parameters);
}
std::unique_ptr<ev::StateBase> ZQFileRecordEditorImpositionApp::createState() const {
  return std::make_unique<ImpositionAppState>();
}
// Resolves the record anew at each call. The state calls it once and keeps the result, so that the
// editor works on one record throughout.
std::shared_ptr<TavrixFile> ZQFileRecordEditorImpositionApp::payload(const FilesStore* store) const {
  return impositionPayloadOf(parameters, store);
}
// The name is looked up inside the returned function, not here, so a caption asked for later can
// show a name that has changed in the store. The parameter map and the store are captured as
// shared pointers and stay alive as long as the function does.
ZQCaptionFunction ZQFileRecordEditorImpositionApp::caption(ev::BuildContext& context) const {
  auto files = ZQProvider<FilesStore>::maybeOf(context);
  const TavrixText* made = &TavrixText::of(context, TextLanguage::en);
  return captionOf([parameters = parameters, files, made] {
    const std::string name = impositionPayloadOf(parameters, files.get())->name;
    return rootTexts(*made).editImposition(name);
  });
}

}  // namespace tavrix
