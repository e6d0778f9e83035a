// The viewers of plain values: texts, numbers, amounts, dates, check marks,
// the dummy and the field sync group. Each display is a function of the
// parameters and the display context; the build draws it as the kit's
// label (or check mark) in the viewer's view type.

#include <cmath>
#include <string>

#include "core/extensions/number_extension.h"
#include "core/extensions/string_extension.h"
#include "core/formatters/currency_format.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/value_checks.h"
#include "core/labels/label_translations.h"
#include "core/models/shared/app_helpers.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/values/record_ids.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "metadata/input_types/viewers/zq_metadata_dna_link_viewers.h"
#include "metadata/input_types/viewers/zq_metadata_user_link_viewer.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/forms/zq_validators.h"
#include "ui/kit/material/zq_label.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace value_viewers {
namespace {

// Marks an e-mail field whose text is no valid address.
constexpr ev::Color kRed = argbColor(0xFFDC3545);

using viewer_views::tableRow;

// The common form of the label viewers' displays. It takes dimmed and hidden from the viewer, so a
// caller adds just the text and, for dates, a tooltip.
MetadataDisplay labelDisplay(const ZQMetadataViewer& viewer, std::string text, std::string tooltip = {}) {
  return MetadataDisplay{.text = std::move(text),
                         .tooltip = std::move(tooltip),
                         .dimmed = viewer.dimmed(),
                         .hidden = viewer.shownHidden()};
}

// ---- Texts ----

class ZQMetadataViewerTextInput final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;

  // An empty result means that build draws another viewer in place of a label. Both methods ask
  // linkedRecordViewer, so they agree on when that happens.
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    if (linkedRecordViewer()) return std::nullopt;
    return labelDisplay(*this, shownText());
  }

  ev::ViewPtr build(ev::BuildContext& context) const override {
    if (auto linked = linkedRecordViewer()) return linked;
    // The dereference relies on the check above: display is empty exactly when linkedRecordViewer
    // gives a view, and that case has already returned.
    const auto shown = *display(MetadataDisplayContext::of(context));
    switch (shownAs()) {
      case ViewType::form:
      case ViewType::tile:
        return metadataDisplayView(shown, shownAs());
      case ViewType::shop:
        return renderAsShop(context, shown);
      default:
        return tableRow(metadataDisplayView(shown, shownAs()));
    }
  }

  std::string shownText() const {
    // The stored text is never shown.
    if (definition()->name == "password") return "//";
    std::string text = valueText("--");
    // In a shop tile or an order line a name loses its file extension if the extension is a known
    // one. "Flyer.v2.PDF" is cut at its last dot: ".pdf" is looked up and, when mapped, "Flyer.v2"
    // remains.
    if ((shownAs() == ViewType::shop || shownAs() == ViewType::orderLine) && definition()->name == "name") {
      const std::size_t dot = text.rfind('.');
      // The test for a missing dot has to come first, since substr would throw for that position.
      // Lower case is used for the lookup alone; the shown text keeps its own case.
      if (dot != std::string::npos && !FilesWithPreview::getMappedType(text::toLower(text.substr(dot))).empty()) {
        text.resize(dot);
      }
    }
    // Applied after the cut, because a name that is nothing but an extension has become empty by
    // then.
    return emptyRule(std::move(text));
  }

 private:
  // In rows, a text that links a DNA record or a user is shown by the link's
  // viewer with the same parameters.
  ev::ViewPtr linkedRecordViewer() const {
    // In these three view types a link is shown by the label as the text it is.
    const ViewType type = shownAs();
    if (type == ViewType::form || type == ViewType::shop || type == ViewType::tile) return nullptr;
    // Without this a password that happens to look like a link would be handed to a viewer that
    // does not mask it.
    if (definition()->name == "password") return nullptr;
    const std::string text = valueText("--");
    if (isDnaLink(text)) return std::make_shared<const ZQMetadataViewerDnaLink>(key(), parameters(), false);
    if (isUserLink(text)) return std::make_shared<const ZQMetadataViewerUserLink>(key(), parameters());
    return nullptr;
  }

  ev::ViewPtr renderAsShop(ev::BuildContext& context, const MetadataDisplay& shown) const {
    // The model gives the label its width in a shop tile. When there is one, the label is rebuilt
    // on each notification with the new width; without one it is drawn once, with no set width.
    auto model = ZQProvider<ZQFormFieldModel>::maybeOf(context);
    // Captures its data by value because the builder calls it later, when this method has returned
    // and the shown reference may be dead.
    auto label = [shown, type = shownAs()](std::optional<double> width) {
      return material::ZQLabel::make({.text = [text = shown.text] { return text; },
                                      .viewType = type,
                                      .disabled = shown.dimmed,
                                      .hidden = shown.hidden,
                                      .width = width});
    };
    if (!model) return ev::Align({.x = 0, .y = 0.5, .child = label(std::nullopt)});
    return ev::ListenableBuilder({.listenable = model, .builder = [model, label](ev::BuildContext&, const ev::ViewPtr&) {
                                    return ev::Align({.x = 0, .y = 0.5, .child = label(model->dataWidth())});
                                  }});
  }
};

