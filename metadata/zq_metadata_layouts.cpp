// The form, list, tile, table and grid layouts of the metadata renderer, and
// the field rows that the form and the shop share.

#include <algorithm>
#include <unordered_map>

#include "core/json/json_object_v2.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/reactive/i_widget_factory.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "grid/model/mosla_cell.h"
#include "metadata/input_types/input_types.h"
#include "metadata/system_types/system_types.h"
#include "metadata/zq_metadata_renderer.h"
#include "metadata/zq_metadata_tabs.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_measure_size.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Same logger name as in the renderer's main source, so messages from both land under one name.
const engine::log::Logger& layoutsLogger() { return engine::log::Logger::get("ZQMetadataRenderer"); }

// A field row that follows the field's error notifier and its hidden
// notifier, so that a new report or visibility answer rebuilds only that
// row: the row's errors are the notifier's while it holds any, else the
// settings' whole list.
struct FieldRowParams {
  ev::KeyPtr key{};
  ZQTavrixFormFieldParams row{};
  // Read only while `errors` is null. A notifier that holds an empty list still wins, so a field
  // whose errors were cleared does not fall back to this list. It is the whole report, not cut
  // down to this field.
  ZQValidationErrors fallback{};
  std::shared_ptr<ZQMetadataRenderer::ErrorsNotifier> errors{};
  // May be null, as in the rows of suffix editors. Such a row counts as visible.
  std::shared_ptr<ZQMetadataRenderer::HiddenNotifier> hidden{};
};

// Holds only fixed parameters. What changes between two renders comes through the two shared
// notifiers, which the state listens to, so the renderer need not build the whole form again for
// one new error.
class FieldRow final : public ev::StatefulView {
 public:
  // The base is initialised before the member, so the key is read from the parameter before the
  // parameter is moved into the field of the same name.
  explicit FieldRow(FieldRowParams params) : StatefulView(params.key), params(std::move(params)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const FieldRowParams params;
};

class FieldRowState final : public ev::State<FieldRow> {
 public:
  void initState() override { follow(); }
  void didUpdateView(const FieldRow& old) override {
    // Compares the notifier pointers, not their values. The renderer keeps one notifier per field
    // name from render to render, so the bindings usually stay. They must be made again once a
    // cleanup or another renderer has brought in a new notifier, or the row would go on listening
    // to the old one.
    if (old.params.errors != view().params.errors || old.params.hidden != view().params.hidden) follow();
  }
  void dispose() override {
    // The callbacks capture `this`, so both bindings have to end before the state does.
    errors_.reset();
    hidden_.reset();
  }
  ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    // The parameters are const and are used again at each rebuild, so the live report and the
    // hidden flag go into a copy.
    ZQTavrixFormFieldParams row = p.row;
    // The field's own errors, which a later report replaces (an empty one
    // clears them); the settings' report only for a field that has none.
    row.validationReport = p.errors ? p.errors->value() : p.fallback;
    // No notifier means not hidden.
    row.hidden = p.hidden && p.hidden->value();
    return ZQTavrixFormField::make(std::move(row));
  }

 private:
  // Binds both notifiers of the current view, even if only one of them changed. Each change then
  // calls setState, and build reads the new value from the notifier itself, so the callbacks carry
  // no data.
  void follow() {
    errors_.listen(view().params.errors, [this] { setState(); });
    hidden_.listen(view().params.hidden, [this] { setState(); });
  }
  ev::ListenerBinding<ZQMetadataRenderer::ErrorsNotifier> errors_;
  ev::ListenerBinding<ZQMetadataRenderer::HiddenNotifier> hidden_;
};

std::unique_ptr<ev::StateBase> FieldRow::createState() const { return std::make_unique<FieldRowState>(); }

// Returns a copy of the full report, with the errors of other fields too, or an empty list when
// there is no validation result yet.
ZQValidationErrors settingsErrors(const ZQMetadataSettings& settings) {
  return settings.validationResult ? settings.validationResult->report : ZQValidationErrors{};
}

