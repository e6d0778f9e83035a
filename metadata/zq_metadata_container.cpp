/*
 * Keeps one renderer alive across the host's rebuilds and carries values between the record and
 * the editors which that renderer makes. initState takes the settings and fills the report and
 * diff models; didChangeDependencies then collects the provided objects and makes the renderer,
 * which didUpdateView replaces only for another configuration. build serves a cached layout until
 * the place changes or invalidate drops it. In the other direction fetchData walks
 * editedDefinitions, finds each editor through getEditor and writes into a clone, leaving the
 * settings' record as it was.
 */
#include "metadata/zq_metadata_container.h"

#include <nlohmann/json.hpp>

#include "core/json/json_text.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_unreadable.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& containerLogger() { return engine::log::Logger::get("ZQMetadataContainer"); }

nlohmann::ordered_json reportJson(const TavrixValidationResult& result) { return toOrderedJson(Value(result.toJson())); }

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataContainer::createState() const {
  return std::make_unique<ZQMetadataContainerState>();
}

// Both models exist before initState fills them and stay the same objects for the state's whole
// life, even when the renderer is replaced.
ZQMetadataContainerState::ZQMetadataContainerState()
    : report_(std::make_shared<ZQValidationReportModel>()), diff_(std::make_shared<ZQHistoryDiffModel>()) {}

ZQMetadataContainerState::~ZQMetadataContainerState() = default;

void ZQMetadataContainerState::initState() {
  settings_ = view().params.settings;
  // A missing record is refused here because makeRenderer and editedDefinitions use settings_ and
  // its entity without checking them.
  if (!settings_ || !settings_->entity) throw std::invalid_argument("ZQMetadataContainer needs settings with a record");
  if (settings_->validationResult) {
    report_->setReport(reportJson(*settings_->validationResult));
  } else {
    report_->clearReport();
  }
  if (settings_->historyDiff) diff_->setDiff(*settings_->historyDiff);
}

void ZQMetadataContainerState::didChangeDependencies() {
  ZQTracerMixin::trace(containerLogger());
  if (!settings_ || !settings_->entity) return;
  auto& c = context();
  std::shared_ptr<const ZQCustomerConfiguration> configuration = ZQProvider<ZQCustomerConfiguration>::maybeOf(c, true);
  std::shared_ptr<const ZQMetadataCallbackProviders> providers =
      ZQProvider<ZQMetadataCallbackProviders>::maybeOf(c, true);
  auto user = ZQProvider<ZQUserInfoModel>::maybeOf(c, true);
  auto definitions = ZQProvider<MetadataDefinitionsStore>::maybeOf(c, true);
  // Compares object identity, not content: a store that changes in place keeps the renderer and is
  // handled by the listeners. The comparison has to come before the moves below, which leave the
  // local pointers empty.
  const bool changed = configuration != configuration_ || providers != providers_ || user != user_ ||
                       definitions != definitions_;
  configuration_ = std::move(configuration);
  providers_ = std::move(providers);
  user_ = std::move(user);
  definitions_ = std::move(definitions);
  // The test for no renderer matters on the first call: when none of the four objects is provided,
  // null equals null, changed is false, and the renderer must still be made.
  if (!renderer_ || changed) makeRenderer();
}

void ZQMetadataContainerState::didUpdateView(const ZQMetadataContainer& oldView) {
  const auto& fresh = view().params.settings;
  // Settings that make the same configuration are not even stored, so settings_ stays the object
  // the renderer was made from and fetchData goes on cloning that record. Null settings, or ones
  // without a record, are ignored and the present form stays.
  if (fresh && fresh->entity && fresh != settings_ && (!settings_ || !settings_->isSameConfiguration(*fresh))) {
    settings_ = fresh;
    makeRenderer();
  }
}

