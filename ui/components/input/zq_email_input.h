#pragma once

// The e-mail input: a one-line field whose text is red while it is not a
// valid address (forms::isEmailAddress; an empty text is not one). Every
// typed change is reported; Enter calls onSubmitted.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQEmailInputParams {
  engine::view::KeyPtr key{};
  std::string name{};
  std::optional<std::string> text{};
  std::function<std::string()> label{};
  std::function<std::string()> hint{};
  std::function<void(const std::string&)> onChanged{};
  std::function<void()> onSubmitted{};
  bool autofocus = false;
  bool disabled = false;
};

class ZQEmailInput final
    : public engine::view::ParamsView<ZQEmailInput, ZQEmailInputParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQEmailInputState final : public engine::view::State<ZQEmailInput> {
 public:
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  const std::string& text() const { return controller_->text(); }
  // Empties the field; no onChanged.
  void clear() { controller_->clear(); }
  // The last typed text is not a valid address.
  bool invalid() const;

 private:
  std::shared_ptr<engine::view::TextEditingController> controller_;
  std::string email_;
};

}  // namespace tavrix
