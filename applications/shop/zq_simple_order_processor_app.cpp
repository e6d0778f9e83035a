/*
 * Shows the order form as a panel of four tabs above a footer, and leaves the decisions to the
 * model it creates. A model notification redraws the view, which then reads the field rows,
 * choices, busy state and progress from the model again. An edit travels the other way: the
 * container's data is merged into the model's form, and then the model is told which container
 * changed. Progress talkbacks arrive over the event bus and are handed to the model, which shares
 * its log store with the output tab. The view itself keeps just the selected tab, the language and
 * the keys that find live widget state.
 */
#include "applications/shop/zq_simple_order_processor_app.h"

#include "appkit/frame/zq_application_frame.h"
#include "applications/shop/zq_shop_texts.h"
#include "applications/shop/zq_simple_order_processor.h"
#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_generic_progress_talkback.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/files/zq_file_icons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/components/viewers/zq_spreadsheet_data_grid.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_log_viewer.h"
#include "ui/kit/material/zq_scroll_container.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/applications/zq_tab_page.h"
#include "ui/scaffold/models/zq_form_field_model.h"
#include "ui/scaffold/tabs/zq_tabbed_pages.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Constructed during static initialisation, so the create function is tied to its tag without a
// call from elsewhere in this code.
const ZQWidgetFactory::Registration kProcessorRegistration(tags::kSimpleOrderProcessorApp,
                                                           &ZQSimpleOrderProcessorApp::create);

// Also the basis of the data widths of the form fields further down, so a change here widens or
// narrows those too.
constexpr double kPanelWidth = 1000;
// panel() subtracts this from its height to size the tabs, so the footer and the tabs together
// fill the panel exactly.
constexpr double kFooterHeight = 72;

using Label = std::string_view (ZQShopTexts::*)() const;

// One row of the form. The field lists fill it by position, so the order of the members matters: a
// row that sets the last one must also spell out help, as templateLink does with nullptr.
struct Field {
  const char* name;
  const char* inputType;
  Label label;
  // The default is not a map, and definitionOf then leaves the definition's settings unset.
  Value settings = Value();
  bool active = true;
  Label help = nullptr;
  // The link offers the linked file's content viewer.
  bool withFileContentViewer = false;
};

// Turns a row into an in-memory definition, so the form can be drawn by the general metadata
// container. The index decides the place through the sort key.
std::shared_ptr<TavrixMetadataDefinition> definitionOf(const Field& f, int index) {
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  d->name = f.name;
  d->inputType = f.inputType;
  d->active = f.active;
  std::string sortKey = std::to_string(index + 1);
  // Padding to two digits keeps text order equal to row order: index 0 gives "Z01" and index 9
  // gives "Z10", where an unpadded "Z2" would sort after "Z10". This holds up to 99 rows.
  d->sortKey = "Z" + std::string(sortKey.size() < 2 ? "0" : "") + sortKey;
  // The label is a pointer to a ZQShopTexts method, called once on an English and once on a Dutch
  // instance, so the definition carries both languages whatever the current one is.
  d->label = JsonBlob::fromMap(Value(getLabelObject((ZQShopTexts(TextLanguage::en).*f.label)(),
                                                    (ZQShopTexts(TextLanguage::nl).*f.label)())));
  if (f.settings.isMap()) d->settings = JsonBlob::fromMap(f.settings);
  if (f.help) {
    d->help = JsonBlob::fromMap(Value(getLabelObject((ZQShopTexts(TextLanguage::en).*f.help)(),
                                                     (ZQShopTexts(TextLanguage::nl).*f.help)())));
  }
  if (f.withFileContentViewer) d->setField("withFileContentViewer", Value(true));
  return d;
}

