#pragma once

// Viewers made through the system's component registry from a parameter map,
// and their displays in a context of either language.

#include <memory>
#include <string>

#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix::testing {

// A definition of the field, its settings given as JSON.
inline std::shared_ptr<TavrixMetadataDefinition> viewerDefinition(const std::string& name,
                                                                  const std::string& settings = "{}",
                                                                  bool active = true) {
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  definition->id = 1;
  definition->name = name;
  definition->active = active;
  definition->settings = JsonBlob::fromString(settings);
  return definition;
}

// An active file record with the field set (a null value: no field).
inline std::shared_ptr<TavrixFile> recordWith(const std::string& field, const Value& value, bool active = true) {
  auto record = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  record->id = 12;
  record->customerId = 7;
  record->name = "poster.pdf";
  record->active = active;
  if (!value.isNull()) record->setField(field, value);
  return record;
}

inline MetadataViewerParameters viewerParameters(std::shared_ptr<IDatabaseObject> record,
                                                 std::shared_ptr<TavrixMetadataDefinition> definition,
                                                 ViewType viewType = ViewType::form) {
  MetadataViewerParameters parameters;
  parameters.setId(definition->name);
  parameters.setViewtype(viewType);
  parameters.setEntity(std::move(record));
  parameters.setMetadataDefinition(std::move(definition));
  return parameters;
}

// The viewer the registry makes for the tag.
inline engine::view::ViewPtr viewerOf(const std::string& tag, const MetadataViewerParameters& parameters) {
  return ZQWidgetFactory().create(tag, nullptr, parameters.map());
}

inline MetadataDisplayContext displayContext(bool dutch = false) {
  return MetadataDisplayContext{.locale = dutch ? "nl_NL" : "en_US", .texts = dutch ? &appTextNL() : &appTextEN()};
}

// The display of the viewer of the tag; none when it is a component.
inline std::optional<MetadataDisplay> displayOf(const std::string& tag, const MetadataViewerParameters& parameters,
                                                const MetadataDisplayContext& context = displayContext()) {
  auto viewer = viewerOf(tag, parameters);
  const auto* component = asMetadataViewer(viewer);
  if (!component) throw std::logic_error("no viewer for " + tag);
  return component->display(context);
}

// The text the viewer of the tag shows for a field holding the value.
inline std::string shownText(const std::string& tag, const std::string& field, const Value& value,
                             const std::string& settings = "{}", ViewType viewType = ViewType::form) {
  auto shown = displayOf(tag, viewerParameters(recordWith(field, value), viewerDefinition(field, settings), viewType));
  return shown ? shown->text : "<component>";
}

}  // namespace tavrix::testing
