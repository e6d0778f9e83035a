/*
 * Builds the editor and viewer states behind one view class and registers a maker for each pairing
 * of kind and mode. Creation runs from a tag through adminSlideout to ZQAdminRecordSlideout, whose
 * createState picks the state. Both states read the session scope once in initState, take their
 * record from adminPayload and hand it to a metadata container as form settings. In the editor,
 * typed fields, password and groups go to the round, whose notifications bring back its report and
 * a rebuild. The viewer instead swaps its record when the store reports another version.
 */
#include "applications/admin/slideouts/zq_admin_record_slideouts.h"

#include "appkit/record_admin/zq_admin_texts.h"
#include "applications/admin/slideouts/zq_admin_record_editor_round.h"
#include "applications/admin/slideouts/zq_admin_own_definitions.h"
#include "appkit/slideouts/zq_record_editor_link.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "core/json/json_object_v2.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/labels/label_translations.h"
#include "core/json/json_blob.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/record_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/input_types/metadata_parameters.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Finds the record a slide-out works on. The parameters are read only together with a store;
// without one the result is a blank record of the kind's class, whatever the parameters hold. The
// states and the caption each call this for themselves.
std::shared_ptr<IDatabaseObject> adminPayload(const ZQAdminRecordSlideout& view, ev::BuildContext& context) {
  const auto& kind = zqAdminRecordKind(view.kind);
  auto store = kind.store(context);
  if (!store) return IDatabaseObject::forClass(kind.entityClass);
  return ZQSlideoutRecords::payloadRecord(view.parameters.get(), *store, kind.className);
}

// A definition made on the spot for a field of the form.
std::shared_ptr<TavrixMetadataDefinition> adminDefinition(const std::string& name, const std::string& inputType,
                                                          std::string_view en, std::string_view nl) {
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  d->name = name;
  d->inputType = inputType;
  // The definitions made here, description and password, both hold text, so the value type is
  // fixed; a field of another type would need it as an argument.
  d->valueType = "String";
  // The label holds both languages at once, so callers pass both texts and no current language.
  d->label = JsonBlob::fromMap(Value(getLabelObject(en, nl)));
  return d;
}

std::vector<std::shared_ptr<TavrixMetadataDefinition>> adminExtraDefinitions(ZQAdminRecordKind kind) {
  // Only the user group gets an extra field. Editor and viewer both take their extra definitions
  // from here, so the description shows in both.
  if (kind != ZQAdminRecordKind::userGroup) return {};
  return {adminDefinition("description", "TextInput", ZQAdminTexts(TextLanguage::en).description(),
                          ZQAdminTexts(TextLanguage::nl).description())};
}

}  // namespace

ZQMetadataFieldEntry zqAdminPasswordRow(const engine::view::KeyPtr& key, const std::shared_ptr<IDatabaseObject>& record,
                                        std::function<void(const std::string&)> changed) {
  MetadataEditorParameters p;
  p.setId("password");
  p.setEntity(record);
  auto definition = adminDefinition("password", "TextInput", ZQAdminTexts(TextLanguage::en).password(),
                                    ZQAdminTexts(TextLanguage::nl).password());
  // Both bounds are inclusive: 6 and 127 characters pass, 5 and 128 do not.
  definition->inputValidation = JsonBlob::fromMap(Value::map({{"type", Value("string")},
                                                              {"minLength", Value(6)},
                                                              {"maxLength", Value(127)},
                                                              {"additionalProperties", Value(false)}}));
  p.setMetadataDefinition(definition);
  p.set("mode", Value("password"));
  p.setOnValueChanged([changed = std::move(changed)](const IMetadataEditorComponent&, IMetadataEditorState& state) {
    const Value value = state.getValue();
    // A null value becomes an empty string, so the callback needs no null case of its own.
    changed(value.isNull() ? std::string() : value.toString());
  });
  // The parameters must be complete by now, because the component is built from them and is const
  // afterwards.
  return ZQMetadataFieldEntry{.editor = false,
                              .key = "password",
                              .component = std::make_shared<const ZQMetadataEditorTextInput>(key, p)};
}

