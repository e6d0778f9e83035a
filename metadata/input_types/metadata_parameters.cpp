/*
 * Gives typed access to component inputs that are stored in an untyped map. Getters look a key up
 * through present(), which treats an absent entry and a null one alike, and then convert the
 * value, fall back to a default or end in wrongKind(). Setters write under the same key, storing
 * null for an empty component key or callback. Constructing from entries makes a separate map,
 * while copying a parameters object shares its map.
 */
#include "metadata/input_types/metadata_parameters.h"

#include "core/json/json_object_v2.h"
#include "core/values/errors.h"
#include "core/values/value_object.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

// Marked noreturn so that getters can end with this call and need no return after it. It also
// serves texts of the right kind but with an unknown content; the message then names the value's
// type and the key, not the text itself.
[[noreturn]] void wrongKind(std::string_view key, std::string_view expected, const Value& value) {
  throw TypeError("type '" + value.typeName() + "' is not a subtype of type '" + std::string(expected) + "' of '" +
                  std::string(key) + "'");
}

// The callback of type F under the key: none when absent.
template <class F>
F callbackOf(const Value* value, std::string_view key) {
  // nullptr becomes an empty std::function, so the caller has to test the result before calling
  // it.
  if (!value) return nullptr;
  // Returns a copy of the function, which stays callable after the entry is replaced or removed.
  if (const F* f = objectOf<F>(*value)) return *f;
  wrongKind(key, "Function", *value);
}

}  // namespace

// The map is created at once because the accessors dereference map_ without testing it.
MetadataParameterMap::MetadataParameterMap() : map_(std::make_shared<ValueMap>()) {}

// Setting or removing a key in the new object leaves the source map's entries as they were.
MetadataParameterMap::MetadataParameterMap(const ValueMap& entries) : map_(std::make_shared<ValueMap>(entries)) {}

// The pointer comes straight from the map, so the getters use it immediately and none keeps it
// across a later set() or remove().
const Value* MetadataParameterMap::present(std::string_view key) const {
  const Value* value = map_->find(key);
  return value && !value->isNull() ? value : nullptr;
}

engine::view::KeyPtr MetadataParameterMap::key() const {
  const Value* value = present("key");
  if (!value) return nullptr;
  // The value must be a wrapped KeyPtr, the form setKey() stores.
  if (const auto* key = objectOf<engine::view::KeyPtr>(*value)) return *key;
  wrongKind("key", "Key", *value);
}

// An empty pointer is stored as null and not wrapped, so that key() reads it back as no key.
void MetadataParameterMap::setKey(engine::view::KeyPtr key) {
  set("key", key ? objectValue<engine::view::KeyPtr>("Key", std::move(key)) : Value());
}

// ---- Viewers ----

MetadataViewerParameters MetadataViewerParameters::fromMap(const ValueMapPtr& map) {
  // A null pointer counts as an empty map, after which each getter gives its default.
  return map ? MetadataViewerParameters(*map) : MetadataViewerParameters();
}

std::string MetadataViewerParameters::id() const {
  const Value* value = present("id");
  return value ? value->asString() : std::string();
}

void MetadataViewerParameters::setId(std::string id) { set("id", Value(std::move(id))); }

ViewType MetadataViewerParameters::viewtype() const {
  const Value* value = present("viewtype");
  if (!value) return ViewType::form;
  // Only an absent or null entry means form; a text that names no view type throws.
  if (auto type = viewTypeByName(value->asString())) return *type;
  wrongKind("viewtype", "ViewType", *value);
}

void MetadataViewerParameters::setViewtype(ViewType viewType) { set("viewtype", Value(name(viewType))); }

bool MetadataViewerParameters::hidden() const {
  const Value* value = present("hidden");
  // The null test comes first, so asBool() is not reached for a missing entry.
  return value && value->asBool();
}

void MetadataViewerParameters::setHidden(bool hidden) { set("hidden", Value(hidden)); }

bool MetadataViewerParameters::disabled() const {
  const Value* value = present("disabled");
  return value && value->asBool();
}

void MetadataViewerParameters::setDisabled(bool disabled) { set("disabled", Value(disabled)); }

std::shared_ptr<IDatabaseObject> MetadataViewerParameters::entity() const {
  const Value* value = present("entity");
  // The default is made for this call and not put into the map, so changes to it are not seen by
  // the next call.
  if (!value) return IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
  if (auto record = std::dynamic_pointer_cast<IDatabaseObject>(value->asModel())) return record;
  wrongKind("entity", "IDatabaseObject", *value);
}

