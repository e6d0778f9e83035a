#include "ui/scaffold/form/zq_form_field.h"

#include "core/reactive/zq_consumer.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// White: at 70 % it would mix with the red to a pink that does not read on
// it (2.9:1); whole, it reads (4.5:1).
constexpr Color kMessageText = colorFromArgb32(0xFFFFFFFF);
// Content higher than two rows: a control of many lines.
constexpr double kTallContent = 2 * ZQFormField::kMinHeight;

// Runs onLongPress when the primary button is held down on the child for
// ZQFormField::kLongPress without being let go or leaving it.
class LongPressArea final : public ev::StatefulView {
 public:
  LongPressArea(std::function<void()> onLongPress, ViewPtr child)
      : onLongPress(std::move(onLongPress)), child(std::move(child)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const std::function<void()> onLongPress;
  const ViewPtr child;
};

class LongPressAreaState final : public ev::State<LongPressArea> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    return ev::Gesture({.child = view().child,
                        .onPointerDown =
                            [this](const ev::PointerEvent& e) {
                              if (e.button != 1) return;
                              pressing_ = engine::async::Timer::run(ZQFormField::kLongPress, guard().bind([this] {
                                if (view().onLongPress) view().onLongPress();
                              }));
                            },
                        .onPointerUp = [this](const ev::PointerEvent&) { pressing_.cancel(); },
                        .onExit = [this] { pressing_.cancel(); }});
  }

 private:
  engine::async::ScopedTimer pressing_;
};

std::unique_ptr<ev::StateBase> LongPressArea::createState() const { return std::make_unique<LongPressAreaState>(); }

}  // namespace

std::optional<ev::EdgeInsets> ZQFormField::verticalPadding() const {
  if (params.dividerLines == ZQFormFieldDividerLines::none) return std::nullopt;
  return ev::EdgeInsets{0, params.noTopPadding ? 0 : kRowPadding, 0, params.noBottomPadding ? 0 : kRowPadding};
}

ZQFormFieldDecoration ZQFormField::effectiveDecoration() const {
  return params.decoration.value_or(ZQFormFieldDecoration{.dividerLines = params.dividerLines});
}

ViewPtr ZQFormField::renderFormRowWithLabel(ev::BuildContext& context, const ZQFormFieldModel& m) const {
  const auto& p = params;
  const std::string label = p.label ? p.label() : std::string();
  // The ink that reads on the surface of this place (a selected card's
  // highlight is light in the dark theme too).
  ev::ColorRef color = p.labelColor.value_or(ev::ColorRef(scaffold_look::inkOn(context, ZQMaterialTheme::of(context).colors.surface)));
  if (p.disabled) color = ZQMaterialTheme::of(context).colors.disabledText;
  ViewPtr text = ev::Text(ev::TextParams{.text = label,
                                         .style = {.color = color, .weight = 500},
                                         .ellipsize = p.ellipsizeLabel && m.labelWidth() > 0});
  if (m.labelWidth() > 0) text = ev::SizedBox({.width = m.labelWidth() - 2, .child = text});
  ViewPtr labelPart = ev::Tooltip({.message = p.tooltip ? p.tooltip() : label, .child = text});
  if (p.onLongPress) labelPart = std::make_shared<LongPressArea>(p.onLongPress, labelPart);
  labelPart = ev::Padding({.padding = {m.leftPadding(), 0, 0, 0}, .child = labelPart});

  const bool vertical = m.vertical().value_or(p.vertical);
  // Centred from top to bottom, filling the data width as the kit's inputs
  // do; a control that keeps its own width aligns itself.
  ViewPtr control = ev::Column({.children = {p.control ? p.control : ev::Empty()},
                                .mainAlign = ev::MainAlign::Center,
                                .crossAlign = ev::CrossAlign::Stretch});
  if (vertical) {
    // Under its label the data takes the row's whole width, the label's
    // column too, so that a table's lines end where the row's do.
    if (m.dataWidth() > 0) {
      const double width = m.labelWidth() + m.spacing() + m.betweenPadding() + m.dataWidth();
      control = ev::SizedBox({.width = width, .child = control});
    }
    control = ev::Padding({.padding = {m.leftPadding(), 0, m.rightPadding(), 0}, .child = control});
    return ev::Column({.children = {labelPart, control}, .spacing = m.spacing(), .crossAlign = ev::CrossAlign::Stretch});
  }
  if (m.dataWidth() > 0) control = ev::SizedBox({.width = m.dataWidth(), .child = control});
  control = ev::Padding({.padding = {m.betweenPadding(), 0, m.rightPadding(), 0}, .child = control});
  // The label stands level with the control: centred beside a control of a
  // line or two, and beside a tall one (a text area of many lines) in the
  // band of a row's first line at its top, next to the text's first line.
  // The control, stretched to the row's height, centres itself.
  labelPart = ev::BandAlign({.band = kMinHeight - 2 * kRowPadding, .tallerThan = kTallContent, .child = labelPart});
  return ev::Row({.children = {labelPart, control}, .spacing = m.spacing(), .crossAlign = ev::CrossAlign::Stretch});
}