// The lines of a stored value, each ended by a line break: a text as it is;
// of an object its "value" when it holds one (as an order keeps its
// address), else each of its fields; of a list each element. Null and empty
// texts add nothing, so a structured value never shows its keys or brackets.
void appendLines(const Value& value, std::string& out) {
  // Calls itself for nested values and adds to the one output text, so the lines come out in
  // reading order. A list of "a", null and a list holding "b" gives "a" and "b", each with its
  // line break.
  if (value.isNull()) return;
  if (value.isString()) {
    if (!value.asString().empty()) out += value.asString() + "\n";
    return;
  }
  // A JSON object is unwrapped to its data first, which then goes through the same rules as any
  // other value.
  if (value.isJsonObject()) return appendLines(value.asJsonObject()->data(), out);
  const ValueMap* map = nullptr;
  if (value.isMap()) map = value.asMap().get();
  if (value.isJsonBlob() && value.asJsonBlob()) map = value.asJsonBlob()->data().get();
  if (map) {
    // Once "value" is present the other fields are ignored, even if "value" itself is null and
    // adds nothing. An object with "value" "A" and "note" "B" gives just "A".
    if (map->contains("value")) return appendLines(map->get("value"), out);
    for (const auto& [name, field] : *map) appendLines(field, out);
    return;
  }
  if (value.isList()) {
    for (const Value& element : *value.asList()) appendLines(element, out);
    return;
  }
  // What is left, such as a number or a boolean, becomes one line in its text form.
  out += value.toString() + "\n";
}

std::string linesText(const Value& value) {
  std::string out;
  appendLines(value, out);
  // Removes the one break that appendLines leaves at the end. The test is needed because pop_back
  // on an empty string is undefined.
  if (!out.empty()) out.pop_back();
  return out;
}

class ZQMetadataViewerTextArea final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    // The order matters: the lines are joined first, then the annotations are removed, and the
    // empty rule comes last so that it also sees a text that held nothing but annotations.
    return labelDisplay(*this, emptyRule(removePdflibAnnotations(linesText(storedValue()))));
  }
};

// A text that is no address is still shown as stored; only its colour tells the user.
class ZQMetadataViewerEMailInput final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    const std::string email = valueText("--");
    auto shown = labelDisplay(*this, emptyRule(email));
    // Chosen from the text before the empty rule: a field without a value is
    // red. An address keeps the theme's text colour (near-black in the light
    // theme, and readable in the dark one).
    if (!forms::isEmailAddress(email)) shown.color = kRed;
    return shown;
  }
};

class ZQMetadataViewerDummy final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    return labelDisplay(*this, emptyRule(valueText("--")));
  }
};

class ZQMetadataViewerFieldSyncGroup final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    const Value value = storedValue();
    const std::string text = value.isNull() ? std::string() : value.toString();
    // An empty text, "--" and the word "null" all count as no value and show "--". The test is
    // made on the stored value itself, not on valueText.
    const bool empty = text.empty() || text == "--" || text == "null";
    return labelDisplay(*this, empty ? std::string("--") : text);
  }
};

// ---- Numbers ----

class ZQMetadataViewerIntegerInput final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    // A text that is no integer shows as "0", the same as a field without a value.
    return labelDisplay(*this, std::to_string(viewer_values::parseInteger(valueText("0")).value_or(0)));
  }
};

// Shared by the float and the currency viewer, so both start from the same number. An unreadable
// text gives 0.0, and so does a NaN or an infinity, which therefore never reach the formatters.
double realOf(const ZQMetadataViewer& viewer) {
  const double value = viewer_values::parseReal(viewer.valueText("0.0")).value_or(0.0);
  return std::isfinite(value) ? value : 0.0;
}

class ZQMetadataViewerFloatInput final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    return labelDisplay(*this, formatDouble(realOf(*this)));
  }
};

class ZQMetadataViewerCurrencyInput final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext& context) const override {
    // The locale comes from the display context, so the same amount can be written differently for
    // two users.
    return labelDisplay(*this, CurrencyFormat::forLocale(context.locale).format(realOf(*this)));
  }
};

// ---- Dates ----

class ZQMetadataViewerDateInput final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    // The date is read from the field's text, so a moment stored as a number or as digits can be
    // shown. A missing value goes in as 0.
    return labelDisplay(*this, viewer_dates::date(StringExtension::toInt(valueText("0"))),
                        std::string(viewer_dates::kDateTooltip));
  }
};

