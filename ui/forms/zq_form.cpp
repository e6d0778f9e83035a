/*
 * Ties one labelled text field to the form above it. On creation the field's state makes its text,
 * finds the form's controller and attaches the text under the field's name; from then on the
 * controller's notifications rebuild the field when its message changes. Renames and new
 * validators are passed on as the view updates, and disposal undoes both registrations.
 */
#include "ui/forms/zq_form.h"

#include <stdexcept>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::forms {
namespace {

namespace view = engine::view;
using view::ViewPtr;

class ZQFormInputState final : public view::State<ZQFormInput> {
 public:
  void initState() override {
    text_ = std::make_shared<view::TextEditingController>(view().params.initialValue);
    form_ = ZQForm::maybeOf(context());
    if (!form_) throw std::logic_error("ZQFormInput '" + view().params.name + "' is not inside a ZQForm");
    form_->attach(view().params.name, text_, view().params.validator);
    formListener_ = form_->addListener([this] {
      auto error = form_->errorOf(view().params.name);
      // The controller notifies for the whole form, so the comparison keeps a field from
      // rebuilding when only another field's message changed.
      if (error != shownError_) setState([this, error] { shownError_ = error; });
    });
  }

  void didUpdateView(const ZQFormInput& old) override {
    if (old.params.name != view().params.name) {
      // Passing the text matters when two fields swap names: if the first has already attached
      // itself under the second's old name, the second's detach finds another text there and
      // leaves it alone.
      form_->detach(old.params.name, text_.get());
      form_->attach(view().params.name, text_, view().params.validator);
    } else {
      form_->setValidator(view().params.name, view().params.validator);
    }
  }

  void dispose() override {
    form_->removeListener(formListener_);
    form_->detach(view().params.name, text_.get());
  }

  ViewPtr build(view::BuildContext& context) override {
    const auto& p = view().params;
    const auto& style = ZQShellTheme::of(context);
    const auto& type = style.metrics.typography;
    view::TextStyle labelStyle = type.small;
    labelStyle.weight = 500;
    view::TextStyle errorStyle = type.small;
    errorStyle.color = style.colors.destructive;
    ViewPtr control = p.control ? p.control(context, {.text = text_, .error = shownError_}) : view::Empty();
    return view::Column({
        .children = {p.label.empty() ? nullptr : view::Text(p.label, labelStyle), control,
                     shownError_ ? view::Text({.text = *shownError_, .style = errorStyle, .wrap = true}) : nullptr},
        .spacing = 6,
        .crossAlign = view::CrossAlign::Stretch,
    });
  }

 private:
  std::shared_ptr<view::TextEditingController> text_;
  std::shared_ptr<ZQFormController> form_;
  view::ListenerId formListener_ = 0;
  std::optional<std::string> shownError_;
};

}  // namespace

// A form made without a controller also gives null, so callers see it as no form at all.
std::shared_ptr<ZQFormController> ZQForm::maybeOf(view::BuildContext& context) {
  const auto* form = context.getInheritedViewOfExactType<ZQForm>();
  return form ? form->controller : nullptr;
}

std::unique_ptr<view::StateBase> ZQFormInput::createState() const { return std::make_unique<ZQFormInputState>(); }

}  // namespace tavrix::forms
