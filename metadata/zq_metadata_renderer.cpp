/*
 * Turns a record and its metadata definitions into views. `render` starts a pass and picks the
 * layout by view type; the layouts then ask getSortedFields for the fetched, filtered and sorted
 * definitions, and instantiateComponent or instantiateSystemComponent for the view of each field,
 * made by a factory from the registry. The cached definitions, the carried ids and the list of
 * keys handed out last for one pass, so startRender has to come first. Editor keys, focus nodes
 * and the notifiers for errors and visibility are kept by field name across passes; the doUpdate
 * methods write to the notifiers, and the rows that listen to them change without a new render.
 */
#include "metadata/zq_metadata_renderer.h"

#include <algorithm>
#include <cstdint>

#include "core/labels/label_translations.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/i_widget_factory.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "metadata/input_types/input_types.h"
#include "metadata/system_types/system_types.h"
#include "metadata/zq_metadata_not_implemented.h"
#include "metadata/zq_metadata_unreadable.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/zq_validation_error_message_mixin.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Takes the place of a field's own tag where its value must not show: in a table cell hidden by a
// visibility rule, and for a definition that the record does not carry.
constexpr std::string_view kSystemDummyTag = "zq-metadata-viewer-system-dummy";

const engine::log::Logger& rendererLogger() { return engine::log::Logger::get("ZQMetadataRenderer"); }

// Built at the first call and kept until the program ends, so callers may hold the reference.
const ZQFormFieldModel& defaultFormFields() {
  static const ZQFormFieldModel model;
  return model;
}

const ZQCustomerConfiguration& defaultCustomerConfiguration() {
  static const ZQCustomerConfiguration configuration;
  return configuration;
}

// A missing list holds no id.
bool contains(const std::optional<std::vector<std::int64_t>>& ids, std::int64_t id) {
  return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string_view classOf(const IDatabaseObject& record) { return record.modelDesc().className; }

// A new definition that carries only a name.
std::shared_ptr<TavrixMetadataDefinition> syntheticDefinition(const std::string& name) {
  // Gives system fields, which have no stored definition, an object to pass where components
  // expect one.
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  definition->name = name;
  return definition;
}

}  // namespace

// ---- Context ----

const TavrixText& ZQMetadataRenderContext::text() const { return texts ? *texts : appTextEN(); }

const ZQFormFieldModel& ZQMetadataRenderContext::formFieldModel() const {
  return formFields ? *formFields : defaultFormFields();
}

ZQMetadataRenderContext ZQMetadataRenderContext::of(ev::BuildContext& context) {
  ZQMetadataRenderContext render;
  render.texts = &TavrixText::of(context, TextLanguage::en);
  // May be null, in which case formFieldModel returns the default measures.
  render.formFields = ZQProvider<ZQFormFieldModel>::maybeOf(context, true);
  auto locale = ZQProvider<material::ZQLocaleModel>::maybeOf(context, true);
  render.locale = locale ? locale->locale() : DefaultLocale::current();
  // May be null too; every component then becomes a "Not implemented yet" label.
  render.registry = ZQProvider<IWidgetFactory>::maybeOf(context, true);
  const auto& theme = ZQMaterialTheme::dataOf(context);
  render.formulaColor = theme.colorScheme.primary;
  render.visibilityColor = theme.highlightColor;
  render.primaryColor = ZQMaterialTheme::of(context).colors.primary;
  return render;
}

// ---- Collections ----

void ZQMetadataFieldCollection::put(const std::string& name, ViewPtr component) {
  // A linear search that keeps the order of first insertion: putting a, b and then a again leaves
  // the new a in front of b.
  for (auto& [key, value] : entries) {
    if (key == name) {
      value = std::move(component);
      return;
    }
  }
  entries.emplace_back(name, std::move(component));
}

// Returns null for a name that was not collected.
ViewPtr ZQMetadataFieldCollection::find(std::string_view name) const {
  for (const auto& [key, value] : entries) {
    if (key == name) return value;
  }
  return nullptr;
}

std::vector<std::string> ZQMetadataFieldCollection::names() const {
  std::vector<std::string> out;
  out.reserve(entries.size());
  for (const auto& entry : entries) out.push_back(entry.first);
  return out;
}

// ---- Life ----

