// The metadata panel: the template record's own fields, its context, user
// groups and users. The form shows a copy of the held record and merges
// every change into the held one (which Save writes); with a label document
// a name change renews the sort key and a region change swaps the region's
// fields.

#include <nlohmann/json.hpp>

#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/json/json_text.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_validation_report_model.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "engine/view/input_views.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "imposition/models/zq_imposition_panel_rules.h"
#include "imposition/views/zq_imposition_panel_views.h"
#include "imposition/zq_imposition_texts.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "metadata/zq_metadata_settings.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

// Builds the editing form for a template record and carries edits back to the record held by a
// shared model. initState copies the held record, resolves its folders and listens for validation
// reports; build then makes the settings once and hands them to a metadata container. An edit
// returns through ON_ValueChanged, which first runs the checks that compare with the old held
// values and then merges. Setting settings_ to null inside setState makes the next build create
// the settings again from record_.
ViewPtr ZQImpositionMetadataHeader::build(ev::BuildContext& context) const {
  return ev::Padding({.padding = ev::EdgeInsets{.left = 20},
                      .child = ev::Text(std::string(ZQImpositionTexts::of(context).metadata()), {.weight = 700})});
}

namespace {

const engine::log::Logger& metadataFormLogger() { return engine::log::Logger::get("ZQImpositionMetadataForm"); }

// The edit of one field, taken as a change: a cleared field is cleared in
// the record (merge keeps the held value where the edited one is null), a
// text field that takes no null as the empty text.
void applyEdit(IDatabaseObject& record, const std::string& field, const Value& value) {
  if (field.empty()) return;
  Value edited = value;
  // A name the record's description does not list gives a negative index, so its value goes to
  // setField as it came. For a listed field a null splits three ways: a nullable field takes it, a
  // required text field gets "", and a required field of another kind, say a number, leaves the
  // record as it was.
  if (const int index = record.modelDesc().indexOf(field); index >= 0 && edited.isNull()) {
    const FieldDesc& f = record.modelDesc().fields[index];
    if (f.nullable) {
      // null it is
    } else if (f.kind == FieldKind::Text) {
      edited = Value(std::string());
    } else {
      return;  // no empty form: the editor's value stays out
    }
  }
  try {
    record.setField(field, edited);
  } catch (const std::exception& e) {
    metadataFormLogger().finest(e.what());
  }
}

class ImpositionMetadataFormState final : public ev::State<ZQImpositionMetadataForm> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    held_ = ZQProvider<ZQDatabaseObjectModel>::maybeOf(context());
    report_ = ZQProvider<ZQValidationReportModel>::maybeOf(context());
    if (report_) {
      reportListener_.listen(report_, [this] { ON_ValidationReportUpdate(); });
      // A report published before the panel first opened shows when it does.
      validation_ = resultOf(report_->report());
    }
    // record_ exists only if a held record does, and build shows no container without record_. The
    // methods that work through the container can therefore use held_ and record_ without testing
    // them first.
    if (held_) record_ = ZQSlideoutRecords::copyOf(*held_->record());
    if (scope_.folders && record_) parent_ = ZQSlideoutRecords::parentWithContext(*scope_.folders, record_->parentId);
    // With label documents the customer's visibility rule is told the root
    // folder above the record: only a spinner shows while it is looked up.
    if (labelsLoaded() && scope_.folders && record_ && record_->parentId) {
      // Set before the lookup starts; a found root, a missing one and an error all end in
      // rootFound, which clears it, or the spinner would stay. The callbacks are bound to guard_
      // because the lookup can finish after the panel has gone.
      busy_ = true;
      scope_.folders->findRootForId(*record_->parentId)
          .then(guard_.bind([this](const std::shared_ptr<TavrixFolder>& root) { rootFound(root ? root->name : ""); }))
          .catchError(guard_.bind([this](std::exception_ptr) { rootFound(""); }));
    }
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!record_ || !scope_.definitions) return ev::Empty();
    if (busy_) return ev::Center(ev::Spinner({.size = 24}));
    // Settings are kept across rebuilds until something nulls them. New ones on each build would
    // give the container an entity copied from record_, which lacks the edits typed since.
    if (!settings_) settings_ = makeSettings();
    return ZQMetadataContainer::make({.key = containerKey_, .settings = settings_});
  }

 private:
  ZQMetadataSettingsPtr makeSettings() {
    const bool inactive = !record_->active;
    const bool mayEdit = scope_.mayEditRecordFields();
    auto copy = ZQSlideoutRecords::copyOf(*record_);
    std::vector<ZQMetadataFieldEntry> rows;
    if (parent_) rows.push_back(zqContextRow(parent_, inactive, false));
    rows.push_back(zqRecordFieldRow(ZQRecordFieldKind::userGroups, copy, inactive, mayEdit, true,
                                    [this](const std::shared_ptr<IDatabaseObject>& r) {
                                      // A missing list is stored as an empty one, so groups_ holds
                                      // a value and ON_ValueChanged writes the empty list. Left
                                      // unset, it would look like a row that was never touched.
                                      groups_ = r->userGroupIds.value_or(std::vector<std::int64_t>{});
                                    }));
    rows.push_back(zqRecordFieldRow(ZQRecordFieldKind::users, copy, inactive, mayEdit, true,
                                    [this](const std::shared_ptr<IDatabaseObject>& r) {
                                      users_ = r->userIds.value_or(std::vector<std::int64_t>{});
                                    }));
    return std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = copy,
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::edit,
        .viewtype = ViewType::form,
        .labels = scope_.labels(),
        .validationResult = validation_,
        .valueChangedCallback = ZQMetadataSettings::ValueChanged::of(
            this, "ON_ValueChanged",
            [this](const IMetadataEditorComponent& component, IMetadataEditorState& state) {
              auto definition = component.metadataDefinition();
              ON_ValueChanged(definition ? definition->name : std::string(), state.getValue());
            }),
        .suffixFields = std::move(rows)});
  }

  void rootFound(std::string name) {
    setState([&] {
      rootFolderName_ = std::move(name);
      busy_ = false;
    });
  }

  ZQMetadataContainerState* container() const { return containerKey_->currentState<ZQMetadataContainerState>(); }

  // The checks come before the merge because they detect a change by comparing with the held
  // record. If the name goes from "A" to "B", the held record must still say "A" when
  // CB_CheckNameChanged runs; after the merge the two would be equal and the sort key would not be
  // renewed.
  void ON_ValueChanged(const std::string& field, const Value& value) {
    metadataFormLogger().info("ON_ValueChanged(" + field + ")");
    try {
      CB_CheckActiveChanged(field, value);
      CB_CheckNameChanged(field, value);
      CB_CheckRegioChanged(field, value);
      CB_CalculateMetadataVisibility(field);
    } catch (const std::exception& e) {
      metadataFormLogger().finest(e.what());
    }
    auto* shown = container();
    if (!shown || !held_) return;
    // The order matters: after clearing a nullable field that held "x", the merge still leaves
    // "x", and the applyEdit that follows makes it null.
    if (auto data = shown->fetchData()) held_->record()->merge(*data);
    applyEdit(*held_->record(), field, value);
    // The record the fields show follows too: a report shown later renders
    // them again from it, with what was typed.
    if (settings_ && settings_->entity) applyEdit(*settings_->entity, field, value);
    // An unset optional means the row was not touched and the held list stays; an empty vector
    // means it was emptied and is written as such.
    if (groups_) held_->record()->userGroupIds = *groups_;
    if (users_) held_->record()->userIds = *users_;
  }

  // The rows beside the fields follow the record's active flag.
  void CB_CheckActiveChanged(const std::string& field, const Value& value) {
    // A value equal to record_->active changes nothing and ends here. Otherwise the container's
    // present data becomes record_, so the form made anew starts from what was typed, and
    // makeSettings derives the rows' inactive flag from it.
    auto* shown = container();
    if (!shown || field != "active" || !value.isBool() || value.asBool() == record_->active) return;
    auto data = shown->fetchData();
    if (!data) return;
    setState([this, data] {
      record_ = data;
      settings_ = nullptr;
    });
  }

  // A customer's own visibility rule may hide or show fields on a change.
  void CB_CalculateMetadataVisibility(const std::string& field) {
    auto* shown = container();
    if (!shown || !scope_.providers || !scope_.providers->hasOwnVisibilityProvider()) return;
    if (scope_.providers->visibilityProvider->isVisibilitySource(field, *record_, rootFolderName_)) {
      shown->doUpdateVisibilityTargets();
    }
  }

  bool labelsLoaded() const { return scope_.hasLabelDocuments(); }
  std::string regionField() const {
    return scope_.customerConfiguration ? scope_.customerConfiguration->metaDnaRegio() : std::string("regio");
  }

  void CB_CheckNameChanged(const std::string& field, const Value& value) {
    auto* shown = container();
    if (!shown || !labelsLoaded() || field != "name" || value == Value(held_->record()->name)) return;
    auto* name = shown->getEditor("name");
    auto* region = shown->getEditor(regionField());
    auto* sortKey = shown->getEditor("sortKey");
    if (!name || !region || !sortKey) return;
    const Value regionValue = region->getValue();
    sortKey->setValue(Value(imposition_rules::sortKeyOf(name->getValue().toString(),
                                                        regionValue.isNull() ? "" : regionValue.toString())));
  }

  void CB_CheckRegioChanged(const std::string& field, const Value& value) {
    auto* shown = container();
    if (!shown || !labelsLoaded() || field != regionField()) return;
    const std::string old = held_->record()->getString(field);
    const std::string fresh = value.isNull() ? "" : value.toString();
    if (old == fresh) return;
    auto clone = ZQSlideoutRecords::copyOf(*held_->record());
    if (auto data = shown->fetchData()) clone->merge(*data);
    auto ids = clone->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
    // The new ids are gathered apart from ids, so the erasing further on in the loop cannot touch
    // them. Going from "north" to "south", the id of "north_dock" is erased and that of
    // "south_dock" added; a definition with neither prefix keeps its place. The underscore keeps
    // "northeast_dock" out of the match for "north".
    std::vector<std::int64_t> added;
    for (const auto& definition : scope_.definitions->find()) {
      if (!definition->id) continue;
      if (definition->name.starts_with(old + "_")) std::erase(ids, *definition->id);
      if (definition->name.starts_with(fresh + "_")) added.push_back(*definition->id);
    }
    ids.insert(ids.end(), added.begin(), added.end());
    clone->metadataDefinitionIds = ids;
    clone->sortKey = imposition_rules::sortKeyOf(clone->name, clone->getString(field));
    held_->setRecord(*clone);
  }

  static std::shared_ptr<const TavrixValidationResult> resultOf(const nlohmann::ordered_json* report) {
    if (report) return TavrixValidationResult::fromJson(fromOrderedJson(*report));
    // No report becomes a result with an empty list and not null, so ON_ValidationReportUpdate can
    // dereference it and replace the errors of an earlier report.
    return TavrixValidationResult::create({.report = std::vector<std::shared_ptr<TavrixValidationError>>{}});
  }

  void ON_ValidationReportUpdate() {
    // Stored before the branches because makeSettings reads it: a report that arrives while the
    // spinner shows, with neither container nor settings, is still picked up.
    validation_ = resultOf(report_->report());
    if (auto* shown = container()) {
      shown->doUpdateValidationReport(*validation_);
    } else if (settings_) {
      // The container comes again with the report.
      setState([this] { settings_ = nullptr; });
    }
  }

  ZQSlideoutScope scope_;
  std::shared_ptr<ZQDatabaseObjectModel> held_;
  std::shared_ptr<ZQValidationReportModel> report_;
  engine::view::ListenerBinding<ZQValidationReportModel> reportListener_;
  std::shared_ptr<IDatabaseObject> record_;
  std::shared_ptr<TavrixFolder> parent_;
  std::optional<std::vector<std::int64_t>> groups_, users_;
  ZQMetadataSettingsPtr settings_;
  // The last report, which a container made later starts with.
  std::shared_ptr<const TavrixValidationResult> validation_;
  std::shared_ptr<ev::GlobalKey> containerKey_ = std::make_shared<ev::GlobalKey>();
  bool busy_ = false;
  std::string rootFolderName_;
  // Declared last and so destroyed first, ahead of the members that the folder lookup's callbacks
  // write to.
  engine::async::LifetimeGuard guard_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQImpositionMetadataForm::createState() const {
  return std::make_unique<ImpositionMetadataFormState>();
}

}  // namespace tavrix
