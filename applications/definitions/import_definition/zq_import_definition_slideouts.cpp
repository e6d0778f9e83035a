/*
 * Draws the slide-outs that edit and view an import definition, with the general settings on the
 * left and the mapping entries on the right. Both start from payloadOf and share generalSettings,
 * delayedColumn and twoColumns. In the editor, MappingForm writes typed values straight into the
 * JSON entries that the round owns, while changes to the list go through the round, whose
 * notification rebuilds the slide-out. The viewer works on its own copy of the record and listens
 * to the store. Both need a complete scope from initState; without it, build falls back to the
 * view for a missing session.
 */
#include "applications/definitions/import_definition/zq_import_definition_slideouts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "applications/definitions/import_definition/zq_import_definition_editor_round.h"
#include "applications/definitions/zq_definitions_texts.h"
#include "applications/definitions/zq_import_definition_document.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_slideout_views.h"
#include "appkit/slideouts/zq_stored_document.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "core/values/date_time.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/menus.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/input/zq_text_input_with_type_ahead.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_circular_buttons.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_check_box.h"
#include "ui/kit/material/zq_delayed_builder.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/frame/zq_application_caption.h"
#include "ui/scaffold/frame/zq_slideout.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;
using ev::ViewPtr;
using Entry = std::shared_ptr<JsonObjectV2>;

namespace {

// This registration and the next run during static initialization and tie a component tag to its
// create function, so the slide-outs can be made by tag without a call from here.
const ZQWidgetFactory::Registration kImportDefinitionEditorRegistration(tags::kImportDefinitionRecordEditorSlideout,
                                                        &ZQImportDefinitionRecordEditorSlideout::create);
const ZQWidgetFactory::Registration kImportDefinitionViewerRegistration(tags::kImportDefinitionRecordViewerSlideout,
                                                        &ZQImportDefinitionRecordViewerSlideout::create);

// Without a store or parameters a fresh record is returned, because the callers use the result
// without a null test.
std::shared_ptr<TavrixImportDefinition> payloadOf(ev::BuildContext& context, const ValueMapPtr& parameters) {
  auto store = context.maybeRead<ImportDefinitionsStore>();
  if (!store || !parameters) {
    return IDatabaseObject::forClass<TavrixImportDefinition>(EntityClass::TavrixImportDefinition);
  }
  return ZQSlideoutRecords::payload<TavrixImportDefinition>(parameters.get(), *store);
}

// Strings are returned without JSON quotes, null becomes empty text, and other values, such as
// numbers, are shown by their toString.
std::string textOf(const JsonObjectV2& o, const char* key) {
  const Value v = o.getField(key);
  return v.isString() ? v.asString() : (v.isNull() ? std::string() : v.toString());
}

// Counts a real boolean true as set; a stored text "true" gives false.
bool flagOf(const JsonObjectV2& o, const char* key) {
  const Value v = o.getField(key);
  return v.isBool() && v.asBool();
}

// What a mapping form is given: the entry it edits in place and what its
// buttons do (none in view mode or for an inactive definition).
struct MappingCallbacks {
  // An empty function leaves its button out, so the viewer hides them all by passing an empty
  // MappingCallbacks.
  std::function<void()> remove, duplicate;
  // Opens the transformation menu below the rectangle; completes when it
  // closed.
  std::function<ea::Future<void>(std::optional<ev::Rect> anchor)> transform;
};

// The view itself does not change, but the entry it points to is shared with the list it came
// from. Typing therefore changes the round's entry directly, without a callback.
class MappingForm final : public ev::StatefulView {
 public:
  MappingForm(ev::KeyPtr key, Entry entry, bool editing, bool disabled, MappingCallbacks callbacks)
      : StatefulView(std::move(key)),
        entry(std::move(entry)),
        editing(editing),
        disabled(disabled),
        callbacks(std::move(callbacks)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const Entry entry;
  const bool editing, disabled;
  const MappingCallbacks callbacks;
};

// Keeps what has to survive a rebuild, the text controllers and the lifetime guard. Values are
// read from the entry again at each build.
class MappingFormState final : public ev::State<MappingForm> {
 public:
  // Runs once per form state, ahead of the first build, and works on the shared entry itself.
  void initState() override { ZQImportDefinitionDocument::startEntry(*view().entry); }