// The state behind the app's view. It owns the model and the log store for as long as the view
// lives.
class SimpleOrderProcessorView final : public ev::State<ZQSimpleOrderProcessorApp> {
 public:
  // The frame comes first because the model's client and user are taken from it, and the folders
  // store and language are set before the model that receives them.
  void initState() override {
    auto& c = context();
    frame_ = std::make_unique<ZQApplicationFrame>(c, ZQApplicationFrame::infoOf(view().parameters),
                                                  guard().bind([this] { setState({}); }));
    folders_ = ZQProvider<FoldersStore>::maybeOf(c);
    language_ = TavrixText::of(c).language();
    // The client is passed as a raw pointer and may be null. The language is passed as a function
    // that reads language_ at each call, so the model follows a switch without being rebuilt. The
    // address is created once here and therefore stays the same for all runs of this view.
    model_ = std::make_shared<ZQSimpleOrderProcessor>(ZQSimpleOrderProcessor::Setup{
        .client = frame_->client().get(),
        .user = frame_->user(),
        .files = ZQProvider<FilesStore>::maybeOf(c),
        .folders = folders_,
        .log = log_,
        .locale = [] { return DefaultLocale::current(); },
        .language = [this] { return language_; },
        .talkbackAddress = ZQUuidFactory::instance().newUuid(),
        .reportError = {}});
    // The id is kept because dispose() needs it to remove this same listener.
    listener_ = model_->addListener(guard().bind([this] { setState({}); }));
    if (const auto& bus = frame_->bus()) {
      subscriptions_.push_back(bus->on<AnyServiceMessageEvent>().listen(
          guard().bind([this](const std::shared_ptr<const AnyServiceMessageEvent>& event) {
            // The bus carries service messages of other types too; the cast yields null for those
            // and they are skipped. Only the type is tested here, not the address.
            if (auto t = std::dynamic_pointer_cast<const TavrixGenericProgressTalkback>(event->model)) {
              model_->talkback(*t);
            }
          })));
    }
    // The returned future is not awaited; build() shows a spinner while the list of templates is
    // empty.
    if (frame_->client()) model_->loadTemplates();
  }

  // Incoming messages are stopped first, then the listener is removed, and the model is disposed
  // of last, so neither a talkback nor a redraw comes through these routes once it is gone.
  void dispose() override {
    for (auto& s : subscriptions_) s.cancel();
    model_->removeListener(listener_);
    model_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    // The language of what the model says from now on (a refusal shown is
    // drawn in it at once).
    language_ = TavrixText::of(context).language();
    ViewPtr body;
    if (model_->templates().empty()) {
      body = ev::Center(material::ZQCircularProgressIndicator::make({}));
    } else {
      // The panel needs the available height, which is known only during layout, hence the builder
      // instead of a ready-made child.
      body = ev::LayoutBuilder({.builder = [this](ev::BuildContext& c, ev::Size size) { return panel(c, size); }});
    }
    return frame_->scaffold({.caption = view().caption(context),
                             .body = body,
                             .roomForCloseButton = true,
                             .onSlideoutChanged = guard().bind([this](bool) { setState({}); })});
  }

 private:
  ViewPtr panel(ev::BuildContext& context, ev::Size size) {
    const auto& colors = ZQMaterialTheme::of(context).colors;
    // Leaves 20 of the available height free but keeps at least 200: 720 gives 700, while 150
    // would give 130 and becomes 200.
    const double height = std::max(200.0, size.height - 20);
    const ZQShopTexts texts(TavrixText::of(context));
    // The text is captured by value, as the returned function can be called after panel() has
    // ended.
    const auto caption = [](std::string text) { return [text] { return text; }; };
    // Both ids become part of the key of their grid, so choosing another file also changes the
    // key, for example from "sheet-12" to "sheet-15". Without a chosen file the id is 0.
    const std::int64_t sheet = entityId("spreadsheetEntity"), emergency = entityId("noodpakkettenEntity");
    // The order is fixed by the footer, which selects tabs by index: 0 for the parameters and 3
    // for the output. The log's maximum is 100 during a run, matching the progress scale, and
    // unlimited otherwise.
    std::vector<ZQTabPagePtr> pages{
        std::make_shared<const ZQTabPage>(ZQTabPage::Params{
            .tabId = "parameters", .caption = caption(std::string(texts.parametersPage())), .content = parameters()}),
        std::make_shared<const ZQTabPage>(ZQTabPage::Params{
            .tabId = "spreadsheetId",
            .caption = caption(std::string(texts.spreadsheetPage())),
            .content = ZQSpreadsheetDataGrid::make({.key = ev::key("sheet-" + std::to_string(sheet)),
                                                    .fileId = sheet,
                                                    .rows = 999999})}),
        std::make_shared<const ZQTabPage>(ZQTabPage::Params{
            .tabId = "noodpakkettenId",
            .caption = caption(std::string(texts.emergencyPackagesLabel())),
            .content = ZQSpreadsheetDataGrid::make({.key = ev::key("emergency-" + std::to_string(emergency)),
                                                    .fileId = emergency,
                                                    .rows = 999999})}),
        std::make_shared<const ZQTabPage>(ZQTabPage::Params{
            .tabId = "output",
            .caption = caption(std::string(texts.outputPage())),
            .content = material::ZQLogViewer::make({.key = ev::key("output-log"),
                                          .store = log_,
                                          .maximum = model_->busy() ? 100 : std::numeric_limits<double>::infinity(),
                                          .showTime = true})})};
    // onChanged only stores the index, without a redraw, so that the next build passes the tab the
    // user chose and not an older one.
    ViewPtr tabs = ZQTabbedPages::make({.key = tabsKey_,
                                        .pages = std::move(pages),
                                        .selectedIndex = page_,
                                        .onChanged = [this](int index) { page_ = index; }});
    // The 2 taken off the tabs' height is the border of 1 at top and bottom. With a height of 700
    // the tabs get 700 - 72 - 2 = 626.
    return ev::Center(ev::SizedBox(
        {.width = kPanelWidth,
         .height = height,
         .child = ev::DecoratedBox(
             {.color = colors.surfaceContainerLow,
              .borderColor = colors.outlineVariant,
              .borderWidth = 1,
              .child = ev::Column({.children = {ev::SizedBox({.height = height - kFooterHeight - 2, .child = tabs}),
                                                footer()},
                                   .crossAlign = ev::CrossAlign::Stretch})})}));
  }

