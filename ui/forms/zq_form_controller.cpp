/*
 * Keeps a form's fields in a map by key and runs their validators. A field enters through attach,
 * which also listens to its text; validate marks the fields as checked, and only from then on does
 * an edit run the validator again. Fields are released before they leave the map, so that no text
 * keeps a callback into a controller that is gone.
 */
#include "ui/forms/zq_form_controller.h"

#include <algorithm>
#include <utility>

namespace tavrix::forms {

ZQFormController::~ZQFormController() {
  for (auto& [key, field] : fields_) release(field);
}

void ZQFormController::attach(const std::string& key, std::shared_ptr<engine::view::TextEditingController> text,
                              ZQValidator validator) {
  // Removes whichever field holds the key, with its listener; the entry made next starts unchecked
  // and without a message.
  detach(key);
  Field& field = fields_[key];
  field.text = std::move(text);
  field.validator = std::move(validator);
  field.listener = field.text->addListener([this, key] {
    auto it = fields_.find(key);
    if (it == fields_.end() || !it->second.checked) return;
    // Copied because check overwrites it; an edit is announced only when the message differs from
    // this one.
    const auto before = it->second.error;
    check(it->second);
    if (it->second.error != before) notifyListeners();
  });
}

void ZQFormController::setValidator(const std::string& key, ZQValidator validator) {
  auto it = fields_.find(key);
  if (it != fields_.end()) it->second.validator = std::move(validator);
}

void ZQFormController::detach(const std::string& key, const engine::view::TextEditingController* text) {
  auto it = fields_.find(key);
  if (it == fields_.end()) return;
  if (text != nullptr && it->second.text.get() != text) return;
  release(it->second);
  fields_.erase(it);
}

void ZQFormController::release(Field& field) {
  if (field.text && field.listener != 0) field.text->removeListener(field.listener);
  // Zero stands for no listener, so a second release does nothing.
  field.listener = 0;
}

std::optional<std::string> ZQFormController::value(const std::string& key) const {
  auto it = fields_.find(key);
  if (it == fields_.end()) return std::nullopt;
  return it->second.text->text();
}

void ZQFormController::setValue(const std::string& key, std::string text) {
  auto it = fields_.find(key);
  if (it != fields_.end()) it->second.text->setText(std::move(text));
}

void ZQFormController::offerValue(const std::string& key, std::string text) {
  auto it = fields_.find(key);
  if (it == fields_.end()) return;
  // In characters: the bytes that start one.
  const int characters =
      static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  // The count is taken before the text is moved away. "né" has three bytes but two characters, so
  // its selection runs from 0 to 2.
  it->second.text->setValue(std::move(text), 0, characters);
}

std::optional<std::string> ZQFormController::errorOf(const std::string& key) const {
  auto it = fields_.find(key);
  if (it == fields_.end()) return std::nullopt;
  return it->second.error;
}

bool ZQFormController::check(Field& field) {
  field.checked = true;
  field.error = field.validator ? field.validator(field.text->text()) : std::nullopt;
  return !field.error;
}

bool ZQFormController::validate() {
  bool valid = true;
  // check stands before the && so that a field after a refused one is still checked and gets its
  // own message.
  for (auto& [key, field] : fields_) valid = check(field) && valid;
  notifyListeners();
  return valid;
}

bool ZQFormController::submit(const std::function<void()>& onSubmit) {
  if (!validate()) return false;
  if (onSubmit) onSubmit();
  return true;
}

void ZQFormController::dispose() {
  for (auto& [key, field] : fields_) release(field);
  fields_.clear();
  ChangeNotifier::dispose();
}

}  // namespace tavrix::forms
