/*
 * Shows a dialog whose state keeps the time in a ZQTimePickerModel and the visible digits in two
 * text controllers. Typing goes from the field's filter through onChanged into the model, which
 * takes only values in range; stepping goes the other way, changing the model first and then
 * rewriting the field from it. Confirming closes the dialog with the model's time, not with the
 * text on screen. The model wraps hour and minute separately, so neither ever carries into the
 * other.
 */
#include "ui/kit/material/zq_time_picker.h"

#include "core/extensions/string_extension.h"
#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/text_editing_controller.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_outlined_button.h"

namespace tavrix::material {

namespace ev = engine::view;
using ev::ViewPtr;
using Part = ZQTimePickerModel::Part;

// Brings an out-of-range start into range instead of refusing it: hour -1 becomes (-1 + 24) % 24 =
// 23, and minute 75 becomes 15 with the hour left as given.
ZQTimePickerModel::ZQTimePickerModel(ZQTimeOfDay initial)
    : time_{((initial.hour % 24) + 24) % 24, ((initial.minute % 60) + 60) % 60} {}

void ZQTimePickerModel::step(Part part, int by) {
  if (part == Part::hour) {
    // In C++ the remainder takes the sign of the dividend, so stepping down from 0 gives -1;
    // adding 24 before the second remainder turns that into 23. Without it the hour would go
    // negative.
    time_.hour = ((time_.hour + by) % 24 + 24) % 24;
  } else {
    // Minute 59 and one up is 0 in the same hour.
    time_.minute = ((time_.minute + by) % 60 + 60) % 60;
  }
}

bool ZQTimePickerModel::type(Part part, std::string_view digits) {
  // An empty field is an ordinary state while someone retypes a value. It is refused here, so the
  // model keeps the last value it took.
  if (digits.empty() || digits.size() > 2) return false;
  // The upper bound depends on the part: "45" is taken as a minute but refused as an hour, and a
  // refusal leaves time_ untouched.
  const auto value = parseDecimalIntStrict(digits, 0, part == Part::hour ? 23 : 59);
  if (!value) return false;
  (part == Part::hour ? time_.hour : time_.minute) = static_cast<int>(*value);
  return true;
}

std::string ZQTimePickerModel::text(Part part) const {
  const int value = part == Part::hour ? time_.hour : time_.minute;
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// Skips everything but ASCII digits and keeps the first two, so "1a:23" becomes "12". The range is
// not checked here; type does that.
std::string ZQTimePickerModel::digitsOf(std::string_view typed) {
  std::string digits;
  for (char c : typed) {
    if (c >= '0' && c <= '9' && digits.size() < 2) digits.push_back(c);
  }
  return digits;
}

namespace {

struct TimePickerDialogParams {
  ev::KeyPtr key{};
  ZQTimePickerParams picker{};
};

class TimePickerDialog final : public ev::ParamsView<TimePickerDialog, TimePickerDialogParams, ev::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<ev::StateBase> createState() const override;
};

// Owns the model, the controllers and the focus nodes, so the time and the typed text outlast each
// rebuild of the views.
class TimePickerDialogState final : public ev::State<TimePickerDialog> {
 public:
  void initState() override {
    // The model comes first because both controllers take their starting text from it, already
    // wrapped into range and padded to two digits.
    model_.emplace(view().params.picker.initialTime);
    hour_ = std::make_shared<ev::TextEditingController>(model_->text(Part::hour));
    minute_ = std::make_shared<ev::TextEditingController>(model_->text(Part::minute));
  }

  ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params.picker;
    const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
    auto row = ev::Row({.children = {part(Part::hour, hour_, hourFocus_, style),
                                     ev::Text(":", {.size = 40, .weight = 400}),
                                     part(Part::minute, minute_, minuteFocus_, style)},
                        .spacing = 8,
                        .mainAlign = ev::MainAlign::Center,
                        .crossAlign = ev::CrossAlign::Center});
    auto body = ZQDialogBody::make({.children = {row}, .padding = ev::EdgeInsets::all(20)});
    auto footer = ZQDialogFooter::make(
        {.children = {ZQOutlinedButton::make({.onPressed = [this] { ev::dismissDialog(this->context()); },
                                              .label = [text = p.cancelText] { return text; }}),
                      ZQFilledButton::make({.onPressed = [this] { confirm(); },
                                            .label = [text = p.confirmText] { return text; }})}});
    return ZQDialog::make({.width = 320,
                           .footer = footer,
                           .body = body,
                           .header = ZQDialogHeader::make({.title = [text = p.helpText] { return text; }})});
  }

 private:
  // Builds one column for either part. The callbacks capture this and the part, so a button, a key
  // and typed text all reach the same model value.
  ViewPtr part(Part which, const std::shared_ptr<ev::TextEditingController>& text,
               const std::shared_ptr<ev::FocusNode>& focus, const ZQMaterialStyle& style) {
    auto stepper = [this, which](ZQIcons icon, int by) {
      return ZQIconButton::make({.onPressed = [this, which, by] { step(which, by); }, .icon = icon});
    };
    auto input = ev::TextInput({.controller = text,
                                .focusNode = focus,
                                .style = {.size = 36, .weight = 400},
                                .onChanged = [this, which](const std::string& typed) { model_->type(which, typed); },
                                .onSubmitted = [this](const std::string&) { confirm(); },
                                .filter = [](const std::string& typed) { return ZQTimePickerModel::digitsOf(typed); },
                                .autofocus = which == Part::hour,
                                .widthChars = 2});
    auto field = ev::Focus({.child = ev::DecoratedBox({.color = style.colors.surfaceContainerHighest,
                                                       .radius = 8,
                                                       .padding = ev::EdgeInsets::symmetric(8, 4),
                                                       .child = input}),
                            .onPreviewKey = [this, which](const ev::KeyEvent& key) {
                              // Up and Down do the same as the two buttons and are reported as
                              // handled; other keys return false and so stay available to the text
                              // input.
                              if (key.name == "Up" || key.name == "Down") {
                                step(which, key.name == "Up" ? 1 : -1);
                                return true;
                              }
                              return false;
                            }});
    return ev::Column({.children = {stepper(ZQIcons::up, 1), field, stepper(ZQIcons::down, -1)},
                       .spacing = 4,
                       .crossAlign = ev::CrossAlign::Center});
  }

  // The model must step before the text is read back from it. With the model at 9 and the field
  // emptied, one step up shows "10", since the count starts from the model's value.
  void step(Part which, int by) {
    model_->step(which, by);
    (which == Part::hour ? hour_ : minute_)->setText(model_->text(which));
  }

  void confirm() { ev::closeDialog<ZQTimeOfDay>(context(), model_->time()); }

  std::optional<ZQTimePickerModel> model_;
  std::shared_ptr<ev::TextEditingController> hour_, minute_;
  std::shared_ptr<ev::FocusNode> hourFocus_ = std::make_shared<ev::FocusNode>();
  std::shared_ptr<ev::FocusNode> minuteFocus_ = std::make_shared<ev::FocusNode>();
};

std::unique_ptr<ev::StateBase> TimePickerDialog::createState() const {
  return std::make_unique<TimePickerDialogState>();
}

}  // namespace

engine::async::Future<std::optional<ZQTimeOfDay>> showZQTimePicker(ev::BuildContext& context,
                                                                   ZQTimePickerParams params) {
  // The builder holds its own copy of the parameters, so it does not depend on this function's
  // argument still existing when it runs.
  return ev::showDialog<ZQTimeOfDay>(
      context, [params](ev::BuildContext&) { return TimePickerDialog::make({.picker = params}); });
}

}  // namespace tavrix::material