  // Reads the id out of a linked record in the form. A value that is not a map, or an id that is
  // absent or not a number, gives 0.
  std::int64_t entityId(const char* key) const {
    const Value entity = model_->value(key);
    if (!entity.isMap()) return 0;
    const Value* id = entity.asMap()->find("id");
    return id && id->isNum() ? static_cast<std::int64_t>(id->asNum()) : 0;
  }

  // ---- The form ----

  std::vector<Field> fields1() const {
    // The lists are made anew at every build, so a change of the model's state shows in the active
    // flags after its next notification.
    const bool busy = model_->busy();
    using T = ZQShopTexts;
    // Wraps the form's folder value in the settings map of a link field, as the place where its
    // picker starts.
    const auto folderLink = [this](const char* key) { return Value::map({{"folderLink", model_->value(key)}}); };
    // The template choice is active only while no template file is linked. The rows for separate
    // shop files and for sorting by stack height do not test busy themselves; container() disables
    // the whole first container during a run.
    return {{"spreadsheetId", "FileLink", &T::shopSpecificLabel, folderLink("spreadsheet_folder"), !busy},
            {"noodpakkettenId", "FileLink", &T::emergencyPackagesLabel, folderLink("noodpakketten_folder"), !busy},
            {"media_folder", "FolderLink", &T::mediaLabel, folderLink("media_folder"), !busy},
            {"templateLink", "FileLink", &T::templateFileLabel, Value(), !busy, nullptr, true},
            {"template", "ComboBox", &T::templateLabel, model_->templateChoices(),
             !busy && !model_->holdsRecordId("templateLink")},
            {"filialenInSeparateOutputFiles", "CheckBox", &T::shopsSeparateLabel, Value(), model_->isOneUpTemplate(),
             &T::onlyOneUpHelp},
            {"noodpakkettenInSeparateOutputFiles", "CheckBox", &T::emergencySeparateLabel, Value(), !busy},
            {"sortByStackHeight", "CheckBox", &T::sortByStackHeightLabel, Value(), !model_->flag("doNotSort")},
            {"doNotSort", "CheckBox", &T::doNotSortLabel, Value(), !busy},
            {"tightMatch", "CheckBox", &T::tightMatchLabel, Value(), !busy},
            {"dryRun", "CheckBox", &T::dryRunLabel, Value(), !busy}};
  }
  std::vector<Field> fields2() const {
    using T = ZQShopTexts;
    // During a run all five rows are inactive, and container() leaves inactive rows of this
    // container out, so it is empty until the run ends.
    const bool active = !model_->busy();
    return {{"ordernummer", "TextInput", &T::orderNumberLabel, Value(), active},
            {"firstMediaColumn", "ComboBox", &T::firstMediaColumnLabel, model_->columnChoices("firstMediaColumn"), active},
            {"lastMediaColumn", "ComboBox", &T::lastMediaColumnLabel, model_->columnChoices("lastMediaColumn"), active},
            {"filiaalNummerColumn", "ComboBox", &T::shopNumberLabel, model_->columnChoices("filiaalNummerColumn"), active},
            {"filiaalNaamColumn", "ComboBox", &T::shopNameLabel, model_->columnChoices("filiaalNaamColumn"), active}};
  }
  std::vector<Field> fields3() const {
    using T = ZQShopTexts;
    // Follows the same rule as the second container: these rows disappear while the model is busy.
    const bool active = !model_->busy();
    return {{"ritColumn", "ComboBox", &T::deliveryDayLabel, model_->columnChoices("ritColumn"), active},
            {"volgnummerColumn", "ComboBox", &T::rankingLabel, model_->columnChoices("volgnummerColumn"), active},
            {"plaatsnaamColumn", "ComboBox", &T::cityLabel, model_->columnChoices("plaatsnaamColumn"), active},
            {"straatColumn", "ComboBox", &T::streetLabel, model_->columnChoices("straatColumn"), active},
            {"postcodeColumn", "ComboBox", &T::zipcodeLabel, model_->columnChoices("postcodeColumn"), active}};
  }