// The form field takes its label and tooltip as functions. The closure owns its string, so the
// text stays valid after the rendering method has returned.
std::function<std::string()> textOf(std::string text) {
  return [text = std::move(text)] { return text; };
}

// "[a, b]", as a list prints.
std::string listText(const std::vector<std::string>& items) {
  std::string out = "[";
  // The separator stands before each item but the first: no items give "[]", one gives "[a]".
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
  return out + "]";
}

// Adds the one line that the rows leave open. Rows with a line at the bottom need one above the
// first row, rows with a line on top need one below the last. A list of three rows thus shows four
// lines: three from its rows and one from this box.
ViewPtr borderedBox(bool border, bool bottom, ViewPtr child) {
  if (!border) return child;
  auto look = bottom ? ZQBorderDecoration::bottom() : ZQBorderDecoration::top();
  return look.decorate(std::move(child));
}

}  // namespace

// The part of the disabled state that holds for the whole record. Callers that know single
// disabled fields add them with an "or".
bool ZQMetadataRenderer::rowDisabled() const { return !settings().entity->active || settings().disabled; }

// Has to match the side that borderedBox gets: renderTile asks for top lines here and closes the
// box at the bottom, while the form and the list do the reverse. Changing one side alone would
// double one line and lose another.
ZQFormFieldDividerLines ZQMetadataRenderer::dividerLines(bool tile) const {
  if (!settings().withBorders) return ZQFormFieldDividerLines::none;
  return tile ? ZQFormFieldDividerLines::topOnly : ZQFormFieldDividerLines::bottomOnly;
}

// Marks the part a field plays in formulas and visibility rules. Only files outside the system
// folders get markers, and only while the data column has a width, since the offset is measured
// from it: a data width of 300 gives -(300 - 10) = -290.
std::optional<ZQFormFieldDecoration> ZQMetadataRenderer::decorationOf(const ZQMetadataRenderContext& context,
                                                                    const TavrixMetadataDefinition& definition) const {
  const auto& s = settings();
  if (context.formFieldModel().dataWidth() <= 0 || !isFile() || s.isInSomeSystemFolder()) return std::nullopt;
  const std::string& name = definition.name;
  // The markers stand 10 pixels into the field's data.
  ZQFormFieldDecoration decoration{.dividerLines = dividerLines(),
                                   .formulaColor = context.formulaColor,
                                   .visibilityColor = context.visibilityColor,
                                   .markerOffset = -(context.formFieldModel().dataWidth() - 10)};
  if (const auto& providers = p_.callbackProviders; providers && providers->formulaProvider) {
    auto has = [&name](const std::vector<std::string>& names) {
      return std::find(names.begin(), names.end(), name) != names.end();
    };
    // A field may be both source and target of formulas, in which case both flags are set.
    decoration.formulaSource = has(providers->formulaProvider->formulaSourceFields());
    decoration.formulaTarget = has(providers->formulaProvider->formulaTargetFields());
  }
  // This test covers callbackProviders as well, so the provider can be dereferenced in the next
  // line without a check of its own.
  if (hasOwnVisibilityProvider()) {
    const auto& provider = *p_.callbackProviders->visibilityProvider;
    decoration.visibilitySource =
        s.useVisibilityProvider && provider.isVisibilitySource(name, *s.entity, s.rootFolderName);
    // Source goes before target: a field that is both gets only the source marker, and the
    // provider is not asked about the target at all.
    decoration.visibilityTarget =
        !decoration.visibilitySource &&
        provider.isVisibilityTarget(name, *s.entity, s.rootFolderName, customerConfiguration());
  }
  // A field with no part in any rule gets no decoration, rather than one with every flag off.
  if (!decoration.formulaSource && !decoration.formulaTarget && !decoration.visibilitySource &&
      !decoration.visibilityTarget) {
    return std::nullopt;
  }
  return decoration;
}

// ---- Form rows ----

