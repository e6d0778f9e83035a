/*
 * Hosts the template editor in a slide-out for one file record. The state copies the record from
 * the slide-out's parameters and wraps its models and a private event bus around the editor as
 * providers, so the editor and its canvas talk over that bus and not over the application's. A
 * close request travels the other way: the editor calls onClose, and the slide-out fires a stop
 * event on the application's bus. The registration at the end makes the slide-out available by its
 * tag.
 */
#include "editor/app/zq_lettrix_record_editor_slideout.h"

#include "appkit/slideouts/zq_record_editor_round.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "editor/app/zq_lettrix_record_editor.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_file.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& lettrixLogger() { return engine::log::Logger::get("ZQFileRecordEditorPdfTemplateSlideout"); }

std::shared_ptr<TavrixFile> lettrixPayload(const ValueMapPtr& parameters, const FilesStore* files) {
  // Without a files store a blank record is returned, so the state and the caption both have one
  // to read.
  if (!files) return IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  return ZQSlideoutRecords::payload<TavrixFile>(parameters.get(), *files);
}

class ZQFileRecordEditorLettrixSlideoutState final : public ev::State<ZQFileRecordEditorLettrixSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    const auto& parameters = view().parameters;
    info_ = parameters ? ZQApplicationInfo::fromMap(*parameters) : ZQApplicationInfo::make({});
    // copyWith() gives the state a record object of its own, apart from the one the payload
    // returned.
    record_ = lettrixPayload(parameters, scope_.files.get())->copyWith();
    ids_ = ZQRecordIdModel::fromRecordId(record_->id.value_or(0));
    records_ = ZQDatabaseObjectModel::fromDatabaseObject(*record_);
    scope_.setFullWidth(true);
  }

  void dispose() override {
    // The bus and the two models were made by this state, so it disposes them itself; build() only
    // hands them to the providers.
    privateBus_->dispose();
    ids_->dispose();
    records_->dispose();
    ZQRecordEditorRound::releaseLock(scope_.session(), "TavrixFile", record_->id.value_or(0), false);
  }

  ViewPtr build(ev::BuildContext&) override {
    ViewPtr editor = std::make_shared<lettrix::ZQLettrixRecordEditor>(
        lettrix::ZQLettrixRecordEditorParams{.key = ev::key("lettrix-editor"), .onClose = [this] { close(); }});
    auto bus = privateBus_;
    auto ids = ids_;
    auto records = records_;
    // The create callbacks return the objects held by the state, so a rebuild keeps the same bus
    // and the editor's listeners on it.
    editor = ZQProvider<ZQDatabaseObjectModel>::make(
        {.create = [records](ev::BuildContext&) { return records; }, .child = editor});
    editor = ZQProvider<ZQRecordIdModel>::make({.create = [ids](ev::BuildContext&) { return ids; }, .child = editor});
    editor = ZQProvider<EventBus>::make({.create = [bus](ev::BuildContext&) { return bus; }, .child = editor});
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = editor});
  }

  // The template editor asks to close.
  void close() {
    lettrixLogger().finest("close");
    if (scope_.bus) scope_.bus->fire(ZQApplicationStopEvent(info_->componentId));
  }

 private:
  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<TavrixFile> record_;
  std::shared_ptr<EventBus> privateBus_ = std::make_shared<EventBus>();
  std::shared_ptr<ZQRecordIdModel> ids_;
  std::shared_ptr<ZQDatabaseObjectModel> records_;
};

}  // namespace

ViewPtr ZQFileRecordEditorLettrixSlideout::create(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQFileRecordEditorLettrixSlideout>(key, parameters);
}

std::unique_ptr<ev::StateBase> ZQFileRecordEditorLettrixSlideout::createState() const {
  return std::make_unique<ZQFileRecordEditorLettrixSlideoutState>();
}

ZQCaptionFunction ZQFileRecordEditorLettrixSlideout::caption(ev::BuildContext& context) const {
  auto files = context.maybeRead<FilesStore>();
  auto record = lettrixPayload(parameters, files.get());
  // An id of 0 or less counts as no id. A record with id 7 named Invoice gets the title with its
  // name; one with id 0 gets the general title.
  const bool named = record->id && *record->id >= 1;
  const std::string name = record->name;
  // The closure holds plain values and looks the texts up at each call, so the caption can follow
  // a change of language.
  return captionOf([named, name] {
    const TavrixText& texts = rootTexts();
    return named ? std::string(texts.editLettrixTemplateNamed(name)) : std::string(texts.editLettrixTemplate());
  });
}

namespace {
const ZQWidgetFactory::Registration kLettrixEditorRegistration(tags::kFileRecordEditorLettrixSlideout,
                                                               &ZQFileRecordEditorLettrixSlideout::create);
}  // namespace

}  // namespace tavrix