  ViewPtr build(ev::BuildContext& context) override {
    const auto& entry = *view().entry;
    // Kept as a pointer because the tooltip functions ask for their text after this build has
    // returned; the texts object has to outlive them.
    const TavrixText* lasting = &TavrixText::of(context);
    const ZQDefinitionsTexts d(TavrixText::of(context));
    // Both conditions count: an inactive definition in the editor shows the same plain text rows
    // as the viewer, without buttons.
    const bool live = view().editing && !view().disabled;
    std::vector<ViewPtr> rows{
        textRow("column", std::string(ZQDefinitionsTexts(*lasting).mapSpreadsheetColumn()), live),
        fieldNameRow(context, std::string(ZQDefinitionsTexts(*lasting).mapDatabaseFieldName()), live),
        typeRow(std::string(ZQDefinitionsTexts(*lasting).mapDatabaseFieldType()), live),
        textRow("value", std::string(ZQDefinitionsTexts(*lasting).mapValue()), live),
        flagRow("use", std::string(ZQDefinitionsTexts(*lasting).mapEnabled()), live),
        flagRow("mandatory", std::string(ZQDefinitionsTexts(*lasting).mapMandatory()), live)};
    const Value list = entry.getField("transformations");
    // The heading appears with the first transformation, so an entry without any shows no empty
    // section.
    if (list.isList() && !list.asList()->empty()) {
      rows.push_back(ev::Padding({.padding = {0, 12, 0, 4},
                                  .child = ev::Text(ev::TextParams{.text = std::string(d.dataTransformations()),
                                                     .style = {.weight = 600}})}));
      for (std::size_t i = 0; i < list.asList()->size(); ++i) rows.push_back(transformation(context, i, live, lasting));
    }
    std::vector<ViewPtr> column{ev::Column({.children = std::move(rows)})};
    if (live) {
      std::vector<ViewPtr> buttons{ev::Spacer()};
      const auto& c = view().callbacks;
      // Besides the callback, the entry itself has a say in whether the transform button is shown.
      if (c.transform && ZQImportDefinitionDocument::showsTransformButton(entry)) {
        // The menu opens below the button, also when a key pressed it.
        buttons.push_back(ev::Builder({.builder = [this, transform = c.transform, lasting](ev::BuildContext& button) {
          return ZQCircularButtons::make(ZQCircularButtonKind::transform,
                                         {.onPressed = [this, transform, &button] {
                                            // The bounds are read at the moment of pressing, from
                                            // the builder's own context, so they are the button's
                                            // and not the whole form's. The chosen transformation
                                            // is put into the entry outside this state, hence the
                                            // setState once the menu is closed. It is bound to
                                            // guard_ because the form may be gone by then.
                                            transform(button.bounds()).then(guard_.bind([this] { setState(); }));
                                          },
                                          .tooltip = [lasting] { return std::string(ZQDefinitionsTexts(*lasting).mapTransform()); }});
        }}));
      }
      if (c.duplicate) {
        buttons.push_back(ZQCircularButtons::make(ZQCircularButtonKind::add,
                                                  {.onPressed = c.duplicate,
                                                   .tooltip = [lasting] { return std::string(ZQDefinitionsTexts(*lasting).mapDuplicate()); }}));
      }
      if (c.remove) {
        buttons.push_back(ZQCircularButtons::make(ZQCircularButtonKind::remove,
                                                  {.onPressed = c.remove,
                                                   .tooltip = [lasting] { return std::string(ZQDefinitionsTexts(*lasting).mapRemove()); }}));
      }
      // Inserted at the front, so the buttons stand above the rows although they are built after
      // them.
      column.insert(column.begin(), ev::Row({.children = std::move(buttons), .spacing = 6}));
    }
    return components::ZQCard::make(
        {.child = ev::Padding({.padding = ev::EdgeInsets::all(12), .child = ev::Column({.children = std::move(column)})})});
  }

 private:
  // Returns the same controller for an id at each rebuild, so typing is not interrupted. The text
  // counts at creation alone: a controller made with "A" is returned unchanged when the entry
  // later holds "AB". Code that shifts positions therefore has to clear controllers_.
  std::shared_ptr<ev::TextEditingController> controller(const std::string& id, const std::string& text) {
    // For a new id the map adds an empty pointer, which the next line fills.
    auto& c = controllers_[id];
    if (!c) c = std::make_shared<ev::TextEditingController>(text);
    return c;
  }

  ViewPtr labelled(const std::string& label, ViewPtr child) {
    return ZQTavrixFormField::make({.label = [label] { return label; }, .child = std::move(child)});
  }

  ViewPtr textRow(const char* key, const std::string& label, bool live) {
    auto entry = view().entry;
    const std::string value = textOf(*entry, key);
    if (!live) return labelled(label, ev::Text(ev::TextParams{.text = value}));
    // No setState is needed after typing: the controller already shows the new text, and the entry
    // takes it for later builds.
    return labelled(label, ev::TextInput({.key = ev::key(std::string("in-") + key),
                                          .controller = controller(key, value),
                                          .onChanged = [entry, key = std::string(key)](const std::string& t) {
                                            entry->set(key, t);
                                          }}));
  }