ViewPtr ZQMetadataRenderer::fieldRow(const ZQMetadataRenderContext& context, const DefinitionPtr& shared,
                                     ViewPtr component, bool shop) {
  const auto& s = settings();
  const TavrixMetadataDefinition& definition = *shared;
  const std::string& name = definition.name;
  // Three reasons disable the row: the record as a whole, an inactive definition, or the settings
  // naming this field. The component inside gets its own flag from isDisabled, which also looks at
  // formula targets.
  const bool disabled = rowDisabled() || !definition.active || s.disabledFields.contains(name);
  // The shop's rows are never vertical. Elsewhere the mode and the input type decide.
  const bool vertical = !shop && InputTypes::isVerticalFormField(s.mode, definition.inputType);
  std::shared_ptr<const TavrixMetadataDefinition> owned = shared;
  // Both notifiers are only looked up here, not made, so collectFields has to call
  // ensureNotifiersForField for this name first. Otherwise the row would get null pointers and
  // show the fallback report without following later ones.
  return std::make_shared<const FieldRow>(FieldRowParams{
      .key = ev::key(name),
      .row = {.metadataDefinition = owned,
              .label = textOf(labelOf(definition)),
              .tooltip = textOf(helpOf(definition)),
              .child = std::move(component),
              .vertical = vertical,
              .decoration = decorationOf(context, definition),
              .disabled = disabled,
              .dividerLines = dividerLines()},
      .fallback = settingsErrors(s),
      .errors = errorsNotifier(name),
      .hidden = hiddenNotifier(name)});
}

ViewPtr ZQMetadataRenderer::suffixEditorRow(const ZQMetadataRenderContext&, const ZQMetadataFieldEntry& entry) {
  const auto& s = settings();
  // The entry must hold a metadata editor, because the result of the cast is used without a test.
  // collectFields passes only entries that it has checked.
  std::shared_ptr<const TavrixMetadataDefinition> definition = asMetadataEditor(entry.component)->metadataDefinition();
  const std::string name = definition->name;
  const bool disabled = rowDisabled() || s.disabledFields.contains(name);
  // The row follows the errors of its field but is given neither a hidden notifier nor a
  // decoration, so visibility rules do not hide it.
  return std::make_shared<const FieldRow>(FieldRowParams{.key = ev::key(name),
                                                         .row = {.metadataDefinition = definition,
                                                                 .label = textOf(labelOf(*definition)),
                                                                 .tooltip = textOf(helpOf(*definition)),
                                                                 .child = entry.component,
                                                                 .disabled = disabled,
                                                                 .dividerLines = dividerLines()},
                                                         .fallback = settingsErrors(s),
                                                         .errors = errorsNotifier(name)});
}

ViewPtr ZQMetadataRenderer::suffixViewerRow(const ZQMetadataRenderContext&, const ZQMetadataFieldEntry& entry) {
  // As with the editors, the caller must have checked that the component is a metadata viewer.
  auto definition = asMetadataViewer(entry.component)->metadataDefinition();
  // A plain form field, not a FieldRow: it follows no notifier and shows no errors.
  return ZQTavrixFormField::make({.key = ev::key(definition->name),
                                  .label = textOf(labelOf(*definition)),
                                  .tooltip = textOf(helpOf(*definition)),
                                  .child = entry.component,
                                  .disabled = rowDisabled(),
                                  .dividerLines = dividerLines()});
}

ViewPtr ZQMetadataRenderer::systemRow(const ZQMetadataRenderContext& context, const std::string& fieldName,
                                      ViewPtr component) {
  // Serves as label and tooltip, since a system field is known by its name alone and has no
  // definition with a help text.
  const std::string label = systemFieldLabel(fieldName, context.text());
  return ZQTavrixFormField::make({.key = ev::key(fieldName),
                                  .label = textOf(label),
                                  .tooltip = textOf(label),
                                  .child = std::move(component),
                                  .disabled = rowDisabled() || settings().disabledFields.contains(fieldName),
                                  .dividerLines = dividerLines()});
}

// ---- The form's collection ----

ZQMetadataFieldCollection ZQMetadataRenderer::collectFormFields(const ZQMetadataRenderContext& context) {
  // This is an entry of its own beside render, so it starts the pass itself. Without that, cached
  // definitions of the last pass would be used and the editor keys would count as handed out
  // twice. renderForm calls collectFields directly because render has already done this.
  startRender();
  return collectFields(context, settings().viewtype == ViewType::shop);
}

