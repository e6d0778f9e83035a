/*
 * Drives the settings form of a metadata input type with one state class for all types: the rules'
 * layout decides what is drawn and how the settings are read back. The model holds the current
 * settings. An edit collects the editors' values, replaces the model's settings and input
 * validation, shows the report where the rules validate, and tells the host last. The record
 * behind the editors is kept for as long as the settings came from those editors, so typing
 * survives a rebuild. During static initialisation each rule set is registered with the widget
 * factory.
 */
#include "metadata/forms/zq_metadata_form.h"

#include <algorithm>
#include <map>

#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "metadata/forms/zq_metadata_form_combo_box_option.h"
#include "metadata/forms/zq_metadata_form_lists.h"
#include "metadata/forms/zq_metadata_form_model.h"
#include "metadata/forms/zq_metadata_form_rules.h"
#include "metadata/forms/zq_metadata_form_texts.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_floating_buttons.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/components/users/zq_record_fields.h"
#include "ui/kit/common/zq_locale_model_base.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using L = ZQMetadataFormLayout;

namespace {

// The chooser of definitions is as high as this, whatever the window.
constexpr double kPicklistHeight = 420;

// Container and picklist are reached through global keys. Their state is null until they are
// mounted, so each use tests for it. The record in entity_ and the settings in entitySettings_
// belong together and have to change together.
class FormState final : public ev::State<ZQMetadataForm>, public IMetadataFormState {
 public:
  // Prepares everything the first build needs. Services are read with maybeRead and may be absent;
  // the form then does with less, such as an empty choice of definitions.
  void initState() override {
    const auto& r = rules();
    ZQTracerMixin::trace(logger());
    auto& c = context();
    client_ = c.maybeRead<Client>();
    bus_ = c.maybeRead<EventBus>();
    user_ = c.maybeRead<ZQUserInfoModel>();
    folders_ = c.maybeRead<FoldersStore>();
    definitions_ = c.maybeRead<MetadataDefinitionsStore>();
    auto uuids = c.maybeRead<IUuidFactory>();
    const IUuidFactory& uuid = uuids ? *uuids : static_cast<const IUuidFactory&>(ZQUuidFactory::instance());
    language_ = TavrixText::of(c).language();
    // A store of the form's own, for the containers below. It needs both a client and a bus, and
    // dispose() ends it; definitions_ is the surrounding store and is left alone.
    if (client_ && bus_) ownStore_ = std::make_shared<MetadataDefinitionsStore>(*client_, *bus_, user_);
    // Stands before the definitions are asked for, as they depend on the customer. No user, or a
    // user without a customer, gives 0.
    customerId_ = user_ ? user_->customerId().value_or(0) : 0;
    fields_ = r.definitions(customerId_);

    // Works on a copy, so that normalising and identifying below do not touch the host's
    // parameters.
    auto settings = metadataFormCopy(*view().parameters().settings());
    if (r.normalise) r.normalise(*settings);
    // The property names given here, "key" and "id", are the ones ON_OptionRemove uses later to
    // find an option.
    if (r.layout == L::comboBox) ZQMetadataFormOptions::identify(*settings, "key", uuid);
    if (r.layout == L::stockItem) ZQMetadataFormOptions::identify(*settings, "id", uuid);
    if (r.layout == L::orderPickers) {
      // Two stand-alone records carry the chosen definition ids, as the record field edits ids on
      // a record and not in settings.
      for (auto* record : {&orderLine_, &orderName_}) *record = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
      if (definitions_) {
        orderLine_->metadataDefinitionIds = metadataFormDefinitionIds(settings->getField("objects"), *definitions_);
        orderName_->metadataDefinitionIds = metadataFormDefinitionIds(settings->getField("fields"), *definitions_);
      }
    }
    if (r.layout == L::definitionPicklist && definitions_) {
      choice_ = ZQMetadataFormDefinitionChoice::open(*settings, *definitions_);
    }
    if (r.layout == L::stockItemViewer) {
      // Takes the name of the first active definition of input type StockItem. With an inactive A
      // before an active B the result is B's name; with none active, "--" stays.
      stockItemName_ = "--";
      if (definitions_) {
        for (const auto& d : definitions_->findAllByInputType("StockItem")) {
          if (!d->active) continue;
          stockItemName_ = d->name;
          break;
        }
      }
    }
    // Has to precede the validation: for the choice-list layouts getInputValidation reads the
    // settings back from the model.
    model_->setSettings(settings);
    model_->setValidation(getInputValidation());
    if (r.validating) {
      // Put off because showReport needs a mounted container, and none exists during initState.
      // The guard ties the task to the life of this state.
      engine::async::scheduleMicrotask(lifetimeGuard().bind([this, settings] {
        report_ = reportOf(rules().check(ZQMetadataFormTexts(language_), *settings));
        showReport();
      }));
    }
  }

