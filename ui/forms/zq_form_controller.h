#pragma once

// The values of a form's fields and their validation. Each field attaches
// its text under its key while it is shown, with its validator. submit runs
// every validator, shows each refusal under its field, and calls the handler
// only when all passed. A field refused once is checked again as it is
// edited, so that its message goes as soon as the text passes. Listeners
// hear of every change of the messages.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/view/listenable.h"
#include "engine/view/text_editing_controller.h"
#include "ui/forms/zq_validators.h"

namespace tavrix::forms {

class ZQFormController final : public engine::view::ChangeNotifier {
 public:
  ZQFormController() = default;
  ~ZQFormController() override;

  // A field with this key takes the text; a field already there is replaced.
  void attach(const std::string& key, std::shared_ptr<engine::view::TextEditingController> text,
              ZQValidator validator);
  // The field's validator now (a field's messages follow the language).
  void setValidator(const std::string& key, ZQValidator validator);
  // Ends the field of this key; given its text, only while the field still
  // holds that text (a field made anew under the key has replaced it).
  void detach(const std::string& key, const engine::view::TextEditingController* text = nullptr);

  // The field's text; none when no field has the key.
  std::optional<std::string> value(const std::string& key) const;
  // Sets the field's text (the field shows it).
  void setValue(const std::string& key, std::string text);
  // Sets the field's text selected, as an offer: what the user types
  // replaces it rather than joining it.
  void offerValue(const std::string& key, std::string text);
  // The message shown under the field; none while it passes or was not
  // checked yet.
  std::optional<std::string> errorOf(const std::string& key) const;

  // Checks every field; true when all pass.
  bool validate();
  // validate(), then the handler when all passed; yields whether it ran.
  bool submit(const std::function<void()>& onSubmit);

  void dispose() override;

 private:
  struct Field {
    std::shared_ptr<engine::view::TextEditingController> text;
    ZQValidator validator;
    engine::view::ListenerId listener = 0;
    std::optional<std::string> error;
    bool checked = false;
  };
  bool check(Field& field);
  void release(Field& field);

  std::map<std::string, Field> fields_;
};

}  // namespace tavrix::forms