  // The record field's name, with the names of the active metadata
  // definitions that hold the typed text as suggestions.
  ViewPtr fieldNameRow(ev::BuildContext& context, const std::string& label, bool live) {
    // The plain text row is the same as for other fields, so the suggestion input is left to live
    // forms.
    if (!live) return textRow("fieldname", label, live);
    auto entry = view().entry;
    // Held weakly, because suggestions are asked for later and the input should not keep the store
    // alive.
    std::weak_ptr<MetadataDefinitionsStore> store = ZQProvider<MetadataDefinitionsStore>::maybeOf(context);
    return labelled(label, ZQTextInputWithTypeAhead::make(
                               {.key = ev::key("in-fieldname"),
                                .name = "fieldname",
                                .text = textOf(*entry, "fieldname"),
                                .onChanged = [entry](const std::string& t) { entry->set("fieldname", t); },
                                .suggestionsCallback = [store](const std::string& typed) {
                                  auto definitions = store.lock();
                                  // The names are at hand, so the future is already completed. If
                                  // the store is gone, the suggestions are worked out from an
                                  // empty list.
                                  return ea::Future<std::optional<std::vector<std::string>>>::value(
                                      ZQImportDefinitionDocument::suggestions(
                                          definitions ? definitions->findAllNames() : std::vector<std::string>{}, typed));
                                }}));
  }

  ViewPtr typeRow(const std::string& label, bool live) {
    auto entry = view().entry;
    const auto& types = ZQImportDefinitionForms::fieldTypes();
    const std::string current = textOf(*entry, "type");
    if (!live) return labelled(label, ev::Text(ev::TextParams{.text = current}));
    // A type that is not in the list shows the first one, "string". Drawing does not write that
    // into the entry; a choice by the user does.
    int selected = 0;
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (types[i] == current) selected = static_cast<int>(i);
    }
    return labelled(label, ev::Select({.items = types, .selected = selected, .onChanged = [this, entry](int i) {
                                         // The menu gives a position and the entry stores the
                                         // text: position 1 is stored as "boolean". at() throws on
                                         // a position outside the list.
                                         entry->set("type", ZQImportDefinitionForms::fieldTypes().at(static_cast<std::size_t>(i)));
                                         setState();
                                       }}));
  }

  ViewPtr flagRow(const char* key, const std::string& label, bool live) {
    auto entry = view().entry;
    // Shown as a check box in both modes, disabled when not live. Its value comes from the entry
    // at build time, so a change needs setState to be seen.
    return labelled(label, material::ZQCheckBox::make({.value = flagOf(*entry, key),
                                                       .disabled = !live,
                                                       .onChanged = [this, entry, key = std::string(key)](bool v) {
                                                         entry->set(key, v);
                                                         setState();
                                                       }}));
  }