// Collects in steps: rows of the definitions, rows of the system fields, then the host's suffix
// entries, and at last puts them in order. The caller must have started a render pass, because the
// definitions come from its cache.
ZQMetadataFieldCollection ZQMetadataRenderer::collectFields(const ZQMetadataRenderContext& context, bool shop) {
  const auto& s = settings();
  const bool edit = s.mode == ZQMetadataContainerMode::edit;
  // May be null. The components then become "Not implemented yet" labels instead of failing.
  const IWidgetFactory* registry = context.registry.get();
  ZQMetadataFieldCollection collection;
  // Must come before the rows are built. It disposes notifiers of fields that are gone, and a row
  // that had already taken one would be left with a dead notifier.
  initFieldCleanup();
  // The definitions of an input type; a form that views also shows those of
  // a system type.
  const auto shown = [&](const TavrixMetadataDefinition& definition) {
    if (InputTypes::instance().find(definition.inputType)) return true;
    return !edit && !shop && SystemTypes::instance().find(definition.inputType) != nullptr;
  };
  for (const auto& definition : getSortedFields()) {
    if (!shown(*definition)) continue;
    // The component comes before the notifiers on purpose. Building it may create the hidden
    // notifier with its calculated value, and ensureNotifiersForField then only fills the gap with
    // "not hidden".
    auto component = instantiateComponent(definition, tagOf(*definition), registry);
    ensureNotifiersForField(definition->name);
    if (edit) component = withFocusNode(definition->name, std::move(component));
    collection.put(definition->name, fieldRow(context, definition, std::move(component), shop));
  }
  // A viewing form shows the system fields in any case, an editing one only when the settings ask
  // for them. They are found through the names the record holds, not through definitions.
  if (!edit || s.showSystemFields) {
    for (const auto& name : s.entity->keys()) {
      const IMetadataType* type = SystemTypes::instance().findByFieldName(name);
      if (!type || !showWhenFileType(name)) continue;
      const std::string tag(edit ? type->inputTagName() : type->viewerTagName());
      auto component = instantiateSystemComponent(tag, name, registry);
      if (edit) component = withFocusNode(name, std::move(component));
      // A name already collected keeps its place, but the system row replaces the row of the
      // definition.
      collection.put(name, systemRow(context, name, std::move(component)));
    }
  }
  // Suffix entries get made-up names, as `put` would replace an earlier entry of the same name.
  // The counters make them unique: "$sfx_0", "$sfx_1", "$ext_0".
  int sfx = 0, ext = 0;
  if (edit) {
    for (const auto& entry : s.suffixFields) {
      // In edit mode only real metadata editors get a labelled row; the next loop takes the other
      // entries.
      if (!asMetadataEditor(entry.component)) continue;
      ensureNotifiersForField(asMetadataEditor(entry.component)->metadataDefinition()->name);
      collection.put("$sfx_" + std::to_string(sfx++), suffixEditorRow(context, entry));
    }
    // Entries without a metadata editor go in as they are. For the shop, editors flagged `editor`
    // are added here too, so they stand in the collection twice: as a row under "$sfx_" and bare
    // under "$ext_".
    for (const auto& entry : s.suffixFields) {
      const bool editorComponent = asMetadataEditor(entry.component) != nullptr;
      if (!editorComponent || (shop && entry.editor)) collection.put("$ext_" + std::to_string(ext++), entry.component);
    }
  } else {
    for (const auto& entry : s.suffixFields) {
      if (asMetadataViewer(entry.component)) collection.put("$sfx_" + std::to_string(sfx++), suffixViewerRow(context, entry));
    }
    // Goes on with the same counter, so the names do not clash with the rows above: after two
    // viewers, the first bare entry is "$sfx_2".
    for (const auto& entry : s.suffixFields) {
      const bool viewerComponent = asMetadataViewer(entry.component) != nullptr;
      if (!viewerComponent || (shop && !entry.editor)) collection.put("$sfx_" + std::to_string(sfx++), entry.component);
    }
  }
  // The fields in their sort order first, then everything else as collected
  // (a system field too, which a file's own "fileType" definition would
  // otherwise pull to its sort place).
  std::unordered_map<std::string_view, std::size_t> place;
  // The keys are views into the names held by `collection`, so those strings must stay where they
  // are until the last lookup is done.
  for (std::size_t i = 0; i < collection.entries.size(); ++i) place.emplace(collection.entries[i].first, i);
  std::vector<bool> taken(collection.entries.size(), false);
  ZQMetadataFieldCollection ordered;
  ordered.entries.reserve(collection.entries.size());
  for (const auto& definition : getSortedFields()) {
    if (!shown(*definition)) continue;
    auto at = place.find(definition->name);
    // Skips a definition without a collected row, and the second of two definitions with the same
    // name, which would show one row twice.
    if (at == place.end() || taken[at->second]) continue;
    taken[at->second] = true;
    // Copied, not moved: moving the entry would empty a name that `place` still points to. The
    // loop below may move, as nothing is looked up any more.
    ordered.entries.push_back(collection.entries[at->second]);
  }
  // With definitions a and b, a system field c and one suffix editor, the result is a, b, c,
  // "$sfx_0".
  for (std::size_t i = 0; i < collection.entries.size(); ++i) {
    if (!taken[i]) ordered.entries.push_back(std::move(collection.entries[i]));
  }
  return ordered;
}