ZQMetadataRenderer::ZQMetadataRenderer(ZQMetadataRendererParams params) : p_(std::move(params)) {
  // Settings first, as the second check reads through them. The other methods rely on both and
  // dereference settings and entity without testing them.
  if (!p_.settings) throw std::invalid_argument("ZQMetadataRenderer needs settings");
  if (!p_.settings->entity) throw std::invalid_argument("ZQMetadataRenderer needs a record");
}

ZQMetadataRenderer::~ZQMetadataRenderer() { dispose(); }

void ZQMetadataRenderer::dispose() {
  // Called by the owner and again by the destructor, so a second call must do nothing.
  if (disposed_) return;
  disposed_ = true;
  // Rows share ownership of the notifiers, so clearing the maps would not end them. They are
  // disposed by hand while the map still gives access to them.
  for (auto& [name, notifier] : hiddenFields_) notifier->dispose();
  hiddenFields_.clear();
  for (auto& [name, notifier] : validationReports_) notifier->dispose();
  validationReports_.clear();
  definitionCache_.reset();
  editorKeys_.clear();
  keyedThisRender_.clear();
}

// ---- Rendering ----

ViewPtr ZQMetadataRenderer::render(ev::BuildContext& context) { return render(ZQMetadataRenderContext::of(context)); }

ViewPtr ZQMetadataRenderer::render(const ZQMetadataRenderContext& context) {
  ZQTracerMixin::trace(rendererLogger());
  // Has to run before any layout, or the layout would work with the definitions and carried ids of
  // the last pass.
  startRender();
  switch (settings().viewtype) {
    case ViewType::form: return renderForm(context);
    case ViewType::list: return renderList(context);
    case ViewType::shop: return renderShop(context);
    case ViewType::orderLine: return renderOrderLine(context);
    case ViewType::tile: return renderTile(context);
    // Tables and grids need row objects, not one view. Their callers use renderTableRow and
    // renderGridRow; here they get an empty view.
    case ViewType::table:
    case ViewType::grid: break;
  }
  return ev::Empty();
}

// ---- Fields ----

const ZQMetadataRenderer::Definitions& ZQMetadataRenderer::getSortedFields(bool unsorted) {
  // Only the first call of a pass fetches, and only that call's `unsorted` flag counts. The
  // reference returned is valid until the next startRender or dispose.
  if (!definitionCache_) {
    Definitions fields = filtered(fetchNormalFields());
    if (!unsorted) sorted(fields);
    definitionCache_ = std::move(fields);
  }
  return *definitionCache_;
}

ZQMetadataRenderer::Definitions ZQMetadataRenderer::fetchNormalFields() const {
  const auto& s = settings();
  const IDatabaseObject& record = *s.entity;
  Definitions fields;
  const auto* store = p_.definitions.get();
  // A form ignores the settings' field names and shows what the record carries. The other view
  // types do so only when no names are given.
  if (s.viewtype == ViewType::form || s.fields.empty()) {
    if (store && record.metadataDefinitionIds) {
      for (std::int64_t id : *record.metadataDefinitionIds) {
        // Ids that the store does not know are skipped.
        if (auto definition = store->findById(id)) fields.push_back(std::move(definition));
      }
    }
    if (isFile() && s.showFileType) fields.push_back(syntheticDefinition("fileType"));
  } else if (store) {
    for (const auto& name : s.fields) {
      auto definition = store->findByName(name);
      if (!definition) continue;
      // The shop drops named fields that the record itself does not carry.
      if (s.viewtype == ViewType::shop && !contains(record.metadataDefinitionIds, definition->id.value_or(0))) continue;
      fields.push_back(std::move(definition));
    }
  }
  for (const auto& fake : s.fakeMetadataDefinitions) {
    // Compared by name, so a real definition wins over a fake one with the same name, and a fake
    // listed twice is added once.
    const bool present =
        std::any_of(fields.begin(), fields.end(), [&](const DefinitionPtr& d) { return d->name == fake->name; });
    if (!present) fields.push_back(fake);
  }
  // A table needs its cells in column order. With the fields size and name, and the definitions
  // name, size and color found, the result is size, name. Names without a definition leave no gap,
  // and an empty list of fields gives no cells.
  if (s.viewtype != ViewType::table) return fields;
  Definitions cells;
  for (const auto& name : s.fields) {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const DefinitionPtr& d) { return d->name == name; });
    if (it != fields.end()) cells.push_back(*it);
  }
  return cells;
}

