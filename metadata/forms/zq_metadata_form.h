#pragma once

// The settings form of a metadata input type: the page on which a
// definition's settings are edited and from which its input-validation
// fragment is derived. Each "zq-metadata-form-*" tag creates a ZQMetadataForm
// of its input type's rules (zq_metadata_form_rules.h); the state answers the
// host through IMetadataFormState:
//
//   auto form = factory.create("zq-metadata-form-integer-input", key, parameters);  // {"settings": ...}
//   ...
//   auto* state = dynamic_cast<IMetadataFormState*>(key->currentState<engine::view::StateBase>());
//   definition->settings = JsonBlob::fromMap(state->getSettings()->data());
//   definition->inputValidation = JsonBlob::fromMap(state->getInputValidation()->data());
//
// The form takes its settings once, when it opens, and keeps what is typed
// for as long as it lives, whatever settings a rebuild brings. After every
// change of a settings value it calls the parameters' valueChangedCallback
// with itself and its state.

#include <memory>

#include "core/reactive/i_widget_factory.h"
#include "engine/view/view.h"
#include "metadata/input_types/i_metadata_components.h"

namespace tavrix {

struct ZQMetadataFormRules;

class ZQMetadataForm final : public engine::view::StatefulView, public IMetadataFormComponent {
 public:
  ZQMetadataForm(engine::view::KeyPtr key, const ZQMetadataFormRules& rules, MetadataFormParameters parameters);

  // The registry's create function of the form of these rules.
  static IWidgetFactory::Builder creator(const ZQMetadataFormRules& rules);
  // The form made from the key and a copy of the map (none: empty).
  static std::shared_ptr<const ZQMetadataForm> fromMap(const ZQMetadataFormRules& rules, engine::view::KeyPtr key,
                                                       const ValueMapPtr& map);

  const MetadataFormParameters& parameters() const override { return parameters_; }
  const ZQMetadataFormRules& rules() const { return *rules_; }
  // The host's callback; one that does nothing when none was given.
  MetadataFormValueChangedCallback onValueChanged() const;

  std::unique_ptr<engine::view::StateBase> createState() const override;

 private:
  const ZQMetadataFormRules* rules_;
  MetadataFormParameters parameters_;
};

}  // namespace tavrix