ViewPtr ZQFormField::renderValidationReportRow(const ZQFormFieldModel& m) const {
  const double width = m.leftPadding() + m.labelWidth() + m.betweenPadding() + m.dataWidth() + m.rightPadding() - 2;
  auto box = ev::DecoratedBox({.color = scaffold_look::kRed,
                               .borderColor = scaffold_look::kRed,
                               .borderWidth = 1,
                               .radius = 5,
                               .padding = ev::EdgeInsets::all(10),
                               .child = ev::Text({.text = *params.validationMessage,
                                                  .style = {.color = kMessageText},
                                                  .wrap = true})});
  return ev::Padding({.padding = {0, kRowPadding, 0, 0},
                      .child = ev::Row({.children = {ev::SizedBox({.width = width, .child = box})},
                                        .crossAlign = ev::CrossAlign::Start})});
}

ViewPtr ZQFormField::content(ev::BuildContext& context, const ZQFormFieldModel& metrics) const {
  // One column with the message or without it: the row, and the control
  // in it that may have the focus while its value is typed, stays when a
  // message comes or goes.
  return ev::Column({.children = {renderFormRowWithLabel(context, metrics),
                                  params.validationMessage ? renderValidationReportRow(metrics) : nullptr}});
}

ViewPtr ZQFormField::build(ev::BuildContext&) const {
  // The builders run below this view's element, which keeps this view while
  // they can be called.
  const ZQFormField* self = this;
  auto content = ZQOptionalConsumer<ZQFormFieldModel>(
      {.builder = [self](ev::BuildContext& context, ZQFormFieldModel& metrics) { return self->content(context, metrics); },
       .placeholder = ev::Builder({.builder = [self](ev::BuildContext& context) {
         const ZQFormFieldModel defaults;
         return self->content(context, defaults);
       }})});
  const auto padding = verticalPadding().value_or(ev::EdgeInsets{});
  // At least kMinHeight high: the stack is as high as its highest child.
  auto row = ev::Stack({.children = {ev::SizedBox({.height = kMinHeight}), ev::Padding({.padding = padding, .child = content})}});
  // The lines and markers lie over the controls, which may fill the row to
  // its edge with a background of their own; the pointer passes them. They
  // lie outside the revealer, whose window would cut off the plus sign
  // beside the row, and take the revealer's height: none while hidden.
  return ev::Stack({.children = {ev::Revealer({.revealed = !params.hidden, .child = row, .durationMs = 0}),
                                 ev::Positioned({.left = 0,
                                                 .top = 0,
                                                 .right = -kMarkerMargin,
                                                 .bottom = 0,
                                                 .child = ev::Paint({.painter = zqFormFieldDecorationPainter(
                                                                         effectiveDecoration(), kMarkerMargin)})})}});
}

}  // namespace tavrix