namespace {

// ---- Editor ----

class AdminRecordEditorState final : public ev::State<ZQAdminRecordSlideout> {
 public:
  // Sets up the editor in a fixed order: scope and info first, then the round with its record,
  // then the definitions, which need that record, and last the listener. Without a complete scope
  // it stops early and leaves round_ and definitions_ null, which build and dispose test for.
  // info_ is set before that point because the view without a session still needs the component
  // id.
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().parameters ? ZQApplicationInfo::fromMap(*view().parameters) : ZQApplicationInfo::make({});
    if (!scope_.complete()) return;
    auto store = zqAdminRecordKind(view().kind).store(context());
    round_ = std::make_shared<ZQAdminRecordEditorRound>(view().kind, scope_.editorServices(), info_,
                                                        adminPayload(view(), context()), store);
    round_->setForm(link_.form());
    // These definitions report through setState when something changes, and build then reads their
    // busy state and store again.
    definitions_ = std::make_unique<ZQAdminOwnDefinitions>(view().kind, *round_->record(), scope_.client.get(),
                                                           scope_.bus, scope_.user, scope_.definitions,
                                                           [this] { setState(); });
    // Each notification of the round passes its report to the form first and then rebuilds, so
    // that the new build works with the current report.
    roundListener_.listen(round_, [this] {
      link_.showReport(round_->report());
      setState();
    });
  }

  void dispose() override {
    // The listener goes first, so that nothing the round does while it is disposed can reach
    // setState on a state that is going away.
    roundListener_.reset();
    if (round_) round_->dispose();
    // Signed in or not, the customer's own definitions go with the editor.
    if (definitions_) definitions_->dispose();
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!round_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const bool fetching = definitions_->busy();
    // The settings are asked for by record, report and fetching state. The round's own busy state
    // is left out of these three; it reaches only the footer and the slide-out below.
    auto settings = form_.get({round_->record(), round_->report(), fetching}, [this] { return formSettings(); });
    const bool busy = fetching || round_->busy();
    auto footer = ZQRecordEditorLink::footer([this] { round_->check(TavrixText::of(context())); },
                                             [this] { round_->cancel(); },
                                             [this] { round_->store(TavrixText::of(context())); }, busy);
    // Stopping the slide-out takes the same path as the Cancel button, so both end in the round's
    // cancel.
    return zqRecordSlideout(info_->componentId, ZQMetadataContainer::make({.key = link_.key(), .settings = settings}),
                            std::move(footer), busy, [this] { round_->cancel(); });
  }

 private:
  // The user editor offers the user groups to a root user always, to an
  // administrator for another user than the effective one.
  bool userGroupsEditable() const {
    // A root user passes before any comparison. For an administrator the effective user is the
    // impersonated one if there is one, else the signed-in one. With effective id 5, record 5
    // gives false and record 7 gives true; a new record without an id differs from 5 and gives
    // true as well.
    const auto& user = scope_.user;
    if (!user) return false;
    if (user->isRootUser()) return true;
    const auto effective = user->impersonateUser() ? user->impersonateUser() : user->signedInUser();
    return user->isAdministrator() && (!effective || effective->id != round_->record()->id);
  }

  std::vector<ZQMetadataFieldEntry> userRows() {
    std::vector<ZQMetadataFieldEntry> rows;
    // Other kinds get no suffix rows. For a user the password row comes first, and the groups row
    // follows only when userGroupsEditable allows it.
    if (view().kind != ZQAdminRecordKind::user) return rows;
    auto record = round_->record();
    rows.push_back(passwordRow(record));
    if (userGroupsEditable()) {
      // The row works on a copy, so a choice of groups does not alter the round's record directly;
      // the ids arrive through setUserGroupIds. An absent list is passed on as an empty one.
      rows.push_back(zqRecordFieldRow(ZQRecordFieldKind::userGroups, ZQSlideoutRecords::copyOf(*record), !record->active,
                                      true, true, [this](const std::shared_ptr<IDatabaseObject>& r) {
                                        round_->setUserGroupIds(r->userGroupIds.value_or(std::vector<std::int64_t>{}));
                                      }));
    }
    return rows;
  }