  // One transformation entry: its text, its inputs and its remove button.
  ViewPtr transformation(ev::BuildContext& context, std::size_t index, bool live, const TavrixText* lasting) {
    auto entry = view().entry;
    // This is a decoded copy for reading. Changing it would not reach the entry; changes go
    // through edit below.
    auto t = JsonObjectV2::fromJsonString(jsonOfTransformation(index));
    const std::string kind = ZQImportDefinitionDocument::kindOf(*t);
    // The position keeps inputs apart when uuids are missing or equal. For uuid "u1" at position 0
    // the id is "u1#0", and the search text of its second pair gets "u1#0search1". Such ids belong
    // to a place in the list, so they go stale when items move.
    const std::string uuid = textOf(*t, "uuid") + "#" + std::to_string(index);
    // Changes one transformation by reading the list anew, decoding the item, applying the change
    // and setting a whole new list. Reading at call time lets each keystroke build on the one
    // before. With three items and index 1, items 0 and 2 are copied over unchanged. An index that
    // no longer exists does nothing.
    auto edit = [entry, index](const std::function<void(JsonObjectV2&)>& change) {
      const Value list = entry->getField("transformations");
      if (!list.isList() || index >= list.asList()->size()) return;
      auto item = JsonObjectV2::fromJsonString(jsonEncode(list.asList()->items.at(index)));
      change(*item);
      std::vector<Value> items(list.asList()->begin(), list.asList()->end());
      items[index] = item->toMap();
      entry->set("transformations", Value::list(std::move(items)));
    };
    std::vector<ViewPtr> lines;
    using Text = std::string_view (ZQDefinitionsTexts::*)() const;
    // Kinds that need no input show just their text. The maps hold member functions instead of
    // texts, so they can be built once and still give the wording of the current language.
    static const std::map<std::string, Text> kTexts{{"isempty", &ZQDefinitionsTexts::kind_isempty},
                                                    {"isnotempty", &ZQDefinitionsTexts::kind_isnotempty},
                                                    {"lowercase", &ZQDefinitionsTexts::kind_lowercase},
                                                    {"uppercase", &ZQDefinitionsTexts::kind_uppercase}};
    // Kinds with a single parameter, edited as one text through paramText and setParamText.
    static const std::map<std::string, Text> kInputs{{"padding", &ZQDefinitionsTexts::kind_padding},
                                                     {"prefix", &ZQDefinitionsTexts::kind_prefix},
                                                     {"suffix", &ZQDefinitionsTexts::kind_suffix}};
    const ZQDefinitionsTexts texts(*lasting);
    if (auto it = kTexts.find(kind); it != kTexts.end()) {
      lines.push_back(ev::Text(ev::TextParams{.text = std::string((texts.*(it->second))()), .style = {.weight = 500}}));
    } else if (auto in = kInputs.find(kind); in != kInputs.end()) {
      const std::string label((texts.*(in->second))());
      const std::string value = ZQImportDefinitionDocument::paramText(*t);
      lines.push_back(live ? labelled(label, ev::TextInput({.controller = controller(uuid, value),
                                                           .onChanged = [edit](const std::string& text) {
                                                             // Capturing by reference is fine here, because edit
                                                             // calls the function before it returns.
                                                             edit([&](JsonObjectV2& o) {
                                                               ZQImportDefinitionDocument::setParamText(o, text);
                                                             });
                                                           }}))
                           : labelled(label, ev::Text(ev::TextParams{.text = value})));
    } else if (kind == "replace") {
      const Value params = t->getField("params");
      // Parameters that are not a list count as zero pairs; a live form then shows just the button
      // that adds one.
      const std::size_t pairs = params.isList() ? params.asList()->size() : 0;
      for (std::size_t p = 0; p < pairs; ++p) {
        auto pair = JsonObjectV2::fromJsonString(jsonEncode(params.asList()->items.at(p)));
        // Each pair gives two inputs, in this order, and the JSON key also forms part of the
        // controller's id.
        for (const char* key : {"search", "replace"}) {
          const std::string label = std::string_view(key) == "search" ? std::string(ZQDefinitionsTexts(*lasting).mapSearch())
                                                                     : std::string(ZQDefinitionsTexts(*lasting).mapReplace());
          const std::string value = textOf(*pair, key);
          lines.push_back(
              live ? labelled(label, ev::TextInput({.controller = controller(uuid + key + std::to_string(p), value),
                                                    .onChanged = [edit, p, key = std::string(key)](const std::string& text) {
                                                      edit([&](JsonObjectV2& o) {
                                                        const Value ps = o.getField("params");
                                                        // The pair is looked up again when text is typed,
                                                        // since the list may have become shorter after this
                                                        // input was built.
                                                        if (!ps.isList() || p >= ps.asList()->size()) return;
                                                        std::vector<Value> items(ps.asList()->begin(), ps.asList()->end());
                                                        auto one = JsonObjectV2::fromJsonString(jsonEncode(items[p]));
                                                        one->set(key, text);
                                                        // The value travels back up in steps: the text into
                                                        // the pair, the pair into "params", and then,
                                                        // through edit, the transformation into the entry.
                                                        items[p] = one->toMap();
                                                        o.set("params", Value::list(std::move(items)));
                                                      });
                                                    }}))
                   : labelled(label, ev::Text(ev::TextParams{.text = value})));
        }
        if (live) {
          lines.push_back(ev::Row({.children = {ev::Spacer(), ZQCircularButtons::make(
                                                                  ZQCircularButtonKind::remove,
                                                                  {.onPressed = [this, edit, p] {
                                                                     const auto& uuids = ZQUuidFactory::instance();
                                                                     edit([&](JsonObjectV2& o) {
                                                                       ZQImportDefinitionDocument::removeReplacePair(o, p, uuids);
                                                                     });
                                                                     // Pairs behind the removed one move up. After
                                                                     // removing pair 0 of two, the former pair 1 takes
                                                                     // the ids that end in 0, and the old controllers
                                                                     // would still show the removed texts.
                                                                     controllers_.clear();
                                                                     setState();
                                                                   }})}}));
        }
      }
      if (live) {
        lines.push_back(ev::Row({.children = {ev::Spacer(), ZQCircularButtons::make(
                                                                ZQCircularButtonKind::add,
                                                                {.onPressed = [this, edit] {
                                                                   const auto& uuids = ZQUuidFactory::instance();
                                                                   edit([&](JsonObjectV2& o) {
                                                                     ZQImportDefinitionDocument::addReplacePair(o, uuids);
                                                                   });
                                                                   // The controllers are kept here, which is right as
                                                                   // long as addReplacePair leaves existing pairs at
                                                                   // their positions.
                                                                   setState();
                                                                 },
                                                                 .tooltip = [lasting] { return std::string(ZQDefinitionsTexts(*lasting).mapAdd()); }})}}));
      }
    } else {
      // A kind that the maps and "replace" do not cover is shown as its JSON, so the user can
      // still see it and, in a live form, remove it.
      lines.push_back(ev::Text(ev::TextParams{.text = t->toString(), .wrap = true}));
    }
    if (live) {
      // Put in front after the kind's own lines are complete, so each kind gets the same title and
      // remove button.
      lines.insert(lines.begin(),
                   ev::Row({.children = {ev::Text(ev::TextParams{.text = kind, .style = {.weight = 600}}), ev::Spacer(),
                                         ZQCircularButtons::make(ZQCircularButtonKind::remove,
                                                                 {.onPressed = [this, entry, index] {
                                                                    ZQImportDefinitionDocument::removeTransformation(*entry, index);
                                                                    // Later transformations move up by one and their ids
                                                                    // contain the position, so the controllers have to
                                                                    // be made anew from the entry.
                                                                    controllers_.clear();
                                                                    setState();
                                                                  },
                                                                  .tooltip = [lasting] {
                                                                    return std::string(ZQDefinitionsTexts(*lasting).mapRemove());
                                                                  }})}}));
    }
    (void)context;
    return ev::Padding({.padding = {0, view().editing ? 8.0 : 0.0, 0, 10},
                        .child = components::ZQCard::make(
                            {.child = ev::Padding({.padding = ev::EdgeInsets::all(10),
                                                   .child = ev::Column({.children = std::move(lines), .spacing = 4})})})});
  }