ZQMetadataRenderer::Definitions ZQMetadataRenderer::filtered(Definitions definitions) const {
  const auto& s = settings();
  // Drops a definition for any of three reasons: it is inactive and those are not shown, its user
  // groups do not fit the user, or its name is excluded.
  std::erase_if(definitions, [&](const DefinitionPtr& definition) {
    if (!s.showInactive && !definition->active) return true;
    // Without groups on the definition, or without user info, there is no group check and the
    // field stays.
    if (definition->userGroupIds && !definition->userGroupIds->empty() && p_.userInfo) {
      // The set removes ids that are listed twice before they are passed on.
      std::set<std::int64_t> ids(definition->userGroupIds->begin(), definition->userGroupIds->end());
      std::vector<ZQUserInfoModel::GroupRef> groups;
      for (std::int64_t id : ids) groups.emplace_back(Value(id));
      if (!p_.userInfo->isValidForUserGroups(groups, true)) return true;
    }
    return s.excludedFields.contains(definition->name);
  });
  return definitions;
}

void ZQMetadataRenderer::sorted(Definitions& definitions) {
  std::vector<std::pair<std::string, DefinitionPtr>> keyed;
  keyed.reserve(definitions.size());
  // The sort string is worked out once per definition, not at each comparison. Reading and moving
  // `definition` in one call works because std::move is only a cast: the pointer is taken inside
  // emplace_back, after the string has been made.
  for (auto& definition : definitions) keyed.emplace_back(definition->sortString(), std::move(definition));
  // Stable, so definitions with equal sort strings keep the order in which they were fetched.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) definitions[i] = std::move(keyed[i].second);
}

std::string ZQMetadataRenderer::tagOf(const TavrixMetadataDefinition& definition) const {
  const bool edit = settings().mode == ZQMetadataContainerMode::edit;
  const IMetadataType* type = InputTypes::instance().find(definition.inputType);
  // The form shows a definition of a system type by that type's viewer, as
  // the table and the grid do (a web-shop order's "Last modified").
  const ViewType viewtype = settings().viewtype;
  const bool rows = viewtype == ViewType::table || viewtype == ViewType::grid;
  // System types are a second choice, used only for viewing in a form, table or grid. An editor or
  // a list gets an empty tag for such a definition.
  if (!type && !edit && (rows || viewtype == ViewType::form)) type = SystemTypes::instance().find(definition.inputType);
  if (!type) return {};
  return std::string(edit ? type->inputTagName() : type->viewerTagName());
}

// The setting governs just this one name; all other fields pass.
bool ZQMetadataRenderer::showWhenFileType(std::string_view name) const {
  return name != "fileType" || settings().showFileType;
}

bool ZQMetadataRenderer::isFile() const { return classOf(*settings().entity) == "TavrixFile"; }

bool ZQMetadataRenderer::carries(std::int64_t definitionId) {
  // Built at the first question of a pass, so that each field costs one lookup instead of a search
  // through the list. startRender drops the set because the record's ids may have changed. A
  // record without ids carries nothing.
  if (!carried_) {
    const auto& ids = settings().entity->metadataDefinitionIds;
    carried_.emplace();
    if (ids) carried_->insert(ids->begin(), ids->end());
  }
  return carried_->contains(definitionId);
}

bool ZQMetadataRenderer::isFake(const TavrixMetadataDefinition& definition) const {
  const auto& fakes = settings().fakeMetadataDefinitions;
  // Compares addresses, not names: only the very object from the settings counts as fake, not a
  // stored definition with the same name.
  return std::any_of(fakes.begin(), fakes.end(), [&](const DefinitionPtr& d) { return d.get() == &definition; });
}

std::optional<std::int64_t> ZQMetadataRenderer::effectiveUserId() const {
  return p_.userInfo ? p_.userInfo->userId() : std::nullopt;
}

const ZQCustomerConfiguration& ZQMetadataRenderer::customerConfiguration() const {
  return p_.customerConfiguration ? *p_.customerConfiguration : defaultCustomerConfiguration();
}

bool ZQMetadataRenderer::hasOwnVisibilityProvider() const {
  return p_.callbackProviders && p_.callbackProviders->hasOwnVisibilityProvider();
}