class ZQMetadataViewerDateTimeInput final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    const Value value = storedValue();
    // Only a whole number of milliseconds is a moment here.
    const std::int64_t moment = value.isInt() ? value.asInt() : 0;
    return labelDisplay(*this, viewer_dates::dateTime(moment), std::string(viewer_dates::kDateTimeTooltip));
  }
};

// ---- Check marks ----

// The check box and the locked-by-approval check box: the bare mark in a
// form and a tile, in a row 42 high 20 in from the left elsewhere.
class ZQMetadataViewerCheckBox : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    // Display and build parse the stored value with the same function, so the reported state and
    // the drawn mark cannot differ.
    return MetadataDisplay{.dimmed = dimmed(), .checked = BoolUtil::parse(storedValue())};
  }
  ev::ViewPtr build(ev::BuildContext&) const override {
    ev::ViewPtr mark = ZQBooleanViewer::make({.value = BoolUtil::parse(storedValue()), .disabled = dimmed()});
    if (shownAs() == ViewType::form || shownAs() == ViewType::tile) return mark;
    // The second argument is the inset from the left.
    return tableRow(std::move(mark), 20);
  }
};

// Behaves as its base does; it is a type of its own so that it can be registered under a second
// name.
class ZQMetadataViewerLockedByApprovalCheckBox final : public ZQMetadataViewerCheckBox {
 public:
  using ZQMetadataViewerCheckBox::ZQMetadataViewerCheckBox;
};

// Draws the bare mark in each view type, without the row that the plain check box puts around it
// in tables.
class ZQMetadataViewerIntegerCheckBox final : public ZQMetadataDisplayViewer {
 public:
  using ZQMetadataDisplayViewer::ZQMetadataDisplayViewer;
  std::optional<MetadataDisplay> display(const MetadataDisplayContext&) const override {
    return MetadataDisplay{.dimmed = dimmed(), .checked = ticked()};
  }
  ev::ViewPtr build(ev::BuildContext&) const override {
    return ZQBooleanViewer::make({.value = ticked(), .disabled = dimmed()});
  }

 private:
  // Only an integer above 0 ticks.
  bool ticked() const {
    const Value value = storedValue();
    // The type is tested before the number is read. A stored 1 or 5 ticks; 0, -1, a boolean true
    // and the text "1" do not.
    return value.isInt() && value.asInt() > 0;
  }
};

// Each registration ties a name to the viewer class built for it when the program starts. A viewer
// added above stays unknown to the factory until it has a line here.
const ZQWidgetFactory::Registration textInput("zq-metadata-viewer-text-input",
                                              metadataViewerCreate<ZQMetadataViewerTextInput>());
const ZQWidgetFactory::Registration textArea("zq-metadata-viewer-text-area",
                                             metadataViewerCreate<ZQMetadataViewerTextArea>());
const ZQWidgetFactory::Registration eMailInput("zq-metadata-viewer-e-mail-input",
                                               metadataViewerCreate<ZQMetadataViewerEMailInput>());
const ZQWidgetFactory::Registration integerInput("zq-metadata-viewer-integer-input",
                                                 metadataViewerCreate<ZQMetadataViewerIntegerInput>());
const ZQWidgetFactory::Registration floatInput("zq-metadata-viewer-float-input",
                                               metadataViewerCreate<ZQMetadataViewerFloatInput>());
const ZQWidgetFactory::Registration currencyInput("zq-metadata-viewer-currency-input",
                                                  metadataViewerCreate<ZQMetadataViewerCurrencyInput>());
const ZQWidgetFactory::Registration dateInput("zq-metadata-viewer-date-input",
                                              metadataViewerCreate<ZQMetadataViewerDateInput>());
const ZQWidgetFactory::Registration dateTimeInput("zq-metadata-viewer-date-time-input",
                                                  metadataViewerCreate<ZQMetadataViewerDateTimeInput>());
const ZQWidgetFactory::Registration checkBox("zq-metadata-viewer-check-box",
                                             metadataViewerCreate<ZQMetadataViewerCheckBox>());
const ZQWidgetFactory::Registration integerCheckBox("zq-metadata-viewer-integer-check-box",
                                                    metadataViewerCreate<ZQMetadataViewerIntegerCheckBox>());
// Registered apart from the plain check box, though the two draw the same, so that either can be
// changed without touching the other's name.
const ZQWidgetFactory::Registration lockedByApproval("zq-metadata-viewer-locked-by-approval-check-box",
                                                     metadataViewerCreate<ZQMetadataViewerLockedByApprovalCheckBox>());
const ZQWidgetFactory::Registration dummy("zq-metadata-viewer-dummy", metadataViewerCreate<ZQMetadataViewerDummy>());
const ZQWidgetFactory::Registration fieldSyncGroup("zq-metadata-viewer-field-sync-group",
                                                   metadataViewerCreate<ZQMetadataViewerFieldSyncGroup>());

}  // namespace
}  // namespace value_viewers

}  // namespace tavrix
