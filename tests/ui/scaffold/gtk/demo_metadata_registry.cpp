#include "tests/ui/scaffold/gtk/demo_metadata_registry.h"

#include "core/formatters/zq_formatters_mixin.h"
#include "core/json/json_blob.h"
#include "engine/view/basic_views.h"
#include "engine/view/text_editing_controller.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_not_built_component.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix::demo {

namespace ev = engine::view;

namespace {

class DemoViewer final : public ev::StatelessView, public IMetadataViewerComponent, private ZQFormattersMixin {
 public:
  DemoViewer(ev::KeyPtr key, MetadataViewerParameters parameters)
      : StatelessView(std::move(key)), parameters_(std::move(parameters)) {}
  const MetadataViewerParameters& parameters() const override { return parameters_; }
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    const auto definition = metadataDefinition();
    const Value value = entity()->getField(parameters_.id());
    MetadataDisplay shown{.dimmed = disabled(), .hidden = hidden()};
    if (definition->inputType == "CheckBox") {
      // Checked needs a boolean that is true; null or a value of another type shows as unchecked.
      shown.checked = value.isBool() && value.asBool();
    } else if (definition->inputType == "DateInput" && value.isInt()) {
      shown.text = formatDate(value.asInt());
    } else {
      // Null and the empty string look the same, as "--".
      shown.text = value.isNull() || value.toString().empty() ? "--" : value.toString();
    }
    return shown;
  }
  ev::ViewPtr build(ev::BuildContext& context) const override {
    // display() returns a value on every path here, so the optional can be dereferenced directly.
    return metadataDisplayView(*display(MetadataDisplayContext::of(context)), viewtype());
  }

 private:
  MetadataViewerParameters parameters_;
};

class DemoEditor final : public ev::StatefulView, public IMetadataEditorComponent {
 public:
  DemoEditor(ev::KeyPtr key, MetadataEditorParameters parameters)
      : StatefulView(std::move(key)), parameters_(std::move(parameters)) {}
  const MetadataEditorParameters& parameters() const override { return parameters_; }
  std::unique_ptr<ev::StateBase> createState() const override;

 private:
  MetadataEditorParameters parameters_;
};

class DemoEditorState final : public ev::State<DemoEditor>, public IMetadataEditorState {
 public:
  void initState() override {
    // Read once, when the state starts; later changes to the entity do not reach the text by
    // themselves.
    const Value value = view().entity()->getField(view().parameters().id());
    text_ = value.isNull() ? std::string() : value.toString();
  }
  ev::ViewPtr build(ev::BuildContext&) override {
    return material::ZQTextInput::make({.text = text_, .onChanged = [this](const std::string& text) {
                                          // The text is stored before the callback runs, because
                                          // the callback receives this state and may ask it for
                                          // getValue().
                                          text_ = text;
                                          view().onValueChanged()(view(), *this);
                                        }});
  }
  // Empty text counts as no value, so a stored empty string comes back as null. Anything else
  // comes back as text, whatever type the field held before.
  Value getValue() const override { return text_.empty() ? Value() : Value(text_); }
  void setValue(const Value& value) override { text_ = value.isNull() ? std::string() : value.toString(); }

 private:
  std::string text_;
};

std::unique_ptr<ev::StateBase> DemoEditor::createState() const { return std::make_unique<DemoEditorState>(); }

class DemoMetadataRegistry final : public IWidgetFactory {
 public:
  ev::ViewPtr create(const std::string& tag, const ev::KeyPtr& key = {}, const ValueMapPtr& parameters = {}) const override {
    auto builder = factory(tag);
    // A tag without a builder gives a null view.
    return builder ? (*builder)(key, parameters) : nullptr;
  }
  std::optional<Builder> factory(const std::string& tag) const override {
    auto real = system_.factory(tag);
    const bool viewer = tag.starts_with("zq-metadata-viewer-");
    const bool editor = tag.starts_with("zq-metadata-editor-");
    if (!real || !(viewer || editor)) return real;
    // The builder is copied into the closure, since the local optional ends with this call. The
    // viewer flag is enough: past the check above, a tag that is not a viewer's is an editor's.
    return [real = *real, viewer](const ev::KeyPtr& key, const ValueMapPtr& parameters) -> ev::ViewPtr {
      auto made = real(key, parameters);
      // Only the made component tells whether it is a placeholder, so the check waits until here.
      // A null result fails the cast and is returned unchanged.
      if (!dynamic_cast<const ZQNotBuiltComponent*>(made.get())) return made;
      if (viewer) return std::make_shared<const DemoViewer>(key, MetadataViewerParameters::fromMap(parameters));
      return std::make_shared<const DemoEditor>(key, MetadataEditorParameters::fromMap(parameters));
    };
  }

 private:
  ZQWidgetFactory system_;
};

}  // namespace

std::shared_ptr<IWidgetFactory> demoMetadataRegistry() { return std::make_shared<DemoMetadataRegistry>(); }

}  // namespace tavrix::demo
