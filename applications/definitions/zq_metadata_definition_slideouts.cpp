/*
 * Two widget states draw a metadata definition, one for editing and one for viewing. In the editor
 * the state hands the user's edits to the round, listens to it and redraws from what it holds. The
 * settings forms work the other way round: they keep their own values, and the round reads them
 * through the forms' global keys. The viewer has no round; it shows a copy of the record and swaps
 * it when the store holds another version. Both states read the session scope first and build a
 * substitute slide-out when it is incomplete. The registrations at the end make both widgets
 * available by tag.
 */
#include "applications/definitions/zq_metadata_definition_slideouts.h"

#include <functional>
#include <map>
#include <set>

#include "core/json/json_object_v2.h"

#include "applications/definitions/zq_definitions_texts.h"
#include "applications/definitions/zq_metadata_definition_editor_round.h"
#include "appkit/slideouts/zq_record_editor_link.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/scroll_view.h"
#include "engine/log/logger.h"
#include "engine/view/indexed_stack.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

// Both states and both captions dereference the result without a test, so a missing store or
// missing parameters must give a new definition here, not null.
std::shared_ptr<TavrixMetadataDefinition> ZQMetadataDefinitionSlideouts::payload(ev::BuildContext& context,
                                                                                const ValueMapPtr& parameters) {
  auto definitions = context.maybeRead<MetadataDefinitionsStore>();
  if (!definitions || !parameters) {
    return IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  }
  return ZQSlideoutRecords::payload<TavrixMetadataDefinition>(parameters.get(), *definitions);
}

