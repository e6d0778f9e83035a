/*
 * Draws the batch editor's slide-out from the state of a ZQBatchRecordEditorModel and turns input
 * into calls on that model. initState reads the scope, parses the payload, creates the model,
 * wires its callbacks and listener, and then starts it. From there a model notification leads to
 * setState, and build reads the model afresh. When there is no model, build shows a failure text
 * or the view for a missing session instead. The record cells and the model share the editor keys,
 * through which the model reaches the editors on screen.
 */
#include "appkit/slideouts/zq_batch_record_editor_slideout.h"

#include "appkit/slideouts/zq_batch_record_editor_model.h"
#include "appkit/slideouts/zq_batch_texts.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/json/json_blob.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_cookie_settings_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/clipboard.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/style.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/input_types/input_types.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_processing_animation.h"
#include "ui/kit/material/zq_tooltip.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using material::ZQDropdown;
using material::ZQDropdownOption;

namespace {


// Falls back in steps: the label in the current locale, then the one in en_US, then the field's
// name. With only an en_US label "Title", a Dutch user sees "Title"; with no label text in either
// locale the field "title" shows as "title".
std::string labelOf(const TavrixMetadataDefinition& definition) {
  if (!definition.label) return definition.name;
  const std::string locale = DefaultLocale::current();
  std::string text = definition.label->getString(locale);
  if (text.empty()) text = definition.label->getString("en_US");
  return text.empty() ? definition.name : text;
}

// The store of the batch's record class, from the providers.
std::shared_ptr<RecordStoreBase> storeOf(ev::BuildContext& context, EntityClass entityClass) {
  // A class without a case gives null rather than an exception, and initState passes that null on
  // in the model's services. A further record class needs its own case here.
  switch (entityClass) {
    case EntityClass::TavrixCard: return context.maybeRead<CardsStore>();
    case EntityClass::TavrixCustomer: return context.maybeRead<CustomersStore>();
    case EntityClass::TavrixFile: return context.maybeRead<FilesStore>();
    case EntityClass::TavrixFolder: return context.maybeRead<FoldersStore>();
    case EntityClass::TavrixHistory: return context.maybeRead<HistoriesStore>();
    case EntityClass::TavrixImportDefinition: return context.maybeRead<ImportDefinitionsStore>();
    case EntityClass::TavrixMetadataDefinition: return context.maybeRead<MetadataDefinitionsStore>();
    case EntityClass::TavrixUser: return context.maybeRead<UsersStore>();
    case EntityClass::TavrixUserGroup: return context.maybeRead<UserGroupsStore>();
    case EntityClass::TavrixUserSetting: return context.maybeRead<UserSettingsStore>();
    default: return nullptr;
  }
}

// model_ is null in two situations: the scope was incomplete, which leaves failure_ empty, or
// creating the model threw, which fills failure_. build settles both before it calls the helpers
// below, so most of those use model_ without a test; cancelButton is also used on the failure view
// and does test it.
class ZQBatchRecordEditorSlideoutState final : public ev::State<ZQBatchRecordEditorSlideout>,
                                               public ZQCookieSettingsMixin {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    // Leaves model_ null and failure_ empty, the pair by which build picks the view for a missing
    // session.
    if (!scope_.complete()) return;
    auto params = ZQBatchRecordEditorParameters::fromText(info_->payload);
    // entityClass() throws for a missing or unknown class name, and the model's constructor runs
    // inside the same try. Either failure ends up as text in failure_, so the slide-out still
    // opens, with the message and a Cancel button.
    try {
      auto store = storeOf(context(), params->entityClass());
      model_ = std::make_shared<ZQBatchRecordEditorModel>(
          ZQBatchRecordEditorServices{
              .session = scope_.session(),
              .store = std::move(store),
              .locale = [] { return DefaultLocale::current(); },
              .launch = [bus = scope_.bus, id = info_->componentId](ZQApplicationInfoPtr info) {
                // Works on its own copies of the bus and the component id, not on this state.
                ZQApplicationLauncherService::launch(id, std::move(info), bus);
              },
              .newUuid = [uuids = context().maybeRead<IUuidFactory>()] {
                // The providers were asked once, when the lambda was made; each call uses that
                // result, or the shared factory if there was none.
                return uuids ? uuids->newUuid() : ZQUuidFactory::instance().newUuid();
              }},
          info_, params);
    } catch (const std::exception& failure) {
      failure_ = failure.what();
      return;
    }
    // The way from the model to the editors in the table. editor() fills editorKeys_ during build,
    // so a key text whose cell was never built gives null. A key with no state at present, or one
    // whose state is no IMetadataEditorState, gives null too, because dynamic_cast passes null
    // through. The model must be ready for null.
    model_->setEditors([this](const std::string& keyText) -> IMetadataEditorState* {
      auto it = editorKeys_.find(keyText);
      return it == editorKeys_.end() ? nullptr : dynamic_cast<IMetadataEditorState*>(it->second->currentStateBase());
    });
    model_->onSettingsChanged = [this] { saveSettings(); };
    modelListener_.listen(model_, [this] {
      showReport();
      setState();
    });
    // Comes after the callbacks and the listener are set, so whatever start() notifies already
    // reaches the view.
    model_->start(TavrixText::of(context()));
    // The customer's name is part of the settings name, which keeps the settings of different
    // customers apart. Without a name the text ends in the hyphen. It is set before the load that
    // follows.
    cookieSettingsName = "zq-batch-record-editor-slideout-" + scope_.user->customerName().value_or("");
    if (scope_.application) {
      // The settings may arrive after start() and after the first build, so applySettings has to
      // work on a model already on screen. A null result leaves the model as start() set it up.
      doLoadCookieSettings(*scope_.application).then(guard().bind([this](const JsonObjectPtr& settings) {
        if (settings) model_->applySettings(*settings);
      }));
    }
  }