ViewPtr ZQMetadataRenderer::renderForm(const ZQMetadataRenderContext& context) {
  const auto& s = settings();
  const auto& metrics = context.formFieldModel();
  // The sum of all columns and gaps: 10 + 120 + 10 + 300 + 10 gives a form 450 wide.
  const double width = metrics.leftPadding() + metrics.labelWidth() + metrics.betweenPadding() + metrics.dataWidth() +
                       metrics.rightPadding();
  // Shared and const, because the tabs take the same collection that the plain form below reads.
  auto collection = std::make_shared<const ZQMetadataFieldCollection>(collectFields(context, false));
  // Tabs need labels and a file outside the system folders. If one condition fails, the same
  // fields appear as one plain form.
  if (s.withTabs && s.labels && s.labels->isNotEmpty() && isFile() && s.isNotInSomeSystemFolder()) {
    const Value region = s.entity->getField(customerConfiguration().metaDnaRegio());
    const std::string regionText = region.isNull() ? std::string() : region.toString();
    // Region and active state are part of the key, so a change of either gives the tabs a new
    // identity: "tabs_North_true" becomes "tabs_North_false". A missing region leaves its part
    // empty.
    return ZQMetadataTabs::make({.key = ev::key("tabs_" + regionText + "_" + (s.entity->active ? "true" : "false")),
                                 .labels = s.labels,
                                 .entity = s.entity,
                                 .fields = collection,
                                 .width = width,
                                 .readOnly = s.readOnly});
  }
  std::vector<ViewPtr> children;
  children.reserve(collection->entries.size());
  for (const auto& entry : collection->entries) children.push_back(entry.second);
  ViewPtr form = material::ZQFocusGroup::make({.child = ev::Wrap({.children = std::move(children)})});
  // Only the top line is drawn here, since each row brings its own line at the bottom.
  return ev::SizedBox({.width = width, .child = borderedBox(s.withBorders && s.withTopBorder, false, form)});
}

// ---- List and tile ----

ViewPtr ZQMetadataRenderer::rowComponent(const DefinitionPtr& definition, const IWidgetFactory* registry) {
  const IMetadataType* system = SystemTypes::instance().findByFieldName(definition->name);
  // The system type counts only when the definition has no input type of its own. With one, the
  // definition goes through tagOf, even if it bears the name of a system field.
  if (!system || !definition->inputType.empty()) return instantiateComponent(definition, tagOf(*definition), registry);
  // A file's own "fileType" definition: the system field it stands for.
  const bool edit = settings().mode == ZQMetadataContainerMode::edit;
  return instantiateSystemComponent(std::string(edit ? system->inputTagName() : system->viewerTagName()),
                                    definition->name, registry);
}