void MetadataViewerParameters::setEntity(std::shared_ptr<IDatabaseObject> entity) {
  set("entity", Value(std::move(entity)));
}

std::shared_ptr<TavrixMetadataDefinition> MetadataViewerParameters::metadataDefinition() const {
  const Value* value = present("metadataDefinitionId");
  if (!value) return IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  // A model of another record class fails the cast and ends in the TypeError below.
  if (auto definition = std::dynamic_pointer_cast<TavrixMetadataDefinition>(value->asModel())) return definition;
  wrongKind("metadataDefinitionId", "TavrixMetadataDefinition", *value);
}

void MetadataViewerParameters::setMetadataDefinition(std::shared_ptr<TavrixMetadataDefinition> definition) {
  set("metadataDefinitionId", Value(std::move(definition)));
}

// Writes a null entry instead of removing the key; present() would treat the two alike.
void MetadataViewerParameters::setContainer() { set("container", Value()); }

// ---- Editors ----

MetadataEditorParameters MetadataEditorParameters::fromMap(const ValueMapPtr& map) {
  return map ? MetadataEditorParameters(*map) : MetadataEditorParameters();
}

MetadataValueChangedCallback MetadataEditorParameters::onValueChanged() const {
  // The key is passed twice: once to find the value and once for the error message.
  return callbackOf<MetadataValueChangedCallback>(present("valueChangedCallback"), "valueChangedCallback");
}

// An empty function is stored as null, so that onValueChanged() gives none and not a wrapper
// around nothing.
void MetadataEditorParameters::setOnValueChanged(MetadataValueChangedCallback callback) {
  set("valueChangedCallback", callback ? objectValue("Function", std::move(callback)) : Value());
}

MetadataSuggestionsCallback MetadataEditorParameters::onTypeAhead() const {
  return callbackOf<MetadataSuggestionsCallback>(present("suggestionsCallback"), "suggestionsCallback");
}

void MetadataEditorParameters::setOnTypeAhead(MetadataSuggestionsCallback callback) {
  set("suggestionsCallback", callback ? objectValue("Function", std::move(callback)) : Value());
}

// ---- Definition forms ----

MetadataFormParameters MetadataFormParameters::fromMap(const ValueMapPtr& map) {
  return map ? MetadataFormParameters(*map) : MetadataFormParameters();
}

JsonObjectPtr MetadataFormParameters::settings() const {
  const Value* value = present("settings");
  // The default object is not stored in the map. Settings written into it are lost unless the
  // caller hands it back through setSettings().
  return value ? value->asJsonObject() : JsonObjectV2::create();
}

void MetadataFormParameters::setSettings(JsonObjectPtr settings) { set("settings", Value(std::move(settings))); }

ZQMetadataContainerMode MetadataFormParameters::mode() const {
  const Value* value = present("mode");
  if (!value) return ZQMetadataContainerMode::edit;
  const std::string& text = value->asString();
  // The match is exact: "view" and "edit" are accepted, while "View" or an empty text throws.
  if (text == "view") return ZQMetadataContainerMode::view;
  if (text == "edit") return ZQMetadataContainerMode::edit;
  wrongKind("mode", "ZQMetadataContainerMode", *value);
}

// view is stored as "view" and anything else as "edit", the two texts mode() accepts.
void MetadataFormParameters::setMode(ZQMetadataContainerMode mode) {
  set("mode", Value(mode == ZQMetadataContainerMode::view ? "view" : "edit"));
}

bool MetadataFormParameters::debug() const {
  const Value* value = present("debug");
  return value && value->asBool();
}

void MetadataFormParameters::setDebug(bool debug) { set("debug", Value(debug)); }

MetadataFormValueChangedCallback MetadataFormParameters::onValueChanged() const {
  // Shares its key with the editor's callback but expects a different function type, so a map
  // filled for an editor does not suit a definition form.
  return callbackOf<MetadataFormValueChangedCallback>(present("valueChangedCallback"), "valueChangedCallback");
}

void MetadataFormParameters::setOnValueChanged(MetadataFormValueChangedCallback callback) {
  set("valueChangedCallback", callback ? objectValue("Function", std::move(callback)) : Value());
}

}  // namespace tavrix