  // Disposes what this state made itself; the services read from the context belong to others.
  void dispose() override {
    model_->dispose();
    if (ownStore_) ownStore_->dispose();
  }

  JsonObjectPtr getSettings() const override {
    // Where the settings live depends on the layout: in the model, in the picklist, in the mounted
    // container, in the two order records, or in a name fixed at the start.
    const auto& r = rules();
    switch (r.layout) {
      case L::noFields:
        return JsonObjectV2::create();
      case L::stockItemViewer: {
        auto out = JsonObjectV2::create();
        out->set("value", Value(stockItemName_));
        return out;
      }
      case L::definitionPicklist: {
        // The right side of the picklist is the choice. Before the picklist is mounted this reads
        // as an empty choice, and without a store as an empty list of fields.
        auto* picklist = picklistKey_->currentState<ZQPicklistState>();
        if (!definitions_) return JsonObjectV2::fromJsonString(R"({"fields":[]})");
        return ZQMetadataFormDefinitionChoice::settingsOf(picklist ? picklist->itemsRight() : ZQRecordItems{},
                                                          *definitions_);
      }
      case L::comboBox:
        // ON_ValueChanged puts each changed value into the model's settings, so the editors need
        // not be read here. The copy keeps the host's object apart from the one being edited.
        return metadataFormCopy(*model_->settings());
      case L::stockItem:
        // Deep, so that the host does not share the packing units that are still being edited.
        return stockItemSettings(true);
      case L::container:
      case L::orderPickers:
        break;
    }
    // Without a mounted container the result stays empty, apart from the two lists of the order
    // layout.
    auto out = JsonObjectV2::create();
    if (auto* container = containerKey_->currentState<ZQMetadataContainerState>()) {
      auto record = container->fetchData();
      if (r.layout == L::orderPickers) {
        // The container's record still carries the lists it was made from. They are dropped here
        // and written again below from the two order records, which hold the latest choice.
        record->removeField("objects");
        record->removeField("fields");
      }
      out = metadataFormSettingsOf(*record);
      if (r.finish) r.finish(*out);
    }
    // Stands outside the test for the container, as these lists do not come from it. A record
    // without ids is written as an empty list.
    if (r.layout == L::orderPickers) {
      out->set("objects", Value::intList(orderLine_->metadataDefinitionIds.value_or(std::vector<std::int64_t>{})));
      out->set("fields", Value::intList(orderName_->metadataDefinitionIds.value_or(std::vector<std::int64_t>{})));
    }
    return out;
  }

  JsonObjectPtr getInputValidation() const override { return rules().inputValidation(*getSettings()); }

  // The stock item's settings: the model's, which hold the packing units as
  // their editors change them, added and removed, and every key the form
  // does not know, with the values of the settings fields over them. A deep
  // copy for the host; else the very packing units, which their editors go
  // on changing.
  JsonObjectPtr stockItemSettings(bool deep) const {
    const auto& settings = *model_->settings();
    JsonObjectPtr out = deep ? metadataFormCopy(settings) : JsonObjectV2::create();
    // Copies the entries but not what they refer to: the outer object is new, the packing units
    // inside stay the same objects.
    if (!deep) out->addEntries(settings.entries());
    if (auto* container = containerKey_->currentState<ZQMetadataContainerState>()) {
      for (const auto& field : rules().fields) {
        // A field without an editor keeps the value the model had for it.
        if (auto* editor = container->getEditor(field.name)) out->set(field.name, editor->getValue());
      }
    }
    // Comes last, so that the rules see the editors' values.
    if (rules().finish) rules().finish(*out);
    return out;
  }

