/*
 * Shows a file or folder record in a slide-out without letting it be saved, and registers one
 * factory function for each of the two. Both share one view class and one state; the kind set at
 * creation picks the store, the record type, the caption and whether a history footer can appear.
 * The state makes a ZQRecordViewerModel from the parameters, listens to it and starts it. From
 * then on each notification of the model leads to a rebuild from its current values, and the
 * history navigator feeds its choice back through the same model. Closing is only an event on the
 * bus.
 */
#include "appkit/slideouts/zq_record_viewer_slideouts.h"

#include <nlohmann/json.hpp>

#include "appkit/slideouts/zq_history_navigator.h"
#include "appkit/slideouts/zq_record_viewer_model.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/json/json_blob.h"
#include "core/mixins/root_context.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using ViewerKind = ZQRecordViewerSlideout::Kind;

namespace {

// Without a store the result is a blank record of the right class, never null, so that a caller
// such as caption() can read its name even where no session objects are provided.
std::shared_ptr<IDatabaseObject> viewerPayload(ViewerKind kind, const ValueMapPtr& parameters, const FilesStore* files,
                                           const FoldersStore* folders) {
  if (kind == ViewerKind::file) {
    if (files) return ZQSlideoutRecords::payload<TavrixFile>(parameters.get(), *files);
    return IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  }
  if (folders) return ZQSlideoutRecords::payload<TavrixFolder>(parameters.get(), *folders);
  return IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
}

// The folder viewer's "Description" row, unless the folder has its own.
std::shared_ptr<TavrixMetadataDefinition> descriptionField() {
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  d->name = "description";
  d->inputType = "TextInput";
  d->valueType = "String";
  d->active = true;
  d->label = JsonBlob::fromString(R"({"nl_NL":"Omschrijving","en_US":"Description"})");
  return d;
}

// model_ is null when the session scope is incomplete. container() and captionText() use it
// without a test: build() returns before the first, and the caption answer is started only once
// the model exists.
class ZQRecordViewerSlideoutState final : public ev::State<ZQRecordViewerSlideout> {
 public:
  void initState() override {
    const auto kind = view().kind;
    scope_ = ZQSlideoutScope::read(context());
    const auto& parameters = view().parameters;
    // Set before the early return below, because build() needs the component id for the slide-out
    // without a session too.
    info_ = parameters ? ZQApplicationInfo::fromMap(*parameters) : ZQApplicationInfo::make({});
    if (!scope_.complete()) return;
    auto payload = viewerPayload(kind, parameters, scope_.files.get(), scope_.folders.get());
    std::shared_ptr<RecordStoreBase> store = kind == ViewerKind::file ? std::static_pointer_cast<RecordStoreBase>(scope_.files)
                                                                : std::static_pointer_cast<RecordStoreBase>(scope_.folders);
    model_ = std::make_shared<ZQRecordViewerModel>(scope_.viewerServices(store), payload,
                                                   kind == ViewerKind::file ? info_->pushValue : std::string());
    // The callback and the listener are attached before start(), so that the busy notification and
    // the outcome of the root lookup reach this state.
    model_->onWithTabs = [this](bool withTabs) { scope_.setFullWidth(withTabs); };
    listener_.listen(model_, [this] { setState(); });
    if (kind == ViewerKind::file && scope_.bus) {
      // The answer holds a bare this, so it is bound to the state's guard as well as cancelled in
      // dispose().
      caption_.start(*scope_.bus, info_->componentId, guard().bind([this] { return captionText(); }));
    }
    model_->start();
  }