  // The listener goes first, so that nothing the model notifies while it is disposed can call
  // setState here. The keys go last, since the model's editor lookup reads them.
  void dispose() override {
    modelListener_.reset();
    if (model_) model_->dispose();
    editorKeys_.clear();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!model_) {
      if (failure_.empty()) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
      return ZQSlideout::make(
          {.caption = caption(), .content = ZQInputError::make({.text = failure_}), .actions = {ev::Spacer(), cancelButton()}});
    }
    const ZQBatchTexts t(TavrixText::of(context));
    const auto& m = *model_;
    // The order here is the order on screen. Parts that do not apply stand in the list as null:
    // the row for the selected columns when fieldNames() is empty, the uniform form when it is not
    // shown, and the progress when the model is not busy.
    std::vector<ViewPtr> body{
        formRow(std::string(t.search()),
                ev::Row({.children = {ev::Spacer(), ZQListFilterSimple::make({.onFilter =
                                                                                 [this](ZQListFilterSimpleFilter f) {
                                                                                   // The filter is copied into the predicate, because
                                                                                   // the model keeps using it after this callback has
                                                                                   // returned.
                                                                                   model_->setSearch(
                                                                                       [f](const TavrixMetadataDefinition& d) {
                                                                                         return f.passes(d);
                                                                                       });
                                                                                 },
                                                                             .disabled = m.disabled(),
                                                                             .width = 200})}})),
        formRow(std::string(t.field()), fieldList()),
        m.fieldNames().empty()
            ? nullptr
            : formRow(std::string(t.fieldFromSelectedColumns()),
                      ev::Row({.children = {ev::CheckBox({.value = m.fieldsMode() == ZQBatchRecordEditorFields::selected,
                                                          .onChanged = [this](bool) { model_->toggleFieldsMode(); },
                                                          .enabled = !m.disabled()}),
                                            ev::Spacer()},
                               .crossAlign = ev::CrossAlign::Center})),
        formRow(std::string(t.uniformValues()),
                ev::Row({.children = {ev::CheckBox({.value = m.editorMode() == ZQBatchRecordEditorMode::uniform,
                                                    .onChanged = [this](bool) { model_->toggleEditorMode(); },
                                                    .enabled = !m.disabled() && m.hasSelection()}),
                                      ev::Spacer(), pasteButton(t)},
                         .crossAlign = ev::CrossAlign::Center})),
        uniformForm(),
        m.busy() ? progress() : nullptr,
        ZQInputError::make({.text = m.inputError(), .width = 600}),
        table(t)};
    // The handlers run after build has returned, so they ask this->context() for the texts at the
    // time of the press and do not capture the context parameter, a reference that belongs to this
    // call.
    std::vector<ViewPtr> footer{
        ZQValidateButton::make({.onPressed = [this] { model_->validate(TavrixText::of(this->context())); },
                                .disabled = !m.canValidate(),
                                .showLabel = true}),
        ev::Spacer(), cancelButton(),
        ZQSaveButton::make({.onPressed = [this] { model_->save(TavrixText::of(this->context())); },
                            .disabled = !m.canSave(),
                            .showLabel = true})};
    ViewPtr content = ev::Column({.children = std::move(body), .crossAlign = ev::CrossAlign::Start});
    // Labels as long as "Field from selected columns" fit their column.
    auto outer = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    // A default model stands in when no provider is above. The label width is only ever raised: an
    // outer 180 leads to a copy with 210 for the content below, while an outer 240 stays and no
    // provider is added. copyWith starts from the outer model, so its other metrics carry over.
    if (!outer) outer = std::make_shared<ZQFormFieldModel>();
    if (outer->labelWidth() < kLabelWidth) {
      auto form = outer->copyWith({.labelWidth = kLabelWidth});
      content = ZQProvider<ZQFormFieldModel>::make(
          {.create = [form](ev::BuildContext&) { return form; }, .child = std::move(content)});
    }
    return ZQSlideout::make({.caption = caption(),
                             .content = std::move(content),
                             .actions = std::move(footer),
                             .scrollable = true,
                             .padded = true});
  }

 private:
  static constexpr double kLabelWidth = 210;
  // The form-field metrics of the table's cells.
  static constexpr double kCellLabelWidth = 75;
  // Serves both as the width of the two value columns in row() and as the data width that table()
  // hands to the editors, so that an editor matches its column.
  static constexpr double kCellWidth = 275;

  ViewPtr caption() const {
    return ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId});
  }
  // With a model, Cancel is passed to it and the rest is left to the model. On the failure view
  // there is none, so the stop event is fired here; without that the slide-out could not be closed
  // by this button. While the model is busy the button is disabled.
  ViewPtr cancelButton() {
    return ZQCancelButton::make({.onPressed = [this] {
                                   if (model_) {
                                     model_->cancel();
                                   } else if (scope_.bus) {
                                     scope_.bus->fire(ZQApplicationStopEvent(info_->componentId));
                                   }
                                 },
                                 .disabled = model_ && model_->busy(),
                                 .showLabel = true});
  }

  static ViewPtr formRow(const std::string& label, ViewPtr child) {
    return ZQTavrixFormField::make({.label = [label] { return label; },
                                    .child = std::move(child),
                                    .dividerLines = ZQFormFieldDividerLines::bottomOnly});
  }

  ViewPtr fieldList() {
    const auto& m = *model_;
    // Read without a hasSelection() test, so the model has to hold a selected definition even
    // while no field is chosen.
    const auto selectedId = m.selected()->id;
    std::vector<ZQDropdownOption<std::string>> options;
    // The entry that clears the choice. An empty name means "no field" to chooseField, and the
    // check icon sits here as long as nothing is selected.
    options.push_back({.label = [] { return std::string("--"); },
                       .value = "",
                       .onSelected = [this](std::optional<std::string>) { model_->chooseField(""); },
                       .icon = m.hasSelection() ? std::nullopt : std::optional(material::ZQIcons::check)});
    for (const auto& definition : m.offeredDefinitions()) {
      // Label and name are captured by value, since the callbacks outlive this loop and may
      // outlive the list of definitions it walks.
      options.push_back({.label = [label = labelOf(*definition)] { return label; },
                         .value = definition->name,
                         .onSelected = [this, name = definition->name](std::optional<std::string>) {
                           model_->chooseField(name);
                         },
                         .icon = definition->id == selectedId ? std::optional(material::ZQIcons::check) : std::nullopt});
    }
    const std::string shown = m.hasSelection() ? labelOf(*m.selected()) : "--";
    return ZQDropdown<std::string>::make(
        {.options = std::move(options),
         .child = material::ZQDropdownSelectedItem::make({.label = [shown] { return shown; }, .width = 406}),
         .disabled = m.disabled(),
         .mode = material::ZQDropdownMode::icon});
  }

  ViewPtr pasteButton(const ZQBatchTexts& t) {
    if (!model_->showsPasteButton()) return nullptr;
    std::string tooltip = std::string(std::string(t.pasteSpreadsheetData())) + "\n\n" +
                          std::string(t.pasteExplanation());
    // The texts use "--" for a line break. The search resumes at the replaced spot, and as a
    // newline holds no hyphen each round shortens the text by one character and the loop ends.
    // "a--b" becomes two lines, and four hyphens give two breaks.
    for (std::size_t at = tooltip.find("--"); at != std::string::npos; at = tooltip.find("--", at)) {
      tooltip.replace(at, 2, "\n");
    }
    return ZQPasteButton::make({.onPressed = [this] { paste(); },
                                .showLabel = true,
                                .tooltip = [tooltip] { return tooltip; }});
  }

  void paste() {
    // An absent clipboard text becomes an empty string, so the model has one kind of "nothing" to
    // deal with. The future is passed on unresolved: waiting for the clipboard and handling its
    // failure are the model's part.
    auto reading = ev::Clipboard::of(context()).readText().then(
        [](const std::optional<std::string>& text) { return text.value_or(""); });
    model_->paste(std::move(reading), TavrixText::of(context()));
  }

  ViewPtr uniformForm() {
    const auto& m = *model_;
    // The form needs both a chosen field and uniform mode. In unique mode the editors stand in the
    // table's last column instead.
    const bool shown = m.hasSelection() && m.editorMode() == ZQBatchRecordEditorMode::uniform;
    if (!shown) return nullptr;
    // The form is given a copy of the dummy record, and an edit gets back to the model through the
    // callback, which hands over the editor's value. The validation report goes in as well, which
    // is why table() puts no message on the names in uniform mode.
    auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = ZQSlideoutRecords::copyOf(*m.dummyRecord()),
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::edit,
        .viewtype = ViewType::form,
        .disabled = m.disabled(),
        .excludedFields = {"fileType"},
        .rootFolderName = m.rootFolder(),
        .validationResult = m.report(),
        .valueChangedCallback = ZQMetadataSettings::ValueChanged::of(
            this, "valueChanged",
            [this](const IMetadataEditorComponent&, IMetadataEditorState& state) {
              model_->setUniformValue(state.getValue());
            })});
    // The dummy record's text is part of the key. While it stays the same, a rebuild keeps the
    // container and what was typed in it; a dummy record with another text gets a fresh container.
    return ev::DecoratedBox({.color = ev::Color::rgb(0xF1F8E9),
                             .child = ZQMetadataContainer::make(
                                 {.key = ev::key("uniform " + m.dummyRecord()->toString()), .settings = settings})});
  }

  // The bar and the text below it show the same two numbers: 3 of 12 records done gives "3 / 12"
  // and a bar at a quarter.
  ViewPtr progress() {
    const auto& m = *model_;
    return ev::Column({.children = {material::ZQProcessingAnimation::make(0.5),
                                    ZQLinearProgressIndicator::make({.value = static_cast<double>(m.processed()),
                                                                     .maximum = static_cast<double>(m.processTotal()),
                                                                     .width = 450}),
                                    ev::Text(std::to_string(m.processed()) + " / " + std::to_string(m.processTotal()))},
                       .spacing = 10});
  }

  // ---- The table of records ----

  ViewPtr table(const ZQBatchTexts& t) {
    const auto& m = *model_;
    const ev::TextStyle heading{.weight = 500};
    const bool unique = m.editorMode() == ZQBatchRecordEditorMode::unique;
    // Under the uniform form a line sets the table apart.
    auto header = row(ev::Text(std::string(t.name()), heading), ev::Text(std::string(t.currentValue()), heading),
                      ev::Text(std::string(t.newValue()), heading), ev::key("header"),
                      !unique && m.hasSelection());
    std::vector<ViewPtr> rows{header};
    // Goes on to viewer() and editor(), which dereference it, so the loop below uses it only when
    // a field is chosen.
    auto definition = m.definitionForView();
    // Looked up once, as the message concerns the field and not a single record. In unique mode it
    // therefore appears on the name of each row.
    const std::string message = m.hasSelection() ? errorMessage() : "";
    for (const auto& record : m.records()) {
      // Records in the table must have an id: it is dereferenced here without a test, and again in
      // label() and editor().
      const std::int64_t id = *record->id;
      ViewPtr name = label(*record, !message.empty() && unique ? message : "");
      // Without a chosen field there is no value to show.
      ViewPtr current = m.hasSelection() ? viewer(record, definition) : ev::Text("");
      ViewPtr next;
      if (!m.hasSelection()) {
        next = ev::Text("");
      } else if (unique) {
        // Unique mode gives each record its own editor. Uniform mode, below, only previews the one
        // new value on each row.
        next = editor(record, definition);
      } else {
        // The new value is put on a copy, so the model's record keeps its current value for the
        // column beside it. An empty value type is passed as no type at all, not as an empty text.
        auto shown = ZQSlideoutRecords::copyOf(*record);
        if (m.hasSelection()) {
          shown->setField(definition->name, m.newValue(),
                          definition->valueType.empty() ? std::nullopt : std::optional(definition->valueType));
        }
        next = viewer(shown, definition);
      }
      // The record's id as the key ties a row to its record, not to its position, when the table
      // is rebuilt.
      rows.push_back(row(name, current, next, ev::key(std::to_string(id))));
    }
    // The editors of the cells take the width of a cell.
    auto outer = ZQProvider<ZQFormFieldModel>::maybeOf(context());
    auto cells = outer ? outer->copyWith({.dataWidth = kCellWidth, .labelWidth = kCellLabelWidth})
                       : std::make_shared<ZQFormFieldModel>(
                             ZQFormFieldModelParams{.dataWidth = kCellWidth, .labelWidth = kCellLabelWidth});
    return ZQProvider<ZQFormFieldModel>::make(
        {.create = [cells](ev::BuildContext&) { return cells; },
         .child = ev::Column({.children = std::move(rows), .crossAlign = ev::CrossAlign::Start})});
  }

  // The header and the record rows are both made here, so their columns line up: 200 + 275 + 275
  // and two gaps of 20 make a row 790 wide. Only the header ever asks for the line above.
  static ViewPtr row(ViewPtr name, ViewPtr current, ViewPtr next, ev::KeyPtr key, bool lineAbove = false) {
    return ev::DecoratedBox(
        {.key = std::move(key),
         .borderColor = ev::Color::rgb(0xE0E0E0),
         .borderWidth = 1,
         .sides = {.top = lineAbove, .right = false, .bottom = true, .left = false},
         .child = ev::SizedBox(
             {.child = ev::Row({.children = {ev::SizedBox({.width = 200, .child = std::move(name)}),
                                             ev::SizedBox({.width = kCellWidth, .child = std::move(current)}),
                                             ev::SizedBox({.width = kCellWidth, .child = std::move(next)})},
                                .spacing = 20,
                                .crossAlign = ev::CrossAlign::Center}),
              .minHeight = 42})});
  }

  ViewPtr label(const IDatabaseObject& record, const std::string& error) {
    // Bold marks a record whose value came from a paste. The weight is set before the error is
    // looked at, so a pasted record with an error is both bold and red.
    ev::TextStyle style{.weight = model_->wasPasted(*record.id) ? 700 : 400};
    if (error.empty()) return ev::Text(record.name, style);
    style.color = ev::Color::rgb(0xDC3545);
    return material::ZQTooltip::make({.message = [error] { return error; }, .child = ev::Text(record.name, style)});
  }

  // The report's message for the chosen field.
  std::string errorMessage() const {
    const auto& report = model_->report();
    if (!report) return "";
    // A report names the field as a path, "/title" for the field "title". The comparison is exact,
    // so an entry for "/title/0" does not match, and neither does one without a path, which counts
    // as empty. The first match wins.
    const std::string path = "/" + model_->selected()->name;
    for (const auto& e : report->report) {
      if (e->instancePath.value_or("") == path) return e->message;
    }
    return "";
  }

  ViewPtr viewer(const std::shared_ptr<IDatabaseObject>& record, const std::shared_ptr<TavrixMetadataDefinition>& d) {
    // The input type of the definition picks the widget. An unknown input type, a missing registry
    // or a registry that makes nothing each give "--", so the row keeps its three cells.
    const auto* type = InputTypes::instance().find(d->inputType);
    if (!type || !scope_.registry) return ev::Text("--");
    MetadataViewerParameters p;
    p.setId(d->name);
    p.setEntity(record);
    p.setMetadataDefinition(d);
    p.setViewtype(ViewType::table);
    auto made = scope_.registry->create(std::string(type->viewerTagName()), {}, p.map());
    return made ? made : ev::Text("--");
  }

  ViewPtr editor(const std::shared_ptr<IDatabaseObject>& record, const std::shared_ptr<TavrixMetadataDefinition>& d) {
    const auto* type = InputTypes::instance().find(d->inputType);
    if (!model_->hasSelection() || !type || !scope_.registry) return ev::Text("--");
    // The index operator adds an empty entry the first time, and the next line fills it. Later
    // builds find the same GlobalKey, which lets the editor keep its state, and so the typed
    // value, across rebuilds. The text comes from the model's editorKeyText, the same form in
    // which the model must ask for the editor in initState's lookup. Entries stay until dispose.
    auto& key = editorKeys_[model_->editorKeyText(*record->id)];
    if (!key) key = std::make_shared<ev::GlobalKey>();
    MetadataEditorParameters p;
    p.setId(d->name);
    p.setEntity(record);
    p.setMetadataDefinition(d);
    p.setViewtype(ViewType::form);
    // The same key goes into the parameters and, below, into create(); the lookup by key depends
    // on the editor carrying it.
    p.setKey(key);
    // A typed value is not validated yet.
    p.setOnValueChanged([this](const IMetadataEditorComponent&, IMetadataEditorState&) { model_->recordValueEdited(); });
    auto made = scope_.registry->create(std::string(type->inputTagName()), key, p.map());
    return made ? made : ev::Text("--");
  }

  void showReport() {}

  void saveSettings() {
    // Nothing is saved before the stored settings have been loaded. Otherwise a change notified
    // early would write the model's starting values over what the user had stored.
    if (!cookieSettingsLoaded() || !scope_.application) return;
    auto settings = model_->settings();
    // Only these two entries are replaced; others in the stored settings stay as they were loaded.
    cookieSettings()->set("fields", settings->getField("fields"));
    cookieSettings()->set("mode", settings->getField("mode"));
    // Not awaited: a failed save is reported, and the editor carries on.
    ZQErrorHandlingMixin::reportOnError(doSaveCookieSettings(*scope_.application));
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQBatchRecordEditorModel> model_;
  // Empty unless creating the model threw; build tells its two views without a model apart by it.
  std::string failure_;
  // Filled by editor() and read by the lookup given to the model, under the key text the model
  // makes for a record.
  std::map<std::string, std::shared_ptr<ev::GlobalKey>> editorKeys_;
  ev::ListenerBinding<ev::Listenable> modelListener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQBatchRecordEditorSlideout::createState() const {
  return std::make_unique<ZQBatchRecordEditorSlideoutState>();
}

namespace {
// Registers the widget from its constructor, during static initialisation. Nothing else refers to
// it by name, so the object file has to be linked in for the tag to be known.
const ZQWidgetFactory::Registration kBatchEditorRegistration(tags::kBatchRecordEditorSlideout,
                                                             &ZQBatchRecordEditorSlideout::create);
}  // namespace

}  // namespace tavrix
