/*
 * Registers two applications that each open a single file record, and holds the state behind them.
 * A parameter map enters through fromMap, payloadOf turns it into a record, and the state builds a
 * scaffold around that record: the viewer puts a registry-made slide-out beside a blank body, the
 * editor puts its slide-out in the body itself. Both states build that inner view on first need
 * and hand the same instance to later builds. The editor's state also looks up client and user
 * when it starts, because its dispose needs them to give the record's lock back.
 */
#include "appkit/viewers/zq_single_file_apps.h"

#include "appkit/slideouts/zq_file_record_editor_slideout.h"
#include "appkit/viewers/zq_file_content_body.h"
#include "appkit/viewers/zq_file_content_source.h"
#include "core/labels/label_translations.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/applications/zq_applications_store.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Namespace-scope constants, so both tags are tied to their fromMap during static initialisation;
// nothing else here reads them.
const ZQWidgetFactory::Registration kViewer(tags::kFileRecordViewerApp, &ZQFileRecordViewerApp::fromMap);
const ZQWidgetFactory::Registration kDna(tags::kFileRecordEditorUserDnaApp, &ZQFileRecordEditorUserDnaApp::fromMap);

// Whatever resolvePayload throws ends here as an empty record, so callers read id and name without
// a try of their own. The store may be null: callers pass files.get() even when no FilesStore is
// provided.
std::shared_ptr<TavrixFile> payloadOf(const ValueMapPtr& parameters, const FilesStore* store) {
  try {
    return ZQFileContentSource::resolvePayload(parameters, store);
  } catch (...) {
    return ZQFileContentSource::emptyRecord();
  }
}

ViewPtr greyBody() { return ev::DecoratedBox({.color = ev::Color::rgb(0xfafafa), .child = ev::Empty()}); }

// Keeps the slide-out across rebuilds. It stays with the record and the active application id
// found when it was made.
class RecordViewerAppState final : public ev::State<ZQFileRecordViewerApp> {
 public:
  void initState() override {
    // Without parameters an info with default fields stands in, since makeSlideout dereferences
    // info_ unchecked.
    info_ = view().parameters ? ZQApplicationInfo::fromMap(*view().parameters) : ZQApplicationInfo::make({});
    store_ = ZQProvider<ZQApplicationsStore>::maybeOf(context());
  }
  ViewPtr build(ev::BuildContext& context) override {
    auto scaffold = ZQProvider<ZQScaffoldModel>::maybeOf(context);
    // While no widget factory is provided makeSlideout returns null, so the next build tries
    // again; once made, the slide-out is not made anew.
    if (!slideout_) slideout_ = makeSlideout(context);
    return ZQApplicationScaffold::make({.caption = view().caption(context),
                                        .body = greyBody(),
                                        .slideout = slideout_,
                                        .roomForCloseButton = scaffold && !scaffold->fixedDrawer()});
  }

 private:
  ViewPtr makeSlideout(ev::BuildContext& context) {
    auto registry = ZQProvider<IWidgetFactory>::maybeOf(context);
    if (!registry) return nullptr;
    auto files = ZQProvider<FilesStore>::maybeOf(context);
    const auto record = payloadOf(view().parameters, files.get());
    // The store's active id wins over the id in the parameters, which serves when there is no
    // store or nothing is active.
    const auto active = store_ ? store_->activeId() : std::nullopt;
    // The record travels as its id in text, not as an object: id 42 becomes "42", a record without
    // an id "0".
    auto parameters = ValueMap::make({{"parentId", Value()},
                                      {"componentRef", Value()},
                                      {"componentId", Value(active ? *active : info_->componentId)},
                                      {"componentTag", Value(info_->componentTag)},
                                      {"componentUnique", Value(info_->componentUnique)},
                                      {"payload", Value(std::to_string(record->id.value_or(0)))},
                                      {"pushValue", Value(info_->pushValue)},
                                      {"modal", Value(false)},
                                      {"fullWidth", Value(false)},
                                      {"ignorePayload", Value(false)},
                                      {"childApp", Value()},
                                      {"withAnimation", Value(false)},
                                      {"withApplicationTheme", Value(true)}});
    return registry->create(tags::kFileRecordViewerSlideout, nullptr, parameters);
  }

  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQApplicationsStore> store_;
  ViewPtr slideout_;
};

