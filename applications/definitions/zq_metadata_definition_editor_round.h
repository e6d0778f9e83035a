#pragma once

// What the metadata definition editor does with its definition, without a
// screen: the input types the definition may take (all of them for a new
// definition or one without a value type, else those of its value type), the
// five fields the editor adds to the definition's own (label, help, private,
// batch-editable and the input type), the settings each input type's form
// opens with, and the data sent to the service: the form's fields with the
// value type of the chosen input type, the sort key as text and the settings
// and input validation of the chosen type's settings form. Validate, insert or
// update and the lock's release are the record editor round's.
//
//   round_ = std::make_shared<ZQMetadataDefinitionEditorRound>(services, info, definition);
//   round_->setFormStates([this](const std::string& type) { return formStateOf(type); });
//   round_->setDefinitionForm({.mounted = ..., .fetchData = [this] { return container()->fetchData(); }, ...});

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appkit/slideouts/zq_record_editor_round.h"
#include "core/values/value.h"

namespace tavrix {

class IMetadataFormState;
class JsonObjectV2;
class TavrixMetadataDefinition;

class ZQMetadataDefinitionEditorRound final : public ZQRecordEditorRound {
 public:
  using FormStates = std::function<IMetadataFormState*(const std::string& inputType)>;

  ZQMetadataDefinitionEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                                  const std::shared_ptr<TavrixMetadataDefinition>& payload);

  std::shared_ptr<TavrixMetadataDefinition> definition() const;

  // The input types of the registry, in its order, that the definition may
  // take.
  static std::vector<std::string> allowedInputTypes(const TavrixMetadataDefinition& definition);
  const std::vector<std::string>& allowedInputTypes() const { return allowed_; }
  // The position of the chosen input type among the allowed ones; -1 for
  // none (a new definition) or one that is not allowed.
  int currentIndex() const { return currentIndex_; }
  // The chosen input type, empty for none.
  std::string currentInputType() const;
  // The settings the page of the input type opens with: the definition's
  // own for its input type as it was stored, else an empty object.
  std::shared_ptr<const JsonObjectV2> initialSettings(const std::string& inputType) const;
  // The fields the editor adds to the definition's own, made once.
  const std::vector<std::shared_ptr<TavrixMetadataDefinition>>& builtInDefinitions() const { return builtIn_; }
  static std::vector<std::shared_ptr<TavrixMetadataDefinition>> makeBuiltInDefinitions(
      const std::vector<std::string>& inputTypes);
  // The settings form of an input type's page.
  static std::string formTag(const std::string& inputType);

  // The states of the settings forms, by input type (null for one not shown).
  void setFormStates(FormStates states) { formStates_ = std::move(states); }
  // The form as setForm takes it, whose data is read through dataOf.
  void setDefinitionForm(ZQRecordEditorForm form);
  // The container's data as it is sent: the value type of its input type,
  // its sort key as text and, when the input type's form is shown, the
  // form's settings and input validation.
  std::shared_ptr<IDatabaseObject> dataOf(std::shared_ptr<IDatabaseObject> containerData) const;

  // "active" takes the form's data at once; a new input type takes its index,
  // the form's fields and the settings its page opens with.
  void valueChanged(const std::string& fieldName, const TavrixText& texts) override;

 protected:
  engine::async::Future<std::shared_ptr<TavrixValidationResult>> callValidate(
      const std::shared_ptr<IDatabaseObject>& record) override;
  bool isStored(const IDatabaseObject& record) const override;
  engine::async::Future<void> writeStored(const TavrixText& texts, bool editNext) override;
  engine::async::Future<void> writeNew(const TavrixText& texts, bool editNext) override;

 private:
  int indexOf(const std::string& inputType) const;
  void takeInputType(const TavrixMetadataDefinition& data);

  std::vector<std::string> allowed_;
  int currentIndex_ = -1;
  std::map<std::string, std::shared_ptr<const JsonObjectV2>> initialSettings_;
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> builtIn_;
  FormStates formStates_;
};

}  // namespace tavrix