  // One password editor for the editor's life.
  ZQMetadataFieldEntry passwordRow(const std::shared_ptr<IDatabaseObject>& record) {
    // Made at the first call and returned unchanged afterwards, so the record and callback of that
    // first call stay in use. The callback captures this and is kept inside the entry, hence the
    // binding to the state's guard.
    if (!password_) {
      password_ = zqAdminPasswordRow(passwordKey_, record,
                                     guard().bind([this](const std::string& typed) { round_->setPassword(typed); }));
    }
    return *password_;
  }

  // Gathers what the form needs from the round, the definitions and the scope. It reads round_ and
  // definitions_ without a test, so it may run only after initState has completed, which the check
  // at the start of build ensures. Field changes go back to the round by field name with the
  // current texts.
  std::shared_ptr<const ZQMetadataSettings> formSettings() {
    return std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = round_->record(),
        .metadataDefinitionsStore = definitions_->store(),
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::edit,
        .viewtype = ViewType::form,
        .excludedFields = scope_.excludedEditorFields(),
        .fakeMetadataDefinitions = adminExtraDefinitions(view().kind),
        .showSystemFields = false,
        .validationResult = round_->report(),
        .valueChangedCallback = ZQRecordEditorLink::fieldChanged(
            this, [this](const std::string& field) { round_->valueChanged(field, TavrixText::of(context())); }),
        .suffixFields = userRows()});
  }


  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::optional<ZQMetadataFieldEntry> password_;
  // Made with the state and reused for its whole life, which lets the password editor keep its
  // identity across rebuilds.
  std::shared_ptr<ev::GlobalKey> passwordKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ZQAdminRecordEditorRound> round_;
  // Joins the form and the round: it supplies the form handed to the round, the key of the
  // container and the place where reports are shown.
  ZQRecordEditorLink link_;
  std::unique_ptr<ZQAdminOwnDefinitions> definitions_;
  ZQFormSettings<std::shared_ptr<IDatabaseObject>, std::shared_ptr<const TavrixValidationResult>, bool> form_;
  ev::ListenerBinding<ev::Listenable> roundListener_;
};

// ---- Viewer ----