  ViewPtr build(ev::BuildContext& context) override {
    // Read again on each build, so the texts follow a change of language.
    language_ = TavrixText::of(context).language();
    const ZQMetadataFormTexts texts(language_);
    std::vector<ViewPtr> children;
    switch (rules().layout) {
      case L::container:
        children.push_back(container(model_->settings(), fields_));
        break;
      case L::orderPickers:
        children.push_back(container(model_->settings(), fields_));
        children.push_back(definitionsField(orderLine_, orderLineChanged_, std::string(texts.orderRecordFields())));
        children.push_back(definitionsField(orderName_, orderNameChanged_, std::string(texts.orderLineNameFields())));
        break;
      case L::comboBox:
      case L::stockItem:
        optionsLayout(children);
        break;
      case L::definitionPicklist:
        children.push_back(picklist());
        break;
      case L::noFields:
        children.push_back(noFieldsText(texts));
        break;
      case L::stockItemViewer:
        children.push_back(noFieldsText(texts));
        children.push_back(stockItemViewer());
        break;
    }
    // The debug boxes listen to the model. The second is keyed by the hash of the input
    // validation, so another validation makes another box.
    if (view().parameters().debug()) {
      children.push_back(ev::ListenableBuilder(
          {.listenable = model_, .builder = [](ev::BuildContext&, const ViewPtr&) { return ZQDebugContainer::make(); }}));
      children.push_back(ev::SizedBox({.height = 10}));
      children.push_back(ev::ListenableBuilder({.listenable = model_, .builder = [this](ev::BuildContext&, const ViewPtr&) {
        return ZQDebugContainer::make(ev::key(static_cast<long long>(getInputValidation()->hashCode())));
      }}));
    }
    // The provider merely passes the state's model down and is not told to dispose it; dispose()
    // does that.
    auto model = model_;
    return ZQProvider<ZQMetadataFormModel>::make(
        {.create = [model](ev::BuildContext&) { return model; }, .child = ev::Column({.children = std::move(children)})});
  }

 private:
  const ZQMetadataFormRules& rules() const { return view().rules(); }
  // Each form traces under the class name its rules give.
  const engine::log::Logger& logger() const { return engine::log::Logger::get(rules().className); }
  bool editMode() const { return view().parameters().mode() == ZQMetadataContainerMode::edit; }

  static std::shared_ptr<const TavrixValidationResult> reportOf(ZQMetadataFormErrors errors) {
    return TavrixValidationResult::create({.report = std::move(errors)});
  }

  // The host may call getSettings from within this callback, so callers bring the model up to date
  // first.
  void tellHost() { view().onValueChanged()(view(), *this); }

  // ---- The settings fields ----