namespace {

const engine::log::Logger& editorLogger() { return engine::log::Logger::get("ZQMetadataDefinitionRecordEditorSlideout"); }

// The red panel of an input type without a settings form.
ViewPtr notImplementedPanel(const std::string& tag, const ZQDefinitionsTexts& texts) {
  return ev::DecoratedBox({.color = ev::Color::rgb(0xDC3545),
                           .padding = ev::EdgeInsets::all(20),
                           .child = ev::Text({.text = texts.notImplementedYet(tag),
                                              .style = {.color = ev::Color::rgb(0xFFFFFF)}})});
}

// The order of set-up matters: scope, round, the round's two links to the forms, then the
// listener. The round stays null when the scope is incomplete, and build tests for that before it
// uses the round.
class DefinitionEditorState final : public ev::State<ZQMetadataDefinitionRecordEditorSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    // Set before the early return, because build needs the component id even when there is no
    // round.
    info_ = view().info();
    if (!scope_.complete()) return;
    auto payload = ZQMetadataDefinitionSlideouts::payload(context(), view().parameters);
    round_ = std::make_shared<ZQMetadataDefinitionEditorRound>(scope_.editorServices(), info_, payload);
    // The round gets a way to look up a form's state, not the state itself: no page has been built
    // yet, so a lookup at this point would give null.
    round_->setFormStates([this](const std::string& type) { return formState(type); });
    round_->setDefinitionForm(link_.form());
    // Each notification passes the report to the linked form and then rebuilds; build reads busy,
    // the definition and the input type from the round again.
    roundListener_.listen(round_, [this] {
      link_.showReport(round_->report());
      setState();
    });
  }

  void dispose() override {
    // The listener goes first, so that a notification sent while the round is being disposed of
    // cannot call setState on a state that is going away. The round is null after an incomplete
    // start.
    roundListener_.reset();
    if (round_) round_->dispose();
    formKeys_.clear();
  }

  ViewPtr build(ev::BuildContext&) override {
    if (!round_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    // Read once, so that footer, spinner and Escape agree within one build. While it is true the
    // stack shows child 1, the spinner, and onEscape is an empty function, so the key does not
    // cancel a running round.
    const bool busy = round_->busy();
    auto footer = ZQRecordEditorLink::footer([this] { round_->validate(TavrixText::of(context())); },
                                             [this] { round_->cancel(); },
                                             [this] { round_->save(TavrixText::of(context())); }, busy);
    // The spinner stands beside the content rather than in its place, so
    // that the settings forms keep what was typed into them.
    auto content = ev::LayoutBuilder({.builder = [this](ev::BuildContext& c, ev::Size size) {
      return body(c, size.width);
    }});
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = ev::IndexedStack({.children = {content, ev::Center(ev::Spinner({.size = 24}))},
                                      .index = busy ? 1u : 0u}),
         .actions = std::move(footer),
         .scrollable = false,
         .padded = true,
         .onEscape = busy ? std::function<void()>() : [this] { round_->cancel(); }});
  }

 private:
  ViewPtr body(ev::BuildContext& context, double width) {
    // The first width decides the columns and later calls reuse them. This must come before
    // settingsPages, which reads the slide-out width from columns_.
    if (!columns_) {
      auto form = context.maybeRead<ZQFormFieldModel>();
      if (!form) form = std::make_shared<ZQFormFieldModel>();
      columns_ = form->copyWithForColumns(width);
    }
    auto columns = columns_;
    auto settings = form_.get({round_->definition(), round_->report()}, [this] { return formSettings(); });
    std::vector<ViewPtr> row{ZQMetadataContainer::make({.key = link_.key(), .settings = settings})};
    // Null means that no input type is chosen; the row then holds the field form alone.
    if (auto pages = settingsPages(context)) row.push_back(std::move(pages));
    auto laidOut = ev::Row({.children = std::move(row),
                            .spacing = 20,
                            .mainAlign = ev::MainAlign::Center,
                            .crossAlign = ev::CrossAlign::Start});
    return ZQProvider<ZQFormFieldModel>::make(
        {.create = [columns](ev::BuildContext&) { return columns; },
         .child = ev::ScrollView({.child = ev::Padding({.padding = {0, 0, 0, 20}, .child = laidOut})})});
  }

  // One page per input type shown so far, the chosen one visible.
  ViewPtr settingsPages(ev::BuildContext& context) {
    const std::string current = round_->currentInputType();
    if (current.empty()) return nullptr;
    // A type enters the set when it is first chosen and is not taken out again, which is what
    // keeps its form in the stack after a change of type.
    shown_.insert(current);
    const auto texts = ZQDefinitionsTexts(TavrixText::of(context));
    std::vector<ViewPtr> pages;
    // The index counts the pages built, not the allowed types. With A, B and C allowed, A and C
    // shown so far and C chosen, the pages are A and C and the index is 1, while the round's
    // currentIndex() is 2.
    std::size_t index = 0;
    for (const auto& type : round_->allowedInputTypes()) {
      if (!shown_.contains(type)) continue;
      if (type == current) index = pages.size();
      // Pages follow the order of the allowed types, so a newly shown one may land in front of
      // others. The key ties each page to its type whatever its position.
      pages.push_back(ev::SizedBox({.key = ev::key("page-" + type),
                                    .width = columns_->slideoutWidth(),
                                    .child = page(type, texts)}));
    }
    // An inactive definition disables the settings pages but leaves them in the tree, so their
    // forms keep their state.
    return material::ZQDisabled::make({.disabled = !round_->definition()->active,
                             .child = ev::IndexedStack({.children = std::move(pages), .index = index})});
  }

  ViewPtr page(const std::string& type, const ZQDefinitionsTexts& texts) {
    const std::string tag = ZQMetadataDefinitionEditorRound::formTag(type);
    // Each page is made once and the same view is returned afterwards, so the stored settings are
    // read at the first call only. The reference stays valid when other types are added, because
    // inserting into a std::map moves no elements.
    auto& made = pages_[type];
    if (made) return made;
    auto registry = scope_.registry;
    // A missing registry and a tag without a factory both end in the red panel, which is kept like
    // a form. No key is made on this path, so formState returns null for the type.
    auto builder = registry ? registry->factory(tag) : std::nullopt;
    if (!builder) return made = notImplementedPanel(tag, texts);
    MetadataFormParameters parameters;
    parameters.setKey(formKey(type));
    parameters.setDebug(false);
    // Its own stored settings for the definition's input type, else none.
    parameters.setSettings(JsonObjectV2::fromMap(round_->initialSettings(type)->data()));
    // A change in a settings form is only traced. Its values reach the round when the round asks
    // formState for the form.
    parameters.setOnValueChanged([](const IMetadataFormComponent&, IMetadataFormState&) {
      ZQTracerMixin::finest(editorLogger(), "ON_FormChanged");
    });
    made = (*builder)(formKey(type), parameters.map());
    return made ? made : (made = notImplementedPanel(tag, texts));
  }

  // The view, its parameters and formState must share one key object per type; with a second one
  // the form's state could not be found.
  std::shared_ptr<ev::GlobalKey> formKey(const std::string& type) {
    auto& key = formKeys_[type];
    if (!key) key = std::make_shared<ev::GlobalKey>();
    return key;
  }

  // Returns null for a type without a key, for a key that has no state at the moment and for a
  // state that is not a metadata form. The lookup uses find, so asking about a type that was not
  // shown adds no entry.
  IMetadataFormState* formState(const std::string& type) const {
    auto it = formKeys_.find(type);
    if (it == formKeys_.end()) return nullptr;
    return dynamic_cast<IMetadataFormState*>(it->second->currentStateBase());
  }

  std::shared_ptr<const ZQMetadataSettings> formSettings() {
    auto d = round_->definition();
    const bool inactive = !d->active;
    const bool mayEdit = scope_.mayEditRecordFields();
    auto rows = ZQRecordEditorLink::accessRows(round_, *d, inactive, mayEdit);
    std::set<std::string> disabled;
    // The name can be typed only while the definition counts as empty; after that the field is
    // locked.
    if (d->isNotEmpty()) disabled.insert("name");
    // The change callback fetches the texts when a field changes, not when these settings are
    // made, so it does not hold on to an earlier set of texts.
    return std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = d,
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::edit,
        .viewtype = ViewType::form,
        .disabledFields = std::move(disabled),
        .excludedFields = scope_.excludedViewerFields(),
        .fakeMetadataDefinitions = round_->builtInDefinitions(),
        .showInactive = false,
        .showSystemFields = false,
        .validationResult = round_->report(),
        .valueChangedCallback = ZQRecordEditorLink::fieldChanged(
            this, [this](const std::string& field) { round_->valueChanged(field, TavrixText::of(context())); }),
        .suffixFields = std::move(rows)});
  }


  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQMetadataDefinitionEditorRound> round_;
  std::shared_ptr<ZQFormFieldModel> columns_;
  ZQRecordEditorLink link_;
  std::map<std::string, std::shared_ptr<ev::GlobalKey>> formKeys_;
  std::map<std::string, ViewPtr> pages_;
  std::set<std::string> shown_;
  ZQFormSettings<std::shared_ptr<TavrixMetadataDefinition>, std::shared_ptr<const TavrixValidationResult>> form_;
  // Declared after the round and the link that its callback uses, so it is destroyed before them.
  ev::ListenerBinding<ev::Listenable> roundListener_;
};