void ZQMetadataContainerState::makeRenderer() {
  // The editors are made anew: the keyboard focus stays with the field it
  // was in (a picker's answer that changes the form's fields leaves it on
  // the field's controls, not nowhere).
  const std::optional<std::string> focused = renderer_ ? renderer_->focusedEditor() : std::nullopt;
  // The name is read while the old renderer still exists, but the new editor can take the focus
  // only once it has been built, hence the wait for the end of the frame. The callback looks at
  // renderer_ again when it runs, since it may have been disposed by then.
  if (focused) {
    context().addPostFrameCallback(guard().bind([this, name = *focused] {
      if (renderer_) renderer_->focusEditor(name);
    }));
  }
  if (renderer_) renderer_->dispose();
  // The cached view came from the old renderer. Kept, it would be shown again by build whenever
  // the place is unchanged.
  invalidate();
  renderer_ = std::make_unique<ZQMetadataRenderer>(
      ZQMetadataRendererParams{.settings = settings_,
                               .customerConfiguration = configuration_,
                               .callbackProviders = providers_,
                               .userInfo = user_,
                               .definitions = definitions_,
                               .instantiateComponentCallback = view().params.instantiateComponentCallback});
  renderer_->doUpdateValidationReportTargets();
  readInPart_ = settings_->viewtype == ViewType::form && settings_->entity->readInPart();
  // What the fields are and whether a group may see them comes from these.
  definitionsListener_.listen(definitions_, [this] { invalidate(); });
  // Both listeners drop only the cached view. The renderer and its editor keys stay, and the next
  // build lays the record out again.
  userListener_.listen(user_, [this] { invalidate(); });
}

ViewPtr ZQMetadataContainerState::build(ev::BuildContext& context) {
  ViewPtr content = ev::Empty();
  if (renderer_) {
    auto place = ZQMetadataRenderContext::of(context);
    if (!view().params.hideContent) {
      // hideContent skips this block without clearing the cache, so content shown again in the
      // same place is the view from before, and renders_ does not rise.
      if (!cached_ || !(cached_->context == place)) {
        ++renders_;
        cached_ = Rendered{.context = place, .view = renderer_->render(place)};
      }
      content = cached_->view;
    }
  }
  // A record read in part says so above its form; the place stays the same
  // for the renderer's life, so the form below it keeps its state.
  if (readInPart_) content = ev::Column({.children = {ZQRecordReadInPartNotice::make(), content}});
  // Local copies let the create callbacks share ownership of the models instead of holding this
  // state.
  auto report = report_;
  auto diff = diff_;
  return ZQProvider<ZQValidationReportModel>::make(
      {.key = ev::key("metadataContainer"),
       .create = [report](ev::BuildContext&) { return report; },
       .child = ZQProvider<ZQHistoryDiffModel>::make(
           {.create = [diff](ev::BuildContext&) { return diff; }, .child = content})});
}

// The listeners go first, so no change notice reaches a state that is half taken down; the cached
// view goes before the renderer that made it.
void ZQMetadataContainerState::dispose() {
  definitionsListener_.reset();
  userListener_.reset();
  cached_.reset();
  if (renderer_) renderer_->dispose();
  renderer_.reset();
  report_->dispose();
  diff_->dispose();
}

// Callers must have checked settings_ and its entity. Code-made definitions come first, in edit
// mode only. Then a view other than a form takes its named fields, and a form, or a view without
// names, takes the record's definition ids. Names and ids the store does not find are skipped.
std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQMetadataContainerState::editedDefinitions() const {
  const auto& s = *settings_;
  const bool edit = s.mode == ZQMetadataContainerMode::edit;
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> read;
  if (edit) read = s.fakeMetadataDefinitions;
  if (definitions_) {
    if (s.viewtype != ViewType::form && !s.fields.empty()) {
      for (const auto& name : s.fields) {
        if (auto definition = definitions_->findByName(name)) read.push_back(std::move(definition));
      }
    } else {
      if (s.entity->metadataDefinitionIds) {
        for (std::int64_t id : *s.entity->metadataDefinitionIds) {
          if (auto definition = definitions_->findById(id)) read.push_back(std::move(definition));
        }
      }
      if (std::string_view(s.entity->modelDesc().className) == "TavrixFile" && s.showFileType) {
        // The file type has no definition in the store here, so one carrying just the name is made
        // to let getEditor find its editor.
        auto fileType = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
        fileType->name = "fileType";
        read.push_back(std::move(fileType));
      }
    }
  }
  return read;
}