  std::string jsonOfTransformation(std::size_t index) const {
    const Value list = view().entry->getField("transformations");
    // A missing list or an index past its end gives an empty object, so the caller has valid JSON
    // to decode.
    return list.isList() && index < list.asList()->size() ? jsonEncode(list.asList()->items.at(index)) : std::string("{}");
  }

  // Text controllers by input id: the field's key for the plain rows, uuid and position for
  // transformations.
  std::map<std::string, std::shared_ptr<ev::TextEditingController>> controllers_;
  ea::LifetimeGuard guard_;
};

// Stands below MappingFormState because make_unique needs the complete class.
std::unique_ptr<ev::StateBase> MappingForm::createState() const { return std::make_unique<MappingFormState>(); }

// The general settings: a metadata container over the eleven made-up
// definitions and the record's own.
std::shared_ptr<const ZQMetadataSettings> generalSettings(const ZQSlideoutScope& scope,
                                                          const std::shared_ptr<IDatabaseObject>& record,
                                                          ZQMetadataContainerMode mode,
                                                          std::shared_ptr<const TavrixValidationResult> report,
                                                          ZQMetadataSettings::ValueChanged changed) {
  // The same fallback as in the round: 0 without a user or customer.
  const std::int64_t customerId = scope.user ? scope.user->customerId().value_or(0) : 0;
  // Each call makes new field definitions with the current time, so two calls give different
  // objects for the same record. An inactive record disables the whole form.
  return std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
      .entity = record,
      .metadataDefinitionsStore = scope.definitions,
      .foldersStore = scope.folders,
      .mode = mode,
      .viewtype = ViewType::form,
      .disabled = !record->active,
      .excludedFields = {"value"},
      .fakeMetadataDefinitions = ZQImportDefinitionForms::generalDefinitions(customerId, DateTime::now()),
      .showInactive = true,
      .validationResult = std::move(report),
      .valueChangedCallback = std::move(changed)});
}

// Builds the items one by one behind a delay, so the slide-out can appear before a long list is
// ready. The count is the number of entries and not of builders: the editor's add button makes
// four builders for three entries, with the key "fields-3". Adding or removing an entry thus gives
// the column another key.
ViewPtr delayedColumn(std::vector<std::function<ViewPtr(ev::BuildContext&)>> builders, std::size_t count) {
  std::vector<ViewPtr> items;
  for (std::size_t i = 0; i < builders.size(); ++i) {
    // One spinner stands for the whole list; the other items take no space while they wait.
    ViewPtr placeholder = i == 0 ? ev::SizedBox({.height = 60, .child = ev::Center(ev::Spinner({.size = 24}))})
                                 : ev::Empty();
    items.push_back(material::ZQDelayedBuilder::make(
        {.key = ev::key("d-" + std::to_string(i)), .builder = builders[i], .placeholder = placeholder, .delay = 100}));
  }
  return ev::Column({.key = ev::key("fields-" + std::to_string(count)), .children = std::move(items), .spacing = 10});
}