// Resolves the record once, in initState, so that the editor, the two provided models and the lock
// release all speak of the same id.
class DnaAppState final : public ev::State<ZQFileRecordEditorUserDnaApp> {
 public:
  void initState() override {
    info_ = view().parameters ? ZQApplicationInfo::fromMap(*view().parameters) : ZQApplicationInfo::make({});
    // Looked up here and held as shared pointers, so dispose needs no context and the objects are
    // still alive when it runs.
    client_ = ZQProvider<Client>::maybeOf(context());
    user_ = ZQProvider<ZQUserInfoModel>::maybeOf(context());
    files_ = ZQProvider<FilesStore>::maybeOf(context());
    dnaFile_ = view().payload(files_.get());
  }
  void dispose() override {
    // Without a client or a user there is nothing to send through, and the release is skipped.
    if (client_ && user_) zqReleaseRecordLock(*client_, *user_, dnaFile_->id.value_or(0));
  }
  ViewPtr build(ev::BuildContext& context) override {
    if (!editor_) {
      // The editor in the application's body, acting on the application:
      // no caption, none of the rows and fields that a shop does not set,
      // no Validate and no Cancel.
      auto description = ZQApplicationInfo::make({.componentId = info_->componentId,
                                                  .componentTag = info_->componentTag,
                                                  .componentUnique = "",
                                                  .payload = dnaFile_->id ? std::to_string(*dnaFile_->id) : std::string()});
      editor_ = std::make_shared<const ZQFileRecordEditorSlideout>(ZQFileRecordEditorSlideoutParams{
          .parameters = description->toMap(),
          .showCaption = false,
          .showActiveAndSortKey = false,
          .showFileType = false,
          .showContext = false,
          .showUserGroups = false,
          .showUsers = false,
          .showValidateButton = false,
          .showCancelButton = false});
    }
    ViewPtr page = ZQApplicationScaffold::make({.caption = view().caption(context), .body = editor_});
    // The record's id and a copy of it, made and let go with the application.
    const std::int64_t id = dnaFile_->id.value_or(0);
    // The closure shares ownership of the record, so it can still be copied if create runs after
    // this build has returned. The scaffold is the child, which puts the model above the editor.
    page = ZQProvider<ZQDatabaseObjectModel>::make(
        {.create = [record = dnaFile_](ev::BuildContext&) { return ZQDatabaseObjectModel::fromDatabaseObject(*record); },
         .child = page,
         .disposeValue = true});
    // Outermost of the two providers; id is captured by value because the local ends with build.
    return ZQProvider<ZQRecordIdModel>::make(
        {.create = [id](ev::BuildContext&) { return ZQRecordIdModel::fromRecordId(id); }, .child = page, .disposeValue = true});
  }

 private:
  ZQApplicationInfoPtr info_;
  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<TavrixFile> dnaFile_;
  ViewPtr editor_;
};

}  // namespace

void zqReleaseRecordLock(Client& client, const ZQUserInfoModel& user, std::int64_t recordId) {
  if (!user.signedInUserInfo() || !user.hasConnection()) return;
  // A user without a customer id is sent as customer 0.
  const auto customer = user.customerId();
  client.tavrixEntityLocks.unlock(customer.value_or(0), "TavrixFile", recordId, user.userId());
}

ZQFileRecordViewerApp::ZQFileRecordViewerApp(ev::KeyPtr key, ValueMapPtr parameters)
    : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
ViewPtr ZQFileRecordViewerApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQFileRecordViewerApp>(key, parameters);
}
std::unique_ptr<ev::StateBase> ZQFileRecordViewerApp::createState() const {
  return std::make_unique<RecordViewerAppState>();
}
std::shared_ptr<TavrixFile> ZQFileRecordViewerApp::payload(const FilesStore* store) const {
  return payloadOf(parameters, store);
}
// The returned function owns its parameters and shares the store, so it doesn't depend on this
// view staying alive. It resolves the record inside, so each run reads the name afresh. The text
// object is held by plain pointer and must outlive the function.
ZQCaptionFunction ZQFileRecordViewerApp::caption(ev::BuildContext& context) const {
  auto files = ZQProvider<FilesStore>::maybeOf(context);
  const TavrixText* made = &TavrixText::of(context, TextLanguage::en);
  return captionOf([parameters = parameters, files, made] {
    const std::string name = payloadOf(parameters, files.get())->name;
    return rootTexts(*made).fileNamed(name);
  });
}

ZQFileRecordEditorUserDnaApp::ZQFileRecordEditorUserDnaApp(ev::KeyPtr key, ValueMapPtr parameters)
    : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
ViewPtr ZQFileRecordEditorUserDnaApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQFileRecordEditorUserDnaApp>(key, parameters);
}
std::unique_ptr<ev::StateBase> ZQFileRecordEditorUserDnaApp::createState() const {
  return std::make_unique<DnaAppState>();
}
// Resolves anew on each call; the state calls it once and keeps the result.
std::shared_ptr<TavrixFile> ZQFileRecordEditorUserDnaApp::payload(const FilesStore* store) const {
  return payloadOf(parameters, store);
}
// Names no file, so unlike the viewer's caption it needs neither store nor parameters.
ZQCaptionFunction ZQFileRecordEditorUserDnaApp::caption(ev::BuildContext& context) const {
  const TavrixText* made = &TavrixText::of(context, TextLanguage::en);
  return captionOf([made] { return std::string(rootTexts(*made).shopDna()); });
}

}  // namespace tavrix