bool ZQMetadataRenderer::isDisabled(const std::string& name) const {
  const auto& s = settings();
  // The settings come first and hold for every record. Formula targets count only for files
  // outside the system folders.
  if (s.disabled || s.disabledFields.contains(name)) return true;
  if (!isFile() || s.isInSomeSystemFolder() || !p_.callbackProviders || !p_.callbackProviders->formulaProvider) {
    return false;
  }
  // A field that a formula computes is not edited by hand.
  return contains(p_.callbackProviders->formulaProvider->formulaTargetFields(), name);
}

// ---- Components ----

ViewPtr ZQMetadataRenderer::instantiateComponent(const DefinitionPtr& shared, std::string tag,
                                                 const IWidgetFactory* registry) {
  const auto& s = settings();
  const TavrixMetadataDefinition& definition = *shared;
  // The host may supply its own component and gets the first say. A null answer means the usual
  // way through the registry.
  if (p_.instantiateComponentCallback) {
    if (auto component = p_.instantiateComponentCallback(s, definition, tag)) return component;
  }
  const std::string& name = definition.name;
  const IDatabaseObject& record = *s.entity;
  // In a table a hidden value is replaced by the dummy cell instead of being left out, so the row
  // keeps its number of cells.
  if (s.viewtype == ViewType::table && s.useVisibilityProvider && hasOwnVisibilityProvider()) {
    const auto& provider = *p_.callbackProviders->visibilityProvider;
    if (provider.isVisibilityTarget(name, record, s.rootFolderName, customerConfiguration()) &&
        provider.doCalculateHidden(name, record, s.rootFolderName, effectiveUserId(), customerConfiguration(),
                                   s.mode)) {
      tag = kSystemDummyTag;
    }
  }
  // When viewing, a field that the record does not carry becomes a dummy too. "name" and the fakes
  // are exempt, as they need not be among the record's ids. A definition without an id is looked
  // up as 0.
  if (s.mode == ZQMetadataContainerMode::view && name != "name" && !carries(definition.id.value_or(0)) &&
      !isFake(definition)) {
    const std::string_view klass = classOf(record);
    // Only these classes are treated so; records of other classes keep the viewer of the field's
    // type.
    if (klass == "TavrixUser" || klass == "TavrixUserGroup" || klass == "TavrixFile" || klass == "TavrixFolder" ||
        klass == "TavrixShopCartItem") {
      tag = kSystemDummyTag;
    }
  }
  // Comes after both changes of the tag, so that the factory of the dummy is fetched where one is
  // due.
  auto create = registry ? registry->factory(tag) : std::nullopt;
  if (!create) return ZQMetadataNotImplemented::make(tag, s.viewtype, true);

  // More than a query: for a visibility target it also creates or updates the notifier that the
  // field's row listens to. It needs the final tag, as the dummy tag makes it calculate outside
  // the form as well.
  const bool hidden = isFile() && s.isNotInSomeSystemFolder() && isHiddenByVisibilityProvider(name, record, tag);
  const bool disabled = isDisabled(name);
  // A stored value that cannot be read is said so, never shown as empty.
  const bool unreadable = tag != kSystemDummyTag && record.isUnreadable(name);
  if (s.mode == ZQMetadataContainerMode::edit) {
    // A global key that is kept by name, so the editor is the same one from render to render. The
    // viewers below get plain keys made from text.
    auto key = generateMetadataEditorKey(name);
    MetadataEditorParameters parameters;
    parameters.setId(name);
    parameters.setKey(key);
    parameters.setViewtype(s.viewtype);
    parameters.setHidden(hidden);
    parameters.setDisabled(disabled);
    parameters.setEntity(s.entity);
    parameters.setMetadataDefinition(shared);
    parameters.setOnValueChanged(s.valueChangedCallback.function());
    // Without suggestions the callback is set to an empty value, so the entry is present in the
    // map in either case.
    if (auto suggestions = definition.suggestions()) parameters.setOnTypeAhead(*suggestions);
    else parameters.set("suggestionsCallback", Value());
    parameters.setContainer();
    auto editor = (*create)(key, parameters.map());
    // The real editor is still made and then wrapped, whereas an unreadable viewer is replaced
    // altogether.
    return unreadable ? ZQMetadataUnreadableEditor::make(std::move(editor)) : editor;
  }
  // The address of the diff object goes into the key, so another diff gives the viewer a new
  // identity. Definition 5 named size has the key "size_5_" followed by that address.
  const auto diffIdentity = reinterpret_cast<std::uintptr_t>(s.historyDiff.get());
  auto key = ev::key(name + "_" + std::to_string(definition.id.value_or(0)) + "_" + std::to_string(diffIdentity));
  MetadataViewerParameters parameters;
  parameters.setId(name);
  parameters.setKey(key);
  parameters.setViewtype(s.viewtype);
  parameters.setHidden(hidden);
  parameters.setEntity(s.entity);
  parameters.setDisabled(disabled);
  parameters.setMetadataDefinition(shared);
  parameters.setContainer();
  if (unreadable) return std::make_shared<const ZQMetadataUnreadableViewer>(key, std::move(parameters));
  return (*create)(key, parameters.map());
}