ViewPtr ZQMetadataRenderer::renderList(const ZQMetadataRenderContext& context) {
  const auto& s = settings();
  const IWidgetFactory* registry = context.registry.get();
  std::vector<ViewPtr> rows;
  // Names that already have a row, so that a system field is not shown a second time below.
  std::set<std::string> shown;
  for (const auto& definition : getSortedFields()) {
    ViewPtr component = rowComponent(definition, registry);
    shown.insert(definition->name);
    rows.push_back(ZQTavrixFormField::make({.key = ev::key(definition->name),
                                            .label = textOf(labelOf(*definition)),
                                            .tooltip = textOf(helpOf(*definition)),
                                            .child = component,
                                            .disabled = rowDisabled(),
                                            .dividerLines = dividerLines()}));
  }
  // Only a viewing list adds system fields; an editing one shows just its definitions and the
  // host's editors.
  if (s.mode == ZQMetadataContainerMode::view && s.showSystemFields) {
    for (const auto& name : s.entity->keys()) {
      const IMetadataType* type = SystemTypes::instance().findByFieldName(name);
      if (!type || !showWhenFileType(name) || shown.contains(name)) continue;
      rows.push_back(ZQTavrixFormField::make({.key = ev::key(name),
                                              .label = textOf(systemFieldLabel(name, context.text())),
                                              .child = instantiateSystemComponent(std::string(type->viewerTagName()),
                                                                                  name, registry),
                                              .disabled = rowDisabled(),
                                              .dividerLines = dividerLines()}));
    }
  }
  // Entries of the host (a list filter's value input): its editors as they are.
  for (const auto& entry : s.suffixFields) {
    // Viewers, and entries not flagged `editor`, are left out of the list.
    if (!asMetadataViewer(entry.component) && entry.editor) rows.push_back(entry.component);
  }
  return borderedBox(s.withBorders, false, ev::Column({.children = std::move(rows)}));
}

ViewPtr ZQMetadataRenderer::renderTile(const ZQMetadataRenderContext& context) {
  const auto& s = settings();
  const IWidgetFactory* registry = context.registry.get();
  // One copy of the whole report serves all rows. Each row gets it together with its definition
  // and, unlike the rows of the form, follows no notifier.
  auto errors = settingsErrors(s);
  std::vector<ViewPtr> rows;
  std::set<std::string> shown;
  for (const auto& definition : getSortedFields()) {
    ViewPtr component = rowComponent(definition, registry);
    shown.insert(definition->name);
    rows.push_back(ZQTavrixFormField::make({.key = ev::key(definition->name),
                                            .metadataDefinition = definition,
                                            .validationReport = errors,
                                            .label = textOf(labelOf(*definition)),
                                            .child = component,
                                            .disabled = rowDisabled(),
                                            .dividerLines = dividerLines(true)}));
  }
  // Goes through the record's metadata rows, not its keys as the list does, so the pointer has to
  // be tested first.
  if (s.mode == ZQMetadataContainerMode::view && s.showSystemFields && s.entity->metadata) {
    for (const auto& row : *s.entity->metadata) {
      // The metadata may hold null rows.
      if (!row) continue;
      const IMetadataType* type = SystemTypes::instance().findByFieldName(row->key);
      if (!type || !showWhenFileType(row->key) || shown.contains(row->key)) continue;
      // Several metadata rows can have the same key; noting it here lets only the first of them
      // become a row.
      shown.insert(row->key);
      rows.push_back(ZQTavrixFormField::make({.key = ev::key(row->key),
                                              .label = textOf(systemFieldLabel(row->key, context.text())),
                                              .child = instantiateSystemComponent(std::string(type->viewerTagName()),
                                                                                  row->key, registry),
                                              .disabled = rowDisabled(),
                                              .dividerLines = dividerLines(true)}));
    }
  }
  // The rows draw their lines on top, so the box adds the one at the bottom.
  return borderedBox(s.withBorders, true, ev::Column({.children = std::move(rows)}));
}

// ---- Table and grid ----