// The general settings beside the mapping list, the two sharing the width
// that the slide-out gives, scrolling together.
ViewPtr twoColumns(ViewPtr general, ViewPtr fields) {
  return ev::LayoutBuilder({.builder = [general, fields](ev::BuildContext& context, ev::Size size) -> ViewPtr {
    auto form = context.maybeRead<ZQFormFieldModel>();
    // Without a form model above, a default one is used, so the column widths can still be worked
    // out.
    if (!form) form = std::make_shared<ZQFormFieldModel>();
    // Each column's rows take half of the width, so that neither widens the slide-out.
    auto columns = form->copyWithForColumns(size.width - 100);
    // With a width of 1000 each half is 440; with the spacing of 20 that makes 900, the same width
    // the form model is given above. An odd width is rounded down, so the halves cannot exceed
    // their share.
    const double half = std::floor((size.width - 120) / 2);
    auto laidOut = ev::Row({.children = {ev::SizedBox({.width = half, .child = general}),
                                         ev::SizedBox({.width = half, .child = fields})},
                            .spacing = 20,
                            .crossAlign = ev::CrossAlign::Start});
    // Hands the adapted model to both columns, so their form rows are laid out for the narrower
    // width.
    return ZQProvider<ZQFormFieldModel>::make(
        {.create = [columns](ev::BuildContext&) { return columns; },
         .child = ev::ScrollView({.child = ev::Padding({.padding = {0, 0, 0, 20}, .child = laidOut})})});
  }});
}

// ---- The editor ----------------------------------------------------------------

