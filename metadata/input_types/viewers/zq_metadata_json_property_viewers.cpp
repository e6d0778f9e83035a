// The viewers of JSON object fields: in a form the object (which the label
// draws as a tree), elsewhere the values that the definition's paths pick
// out of it, joined with ", ".

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/json/value_checks.h"
#include "core/models/shared/app_helpers.h"
#include "core/text/text.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace json_property_viewers {
namespace {

// The entries of a list of paths or names: "," and ";" both separate.
std::vector<std::string> entriesOf(std::string_view list) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find_first_of(",;", start), list.size());
    std::string entry = text::trim(list.substr(start, end - start));
    if (!entry.empty()) entries.push_back(std::move(entry));
    start = end + 1;
  }
  return entries;
}

// A found value as text: an object or a list as its JSON text.
std::string textOf(const Value& value) {
  if (value.isMapLike() || value.isList() || value.isJsonBlob()) return jsonEncode(value);
  return value.toString();
}

// The texts the paths find in the object, joined with ", "; paths that find
// nothing or an empty text are passed over.
std::string picked(const JsonObjectV2& object, std::string_view paths) {
  std::string text;
  for (const auto& path : entriesOf(paths)) {
    auto found = object.doQuery<Value>(path);
    if (!found) continue;
    std::string part = textOf(*found);
    if (part.empty()) continue;
    if (!text.empty()) text += ", ";
    text += part;
  }
  return text;
}

class ZQMetadataViewerJsonProperty final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;

  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    return MetadataDisplay{.text = shownAs() == ViewType::form ? value() : propertyValue(),
                           .dimmed = dimmed(),
                           .hidden = shownHidden()};
  }

  std::string value() const { return emptyRule(transformValue(valueText("--"))); }

 private:
  // In shop tiles and order lines a file name loses an extension that has a
  // content viewer.
  std::string transformValue(std::string text) const {
    if ((shownAs() != ViewType::shop && shownAs() != ViewType::orderLine) || definition()->name != "name") return text;
    const std::size_t dot = text.rfind('.');
    if (dot != std::string::npos && !FilesWithPreview::getMappedType(text::toLower(text.substr(dot))).empty()) {
      text.resize(dot);
    }
    return text;
  }
  std::string propertyValue() const {
    const Value query = setting("query");
    const std::string paths = query.isNull() ? std::string() : query.toString();
    const std::string shown = value();
    if (paths.empty() || !looksLikeJson(shown)) return "";
    return picked(*JsonObjectV2::fromJsonString(shown), paths);
  }
};

class ZQMetadataViewerReadOnlyJsonProperty final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;

  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    return MetadataDisplay{.text = shownAs() == ViewType::form ? itemValue() : propertyValue(),
                           .dimmed = dimmed(),
                           .hidden = shownHidden()};
  }

 private:
  // A map as its JSON text, a text that begins with "{" as it is, anything
  // else the empty object.
  static std::string transformValue(const Value& value) {
    if (value.isMapLike() || value.isJsonBlob()) return jsonEncode(value);
    if (value.isString() && value.asString().starts_with('{')) return value.asString();
    return "{}";
  }
  JsonObjectPtr object() const {
    const Value stored = storedValue();
    return JsonObjectV2::fromJsonString(transformValue(stored.isNull() ? Value("{}") : stored));
  }
  // The object with only the members that "defaultValue" names.
  std::string itemValue() const {
    const Value names = setting("defaultValue");
    const std::string list = names.isString() ? names.asString() : jsonEncode(names);
    if (list.empty()) return "";
    const auto kept = entriesOf(list);
    auto all = object();
    ValueMap shown;
    for (const auto& [key, value] : all->entries()) {
      if (std::find(kept.begin(), kept.end(), key) != kept.end()) shown.set(key, value);
    }
    return jsonEncode(Value(std::make_shared<ValueMap>(std::move(shown))));
  }
  std::string propertyValue() const {
    Value paths = setting("query");
    if (paths.isNull()) paths = setting("defaultValue");
    const std::string list = paths.isNull() ? std::string() : paths.toString();
    if (list.empty() || record()->getField(definition()->name).isNull()) return "--";
    return emptyRule(picked(*object(), list));
  }
};

const ZQWidgetFactory::Registration jsonProperty("zq-metadata-viewer-json-property",
                                                 metadataViewerCreate<ZQMetadataViewerJsonProperty>());
const ZQWidgetFactory::Registration readOnlyJsonProperty("zq-metadata-viewer-read-only-json-property",
                                                         metadataViewerCreate<ZQMetadataViewerReadOnlyJsonProperty>());

}  // namespace
}  // namespace json_property_viewers

}  // namespace tavrix