// ---- The viewer ----

class DefinitionViewerState final : public ev::State<ZQMetadataDefinitionRecordViewerSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    if (!scope_.complete()) return;
    // The next call adds definitions to the record, so it works on a copy and leaves the object
    // that payload returned alone.
    record_ = ZQMetadataDefinitionSlideouts::payload(context(), view().parameters)->copyWith();
    ZQSlideoutRecords::addSystemFieldDefinitions(*record_, *scope_.definitions, {"active", "name"});
    builtIn_ = ZQMetadataDefinitionEditorRound::makeBuiltInDefinitions(allInputTypes());
    // Added last, because ON_StoreChanged dereferences record_ without a test.
    storeListener_.listen(scope_.definitions, [this] { ON_StoreChanged(); });
  }

  void dispose() override { storeListener_.reset(); }

  ViewPtr build(ev::BuildContext&) override {
    if (!record_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    const bool inactive = !record_->active;
    std::vector<ZQMetadataFieldEntry> rows{
        zqRecordFieldRow(ZQRecordFieldKind::userGroups, record_, inactive, false, false),
        zqRecordFieldRow(ZQRecordFieldKind::users, record_, inactive, false, false)};
    auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = record_,
        .metadataDefinitionsStore = scope_.definitions,
        .foldersStore = scope_.folders,
        .mode = ZQMetadataContainerMode::view,
        .viewtype = ViewType::form,
        .disabled = inactive,
        .excludedFields = scope_.excludedViewerFields(),
        .fakeMetadataDefinitions = builtIn_,
        .showInactive = true,
        .showSystemFields = true,
        .suffixFields = std::move(rows)});
    auto bus = scope_.bus;
    const std::string id = info_->componentId;
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(id), .applicationId = id}),
         .content = ZQMetadataContainer::make(
             {.key = ev::key(record_->getRecordKey("ZQMetadataContainer")), .settings = settings}),
         .actions = {ev::Spacer(), ZQCloseButton::make({.onPressed = zqSlideoutStop(id, bus), .showLabel = true})},
         .scrollable = true,
         .padded = true,
         .onEscape = zqSlideoutStop(id, bus)});
  }

 private:
  // A new definition has no value type, so allowedInputTypes gives every type of the registry. The
  // list therefore does not depend on the record being viewed.
  static std::vector<std::string> allInputTypes() {
    auto none = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    return ZQMetadataDefinitionEditorRound::allowedInputTypes(*none);
  }

  // A newer version in the store is shown as the store holds it.
  void ON_StoreChanged() {
    if (!record_->id) return;
    auto stored = scope_.definitions->findById(*record_->id);
    // With version 4 shown, a stored version 5 replaces the copy and a stored version 4 ends here
    // without a rebuild. A definition that is no longer in the store leaves the last copy on
    // screen.
    if (!stored || stored->version == record_->version) return;
    setState([&] { record_ = stored->copyWith(); });
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<TavrixMetadataDefinition> record_;
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> builtIn_;
  ev::ListenerBinding<ev::Listenable> storeListener_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataDefinitionRecordEditorSlideout::createState() const {
  return std::make_unique<DefinitionEditorState>();
}

ZQCaptionFunction ZQMetadataDefinitionRecordEditorSlideout::caption(ev::BuildContext& context) const {
  auto d = ZQMetadataDefinitionSlideouts::payload(context, parameters);
  // An id of 0 counts as unnamed, just like a missing id; from 1 upwards the caption carries the
  // name.
  const bool named = d->id && *d->id >= 1;
  const std::string name = d->name;
  // The name is captured by value, while the texts are looked up each time the caption is asked
  // for.
  return captionOf([named, name] {
    const TavrixText& texts = rootTexts();
    return named ? texts.metadataDefinitionNamed(name) : std::string(texts.metadataDefinition());
  });
}

std::unique_ptr<ev::StateBase> ZQMetadataDefinitionRecordViewerSlideout::createState() const {
  return std::make_unique<DefinitionViewerState>();
}

// Unlike the editor's caption, this one uses the name whether or not the definition has an id.
ZQCaptionFunction ZQMetadataDefinitionRecordViewerSlideout::caption(ev::BuildContext& context) const {
  const std::string name = ZQMetadataDefinitionSlideouts::payload(context, parameters)->name;
  return captionOf([name] { return rootTexts().metadataDefinitionNamed(name); });
}

namespace {
// Nothing refers to these two objects by name: their constructors, run at program start, enter the
// create functions under the tags by which the slide-outs are requested.
const ZQWidgetFactory::Registration kEditorRegistration(tags::kMetadataDefinitionRecordEditorSlideout,
                                                        &ZQMetadataDefinitionRecordEditorSlideout::create);
const ZQWidgetFactory::Registration kViewerRegistration(tags::kMetadataDefinitionRecordViewerSlideout,
                                                        &ZQMetadataDefinitionRecordViewerSlideout::create);
}  // namespace

}  // namespace tavrix