  void dispose() override {
    // The caption answer and the listener go first, so that nothing asks for text or a rebuild
    // while the model is being disposed.
    caption_.cancel();
    listener_.reset();
    if (model_) model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!model_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const bool file = view().kind == ViewerKind::file;
    // The form waits for the root lookup, since its settings take the root folder's name, the
    // labels and the tabs from it.
    ViewPtr body = model_->busy() ? ev::Center(ev::Spinner({})) : container();
    std::vector<ViewPtr> footer;
    auto record = model_->record();
    // The kind is tested first: the cast to TavrixFile is valid for a file record only. A file
    // without a withHistory value gets no navigator.
    if (file && std::static_pointer_cast<TavrixFile>(record)->withHistory.value_or(false)) {
      // The navigator works on its own copy, apart from the record the form shows.
      auto copy = std::static_pointer_cast<TavrixFile>(ZQSlideoutRecords::copyOf(*record));
      // The key is built from the id and not the version: every version that carries id 42 gives
      // "history-42", so stepping through the history does not change the navigator's key, while
      // the form's key comes from the record shown.
      footer.push_back(ZQHistoryNavigator::make(
          {.key = ev::key("history-" + std::to_string(record->id.value_or(0))),
           .record = copy,
           .onHistoryInfo = [this](std::shared_ptr<TavrixFile> version, std::shared_ptr<const nlohmann::ordered_json> report) {
             // The model notifies, and the rebuild hands the version and its report to the form
             // and the legend together.
             model_->showVersion(std::move(version), std::move(report));
           }}));
      // The report is null until the navigator gives one, and again after a changed record arrives
      // from the store.
      footer.push_back(ZQHistoryLegend::make({.report = model_->historyReport()}));
    }
    footer.push_back(ev::Spacer());
    footer.push_back(ZQCloseButton::make({.onPressed = [this] { close(); },
                                          .disabled = file && model_->busy(),
                                          .showLabel = true}));
    ViewPtr slideout = ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = body,
         .actions = std::move(footer),
         .scrollable = !model_->withTabs(),
         .padded = !model_->withTabs()});
    // Tabs are decided in the root lookup, which start() runs for files only, so a folder viewer
    // returns here.
    if (!model_->withTabs()) return slideout;
    // Made at the first build with tabs and then kept, so that rebuilds hand the fields below the
    // same model. It copies the surrounding model at that moment with both widths set to 299;
    // later changes to the surrounding one are not taken over.
    if (!tabsFields_) {
      auto fields = context.maybeRead<ZQFormFieldModel>();
      tabsFields_ = fields ? fields->copyWith({.dataWidth = 299, .labelWidth = 299})
                           : std::make_shared<ZQFormFieldModel>(ZQFormFieldModelParams{.dataWidth = 299, .labelWidth = 299});
    }
    // A local shared pointer for the lambda to capture, so that the provider shares ownership of
    // the model and does not reach into this state.
    auto model = tabsFields_;
    return ZQProvider<ZQFormFieldModel>::make({.create = [model](ev::BuildContext&) { return model; }, .child = slideout});
  }

 private:
  ViewPtr container() {
    const bool file = view().kind == ViewerKind::file;
    auto record = model_->record();
    // An inactive record disables the three extra rows as well as the form itself.
    const bool inactive = !record->active;
    std::vector<ZQMetadataFieldEntry> rows{
        zqContextRow(model_->parent(), inactive, false),
        zqRecordFieldRow(ZQRecordFieldKind::userGroups, record, inactive, false, false),
        zqRecordFieldRow(ZQRecordFieldKind::users, record, inactive, false, false)};
    const std::string type = file ? "TavrixFile" : "TavrixFolder";
    // The settings are made anew at each build and are const from then on, so a change in the
    // model reaches the form through a new object. The labels are passed only with tabs, and the
    // description row only for a folder.
    auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = record,
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::view,
        .viewtype = ViewType::form,
        .disabled = inactive,
        .excludedFields = scope_.excludedViewerFields(),
        .fakeMetadataDefinitions = file ? std::vector<std::shared_ptr<TavrixMetadataDefinition>>{}
                                        : std::vector<std::shared_ptr<TavrixMetadataDefinition>>{descriptionField()},
        .showSystemFields = true,
        .showFileType = true,
        .readOnly = model_->readOnly(),
        .rootFolderName = model_->rootFolderName(),
        .labels = model_->withTabs() ? scope_.labels() : nullptr,
        .historyDiff = model_->historyReport(),
        .suffixFields = std::move(rows),
        .withTabs = model_->withTabs()});
    // Another version or a changed record builds a fresh form.
    return ZQMetadataContainer::make({.key = ev::key(record->getRecordKey(type)), .settings = settings});
  }

  std::string captionText() const {
    const auto& record = *model_->record();
    // The customer's provider needs a build context, hence the mounted() test; otherwise the
    // standard text is used. The record is read at each call, so a version chosen in the history
    // counts too.
    if (scope_.providers && scope_.providers->fileRecordCaptionProvider && mounted()) {
      return scope_.providers->fileRecordCaptionProvider(const_cast<ZQRecordViewerSlideoutState*>(this)->context(),
                                                        record);
    }
    return std::string(rootTexts().fileNamed(record.name));
  }

  void close() {
    // The state does not remove itself: it only fires the event with its component id, and without
    // a bus nothing happens.
    if (scope_.bus) scope_.bus->fire(ZQApplicationStopEvent(info_->componentId));
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQRecordViewerModel> model_;
  std::shared_ptr<ZQFormFieldModel> tabsFields_;
  ZQCaptionAnswer caption_;
  ev::ListenerBinding<ev::Listenable> listener_;
};

}  // namespace

ViewPtr ZQRecordViewerSlideout::createFileViewer(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQRecordViewerSlideout>(ViewerKind::file, key, parameters);
}

ViewPtr ZQRecordViewerSlideout::createFolderViewer(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQRecordViewerSlideout>(ViewerKind::folder, key, parameters);
}

std::unique_ptr<ev::StateBase> ZQRecordViewerSlideout::createState() const {
  return std::make_unique<ZQRecordViewerSlideoutState>();
}

ZQCaptionFunction ZQRecordViewerSlideout::caption(ev::BuildContext& context) const {
  auto files = context.maybeRead<FilesStore>();
  auto folders = context.maybeRead<FoldersStore>();
  auto record = viewerPayload(kind, parameters, files.get(), folders.get());
  const std::string name = record->name;
  const bool file = kind == ViewerKind::file;
  // The name is fixed here, while the text around it is looked up at each call. Only values are
  // captured, so the function can outlive the context and the stores.
  return captionOf([file, name] {
    const TavrixText& texts = rootTexts();
    return std::string(file ? texts.fileNamed(name) : texts.folderNamed(name));
  });
}

namespace {
// These objects register their tags when they are constructed at program start. If nothing pulls
// this object file out of a static library, the linker leaves it out and neither tag is
// registered.
const ZQWidgetFactory::Registration kFileViewerRegistration(tags::kFileRecordViewerSlideout,
                                                            &ZQRecordViewerSlideout::createFileViewer);
const ZQWidgetFactory::Registration kFolderViewerRegistration(tags::kFolderRecordViewerSlideout,
                                                              &ZQRecordViewerSlideout::createFolderViewer);
}  // namespace

}  // namespace tavrix
