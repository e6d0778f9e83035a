/*
 * Edits a localised text as one field per locale. ZQLocaleTexts converts between the JSON text and
 * the single texts; the state keeps a controller per locale in fields_, filled once in initState.
 * From then on the controllers are the only store: text() composes the JSON from them on demand,
 * and setText() and clear() write to them directly.
 */
#include "ui/components/input/zq_locale_text_input.h"

#include <nlohmann/json.hpp>

#include "core/json/json_text.h"
#include "core/text/text.h"
#include "core/values/errors.h"
#include "engine/view/layout_views.h"
#include "ui/components/input/zq_input_field.h"
#include "ui/kit/material/zq_locale_model.h"

namespace tavrix {

namespace ev = engine::view;

std::map<std::string, std::string> ZQLocaleTexts::read(std::string_view json, const std::vector<std::string>& locales) {
  std::map<std::string, std::string> texts;
  // Gives each requested locale an entry before anything can fail, so that the early returns below
  // still yield a full map and the callers' texts.at() finds its key.
  for (const auto& locale : locales) texts[locale] = "";
  // Read as every JSON of the system is, within its depth and size limits.
  Value value;
  try {
    value = jsonDecode(json);
  } catch (const FormatException&) {
    return texts;
  }
  if (!value.isMap()) return texts;
  // Looks up the requested locales alone; members with another code are passed over. For nl_NL and
  // en_US, {"nl_NL":"Hallo","en_US":"--"} gives "Hallo" and "".
  for (const auto& locale : locales) {
    const Value* member = value.asMap()->find(locale);
    // "--" marks a missing text where one is shown; it is never a field's text.
    if (member != nullptr && member->isString() && member->asString() != "--") texts[locale] = member->asString();
  }
  return texts;
}

std::string ZQLocaleTexts::write(const std::vector<std::pair<std::string, std::string>>& texts) {
  // The ordered variant keeps the members in the order they are added; the plain nlohmann::json
  // would sort them and put en_US before nl_NL. A locale given twice keeps its first place with
  // its last text.
  nlohmann::ordered_json value = nlohmann::ordered_json::object();
  for (const auto& [locale, text] : texts) value[locale] = text;
  // Writes compact JSON with non-ASCII letters left as they are. With the replace handler, invalid
  // UTF-8 becomes the replacement character, where the default handler would throw.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::unique_ptr<ev::StateBase> ZQLocaleTextInput::createState() const {
  return std::make_unique<ZQLocaleTextInputState>();
}

void ZQLocaleTextInputState::initState() {
  std::vector<std::string> codes;
  const auto locales = ZQLocaleModelBase::locales();
  for (const auto& locale : locales) codes.push_back(locale.locale);
  const auto texts = ZQLocaleTexts::read(view().params.text, codes);
  // The fields take the order of locales(), which then sets both the order on screen and the
  // member order of text().
  for (const auto& locale : locales) {
    fields_.push_back({.locale = locale.locale,
                       .title = locale.title,
                       .controller = std::make_shared<ev::TextEditingController>(texts.at(locale.locale))});
  }
}

std::string ZQLocaleTextInputState::text() const {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& field : fields_) texts.emplace_back(field.locale, field.controller->text());
  return ZQLocaleTexts::write(texts);
}

void ZQLocaleTextInputState::setText(std::string_view json) {
  // The codes come from fields_ itself, so each at() below has its entry. A locale absent from the
  // JSON empties its field instead of keeping the old text.
  std::vector<std::string> codes;
  for (const auto& field : fields_) codes.push_back(field.locale);
  const auto texts = ZQLocaleTexts::read(json, codes);
  for (const auto& field : fields_) field.controller->setText(texts.at(field.locale));
}

void ZQLocaleTextInputState::clear() {
  for (const auto& field : fields_) field.controller->clear();
}

ev::ViewPtr ZQLocaleTextInputState::build(ev::BuildContext&) {
  const auto& p = view().params;
  std::vector<ev::ViewPtr> children;
  for (const auto& field : fields_) {
    // The typed text is ignored in onChanged, as it covers one language; text() collects all the
    // controllers, so the listener gets the whole object. An empty title gives no label, and a
    // line count below 1 is raised to 1.
    children.push_back(zqInputField({.controller = field.controller,
                                     .label = field.title.empty() ? std::nullopt : std::optional(field.title),
                                     .hint = text::toLower(field.title),
                                     .bordered = p.bordered,
                                     .lines = std::max(1, p.lines),
                                     .onChanged = [this](const std::string&) {
                                       if (view().params.onChanged) view().params.onChanged(text());
                                     }}));
  }
  return ev::Column({.children = std::move(children), .spacing = 10});
}

}  // namespace tavrix