class EditorState final : public ev::State<ZQImportDefinitionRecordEditorSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    // Returning here leaves round_ empty, which build and dispose both test for.
    if (!scope_.complete()) return;
    auto payload = payloadOf(context(), view().parameters);
    // The copy is made inside the round, so editing does not touch the payload record. Having
    // parameters is what tells the round to open stored entries.
    round_ = std::make_shared<ZQImportDefinitionEditorRound>(scope_.editorServices(), info_, payload,
                                                             view().parameters != nullptr,
                                                             context().maybeRead<ImportDefinitionsStore>(),
                                                             ZQUuidFactory::instance());
    // These functions look the container up when they are called, since it does not exist before
    // the first build. fetchData relies on mounted having been asked first.
    round_->setSettingsForm(ZQRecordEditorForm{
        .mounted = [this] { return container() != nullptr; },
        .fetchData = [this] { return container()->fetchData(); },
        .editor = [this](const std::string& name) { return container() ? container()->getEditor(name) : nullptr; },
        .updateVisibilityTargets = [] {}});
    binding_.listen(round_, [this] {
      // The report goes to the existing container before the rebuild is requested.
      showReport();
      setState();
    });
  }

  void dispose() override {
    // Stops listening first, so that nothing the round does while being disposed can call back
    // into this state.
    binding_.reset();
    if (round_) round_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    if (!round_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    // The validate and save buttons use these texts when pressed, after build has returned, so the
    // object has to outlive them.
    const TavrixText& lasting = TavrixText::of(context);
    std::vector<ViewPtr> footer{
        ZQValidateButton::make({.onPressed = [this, &lasting] { round_->validate(lasting); }, .showLabel = true}),
        ev::Spacer(),
        ZQCancelButton::make({.onPressed = [this] { round_->cancel(); }, .showLabel = true}),
        ZQSaveButton::make({.onPressed = [this, &lasting] { round_->save(lasting); }, .showLabel = true})};
    // While the round is busy a spinner replaces the body, settings form and list together.
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(info_->componentId), .applicationId = info_->componentId}),
         .content = round_->busy() ? ev::Center(ev::Spinner({.size = 24})) : body(),
         .actions = std::move(footer),
         .scrollable = false,
         .padded = true});
  }

 private:
  ViewPtr body() {
    auto record = round_->record();
    // Record and report are the key for these settings: a rebuild for a list change alone can go
    // on with the ones the form already has.
    auto settings = form_.get({record, round_->report()}, [&] {
      return generalSettings(scope_, record, ZQMetadataContainerMode::edit, round_->report(),
                             ZQMetadataSettings::ValueChanged::of(
                                 this, "valueChanged", [this](const IMetadataEditorComponent& component, IMetadataEditorState&) {
                                   auto definition = component.metadataDefinition();
                                   // A component without an id of its own goes by its definition's
                                   // name. The "active" field with an empty id is thus reported as
                                   // "active", the name the round waits for.
                                   const std::string name = component.parameters().id().empty() && definition
                                                                ? definition->name
                                                                : component.parameters().id();
                                   round_->valueChanged(name, TavrixText::of(context()));
                                 }));
    });
    // The global key links this container to container(), through which the round reads the form.
    auto general = ZQMetadataContainer::make({.key = containerKey_, .settings = settings});
    auto& entries = round_->entries();
    const bool inactive = !record->active;
    std::vector<std::function<ViewPtr(ev::BuildContext&)>> builders;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // The entry is held by the builder, which runs later and must not depend on the list still
      // containing it.
      Entry entry = entries[i];
      builders.push_back([this, entry, i, inactive](ev::BuildContext& c) -> ViewPtr {
        MappingCallbacks callbacks{.remove = [this, i] { round_->removeEntry(i); },
                                   .duplicate = [this, i] { round_->duplicateEntry(i); },
                                   .transform = [this, i, ctx = &c](std::optional<ev::Rect> anchor) {
                                     return showTransformMenu(*ctx, i, anchor);
                                   }};
        // The uuid as key ties the form's state to its entry and not to its place, so the
        // controllers stay with their entry when one above it is removed.
        return std::make_shared<const MappingForm>(ev::key(textOf(*entry, "uuid")), entry, true, inactive,
                                                   std::move(callbacks));
      });
    }
    // The add button is the last item of the same column, so it is disabled together with the
    // list.
    builders.push_back([this](ev::BuildContext&) -> ViewPtr {
      return ev::Row({.children = {ev::Spacer(), ZQCircularButtons::make(ZQCircularButtonKind::add,
                                                                         {.onPressed = [this] {
                                                                            round_->addEntry(DateTime::now());
                                                                          }})}});
    });
    // Either reason blocks the whole list: an inactive record, or a mapping that may not be saved.
    // In the second case the round refuses the changes as well.
    ViewPtr fields = material::ZQDisabled::make({.disabled = inactive || !round_->mapping().maySave(),
                                                 .child = delayedColumn(std::move(builders), entries.size())});
    // A stored mapping that cannot be read is said so above the list.
    if (auto banner = zqStoredDocumentBanner({.document = round_->mapping(), .onStartAnew = [this] { round_->startMappingAnew(); }})) {
      // The banner stays outside the disabled part, so starting anew can be pressed while the list
      // itself is blocked.
      fields = ev::Column({.children = {banner, fields}, .spacing = 12, .crossAlign = ev::CrossAlign::Stretch});
    }
    return twoColumns(general, fields);
  }

  ea::Future<void> showTransformMenu(ev::BuildContext& context, std::size_t index, std::optional<ev::Rect> anchor) {
    auto& entries = round_->entries();
    // Gives a completed future, because the form continues on it in either case.
    if (index >= entries.size()) return ea::Future<void>::value();
    std::vector<ev::MenuItem> items;
    // The menu offers the kinds that missingKinds names for this entry. The kind serves as id and
    // label, so the chosen id can be passed on as it is.
    for (const auto& kind : ZQImportDefinitionDocument::missingKinds(*entries[index])) {
      items.push_back({.id = kind, .label = kind});
    }
    return ev::showMenu(context, {.items = std::move(items), .anchor = anchor})
        .then(guard_.bind([this, index](const std::optional<std::string>& chosen) {
          // Closing the menu without a choice changes nothing. The list may have changed while the
          // menu was open; addTransformation checks the index again.
          if (chosen) round_->addTransformation(index, *chosen, DateTime::now());
        }));
  }

  void showReport() {
    // Compares pointers, so a report is handed over once, however often the round notifies. A
    // container that is built later gets the report through its settings.
    if (round_->report() == shownReport_) return;
    shownReport_ = round_->report();
    if (auto* c = container(); c && shownReport_) c->doUpdateValidationReport(*shownReport_);
  }

  // Gives null while the container is not on screen, so callers have to test the result.
  ZQMetadataContainerState* container() const { return containerKey_->currentState<ZQMetadataContainerState>(); }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQImportDefinitionEditorRound> round_;
  std::shared_ptr<const TavrixValidationResult> shownReport_;
  // Made once per state, so the container is found under the same key after each rebuild.
  std::shared_ptr<ev::GlobalKey> containerKey_ = std::make_shared<ev::GlobalKey>();
  ZQFormSettings<std::shared_ptr<IDatabaseObject>, std::shared_ptr<const TavrixValidationResult>> form_;
  ev::ListenerBinding<ev::Listenable> binding_;
  ea::LifetimeGuard guard_;
};

// ---- The viewer -----------------------------------------------------------------

class ViewerState final : public ev::State<ZQImportDefinitionRecordViewerSlideout> {
 public:
  void initState() override {
    scope_ = ZQSlideoutScope::read(context());
    info_ = view().info();
    if (!scope_.complete()) return;
    store_ = context().maybeRead<ImportDefinitionsStore>();
    // A copy of its own, because the next step adds to the record.
    record_ = payloadOf(context(), view().parameters)->copyWith();
    ZQSlideoutRecords::addSystemFieldDefinitions(*record_, *scope_.definitions, {"active", "name"});
    const std::int64_t customerId = scope_.user ? scope_.user->customerId().value_or(0) : 0;
    // The entries are opened whether or not the mapping can be read in full; what openFields gives
    // is shown below the banner. The editor leaves its list empty in that case.
    fields_ = ZQImportDefinitionDocument::openFields(*record_, customerId, ZQUuidFactory::instance());
    if (auto why = ZQImportDefinitionDocument::unreadableFields(*record_)) mapping_ = ZQStoredDocument::unreadable(*why);
    // ON_StoreChanged uses store_ without a test, which holds because it is connected only when
    // there is a store.
    if (store_) binding_.listen(store_, [this] { ON_StoreChanged(); });
  }