ViewPtr ZQMetadataRenderer::instantiateSystemComponent(const std::string& tag, const std::string& fieldName,
                                                       const IWidgetFactory* registry) {
  const auto& s = settings();
  auto create = registry ? registry->factory(tag) : std::nullopt;
  // Not full width, unlike the label for a field with a definition.
  if (!create) return ZQMetadataNotImplemented::make(tag, s.viewtype, false);
  const IDatabaseObject& record = *s.entity;
  const bool unreadable = record.isUnreadable(fieldName);
  if (s.mode == ZQMetadataContainerMode::edit) {
    auto key = generateMetadataEditorKey(fieldName);
    MetadataEditorParameters parameters;
    parameters.setId(fieldName);
    parameters.setKey(key);
    parameters.setViewtype(s.viewtype);
    // Visibility is worked out for system editors only; the viewer branch below sets no hidden
    // flag.
    parameters.setHidden(isFile() && s.isNotInSomeSystemFolder() &&
                         isHiddenByVisibilityProvider(fieldName, record, tag));
    parameters.setDisabled(isDisabled(fieldName));
    parameters.setEntity(s.entity);
    parameters.setMetadataDefinition(syntheticDefinition(fieldName));
    parameters.setOnValueChanged(s.valueChangedCallback.function());
    // System fields have no stored definition and so offer no suggestions.
    parameters.set("suggestionsCallback", Value());
    parameters.setContainer();
    auto editor = (*create)(key, parameters.map());
    return unreadable ? ZQMetadataUnreadableEditor::make(std::move(editor)) : editor;
  }
  const std::string id = std::to_string(record.id.value_or(0));
  MetadataViewerParameters parameters;
  parameters.setId(fieldName);
  // Viewer and parameters get different keys. For fileType on the active file 7 the parameters
  // hold "fileType_7", while the component gets "fileType_7_TavrixFile_true" and so a new identity
  // when the active flag changes.
  parameters.setKey(ev::key(fieldName + "_" + id));
  parameters.setViewtype(s.viewtype);
  parameters.setEntity(s.entity);
  parameters.setMetadataDefinition(syntheticDefinition(fieldName));
  parameters.setDisabled(s.disabled);
  parameters.setContainer();
  auto componentKey =
      ev::key(fieldName + "_" + id + "_" + std::string(classOf(record)) + "_" + (record.active ? "true" : "false"));
  if (unreadable) return std::make_shared<const ZQMetadataUnreadableViewer>(componentKey, std::move(parameters));
  return (*create)(componentKey, parameters.map());
}

void ZQMetadataRenderer::startRender() {
  // Clears only what belongs to one pass. Editor keys and focus nodes stay, or each render would
  // replace the editors and lose the user's focus.
  keyedThisRender_.clear();
  definitionCache_.reset();
  carried_.reset();
}

std::shared_ptr<ev::GlobalKey> ZQMetadataRenderer::generateMetadataEditorKey(const std::string& name) {
  // A reference into the map: a new name starts as null, and assigning below stores the key at
  // once.
  std::shared_ptr<ev::GlobalKey>& key = editorKeys_[name];
  // A global key may stand only once in a view tree. The first request of a pass reuses the stored
  // key; a second one for the same name gets a fresh key, which from then on is the stored one.
  if (keyedThisRender_.contains(name)) {
    rendererLogger().warning("Replacing metadata editor instance " + name);
    key = std::make_shared<ev::GlobalKey>();
  } else if (!key) {
    key = std::make_shared<ev::GlobalKey>();
  }
  keyedThisRender_.insert(name);
  return key;
}