std::vector<std::string> ZQMetadataContainerState::fieldsWithUnreadInput() const {
  std::vector<std::string> names;
  if (!settings_ || !settings_->entity || !renderer_) return names;
  for (const auto& definition : editedDefinitions()) {
    auto* editor = getEditor(definition->name);
    if (editor && editor->holdsUnreadInput()) names.push_back(definition->name);
  }
  return names;
}

// Gives null without a record and an untouched clone without a renderer.
std::shared_ptr<IDatabaseObject> ZQMetadataContainerState::fetchData() const {
  if (!settings_ || !settings_->entity) return nullptr;
  auto clone = std::dynamic_pointer_cast<IDatabaseObject>(copyModel(*settings_->entity));
  if (!renderer_) return clone;
  const bool edit = settings_->mode == ZQMetadataContainerMode::edit;
  const auto read = editedDefinitions();
  for (const auto& definition : read) {
    auto* editor = getEditor(definition->name);
    if (!editor) continue;
    if (edit) ZQTracerMixin::info(containerLogger(), "get input value for " + definition->name);
    // The try covers one field at a time: a value that cannot be read or set is logged, and the
    // loop goes on with the next field.
    try {
      // A field left alone stays as stored: one that holds a value, or one
      // whose stored value cannot be read. An empty one takes what its
      // editor offers (a default), if anything.
      const bool changed = editor->changedByUser();
      if (!changed && (clone->isUnreadable(definition->name) || !clone->getField(definition->name).isNull())) {
        continue;
      }
      const Value value = editor->getValue();
      // An untouched field whose editor offers nothing stops here; otherwise it would reach
      // clearField, which can turn a missing required text into an empty one. For a field stored
      // as null: untouched with a default of 7, it becomes 7; untouched without a default, it
      // stays null.
      if (!changed && value.isNull()) continue;
      // A cleared input is a change: the field is emptied (a required text
      // becomes the empty text rather than refusing null).
      if (value.isNull()) clone->clearField(definition->name);
      else clone->setField(definition->name, value);
    } catch (const std::exception& failure) {
      ZQTracerMixin::finest(containerLogger(), failure.what());
    }
  }
  return clone;
}

// Null has several causes: no renderer, no key for the name, no current state behind the key, or a
// state that is not a metadata editor. Ask again after the renderer was replaced rather than
// keeping the pointer, as the editors are then made anew.
IMetadataEditorState* ZQMetadataContainerState::getEditor(const std::string& name) const {
  if (!renderer_) return nullptr;
  auto key = renderer_->editorKey(name);
  return key ? dynamic_cast<IMetadataEditorState*>(key->currentStateBase()) : nullptr;
}

void ZQMetadataContainerState::doUpdateValidationReport(const TavrixValidationResult& result) {
  report_->setReport(reportJson(result));
  if (renderer_) renderer_->doUpdateValidationReport(result);
}

void ZQMetadataContainerState::doUpdateVisibilityTargets() {
  // The rules are judged on the edited clone, so values typed but not saved already count.
  auto record = fetchData();
  if (renderer_ && record) renderer_->doUpdateVisibilityTargets(*record);
}

void ZQMetadataContainerState::doUpdateEditor() {
  // All three steps are needed: without its old key the editor is made anew, without invalidate
  // build would return the cached view that holds the old editor, and setState asks for the build.
  if (renderer_) renderer_->removeEditorKey("defaultValue");
  invalidate();
  setState();
}

}  // namespace tavrix