  // Ends the listening before this state goes away.
  void dispose() override { binding_.reset(); }

  ViewPtr build(ev::BuildContext&) override {
    if (!record_) return zqSlideoutWithoutSession(info_->componentId, scope_.bus);
    // View mode gets neither a report nor a change callback.
    auto settings = generalSettings(scope_, record_, ZQMetadataContainerMode::view, nullptr, {});
    auto general = ZQMetadataContainer::make(
        {.key = ev::key(record_->getRecordKey("ZQMetadataContainer")), .settings = settings});
    const bool inactive = !record_->active;
    std::vector<std::function<ViewPtr(ev::BuildContext&)>> builders;
    for (const auto& entry : fields_) {
      // The entry is captured by value because the builder runs after a delay. Editing is false,
      // so the form draws no inputs or buttons.
      builders.push_back([entry, inactive](ev::BuildContext&) -> ViewPtr {
        return std::make_shared<const MappingForm>(ev::key(textOf(*entry, "uuid")), entry, false, inactive,
                                                   MappingCallbacks{});
      });
    }
    // Bus and id are copied, so the close button works without reaching back into this state.
    auto bus = scope_.bus;
    const std::string id = info_->componentId;
    return ZQSlideout::make(
        {.caption = ZQApplicationCaption::make({.key = ev::key(id), .applicationId = id}),
         .content = twoColumns(general, withBanner(material::ZQDisabled::make(
                                                {.disabled = inactive,
                                                 .child = delayedColumn(std::move(builders), fields_.size())}))),
         .actions = {ev::Spacer(), ZQCloseButton::make({.onPressed = [bus, id] { bus->fire(ZQApplicationStopEvent(id)); },
                                                        .showLabel = true})},
         .scrollable = false,
         .padded = true});
  }

 private:
  void ON_StoreChanged() {
    // A record without an id cannot be looked up, so it stays as it was opened.
    if (!record_->id) return;
    auto stored = store_->findById(*record_->id);
    // An unchanged version means the store's change concerned something else. A record that is no
    // longer in the store stays visible in its last state.
    if (!stored || stored->version == record_->version) return;
    setState([&] { record_ = stored->copyWith(); });
  }

  ZQSlideoutScope scope_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ImportDefinitionsStore> store_;
  std::shared_ptr<TavrixImportDefinition> record_;
  // The viewer says so of a mapping it cannot read; it offers no new start.
  ViewPtr withBanner(ViewPtr fields) const {
    auto banner = zqStoredDocumentBanner({.document = mapping_});
    // Without a banner the list is returned as it is, with no extra column around it.
    if (!banner) return fields;
    return ev::Column({.children = {banner, fields}, .spacing = 12, .crossAlign = ev::CrossAlign::Stretch});
  }

  ZQImportDefinitionDocument::Entries fields_;
  // Readable until initState finds a reason against it; withBanner turns this into the message
  // above the list.
  ZQStoredDocument mapping_ = ZQStoredDocument::readable();
  ev::ListenerBinding<ev::Listenable> binding_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQImportDefinitionRecordEditorSlideout::createState() const {
  return std::make_unique<EditorState>();
}

ZQCaptionFunction ZQImportDefinitionRecordEditorSlideout::caption(ev::BuildContext& context) const {
  auto d = payloadOf(context, parameters);
  // An id of 0 or none marks a definition that is not stored yet and gets the general caption; id
  // 7 gets the caption with its name.
  const bool named = d->id && *d->id >= 1;
  const std::string name = d->name;
  // The function holds the two values instead of the record and asks for the texts at each call,
  // so the caption can follow a change of language.
  return captionOf([named, name] {
    const ZQDefinitionsTexts t(rootTexts());
    return named ? t.importDefinitionNamed(name) : std::string(t.importDefinitionCaption());
  });
}

std::unique_ptr<ev::StateBase> ZQImportDefinitionRecordViewerSlideout::createState() const {
  return std::make_unique<ViewerState>();
}

ZQCaptionFunction ZQImportDefinitionRecordViewerSlideout::caption(ev::BuildContext& context) const {
  // The viewer does not look at the id: its caption contains the name in each case.
  const std::string name = payloadOf(context, parameters)->name;
  return captionOf([name] { return ZQDefinitionsTexts(rootTexts()).importDefinitionNamed(name); });
}

}  // namespace tavrix
