#pragma once

// The parameters through which every metadata component receives its inputs:
// a map from text keys to values, shared by reference, with an accessor per
// key. The renderer fills a fresh map for each component and passes it to the
// component registry's create function with the component's key; the
// component takes its own copy with fromMap and reads every input through
// it for its whole life.
//
//   viewer (MetadataViewerParameters)    "id", "key", "viewtype", "hidden",
//                                        "disabled", "entity",
//                                        "metadataDefinitionId", "container"
//   editor (MetadataEditorParameters)    the same and "valueChangedCallback",
//                                        "suggestionsCallback"
//   definition form (MetadataFormParameters)
//                                        "key", "settings", "mode", "debug",
//                                        "valueChangedCallback"
//
// "metadataDefinitionId" holds the definition record itself, not its id. A
// reader gives the key's default when the key is absent or holds null, and
// throws TypeError when it holds a value of another kind. Keys and callbacks
// travel in the map as value objects (value_object.h).
//
//   auto parameters = MetadataViewerParameters::fromMap(*map);
//   if (parameters.viewtype() == ViewType::table) ...

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/config/zq_base_callback_providers.h"
#include "core/types/view_type.h"
#include "core/values/value.h"
#include "engine/view/key.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

class IMetadataEditorComponent;
class IMetadataEditorState;
class IMetadataFormComponent;
class IMetadataFormState;
class TavrixMetadataDefinition;

// Called by an editor with itself and its state whenever its value changes.
using MetadataValueChangedCallback = std::function<void(const IMetadataEditorComponent&, IMetadataEditorState&)>;
// The suggestions for the text typed so far.
using MetadataSuggestionsCallback = RecordSuggestions;
// Called by a definition form with itself and its state whenever its settings change.
using MetadataFormValueChangedCallback = std::function<void(const IMetadataFormComponent&, IMetadataFormState&)>;

// The shared map of a parameters object, with the whole map interface.
class MetadataParameterMap {
 public:
  // The entries themselves, shared: the map handed to the registry.
  const ValueMapPtr& map() const { return map_; }

  Value get(std::string_view key) const { return map_->get(key); }
  void set(std::string_view key, Value value) { map_->set(key, std::move(value)); }
  bool contains(std::string_view key) const { return map_->contains(key); }
  std::optional<Value> remove(std::string_view key) { return map_->remove(key); }
  void clear() { map_->clear(); }
  std::vector<std::string> keys() const { return map_->keys(); }
  std::size_t size() const { return map_->size(); }

  // "key": the component's identity key, or none.
  engine::view::KeyPtr key() const;
  void setKey(engine::view::KeyPtr key);

 protected:
  MetadataParameterMap();
  explicit MetadataParameterMap(const ValueMap& entries);

  // The value under the key when it is neither absent nor null.
  const Value* present(std::string_view key) const;

  ValueMapPtr map_;
};

class MetadataViewerParameters : public MetadataParameterMap {
 public:
  MetadataViewerParameters() = default;
  // New parameters holding a copy of every entry of the map.
  static MetadataViewerParameters fromMap(const ValueMap& map) { return MetadataViewerParameters(map); }
  static MetadataViewerParameters fromMap(const ValueMapPtr& map);

  // "id": the field name (the definition's name, or the system field name);
  // empty when absent.
  std::string id() const;
  void setId(std::string id);
  // "viewtype": form when absent.
  ViewType viewtype() const;
  void setViewtype(ViewType viewType);
  // "hidden", "disabled": false when absent.
  bool hidden() const;
  void setHidden(bool hidden);
  bool disabled() const;
  void setDisabled(bool disabled);
  // "entity": the record whose field is shown; a new empty TavrixDummyRecord
  // when absent.
  std::shared_ptr<IDatabaseObject> entity() const;
  void setEntity(std::shared_ptr<IDatabaseObject> entity);
  // "metadataDefinitionId": the definition record; a new empty definition
  // when absent.
  std::shared_ptr<TavrixMetadataDefinition> metadataDefinition() const;
  void setMetadataDefinition(std::shared_ptr<TavrixMetadataDefinition> definition);
  // "container": reserved; stores nothing under the key.
  void setContainer();

 protected:
  explicit MetadataViewerParameters(const ValueMap& entries) : MetadataParameterMap(entries) {}
};

class MetadataEditorParameters : public MetadataViewerParameters {
 public:
  MetadataEditorParameters() = default;
  static MetadataEditorParameters fromMap(const ValueMap& map) { return MetadataEditorParameters(map); }
  static MetadataEditorParameters fromMap(const ValueMapPtr& map);

  // "valueChangedCallback": none when absent.
  MetadataValueChangedCallback onValueChanged() const;
  void setOnValueChanged(MetadataValueChangedCallback callback);
  // "suggestionsCallback": none when absent.
  MetadataSuggestionsCallback onTypeAhead() const;
  void setOnTypeAhead(MetadataSuggestionsCallback callback);

 private:
  explicit MetadataEditorParameters(const ValueMap& entries) : MetadataViewerParameters(entries) {}
};

class MetadataFormParameters : public MetadataParameterMap {
 public:
  MetadataFormParameters() = default;
  static MetadataFormParameters fromMap(const ValueMap& map) { return MetadataFormParameters(map); }
  static MetadataFormParameters fromMap(const ValueMapPtr& map);

  // "settings": the definition's settings being edited; a new empty object
  // when absent.
  JsonObjectPtr settings() const;
  void setSettings(JsonObjectPtr settings);
  // "mode": edit when absent.
  ZQMetadataContainerMode mode() const;
  void setMode(ZQMetadataContainerMode mode);
  // "debug": false when absent.
  bool debug() const;
  void setDebug(bool debug);
  // "valueChangedCallback": none when absent.
  MetadataFormValueChangedCallback onValueChanged() const;
  void setOnValueChanged(MetadataFormValueChangedCallback callback);

 private:
  explicit MetadataFormParameters(const ValueMap& entries) : MetadataParameterMap(entries) {}
};

}  // namespace tavrix
