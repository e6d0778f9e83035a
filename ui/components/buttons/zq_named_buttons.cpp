#include "ui/components/buttons/zq_named_buttons.h"

#include <array>

#include "core/translations/tavrix_text.h"
#include "core/translations/text_area.h"
#include "engine/view/overlay.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

constexpr std::array kSpecs{
#define ZQ_NAMED_BUTTON(cls, member, icon, accent, labelEn, labelNl, tooltipEn, tooltipNl, always, replaceable) \
  ZQNamedButtonSpec{#cls, material::ZQIcons::icon, accent, labelEn, labelNl, tooltipEn, tooltipNl, always, replaceable},
#include "ui/components/buttons/zq_named_button_table.inc"
#undef ZQ_NAMED_BUTTON
};

// The labels and tooltips in both languages, for the tests that walk the
// pages in Dutch (allTextPairs).
const detail::TextAreaListing kNamedButtonTexts{
#define ZQ_NAMED_BUTTON(cls, member, icon, accent, labelEn, labelNl, tooltipEn, tooltipNl, always, replaceable) \
  {labelEn, labelNl}, {tooltipEn, tooltipNl},
#include "ui/components/buttons/zq_named_button_table.inc"
#undef ZQ_NAMED_BUTTON
};

// The table is the buttons' own catalogue: a row's label and tooltip in the
// language of the texts it is read with.
class ZQNamedButtonTexts final : public TextArea {
 public:
  using TextArea::TextArea;
  std::string_view label(const ZQNamedButtonSpec& row) const { return pick(row.labelEn, row.labelNl); }
  std::string_view tooltip(const ZQNamedButtonSpec& row) const { return pick(row.tooltipEn, row.tooltipNl); }
};

constexpr std::array kKinds{
#define ZQ_NAMED_BUTTON(cls, member, ...) ZQNamedButtonKind::member,
#include "ui/components/buttons/zq_named_button_table.inc"
#undef ZQ_NAMED_BUTTON
};

// The named buttons of the place, as ZQButton with the row's values. A
// Cancel or Close button is what Escape does in the dialog it lies in.
class ZQNamedButtonView final : public ev::StatelessView {
 public:
  ZQNamedButtonView(ZQNamedButtonKind kind, ZQNamedButtonParams given)
      : StatelessView(given.key), kind(kind), given(std::move(given)) {}
  ev::ViewPtr build(ev::BuildContext& context) const override {
    const TavrixText& texts = TavrixText::of(context);
    auto button = ZQButton::make(ZQNamedButtons::params(kind, texts, given));
    if (kind != ZQNamedButtonKind::cancel && kind != ZQNamedButtonKind::close) return button;
    return ev::DialogCancel({.onCancel = given.disabled ? nullptr : given.onPressed, .child = std::move(button)});
  }
  const ZQNamedButtonKind kind;
  const ZQNamedButtonParams given;
};

}  // namespace

namespace ZQNamedButtons {

const ZQNamedButtonSpec& spec(ZQNamedButtonKind kind) { return kSpecs.at(static_cast<std::size_t>(kind)); }

std::span<const ZQNamedButtonKind> all() { return kKinds; }

ZQButtonParams params(ZQNamedButtonKind kind, const TavrixText& catalogue, ZQNamedButtonParams given) {
  const ZQNamedButtonSpec& row = spec(kind);
  const ZQNamedButtonTexts texts(catalogue);
  const std::string label(texts.label(row));
  const std::string_view tooltip = texts.tooltip(row);
  ZQButtonParams out{.onPressed = std::move(given.onPressed),
                     .icon = row.icon,
                     .disabled = given.disabled};
  if (row.labelAlways || given.showLabel) out.label = [label] { return label; };
  if (row.tooltipReplaceable && given.tooltip) {
    out.tooltip = std::move(given.tooltip);
  } else {
    out.tooltip = [text = tooltip.empty() ? label : std::string(tooltip)] { return text; };
  }
  if (row.accent != 0) out.color = colorFromArgb32(row.accent);
  return out;
}

ev::ViewPtr make(ZQNamedButtonKind kind, ZQNamedButtonParams given) {
  return std::make_shared<const ZQNamedButtonView>(kind, std::move(given));
}

}  // namespace ZQNamedButtons

}  // namespace tavrix
