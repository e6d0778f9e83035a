// The viewers whose text depends on the interface's language: the chosen
// option of a combo box, the chosen options of a multi combo box, and a text
// kept in several languages at once.

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/value_checks.h"
#include "core/labels/label_translations.h"
#include "core/values/data_object.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/input/zq_locale_label.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace option_viewers {
namespace {

// An option's label for the locale: an object of texts per locale, its JSON
// text, or a plain text.
std::string translatedLabel(const Value& label, std::string_view locale) {
  if (label.isMap()) return translationFromJsonString(Value(JsonObjectV2::fromMap(label, false)), locale);
  return translationFromJsonString(label, locale);
}

// Both combo boxes: the text of the chosen options in the interface's
// language, drawn in the form look whatever the view type.
class ZQMetadataOptionViewer : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;

  std::optional<MetadataDisplay> display(const MetadataDisplayContext& context) const override {
    return MetadataDisplay{.text = getValue(context.locale), .dimmed = dimmed()};
  }
  ev::ViewPtr build(ev::BuildContext& context) const override {
    return metadataDisplayView(*display(MetadataDisplayContext::of(context)), ViewType::form);
  }
  virtual std::string getValue(std::string_view locale) const = 0;
};

class ZQMetadataViewerComboBox final : public ZQMetadataOptionViewer {
 public:
  using ZQMetadataOptionViewer::ZQMetadataOptionViewer;

  std::string getValue(std::string_view locale) const override {
    const std::string text = valueText("--");
    const Value objects = setting("objects");
    if (objects.isNull()) return emptyRule(text);
    if (!objects.isList()) return "--";
    const Value defaultValue = setting("defaultValue");
    // The stored "--" stands for the default, which is shown even when its
    // option is inactive.
    const bool byDefault = text == "--" && !defaultValue.isNull();
    const std::string wanted = byDefault ? defaultValue.toString() : text;
    for (const Value& entry : objects.asList()->items) {
      if (!entry.isMapLike()) continue;
      const ValueMap& option = entry.asMapLike();
      const Value value = option.get("value");
      if (value.isNull() || value.toString() != wanted) continue;
      if (!byDefault) {
        const Value active = option.get("active");
        if (!active.isBool() || !active.asBool()) continue;
      }
      return emptyRule(translatedLabel(option.get("label"), locale));
    }
    return "--";
  }
};

class ZQMetadataViewerMultiComboBox final : public ZQMetadataOptionViewer {
 public:
  using ZQMetadataOptionViewer::ZQMetadataOptionViewer;

  std::string getValue(std::string_view locale) const override {
    const Value value = storedValue();
    if (value.isNull()) return "--";
    if (!value.isList()) return "--";
    const std::vector<DataObject> options = activeOptions();
    std::string text;
    for (const Value& element : value.asList()->items) {
      if (!element.isString()) continue;
      std::string shown = "--";
      for (const auto& option : options) {
        if (option.value != element.asString()) continue;
        if (option.label) shown = emptyRule(translationFromJsonString(Value(option.label), locale));
        break;
      }
      if (!text.empty()) text += ", ";
      text += shown;
    }
    return emptyRule(std::move(text));
  }

 private:
  // The active options, in their order; an entry that is no option is
  // passed over.
  std::vector<DataObject> activeOptions() const {
    std::vector<DataObject> options;
    if (!definition()->settings) return options;
    std::vector<ValueMapPtr> entries;
    try {
      entries = definition()->settings->getObjects("objects");
    } catch (const std::exception&) {
      return options;
    }
    for (const auto& entry : entries) {
      try {
        DataObject option = DataObject::fromJson(Value(entry));
        if (option.active) options.push_back(std::move(option));
      } catch (const std::exception&) {
      }
    }
    return options;
  }
};

// A locale text viewer: the value as a JSON object of texts per locale.
class ZQMetadataLocaleTextViewer : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;

  std::optional<MetadataDisplay> display(const MetadataDisplayContext& context) const override {
    return MetadataDisplay{.text = emptyRule(translationFromJsonString(Value(texts()), context.locale)),
                           .dimmed = dimmed()};
  }
  ev::ViewPtr build(ev::BuildContext&) const override {
    return ZQLocaleLabel::make({.value = texts(), .viewType = shownAs(), .disabled = dimmed()});
  }

  // A text that looks like JSON as it is; any other text the same in every
  // language.
  static std::string formatJsonIntlString(const std::string& text) {
    return looksLikeJson(text) ? text : getLabelString(text);
  }
  JsonObjectPtr texts() const {
    return JsonObjectV2::fromJsonString(formatJsonIntlString(emptyRule(valueText("--"))));
  }
};

class ZQMetadataViewerLocaleTextInput final : public ZQMetadataLocaleTextViewer {
 public:
  using ZQMetadataLocaleTextViewer::ZQMetadataLocaleTextViewer;
};

class ZQMetadataViewerLocaleTextAreaInput final : public ZQMetadataLocaleTextViewer {
 public:
  using ZQMetadataLocaleTextViewer::ZQMetadataLocaleTextViewer;
};

const ZQWidgetFactory::Registration comboBox("zq-metadata-viewer-combo-box",
                                             metadataViewerCreate<ZQMetadataViewerComboBox>());
const ZQWidgetFactory::Registration multiComboBox("zq-metadata-viewer-multi-combo-box",
                                                  metadataViewerCreate<ZQMetadataViewerMultiComboBox>());
const ZQWidgetFactory::Registration localeTextInput("zq-metadata-viewer-locale-text-input",
                                                    metadataViewerCreate<ZQMetadataViewerLocaleTextInput>());
const ZQWidgetFactory::Registration localeTextArea("zq-metadata-viewer-locale-text-area-input",
                                                   metadataViewerCreate<ZQMetadataViewerLocaleTextAreaInput>());

}  // namespace
}  // namespace option_viewers

}  // namespace tavrix