ZQMetadataTableRow ZQMetadataRenderer::renderTableRow(const ZQMetadataRenderContext& context) {
  ZQTracerMixin::trace(layoutsLogger());
  // render returns an empty view for tables and does not lead here, so this method has to start
  // its own pass.
  startRender();
  const auto& s = settings();
  const IWidgetFactory* registry = context.registry.get();
  ZQMetadataTableRow row;
  row.cells.reserve(s.prefixFields.size() + s.fields.size() + s.suffixFields.size());
  for (const auto& entry : s.prefixFields) row.cells.emplace_back(entry.key, entry.component);
  // Columns must stay in the order of the settings' field names, so no sorting. The flag works
  // only because startRender has just emptied the cache; a sorted list already cached would be
  // returned as it is.
  for (const auto& definition : getSortedFields(true)) {
    row.cells.emplace_back(definition->name, instantiateComponent(definition, tagOf(*definition), registry));
  }
  if (s.mode == ZQMetadataContainerMode::view && s.showSystemFields) {
    // System cells follow after the cells of all definitions, wherever their names stand in the
    // settings' fields. Cells carry their names, so a column has to be matched by name and not by
    // position.
    for (const auto& name : s.fields) {
      const IMetadataType* type = SystemTypes::instance().findByFieldName(name);
      if (!type || !showWhenFileType(name)) continue;
      row.cells.emplace_back(name, instantiateSystemComponent(std::string(type->viewerTagName()), name, registry));
    }
  }
  for (const auto& entry : s.suffixFields) row.cells.emplace_back(entry.key, entry.component);
  // The key changes with the record, the columns shown and the selection. An unselected TavrixFile
  // with id 7 and the fields name and size gives "meta1_7_TavrixFile_[name, size]_false"; a record
  // without an id has "null" in place of the 7.
  const IDatabaseObject& record = *s.entity;
  row.keyText = "meta1_" + (record.id ? std::to_string(*record.id) : std::string("null")) + "_" +
                record.modelDesc().className + "_" + listText(s.fields) + "_" + (s.selected ? "true" : "false");
  row.key = ev::key(row.keyText);
  row.selected = s.selected;
  // Stays unset when the settings have no callback, so the table can tell that the row has no
  // selection handler.
  if (s.onSelectChanged) row.onSelectChanged = s.onSelectChanged.function();
  if (p_.rowColorCallback) row.color = p_.rowColorCallback(record);
  return row;
}

MoslaRowPtr ZQMetadataRenderer::renderGridRow(const ZQMetadataRenderContext& context) {
  ZQTracerMixin::trace(layoutsLogger());
  // As with the table, render does not lead here, so the pass starts in this method.
  startRender();
  const auto& s = settings();
  const IWidgetFactory* registry = context.registry.get();
  MoslaCellMap cells;
  // The grid takes values, not views, so each component is wrapped in a data cell with its field
  // name and turned into a value.
  auto put = [&cells](const std::string& name, ViewPtr component) {
    cells.set(name, std::make_shared<MoslaCell>(MyDataCell(name, std::move(component)).toValue()));
  };
  for (const auto& entry : s.prefixFields) put(entry.key, entry.component);
  for (const auto& entry : s.suffixFields) put(entry.key, entry.component);
  // Uses rowComponent, which, unlike the table's direct call, also turns a definition without an
  // input type into the system field of the same name.
  for (const auto& definition : getSortedFields()) put(definition->name, rowComponent(definition, registry));
  if (s.mode == ZQMetadataContainerMode::view && s.showSystemFields) {
    for (const auto& name : s.fields) {
      const IMetadataType* type = SystemTypes::instance().findByFieldName(name);
      if (!type || !showWhenFileType(name)) continue;
      put(name, instantiateSystemComponent(std::string(type->viewerTagName()), name, registry));
    }
  }
  // The row key is the record's id. Records without an id get key 0.
  return std::make_shared<MoslaRow>(
      std::move(cells), MoslaRowParams{.checked = s.selected, .key = MoslaRowKey::of(Value(s.entity->id.value_or(0)))});
}

}  // namespace tavrix