ViewPtr ZQMetadataRenderer::withFocusNode(const std::string& name, ViewPtr editor) {
  // One node per name, made once and used again in later renders, so focusEditor and focusedEditor
  // keep working after a new render.
  std::shared_ptr<ev::FocusNode>& node = editorFocus_[name];
  if (!node) node = std::make_shared<ev::FocusNode>();
  return ev::Focus({.child = std::move(editor), .focusNode = node});
}

std::optional<std::string> ZQMetadataRenderer::focusedEditor() const {
  for (const auto& [name, node] : editorFocus_) {
    if (node->hasFocus()) return name;
  }
  return std::nullopt;
}

bool ZQMetadataRenderer::focusEditor(const std::string& name) const {
  auto it = editorFocus_.find(name);
  // No node means that no editor was ever wrapped under this name; the caller learns this from the
  // result.
  if (it == editorFocus_.end()) return false;
  it->second->requestFocus();
  return true;
}

std::shared_ptr<ev::GlobalKey> ZQMetadataRenderer::editorKey(const std::string& name) const {
  // Uses find, not the index operator, which would add an empty key for an unknown name.
  auto it = editorKeys_.find(name);
  return it == editorKeys_.end() ? nullptr : it->second;
}

// ---- Visibility ----

bool ZQMetadataRenderer::isHiddenByVisibilityProvider(const std::string& name, const IDatabaseObject& record,
                                                      const std::string& tag) {
  if (!hasOwnVisibilityProvider()) return false;
  const auto& s = settings();
  const auto& provider = *p_.callbackProviders->visibilityProvider;
  // A field that is no target is shown and gets no notifier here; ensureNotifiersForField adds one
  // where a form row needs it.
  if (!provider.isVisibilityTarget(name, record, s.rootFolderName, customerConfiguration())) return false;
  // The provider is asked only if the settings use it and the field stands in a form or is already
  // a dummy. In the other cases the target counts as visible.
  const bool hidden =
      s.useVisibilityProvider && (tag == kSystemDummyTag || s.viewtype == ViewType::form) &&
      provider.doCalculateHidden(name, record, s.rootFolderName, effectiveUserId(), customerConfiguration(), s.mode);
  // An existing notifier is kept and only given the new value, since rows of an earlier render may
  // be listening to it.
  auto& notifier = hiddenFields_[name];
  if (!notifier) notifier = std::make_shared<HiddenNotifier>(hidden);
  else notifier->setValue(hidden);
  return hidden;
}

void ZQMetadataRenderer::doUpdateVisibilityTargets(const IDatabaseObject& record) {
  ZQTracerMixin::trace(rendererLogger());
  if (!hasOwnVisibilityProvider()) return;
  const auto& s = settings();
  const auto& provider = *p_.callbackProviders->visibilityProvider;
  // Goes through the fields that have a notifier, so fields never rendered are not touched. The
  // record is passed in and may be a newer state than the one in the settings.
  for (auto& [name, notifier] : hiddenFields_) {
    if (!provider.isVisibilityTarget(name, record, s.rootFolderName, customerConfiguration())) continue;
    notifier->setValue(
        provider.doCalculateHidden(name, record, s.rootFolderName, effectiveUserId(), customerConfiguration(), s.mode));
  }
}

std::shared_ptr<ZQMetadataRenderer::HiddenNotifier> ZQMetadataRenderer::hiddenNotifier(const std::string& name) const {
  // Null when the field has no notifier; FieldRow then treats the field as visible.
  auto it = hiddenFields_.find(name);
  return it == hiddenFields_.end() ? nullptr : it->second;
}

// ---- Validation ----

ZQValidationErrors ZQMetadataRenderer::errorsAt(const TavrixValidationResult* result, const std::string& name) const {
  ZQValidationErrors errors;
  if (!result) return errors;
  // The whole path has to match: for the field size, an error at "/size" counts and one at
  // "/size/0" does not.
  const std::string path = "/" + name;
  for (const auto& error : result->report) {
    if (error && error->instancePath == path) errors.push_back(error);
  }
  return errors;
}