  ViewPtr container(const JsonObjectPtr& settings, std::vector<std::shared_ptr<TavrixMetadataDefinition>> fields,
                    ev::KeyPtr key = nullptr) {
    // The row with the JSON value exists for one input type, and only while editing.
    std::vector<ZQMetadataFieldEntry> suffix;
    if (rules().inputType == "JsonProperty" && editMode()) suffix.push_back(jsonValueRow());
    // The record is made anew only for settings that did not come from the
    // container's own editors: a rebuild keeps the editors with what is typed.
    if (settings != entitySettings_) {
      // The test above compares pointers, not contents: equal settings in a new object still make
      // a new record. ON_ValueChanged moves entitySettings_ along to avoid that, while ON_Refresh
      // and ON_OptionChanged do not, and so bring in a fresh record.
      entity_ = metadataFormRecordOf(*settings);
      entitySettings_ = settings;
    }
    // The form's own field definitions go in as fake ones. Inactive and system fields are shown as
    // well, so that none of them is filtered out.
    auto s = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = entity_,
        .metadataDefinitionsStore = ownStore_,
        .foldersStore = folders_,
        .mode = view().parameters().mode(),
        .viewtype = ViewType::form,
        .fakeMetadataDefinitions = std::move(fields),
        .showInactive = true,
        .showSystemFields = true,
        // The report reaches the fields through doUpdateValidationReport
        // only: a report in the settings would stay shown once the fields'
        // own reports are empty.
        .validationResult = nullptr,
        .valueChangedCallback = ZQMetadataSettings::ValueChanged::bind(this, &FormState::ON_ValueChanged),
        .suffixFields = std::move(suffix)});
    if (rules().validating) {
      // Marks the fields again after a rebuild that made new editors.
      engine::async::scheduleMicrotask(lifetimeGuard().bind([this] { showReport(); }));
    }
    // The same global key on each build, so the container keeps its state and stays reachable for
    // reading values and showing reports.
    auto made = ZQMetadataContainer::make({.key = containerKey_, .settings = s});
    if (!key) return made;
    // Another key makes another container: the fields start again from the settings.
    return ev::SizedBox({.key = std::move(key), .child = made});
  }

  // A read-only row for the default value. It listens to the model and so follows edits made in
  // the other fields.
  ZQMetadataFieldEntry jsonValueRow() {
    const ZQMetadataFormTexts texts(language_);
    std::string label(texts.value());
    auto shown = ev::ListenableBuilder({.listenable = model_, .builder = [this](ev::BuildContext&, const ViewPtr&) {
      const Value v = model_->settings()->getField("defaultValue");
      // Stays "{}" unless the value is a map or a string that parses to one. The string {"a":1} is
      // shown as that object; the number 5 is shown as "{}".
      std::string text = "{}";
      if (v.isMapLike()) {
        text = JsonObjectV2::fromMap(v)->toString();
      } else if (v.isString()) {
        auto parsed = JsonObjectV2::fromJsonString(v.toString());
        if (parsed->isMapWrapper()) text = parsed->toString();
      }
      return ev::Text(text);
    }});
    return {.editor = false,
            .key = "value",
            .component = ZQTavrixFormField::make({.label = [label] { return label; }, .child = shown})};
  }

  // The order matters: collect the settings, check them, update the record, then the model, then
  // the report, and the host at the end.
  void ON_ValueChanged(const IMetadataEditorComponent& component, IMetadataEditorState& editor) {
    const auto& r = rules();
    // For stock items the shallow form, because the unit editors go on changing the very units
    // that the new settings must contain.
    auto settings = r.layout == L::stockItem ? stockItemSettings(false) : getSettings();
    // The combo box's settings are a copy of the model's, which lacks the value just typed; this
    // one editor supplies it.
    if (r.layout == L::comboBox) settings->set(component.metadataDefinition()->name, editor.getValue());
    if (r.validating) report_ = reportOf(r.check(ZQMetadataFormTexts(language_), *settings));
    // Must be tested before setSettings, which replaces the object compared with. It holds when
    // the record was made from, or last updated to, the model's current settings. The combo box is
    // left out, so its next container build makes a new record.
    if (r.layout != L::comboBox && entity_ && entitySettings_ == model_->settings()) {
      // The same record, holding what the editors hold now.
      if (auto map = settings->toMap()) entity_->attach(*map);
      // Set before the model changes: when a listener then builds the container again, it finds
      // its settings unchanged and keeps the editors.
      entitySettings_ = settings;
    }
    model_->setSettings(settings);
    // Uses the settings already collected; getInputValidation would gather them a second time.
    model_->setValidation(r.inputValidation(*settings));
    if (r.validating) showReport();
    tellHost();
  }

  void showReport() {
    // Does nothing before the container is mounted; container() schedules another call after each
    // build for forms that validate.
    if (auto* container = containerKey_->currentState<ZQMetadataContainerState>()) {
      container->doUpdateValidationReport(*report_);
    }
  }

  // ---- Options of a choice list ----

  void optionsLayout(std::vector<ViewPtr>& children) {
    const bool stock = rules().layout == L::stockItem;
    if (stock) {
      // The fields depend on the settings themselves, since the default value offers the packing
      // units. So this part listens to the model and asks for its definitions again at each
      // change.
      children.push_back(ev::ListenableBuilder({.listenable = model_, .builder = [this](ev::BuildContext&, const ViewPtr&) {
        return container(model_->settings(), rules().definitions(customerId_, model_->settings().get()));
      }}));
    } else {
      // Built with the form and not at each model change. ON_Refresh flips the key between its two
      // names, which replaces the container and its editors.
      children.push_back(container(model_->settings(), rules().definitions(customerId_, model_->settings().get()),
                                   ev::key(refresh_ ? "refreshed" : "fresh")));
    }
    if (editMode()) {
      children.push_back(ev::Padding({.padding = ev::EdgeInsets::symmetric(0, 8),
                                      .child = ev::Row({.children = {ZQRefreshButton::make(
                                                            {.onPressed = lifetimeGuard().bind([this] { ON_Refresh(); }),
                                                             .showLabel = true})},
                                                        .mainAlign = ev::MainAlign::Center})}));
    }
    if (stock) {
      // Does not listen to the model, so a change of settings while someone types leaves the unit
      // editors alone; adding and removing redraw through setState.
      children.push_back(options());
    } else {
      // Here the options do follow the model, so they are sorted and drawn again when its settings
      // change.
      children.push_back(ev::ListenableBuilder(
          {.listenable = model_, .builder = [this](ev::BuildContext&, const ViewPtr&) { return options(); }}));
    }
    if (editMode()) {
      children.push_back(ev::Row({.children = {ZQAddFab::make({.onPressed = lifetimeGuard().bind([this] { ON_AddItem(); })})},
                                  .mainAlign = ev::MainAlign::End}));
    }
  }

  ViewPtr options() {
    const bool stock = rules().layout == L::stockItem;
    auto& settings = *model_->settings();
    const std::string locale = localeOf();
    auto sorted = ZQMetadataFormOptions::sorted(ZQMetadataFormOptions::of(settings), locale);
    if (stock) {
      // Saved in the order shown.
      std::vector<Value> items(sorted.begin(), sorted.end());
      // Written into the settings object in place and not through setSettings, because this runs
      // in the middle of a build.
      settings.set("objects", Value::list(std::move(items)));
    }
    std::vector<ViewPtr> editors;
    // Counts how often an id has come by. Ids a, a, b give the keys unit-a-0, unit-a-1 and
    // unit-b-0, so equal ids still get distinct keys.
    std::map<std::string, int> seen;
    for (const auto& option : sorted) {
      // Holds the option itself and not its position, so the right one goes even if the order has
      // changed since.
      auto remove = lifetimeGuard().bind([this, option] { ON_OptionRemove(option); });
      // A packing unit's editor follows its id (and, for ids given twice,
      // its place among them), so that its fields stay its own when another
      // unit comes or goes before it.
      const std::string id = option->getString("id", "");
      // For a combo box the key is the option's whole text: an option with other contents gets a
      // new editor.
      editors.push_back(ZQMetadataFormComboBoxOption::make(
          {.key = stock ? ev::key("unit-" + id + "-" + std::to_string(seen[id]++)) : ev::key(option->toString()),
           .option = option,
           .onChanged = lifetimeGuard().bind([this] { ON_OptionChanged(); }),
           .onRemove = remove,
           .mode = view().parameters().mode()}));
    }
    return ev::Column({.children = std::move(editors)});
  }

  std::string localeOf() {
    auto locale = context().maybeRead<ZQLocaleModelBase>();
    // Without a locale model the form's own language decides.
    return locale ? locale->locale() : std::string(language_ == TextLanguage::en ? "en_US" : "nl_NL");
  }

  void ON_AddItem() {
    ZQTracerMixin::trace(logger());
    auto uuids = context().maybeRead<IUuidFactory>();
    const IUuidFactory& uuid = uuids ? *uuids : static_cast<const IUuidFactory&>(ZQUuidFactory::instance());
    // The option is added to the model's settings in place, so setState is needed to get it drawn.
    setState([&] { ZQMetadataFormOptions::add(*model_->settings(), uuid); });
  }

  void ON_OptionRemove(const JsonObjectPtr& option) {
    const bool stock = rules().layout == L::stockItem;
    // Finds the option by the same property that initState identified it with.
    setState([&] { ZQMetadataFormOptions::remove(*model_->settings(), *option, stock ? "id" : "key"); });
    if (!stock) tellHost();
  }

  // The default-value field offers the packing units as they now are. The
  // new settings hold the very packing units: their editors edit them on.
  void ON_OptionChanged() {
    ZQTracerMixin::trace(logger());
    // The remaining steps serve the stock item's default-value field; a combo box has nothing to
    // renew here.
    if (rules().layout != L::stockItem) return;
    if (!containerKey_->currentState<ZQMetadataContainerState>()) return;
    // A new settings object makes the listening container build again. As it differs from
    // entitySettings_, the record is made anew, with the units as they now are.
    model_->setSettings(stockItemSettings(false));
  }

  void ON_Refresh() {
    // The model first, because the validation on the next line is worked out from its settings.
    model_->setSettings(rules().layout == L::stockItem ? stockItemSettings(false) : getSettings());
    model_->setValidation(getInputValidation());
    if (rules().layout == L::stockItem) {
      // The stock item's container stays and is told to update its editors; the combo box gets a
      // new one through the flipped key.
      if (auto* container = containerKey_->currentState<ZQMetadataContainerState>()) container->doUpdateEditor();
    } else {
      setState([&] { refresh_ = !refresh_; });
    }
    tellHost();
  }

  // ---- Lists of definitions ----

  ViewPtr definitionsField(const std::shared_ptr<IDatabaseObject>& record,
                           const std::shared_ptr<ZQMetadataDefinitionsChangedModel>& changed, std::string label) {
    // Editing takes edit mode, a known user and one of the three groups; otherwise the field just
    // shows the definitions.
    const bool editable = editMode() && user_ && user_->isValidForUserGroups({"admin", "dev", "manager"});
    return ev::ListenableBuilder({.listenable = changed, .builder = [this, record, changed, label, editable](
                                                             ev::BuildContext&, const ViewPtr&) {
      // The field works on a copy with the same ids. An edit comes back through onChanged, is
      // written to the real record and only then announced, so the rebuilt field starts from the
      // new ids.
      auto copy = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
      copy->metadataDefinitionIds = record->metadataDefinitionIds;
      return ZQRecordField::make(
          {.kind = ZQRecordFieldKind::metadataDefinitions,
           .record = copy,
           .editable = editable,
           .label = [label] { return label; },
           .onChanged = lifetimeGuard().bind([record, changed](const std::shared_ptr<IDatabaseObject>& edited) {
             record->metadataDefinitionIds = edited->metadataDefinitionIds;
             changed->notifyListeners();
           })});
    }});
  }

  // The chooser listens to the definitions store and is built again when that changes. The search
  // field stands outside it and is left alone then.
  ViewPtr picklist() {
    if (!definitions_) return ev::Empty();
    auto chooser = ev::ListenableBuilder({.listenable = definitions_, .builder = [this](ev::BuildContext&, const ViewPtr&) {
      // What the user chose so far stays chosen when the store changes.
      if (auto* shown = picklistKey_->currentState<ZQPicklistState>()) choice_.keep(shown->itemsRight());
      auto items = [](const MetadataFormDefinitions& d) { return ZQRecordItems(d.begin(), d.end()); };
      // The labels in the program's language (the form is built again when it changes).
      ZQRecordTextProvider label = [locale = localeOf()](ev::BuildContext&, const IDatabaseObject& record,
                                                          const material::ZQLocaleModel*) {
        const auto* d = dynamic_cast<const TavrixMetadataDefinition*>(&record);
        // A definition without a label, or another kind of record, goes by its name.
        return d && d->label ? translationFromJsonString(Value(d->label), locale) : record.name;
      };
      std::function<ZQRecordItems(const ZQRecordItems&)> filter;
      // The filter stays empty until the user searches. After that the closure holds its own copy,
      // independent of filter_.
      if (filter_) {
        filter = [f = *filter_](const ZQRecordItems& in) { return f(in); };
      }
      // The left side offers the definitions for TavrixFile that choice_ calls available; the
      // right side is looked up in the result of find().
      return ZQPicklist::make({.key = picklistKey_,
                               .height = kPicklistHeight,
                               .showOrderButtons = rules().reorderChosen,
                               .filter = filter,
                               .itemsLeft = items(choice_.available(definitions_->findAllForClass("TavrixFile"))),
                               .itemsRight = items(choice_.chosen(definitions_->find())),
                               .labelProviderLeft = label,
                               .labelProviderRight = label});
    }});
    auto search = ZQListFilterSimple::make(
        {.onFilter = lifetimeGuard().bind([this](ZQListFilterSimpleFilter f) { ON_ListFilterSimple(std::move(f)); }),
         .labelProvider = [](ev::BuildContext&, const IDatabaseObject&, const ZQLocaleModelBase*) { return std::string(); },
         .width = 200});
    return ev::Padding({.padding = ev::EdgeInsets::all(20),
                        .child = ev::Column({.children = {ev::Row({.children = {search}}), chooser}, .spacing = 20})});
  }

  void ON_ListFilterSimple(ZQListFilterSimpleFilter filter) {
    ZQTracerMixin::trace(logger());
    logger().finest("filter on: ZQListFilterSimpleFilter");
    // Rebuilds the form, which hands the picklist the new filter; the choice survives through
    // choice_.keep.
    setState([&] { filter_ = std::move(filter); });
  }

  // ---- Forms without fields ----

  static ViewPtr noFieldsText(const ZQMetadataFormTexts& texts) {
    return ev::Padding({.padding = ev::EdgeInsets::all(20), .child = ev::Text(std::string(texts.noConfigurableFields()))});
  }

  // Shows the name that getSettings returns as "value". It is view mode whatever the form's own
  // mode, since there is nothing to edit.
  ViewPtr stockItemViewer() {
    auto record = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
    record->setField("value", Value(stockItemName_));
    auto s = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{.entity = record,
                                                                           .metadataDefinitionsStore = ownStore_,
                                                                           .foldersStore = folders_,
                                                                           .mode = ZQMetadataContainerMode::view,
                                                                           .viewtype = ViewType::form,
                                                                           .fakeMetadataDefinitions = fields_,
                                                                           .showInactive = true});
    return ZQMetadataContainer::make({.key = containerKey_, .settings = s});
  }

  std::shared_ptr<ZQMetadataFormModel> model_ = std::make_shared<ZQMetadataFormModel>();
  // Made once with the state. New keys on a rebuild would lose the mounted container and picklist
  // along with what was typed or chosen.
  std::shared_ptr<ev::GlobalKey> containerKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::GlobalKey> picklistKey_ = std::make_shared<ev::GlobalKey>();
  // Starts as an empty report and not as null, because showReport dereferences it without a test.
  std::shared_ptr<const TavrixValidationResult> report_ = reportOf({});
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<MetadataDefinitionsStore> ownStore_;
  std::int64_t customerId_ = 0;
  TextLanguage language_ = TextLanguage::en;
  // Worked out once in initState, without the settings; the choice-list layouts ask the rules
  // again with the current settings.
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> fields_;
  // The value means nothing by itself; it is the change that gives the combo box's container
  // another key.
  bool refresh_ = false;
  std::shared_ptr<IDatabaseObject> orderLine_, orderName_;
  std::shared_ptr<IDatabaseObject> entity_;
  // The settings object that entity_ matches, compared by address in container() and
  // ON_ValueChanged.
  JsonObjectPtr entitySettings_;
  // Notified after a change of the ids in the matching order record, so that just that field is
  // drawn again.
  std::shared_ptr<ZQMetadataDefinitionsChangedModel> orderLineChanged_ = std::make_shared<ZQMetadataDefinitionsChangedModel>();
  std::shared_ptr<ZQMetadataDefinitionsChangedModel> orderNameChanged_ = std::make_shared<ZQMetadataDefinitionsChangedModel>();
  ZQMetadataFormDefinitionChoice choice_{{}};
  std::optional<ZQListFilterSimpleFilter> filter_;
  std::string stockItemName_;
};

}  // namespace