class AdminRecordViewerState final : public ev::State<ZQAdminRecordSlideout> {
 public:
  // Unlike the editor, this prepares a record even when the scope is incomplete, and only the
  // definitions depend on a full session. The kind's viewer definitions are added to the record
  // one name at a time, and only if the scope has a definitions store.
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().parameters ? ZQApplicationInfo::fromMap(*view().parameters) : ZQApplicationInfo::make({});
    store_ = zqAdminRecordKind(view().kind).store(context());
    record_ = adminPayload(view(), context());
    if (scope_.definitions) {
      for (const auto& name : zqAdminRecordKind(view().kind).viewerDefinitions) {
        ZQSlideoutRecords::addSystemFieldDefinitions(*record_, *scope_.definitions, {name});
      }
    }
    if (scope_.complete()) {
      definitions_ = std::make_unique<ZQAdminOwnDefinitions>(view().kind, *record_, scope_.client.get(), scope_.bus,
                                                                scope_.user, scope_.definitions, [this] { setState(); });
    }
    if (store_) {
      listener_ = store_->addChangedListener(guard().bind([this](std::int64_t id, std::int64_t) {
        // The store reports changes of any of its records, so others are passed over; a shown
        // record without an id compares as 0.
        if (id != record_->id.value_or(0)) return;
        auto stored = std::dynamic_pointer_cast<IDatabaseObject>(store_->findModelById(id));
        // The test is for a different version, not a higher one: with version 3 on show, a stored
        // 3 causes no rebuild and a stored 4 replaces the record. If the store no longer finds the
        // record, the old one stays on show.
        if (stored && stored->version != record_->version) setState([&] { record_ = stored; });
      }));
    }
  }

  void dispose() override {
    // The store is shared and can outlive this state, so the listener has to be taken out by the
    // id kept from initState.
    if (store_) store_->removeChangedListener(listener_);
    if (definitions_) definitions_->dispose();
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!scope_.complete()) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const bool inactive = !record_->active;
    const bool busy = definitions_ && definitions_->busy();
    std::vector<ZQMetadataFieldEntry> rows;
    if (view().kind == ZQAdminRecordKind::user) {
      // The same groups row as in the editor, but with both flags false and no callback, and on
      // the record itself instead of a copy.
      rows.push_back(zqRecordFieldRow(ZQRecordFieldKind::userGroups, record_, inactive, false, false));
    }
    auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = record_,
        .metadataDefinitionsStore = definitions_ ? definitions_->store() : scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::view,
        .viewtype = ViewType::form,
        .disabled = inactive,
        .excludedFields = scope_.excludedViewerFields(),
        .fakeMetadataDefinitions = adminExtraDefinitions(view().kind),
        .suffixFields = std::move(rows)});
    const std::string& id = info_->componentId;
    // The container's key is derived from the record, while the editor takes its key from the
    // link. Close is the only button, and it is told when definitions are still busy.
    return zqRecordSlideout(id,
                            ZQMetadataContainer::make({.key = ev::key(record_->getRecordKey(record_->modelDesc().className)),
                                                       .settings = settings}),
                            {ev::Spacer(), zqSlideoutCloseButton(id, scope_.bus, busy)}, busy,
                            zqSlideoutStop(id, scope_.bus));
  }

 private:
  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<RecordStoreBase> store_;
  std::shared_ptr<IDatabaseObject> record_;
  ChangedListenerId listener_ = 0;
  std::unique_ptr<ZQAdminOwnDefinitions> definitions_;
};

// Kind and mode are template arguments, so each pairing is a plain function whose address fits the
// table below without any captured data.
template <ZQAdminRecordKind kind, bool viewer>
ViewPtr adminSlideout(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  return std::make_shared<const ZQAdminRecordSlideout>(kind, viewer, key, parameters);
}

using K = ZQAdminRecordKind;
// Each tag must match the one in its kind's row in zqAdminRecordKind, since that row is where a
// kind's editor and viewer tags are read from.
const ZQWidgetFactory::Registration kAdminSlideouts[] = {
    {tags::kUserRecordEditorSlideout, &adminSlideout<K::user, false>},
    {tags::kUserRecordViewerSlideout, &adminSlideout<K::user, true>},
    {tags::kUserGroupRecordEditorSlideout, &adminSlideout<K::userGroup, false>},
    {tags::kUserGroupRecordViewerSlideout, &adminSlideout<K::userGroup, true>},
    {tags::kUserSettingRecordEditorSlideout, &adminSlideout<K::userSetting, false>},
    {tags::kUserSettingRecordViewerSlideout, &adminSlideout<K::userSetting, true>},
    {tags::kCustomerRecordEditorSlideout, &adminSlideout<K::customer, false>},
    {tags::kCustomerRecordViewerSlideout, &adminSlideout<K::customer, true>},
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQAdminRecordSlideout::createState() const {
  // The choice is made once per state, and viewer is const, so a slide-out does not turn from
  // viewer into editor.
  if (viewer) return std::make_unique<AdminRecordViewerState>();
  return std::make_unique<AdminRecordEditorState>();
}

ZQCaptionFunction ZQAdminRecordSlideout::caption(ev::BuildContext& context) const {
  auto record = adminPayload(*this, context);
  // The record is looked up once, when the caption function is made, but the language is read at
  // each call, so a later call follows a change of language. Kind and mode are copied so that the
  // function does not depend on this view's lifetime.
  return captionOf([record, kind = this->kind, viewer = this->viewer] {
    const TavrixText& texts = rootTexts();
    return zqAdminRecordKind(kind).caption(record.get(), texts.language(), viewer);
  });
}

}  // namespace tavrix