  // Builds one of the three form parts. All three edit the same form record of the model; they
  // differ in their rows, their field widths and what happens after a change.
  ViewPtr container(int which, const std::shared_ptr<ev::GlobalKey>& key, const std::vector<Field>& fields) {
    std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions;
    std::set<std::string> readOnly;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // The first container shows its inactive fields read-only; the others leave them out.
      if (!fields[i].active && which != 1) continue;
      if (!fields[i].active) readOnly.insert(fields[i].name);
      // The index in the full list is passed on, not the number of definitions so far, so a row
      // keeps its sort key when others are left out.
      definitions.push_back(definitionOf(fields[i], static_cast<int>(i)));
    }
    // Refusals are passed to the first container only, since that one holds the sheet fields. They
    // are worded in language_, which build() has already refreshed by now.
    auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = model_->form(),
        .metadataDefinitionsStore = frame_->definitions(),
        .foldersStore = folders_,
        .mode = ZQMetadataContainerMode::edit,
        .viewtype = ViewType::form,
        .disabled = model_->busy() && which == 1,
        .disabledFields = std::move(readOnly),
        .fakeMetadataDefinitions = std::move(definitions),
        .showInactive = true,
        .validationResult = which == 1 ? model_->validationErrors(ZQShopTexts(language_)) : nullptr,
        .valueChangedCallback = ZQMetadataSettings::ValueChanged::of(
            this, which == 1 ? "valueChanged1" : which == 2 ? "valueChanged2" : "valueChanged3",
            [this, which, key](const IMetadataEditorComponent& component, IMetadataEditorState&) {
              changed(which, key, component);
            })});
    // The first container spans the panel; the other two share a row and use the narrow widths.
    auto metrics = which == 1 ? wideFields_ : narrowFields_;
    return ZQProvider<ZQFormFieldModel>::make({.create = [metrics](ev::BuildContext&) { return metrics; },
                                               .child = ZQMetadataContainer::make({.key = key, .settings = settings})});
  }

  // Brings an edit into the model. The merge has to come first, because the model's rules and
  // derivations work on the form's values.
  void changed(int which, const std::shared_ptr<ev::GlobalKey>& key, const IMetadataEditorComponent& component) {
    auto* state = key->currentState<ZQMetadataContainerState>();
    // The key yields no state when the container is not in the tree, and the change is then
    // ignored.
    if (!state) return;
    // Takes the data of the whole container, not just the edited field. Without data the form
    // stays as it is, but the model is still told.
    if (auto data = state->fetchData()) model_->form()->merge(*data);
    if (which != 1) {
      model_->otherContainerChanged();
      return;
    }
    auto definition = component.metadataDefinition();
    // Falls back to the component's own id when it has no definition. The model uses the name to
    // see which field was edited.
    const std::string name = definition ? definition->name : component.parameters().id();
    model_->container1Changed(name);
  }

  // The first container takes the full width, with the second and third side by side below it,
  // aligned at the top because their heights can differ.
  ViewPtr parameters() {
    return material::ZQScrollContainer::make(
        {.child = ev::Column(
             {.children = {container(1, key1_, fields1()), ev::SizedBox({.height = 20}),
                           ev::Row({.children = {ev::Expanded({.child = container(2, key2_, fields2())}),
                                                 ev::SizedBox({.width = 20}),
                                                 ev::Expanded({.child = container(3, key3_, fields3())})},
                                    .crossAlign = ev::CrossAlign::Start})},
              .crossAlign = ev::CrossAlign::Stretch}),
         .padding = ev::EdgeInsets::all(10)});
  }

  // ---- The footer ----

  ViewPtr footer() {
    const bool busy = model_->busy();
    ViewPtr progress = ev::Empty();
    if (busy) {
      // A negative progress, the model's initial value of -1, means that no percentage is known
      // and gives the spinner; 0 and up gives the bar, where 40 fills 40 of 100.
      progress = model_->progress() < 0
                     ? material::ZQCircularProgressIndicator::make({})
                     : ZQLinearProgressIndicator::make(
                           {.value = static_cast<double>(model_->progress()), .maximum = 100, .width = 400});
    }
    std::vector<ViewPtr> children{
        ZQClearButton::make({.key = ev::key("clear"),
                             .onPressed = [this] {
                               model_->clear();
                               setTab(0);
                             },
                             .disabled = busy,
                             .showLabel = true}),
        ev::Spacer(), progress, ev::Spacer(),
        ZQProcessButton::make({.key = ev::key("process"),
                               .onPressed = [this] {
                                 // The output tab is opened before the run starts, so the log is
                                 // in view from its first entry.
                                 setTab(3);
                                 model_->process();
                               },
                               .disabled = busy || model_->incomplete(),
                               .showLabel = true})};
    // The download button appears once a run has finished, but stays disabled while the folder id
    // is below 1, as with the initial 0.
    if (model_->finished()) {
      children.push_back(ev::SizedBox({.width = 20}));
      children.push_back(ZQFolderDownloadButton::make({.key = ev::key("download"),
                                                       .folderId = model_->outputFolderId(),
                                                       .disabled = busy || model_->outputFolderId() < 1,
                                                       .showLabel = true,
                                                       .askParcelo = true}));
    }
    return ev::SizedBox({.height = kFooterHeight, .child = material::ZQDialogFooter::make({.children = std::move(children)})});
  }

  // Moves the tabs from code. The index is stored as well, so a rebuild agrees with the move, and
  // if the tabs have no state yet the next build opens them at this page.
  void setTab(int index) {
    page_ = index;
    if (auto* tabs = tabsKey_->currentState<ZQTabbedPagesState>()) tabs->navigateTo(index);
    setState({});
  }

  // Declared before the model, so it is destroyed after it; the model was given a raw client
  // pointer taken from this frame.
  std::unique_ptr<ZQApplicationFrame> frame_;
  TextLanguage language_{};
  std::shared_ptr<FoldersStore> folders_;
  // Shared between the model, which receives it in its setup, and the log viewer on the output
  // tab.
  std::shared_ptr<ZQLogViewerStore> log_ = std::make_shared<ZQLogViewerStore>();
  std::shared_ptr<ZQSimpleOrderProcessor> model_;
  ev::ListenerId listener_{};
  std::vector<engine::async::StreamSubscription> subscriptions_;
  // The keys are members so that they stay the same across rebuilds; changed() uses them to find
  // the live state of the container that was edited.
  std::shared_ptr<ev::GlobalKey> key1_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::GlobalKey> key2_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::GlobalKey> key3_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<ev::GlobalKey> tabsKey_ = std::make_shared<ev::GlobalKey>();
  // Labels 300 wide; the data the panel's width (or half of it) less 342.
  std::shared_ptr<ZQFormFieldModel> wideFields_ = std::make_shared<ZQFormFieldModel>(
      ZQFormFieldModelParams{.dataWidth = kPanelWidth - 342, .labelWidth = 300});
  // Half the panel less 342: 1000 / 2 - 342 = 158, against 1000 - 342 = 658 for the first
  // container.
  std::shared_ptr<ZQFormFieldModel> narrowFields_ = std::make_shared<ZQFormFieldModel>(
      ZQFormFieldModelParams{.dataWidth = kPanelWidth / 2 - 342, .labelWidth = 300});
  int page_ = 0;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQSimpleOrderProcessorApp::createState() const {
  return std::make_unique<SimpleOrderProcessorView>();
}

ZQCaptionFunction ZQSimpleOrderProcessorApp::caption(ev::BuildContext&) const {
  // The caption is a function, so the text is looked up at each call and follows the language of
  // the root texts; the build context is not used.
  return captionOf([] { return std::string(ZQShopTexts(rootTexts()).simpleOrderProcessorCaption()); });
}

}  // namespace tavrix