// Keeps the address of the rules, which therefore have to outlive the view.
ZQMetadataForm::ZQMetadataForm(ev::KeyPtr key, const ZQMetadataFormRules& rules, MetadataFormParameters parameters)
    : StatefulView(std::move(key)), rules_(&rules), parameters_(std::move(parameters)) {}

std::shared_ptr<const ZQMetadataForm> ZQMetadataForm::fromMap(const ZQMetadataFormRules& rules, ev::KeyPtr key,
                                                               const ValueMapPtr& map) {
  return std::make_shared<const ZQMetadataForm>(std::move(key), rules, MetadataFormParameters::fromMap(map));
}

IWidgetFactory::Builder ZQMetadataForm::creator(const ZQMetadataFormRules& rules) {
  // Captures the rules by reference. The builder lives as long as its registration, so the rules
  // must last that long too.
  return [&rules](const ev::KeyPtr& key, const ValueMapPtr& parameters) -> ViewPtr {
    return fromMap(rules, key, parameters);
  };
}

// Gives back a callback that can be called in either case: the host's, or one that does nothing.
// That is why tellHost needs no test.
MetadataFormValueChangedCallback ZQMetadataForm::onValueChanged() const {
  auto callback = parameters_.onValueChanged();
  if (callback) return callback;
  return [](const IMetadataFormComponent&, IMetadataFormState&) {};
}

std::unique_ptr<ev::StateBase> ZQMetadataForm::createState() const { return std::make_unique<FormState>(); }

namespace {

// One registration per input type's form.
struct Registrations {
  // Runs during static initialisation, so ZQMetadataFormRules::all() must be usable by then,
  // whatever the order in which other globals are set up.
  Registrations() {
    for (const auto& rules : ZQMetadataFormRules::all()) {
      registrations.emplace_back(rules.tag(), ZQMetadataForm::creator(rules));
    }
  }
  std::vector<ZQWidgetFactory::Registration> registrations;
};
// Holds the registrations for the rest of the program's run.
const Registrations registrations;

}  // namespace

}  // namespace tavrix
