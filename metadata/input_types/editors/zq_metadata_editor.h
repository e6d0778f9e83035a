#pragma once

// The frame of every metadata editor view: the component holds its
// parameters (copied from the registry's map) and is a stateful view whose
// state implements IMetadataEditorState. An editor made without a record or
// a definition keeps the blank ones it was given for its whole life, so that
// what it writes into its record stays there.
//
//   class ZQMetadataEditorDummy final : public ZQMetadataEditorComponent {
//    public:
//     using ZQMetadataEditorComponent::ZQMetadataEditorComponent;
//     std::unique_ptr<engine::view::StateBase> createState() const override;
//   };
//   class DummyState final : public ZQMetadataEditorState<ZQMetadataEditorDummy> { ... };
//   static const ZQWidgetFactory::Registration reg("zq-metadata-editor-dummy",
//                                                   metadataEditorCreate<ZQMetadataEditorDummy>());
//
// The value rules live in the editors' value classes (zq_*_values.h); the
// states ask them with the field of the current view (field()).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/view/view.h"
#include "metadata/input_types/editors/zq_metadata_editor_field.h"
#include "metadata/input_types/i_metadata_components.h"

namespace tavrix {

class ZQMetadataEditorComponent : public engine::view::StatefulView, public IMetadataEditorComponent {
 public:
  ZQMetadataEditorComponent(engine::view::KeyPtr key, MetadataEditorParameters parameters);
  const MetadataEditorParameters& parameters() const override { return parameters_; }
  // The record, definition and flags the editor works on.
  ZQMetadataEditorField field() const { return ZQMetadataEditorField::of(*this); }

 private:
  MetadataEditorParameters parameters_;
};

template <class V>
class ZQMetadataEditorState : public engine::view::State<V>, public IMetadataEditorState {
 public:
  bool changedByUser() const override { return changed_; }

 protected:
  ZQMetadataEditorField field() const { return this->view().field(); }
  // Tells the owner that the value changed.
  void reportChange() {
    changed_ = true;
    this->view().onValueChanged()(this->view(), *this);
  }
  // A value set from outside (setValue) counts as a change.
  void noteChanged() { changed_ = true; }

 private:
  bool changed_ = false;
};

// The state of an editor whose value rules live in a value class M, made
// from the field when the state is first attached (makeModel): getValue is
// M's value(), setValue hands the value to M and rebuilds (not when M's
// setValue answers false: it kept its value), and change() applies what the
// user did, rebuilds and tells the owner. Until the user or setValue changed
// it, getValue gives back the record's stored value as it is (when it holds
// one): a value the editor does not offer survives a save of other fields. A state that makes M later than
// its first attachment overrides initState; setValue then makes it first.
//
//   class CheckBoxState final : public ZQMetadataEditorValueState<ZQMetadataEditorCheckBox, ZQCheckBoxValue> {
//     ZQCheckBoxValue makeModel() const override { return {field(), ZQCheckBoxKind::checkBox}; }
//     ... .onChanged = [this](bool on) { change([on](ZQCheckBoxValue& v) { v.setChecked(on); }); } ...
//   };
template <class V, class M>
class ZQMetadataEditorValueState : public ZQMetadataEditorState<V> {
 public:
  void initState() override { model_.emplace(makeModel()); }

  Value getValue() const override {
    if (!touched_) {
      Value stored = this->field().recordValue();
      if (!stored.isNull()) return stored;
    }
    return model_ ? model_->value() : Value();
  }

  void setValue(const Value& value) override {
    touched_ = true;
    this->noteChanged();
    if (!model_) model_.emplace(makeModel());
    if constexpr (std::is_same_v<decltype(model_->setValue(value)), bool>) {
      if (!model_->setValue(value)) return;
    } else {
      model_->setValue(value);
    }
    this->setState();
  }

 protected:
  virtual M makeModel() const = 0;

  template <class Edit>
  void change(Edit&& edit) {
    touched_ = true;
    this->setState([&] { edit(*model_); });
    this->reportChange();
  }

  std::optional<M> model_;
  bool touched_ = false;
};

// The label an editor shows instead of its input when it is drawn
// disabled: laid out as in a form, greyed unless told otherwise, nothing
// when the field is hidden. Keyed by its text, so that a new value makes a
// new label.
engine::view::ViewPtr metadataEditorLabel(const ZQMetadataEditorField& field, std::function<std::string()> text,
                                          engine::view::KeyPtr key = {}, bool greyed = true);

class ZQFormFieldModel;

// Builds with the form-field metrics provided above (the defaults without
// any), and again whenever they change.
engine::view::ViewPtr withFormFieldModel(engine::view::BuildContext& context,
                                         std::function<engine::view::ViewPtr(const ZQFormFieldModel&)> builder);

}  // namespace tavrix
