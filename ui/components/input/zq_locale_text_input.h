#pragma once

// A text in each language of the system: one field per locale of
// ZQLocaleModel ("Nederlands", then "English"), read and written as one JSON
// object keyed by locale code, {"nl_NL":"...","en_US":"..."}. A text that
// is not a JSON object gives empty fields. Every typed change reports the
// whole object's JSON text.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"

namespace tavrix {

// The texts of a localised value by locale code, in the locales' order.
class ZQLocaleTexts {
 public:
  // The locale's text of a JSON object text; "" when missing, "--" (the
  // placeholder of a missing text), not a text, or when the text is no object.
  static std::map<std::string, std::string> read(std::string_view json, const std::vector<std::string>& locales);
  // {"nl_NL":"...","en_US":"..."}: one member per locale, in their order.
  static std::string write(const std::vector<std::pair<std::string, std::string>>& texts);
};

struct ZQLocaleTextInputParams {
  engine::view::KeyPtr key{};
  std::string name{};
  std::string text{};
  std::function<void(const std::string&)> onChanged{};
  bool bordered = false;
  int lines = 1;
};

class ZQLocaleTextInput final
    : public engine::view::ParamsView<ZQLocaleTextInput, ZQLocaleTextInputParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQLocaleTextInputState final : public engine::view::State<ZQLocaleTextInput> {
 public:
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  // The value's JSON text from the fields.
  std::string text() const;
  // Puts each locale's text of a JSON text into its field; no onChanged.
  void setText(std::string_view json);
  // Empties every field; no onChanged.
  void clear();

 private:
  struct Field {
    std::string locale;
    std::string title;
    std::shared_ptr<engine::view::TextEditingController> controller;
  };
  std::vector<Field> fields_;
};

}  // namespace tavrix
