#pragma once

// "MD textInput": the text input editor in four variants (plain text, with
// type-ahead suggestions, password and UUID), each an enabled and a
// disabled group of an editor and a viewer over a model of its own, all
// driven by one settings form. A settings report gives every variant the
// new settings and resets its value to the new default; the type-ahead
// editors suggest the names of the active cached definitions that contain
// what was typed, case-sensitively. The other text pages are rows of the
// frame (ZQTestMdTextPages gives their samples).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "applications/gallery/models/zq_test_settings_model.h"
#include "engine/view/view.h"
#include "metadata/input_types/metadata_parameters.h"

namespace tavrix {

class MetadataDefinitionsStore;

class ZQTestMdTextPages final {
 public:
  // Two paragraphs of 30 random Latin words, an empty line between them.
  static std::string placeholderText();
  // The compact JSON of the label in both languages, Dutch first.
  static std::string labelText(std::string_view english, std::string_view dutch);
};

class ZQTestMdTextInput final : public engine::view::StatefulView {
 public:
  static engine::view::ViewPtr create();
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The suggestions for a pattern among the names (the active cached
  // definitions' names in cache order): those containing it, none when the
  // only one is the pattern itself.
  static std::vector<std::string> suggestions(const std::vector<std::string>& names, const std::string& pattern);
};

class ZQTestMdTextInputState final : public engine::view::State<ZQTestMdTextInput> {
 public:
  enum Variant { plain, typeahead, password, uuid };

  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void dispose() override;

  // The settings the form edits and the default value read from them.
  const std::shared_ptr<ZQTestSettingsModel>& model() const { return model_; }
  const std::shared_ptr<ZQTestSettingsModel>& variant(Variant v) const { return variants_[v]; }

  void ON_FormChanged(const IMetadataFormComponent& form, IMetadataFormState& state);
  void ON_TextInputChanged(const IMetadataEditorComponent& editor, IMetadataEditorState& state);
  void ON_TextInputTypeaheadChanged(const IMetadataEditorComponent& editor, IMetadataEditorState& state);
  void ON_TextInputPasswordChanged(const IMetadataEditorComponent& editor, IMetadataEditorState& state);
  void ON_TextInputUuidChanged(const IMetadataEditorComponent& editor, IMetadataEditorState& state);
  MetadataSuggestionsCallback CB_Suggestions();

 private:
  engine::view::ViewPtr group(Variant v, bool enabled);
  void changed(Variant v, std::string_view handler, IMetadataEditorState& state);

  std::shared_ptr<ZQTestSettingsModel> model_;
  std::shared_ptr<ZQTestSettingsModel> variants_[4];
  std::shared_ptr<MetadataDefinitionsStore> metadataDefinitionsStore_;
};

}  // namespace tavrix
