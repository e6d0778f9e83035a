/*
 * Shows a localised JSON value read-only, by one of two paths chosen by the view type. The form
 * path turns the value's members into rows through ZQLocaleLabelRows and narrows the surrounding
 * form metrics for them with a nested ZQFormFieldModel provider. The other path picks one text by
 * the current locale. Both work with or without their model in the tree, through a placeholder
 * that builds the same content.
 */
#include "ui/components/input/zq_locale_label.h"

#include "core/labels/label_translations.h"
#include "core/reactive/zq_consumer.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;

std::string ZQLocaleLabelRows::languageName(std::string_view code, const TavrixText& texts) {
  if (code == "nl_NL") return std::string(texts.dutch());
  if (code == "en_US") return std::string(texts.english());
  return std::string(code);
}

std::vector<ZQLocaleLabelRow> ZQLocaleLabelRows::rows(const JsonObjectV2& value, const TavrixText& texts) {
  std::vector<ZQLocaleLabelRow> rows;
  const auto entries = value.entries();
  // A null member gives an empty text, a string is taken as it is, and other kinds are shown
  // through toString(), so a number such as 5 still gets a readable row.
  for (const auto& [key, member] : entries) {
    rows.push_back({.label = languageName(key, texts),
                    .key = key,
                    .text = member.isNull() ? "" : (member.isString() ? member.asString() : member.toString())});
  }
  // A second pass, as the last row is known only when all are collected. Of two rows the first
  // gets bottomOnly and the second noneWithPadding; a single row gets noneWithPadding.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].dividerLines = i + 1 == rows.size() ? ZQFormFieldDividerLines::noneWithPadding
                                                : ZQFormFieldDividerLines::bottomOnly;
  }
  return rows;
}

ev::ViewPtr ZQLocaleLabel::renderAsForm(ev::BuildContext& context) const {
  const TavrixText& texts = TavrixText::of(context);
  std::vector<ev::ViewPtr> children;
  if (params.value) {
    for (const auto& row : ZQLocaleLabelRows::rows(*params.value, texts)) {
      // The closures copy their strings out of `row`, because the vector of rows ends with this
      // loop while the views live on.
      children.push_back(ZQTavrixFormField::make(
          {.key = ev::key(row.key),
           .label = [label = row.label] { return label; },
           .tooltip = [key = row.key] { return key; },
           .child = material::ZQLabel::make({.text = [text = row.text] { return text; }, .disabled = params.disabled}),
           .disabled = params.disabled,
           .dividerLines = row.dividerLines}));
    }
  }
  auto column = ev::Column({.children = std::move(children)});
  auto metrics = ZQProvider<ZQFormFieldModel>::maybeOf(context);
  // With no metrics around it there is nothing to narrow, so the column goes back as it is.
  if (!metrics) return column;
  // For a label width of 200 and a data width of 400 the rows get 200 * 0.65 = 130 for the label
  // and 400 - 130 - 40 = 230 for the data.
  const double label = ZQLocaleLabelRows::labelWidth(metrics->labelWidth());
  const double data = ZQLocaleLabelRows::dataWidth(metrics->dataWidth(), metrics->labelWidth());
  // Keyed by the widths, so that new metrics give the rows a new copy.
  return ZQProvider<ZQFormFieldModel>::make(
      {.key = ev::key(std::to_string(label) + "/" + std::to_string(data)),
       .create = [metrics, label, data](ev::BuildContext&) {
         return metrics->copyWith({.dataWidth = data, .labelWidth = label});
       },
       .child = column,
       .disposeValue = true});
}

ev::ViewPtr ZQLocaleLabel::build(ev::BuildContext&) const {
  const ZQLocaleLabel* self = this;
  if (params.viewType == ViewType::form) {
    // The model handed to the builder goes unused: renderAsForm looks it up from the context
    // itself, which lets the placeholder share the same method.
    return ZQOptionalConsumer<ZQFormFieldModel>(
        {.builder = [self](ev::BuildContext& context, ZQFormFieldModel&) { return self->renderAsForm(context); },
         .placeholder = ev::Builder({.builder = [self](ev::BuildContext& context) { return self->renderAsForm(context); }})});
  }
  // A null value becomes an empty Value before the lookup. The translation is made while building,
  // and the label's closure just returns the finished text.
  auto label = [self](ev::BuildContext&, const std::string& locale) {
    const Value value = self->params.value ? Value(self->params.value) : Value();
    return material::ZQLabel::make({.text = [text = translationFromJsonString(value, locale)] { return text; },
                                    .viewType = self->params.viewType,
                                    .disabled = self->params.disabled});
  };
  // Without a locale model the text is looked up for "nl_NL".
  return ZQOptionalConsumer<material::ZQLocaleModel>(
      {.builder = [label](ev::BuildContext& context, material::ZQLocaleModel& locale) {
         return label(context, locale.locale());
       },
       .placeholder = ev::Builder({.builder = [label](ev::BuildContext& context) { return label(context, "nl_NL"); }})});
}

}  // namespace tavrix