void ZQMetadataRenderer::doUpdateValidationReportTargets() {
  ZQTracerMixin::trace(rendererLogger());
  const auto& s = settings();
  // Only form rows listen to these notifiers.
  if (s.viewtype != ViewType::form) return;
  auto fill = [&](const std::string& name) {
    auto& notifier = validationReports_[name];
    // An existing notifier gets the new value instead of being replaced, or the rows that follow
    // it would miss the change.
    if (!notifier) notifier = std::make_shared<ErrorsNotifier>(ZQValidationErrors{});
    notifier->setValue(errorsAt(s.validationResult.get(), name));
  };
  if (p_.definitions && s.entity->metadataDefinitionIds) {
    for (std::int64_t id : *s.entity->metadataDefinitionIds) {
      if (auto definition = p_.definitions->findById(id)) fill(definition->name);
    }
  }
  // Fakes are not among the record's ids, so they are filled separately.
  for (const auto& fake : s.fakeMetadataDefinitions) fill(fake->name);
}

void ZQMetadataRenderer::doUpdateValidationReport(const TavrixValidationResult& result) {
  ZQTracerMixin::trace(rendererLogger());
  // Spreads a new report over the fields that already have a notifier. It adds none, and the
  // settings' own result stays as it is.
  for (auto& [name, notifier] : validationReports_) {
    auto definition = p_.definitions ? p_.definitions->findByName(name) : nullptr;
    // A fake field or one the store does not know has no definition to ask for a message, so it
    // takes whatever the report has at its path, even nothing.
    if (!definition) {
      notifier->setValue(errorsAt(&result, name));
    } else if (!ZQValidationErrorMessageMixin::fetchErrorMessage(result.report, *definition).empty()) {
      notifier->setValue(errorsAt(&result, name));
    } else if (!notifier->value().empty()) {
      // Clears errors that the new report no longer has. A field that had none is left alone, so
      // its notifier gets no needless new value.
      notifier->setValue({});
    }
  }
}

std::shared_ptr<ZQMetadataRenderer::ErrorsNotifier> ZQMetadataRenderer::errorsNotifier(const std::string& name) const {
  auto it = validationReports_.find(name);
  return it == validationReports_.end() ? nullptr : it->second;
}

void ZQMetadataRenderer::ensureNotifiersForField(const std::string& name) {
  // A field found later starts with the errors that the settings' report
  // gives it; from then on only a newer report changes them.
  if (!validationReports_.contains(name)) {
    validationReports_[name] = std::make_shared<ErrorsNotifier>(errorsAt(settings().validationResult.get(), name));
  }
  // Never overwrites: if building the component has already worked out a hidden value for this
  // field, that value stays.
  if (!hiddenFields_.contains(name)) hiddenFields_[name] = std::make_shared<HiddenNotifier>(false);
}

void ZQMetadataRenderer::initFieldCleanup() {
  std::set<std::string> names;
  // The filtered definitions, so a field that was deactivated or excluded since the last render
  // loses its notifiers as well.
  for (const auto& definition : getSortedFields()) names.insert(definition->name);
  for (const auto& fake : settings().fakeMetadataDefinitions) names.insert(fake->name);
  auto dropGone = [&names](auto& notifiers) {
    std::erase_if(notifiers, [&names](auto& entry) {
      if (names.contains(entry.first)) return false;
      // Disposed before it is erased, because rows may still share ownership and erasing alone
      // would not end it.
      entry.second->dispose();
      return true;
    });
  };
  dropGone(hiddenFields_);
  dropGone(validationReports_);
}

// ---- Texts ----

std::string ZQMetadataRenderer::systemFieldLabel(std::string_view fieldName, const TavrixText& texts) {
  if (fieldName == "_fileDrop") return "FileDrop";
  if (fieldName == "fileType") return std::string(texts.fileType());
  if (fieldName == "_loginTime") return std::string(texts.lastLogin());
  if (fieldName == "_persistTime") return std::string(texts.lastModified());
  if (fieldName == "_systemDummy") return "";
  // Names without a text of their own are shown as they are.
  return std::string(fieldName);
}

std::string ZQMetadataRenderer::labelOf(const TavrixMetadataDefinition& definition) {
  // Uses the current default locale, not the locale of the render context, as this method gets no
  // context.
  return translationFromJsonString(Value(definition.label), DefaultLocale::current());
}

std::string ZQMetadataRenderer::helpOf(const TavrixMetadataDefinition& definition) {
  return translationFromJsonString(Value(definition.help), DefaultLocale::current());
}

}  // namespace tavrix
