/*
 * Reads a field's record, definition, view type and flags out of the parameters once, at
 * construction, and answers later questions about value, text and look from those members. A value
 * is sought in the record first, then in the definition's settings, and only then turned into
 * text. The free functions below do the rest of the work: they wrap finished texts in views, and
 * read integers, reals and moments from loosely typed values. They keep no state apart from the
 * date formatters.
 */
#include "metadata/input_types/viewers/zq_metadata_viewer.h"

#include <limits>
#include <cmath>

#include "core/extensions/string_extension.h"
#include "core/formatters/moment_format.h"
#include "core/json/json_blob.h"
#include "core/text/text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_label.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// The value under the key when it is of the kind, else none.
const Value* presentOf(const MetadataViewerParameters& parameters, std::string_view key) {
  // A stored null is treated like a missing key, so callers need to test only the pointer.
  const Value* value = parameters.map()->find(key);
  return value && !value->isNull() ? value : nullptr;
}

}  // namespace

ZQMetadataViewer::ZQMetadataViewer(MetadataViewerParameters parameters, Reading reading)
    : parameters_(std::move(parameters)) {
  // Strict reading leaves conversion and defaults to the accessors. The code after this branch is
  // the lenient path, which checks the kind of each value first.
  if (reading == Reading::strict) {
    record_ = parameters_.entity();
    definition_ = parameters_.metadataDefinition();
    viewType_ = parameters_.viewtype();
    hidden_ = parameters_.hidden();
    disabled_ = parameters_.disabled();
    return;
  }
  const Value* entity = presentOf(parameters_, "entity");
  // The cast gives null for a model of another class, so that case takes the same fallback as a
  // missing key.
  if (entity && entity->isModel()) record_ = std::dynamic_pointer_cast<IDatabaseObject>(entity->asModel());
  if (!record_) record_ = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
  const Value* definition = presentOf(parameters_, "metadataDefinitionId");
  if (definition && definition->isModel()) {
    definition_ = std::dynamic_pointer_cast<TavrixMetadataDefinition>(definition->asModel());
  }
  if (!definition_) {
    definition_ = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  }
  const Value* viewType = presentOf(parameters_, "viewtype");
  // An unknown name falls back to form, which is also the member's initial value when the key is
  // absent or holds no text.
  if (viewType && viewType->isString()) viewType_ = viewTypeByName(viewType->asString()).value_or(ViewType::form);
  const Value* hidden = presentOf(parameters_, "hidden");
  hidden_ = hidden && hidden->isBool() && hidden->asBool();
  const Value* disabled = presentOf(parameters_, "disabled");
  disabled_ = disabled && disabled->isBool() && disabled->asBool();
}

Value ZQMetadataViewer::storedValue() const {
  // Only null brings in the default: an empty text, a 0 or a false in the record counts as a value
  // and stays.
  Value value = record_->getField(definition_->name);
  if (value.isNull()) value = setting("defaultValue");
  return value;
}

std::string ZQMetadataViewer::valueText(std::string_view fallback) const {
  // A stored empty text is not null and comes back empty, not as the fallback. Callers that want
  // dashes for it too wrap the result in emptyRule.
  const Value value = storedValue();
  return value.isNull() ? std::string(fallback) : value.toString();
}

Value ZQMetadataViewer::setting(std::string_view key) const {
  return definition_->settings ? definition_->settings->getField(key) : Value();
}

bool ZQMetadataViewer::dimmed() const { return disabled_ || !record_->active || !definition_->active; }

std::string ZQMetadataViewer::emptyRule(std::string text) { return text.empty() ? std::string("--") : text; }

ev::ViewPtr ZQMetadataDisplayViewer::build(ev::BuildContext& context) const {
  // The display is dereferenced without a test, so a subclass that keeps this build must return
  // one in every case.
  return metadataDisplayView(*display(MetadataDisplayContext::of(context)), shownAs());
}

namespace viewer_views {

ev::ViewPtr valueLabel(std::string text, bool dimmed, std::string tooltip) {
  // The label asks for its texts through callbacks, so each closure owns its string and does not
  // depend on this call's arguments.
  return material::ZQLabel::make({.text = [text = std::move(text)] { return text; },
                                  .tooltip = [tooltip = std::move(tooltip)] { return tooltip; },
                                  .viewType = ViewType::form,
                                  .disabled = dimmed,
                                  .fade = true});
}

ev::ViewPtr plainText(std::string text, bool dimmed) {
  return material::ZQDisabled::make({.disabled = dimmed, .child = ev::Text(std::move(text))});
}

ev::ViewPtr tableRow(ev::ViewPtr child, double left) {
  // The padding goes inside the row, so it shifts the child and leaves the row's own size alone.
  if (left > 0) child = ev::Padding({.padding = {.left = left}, .child = std::move(child)});
  return ev::SizedBox({.height = 42, .child = ev::Align({.x = 0, .y = 0.5, .child = std::move(child)})});
}

}  // namespace viewer_views

namespace viewer_values {

std::optional<std::int64_t> parseInteger(std::string_view text) {
  return parseDecimalIntStrict(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

std::int64_t integerOf(const Value& value) {
  // Kinds other than integer go through their text: "12" gives 12, while "12.5" gives 0. A result
  // of 0 can therefore mean null, unreadable or a true zero.
  if (value.isInt()) return value.asInt();
  return value.isNull() ? 0 : parseInteger(value.toString()).value_or(0);
}

std::optional<double> parseReal(std::string_view text) { return parseDoubleStrict(text); }

}  // namespace viewer_values

namespace viewer_dates {

namespace {

std::string formatted(const MomentFormat& format, std::int64_t milliseconds) {
  if (milliseconds < 1) return "--";
  std::string text = format.format(milliseconds);
  return text.empty() ? std::string("--") : text;
}

// Expects n of 0 or more; a negative such as -5 would come out as "0-5".
std::string twoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string date(std::int64_t milliseconds) {
  // Built on the first call; the language guarantees a single initialisation even when threads
  // arrive together.
  static const MomentFormat format("yyyy-MM-dd");
  return formatted(format, milliseconds);
}

std::string dateTime(std::int64_t milliseconds) {
  static const MomentFormat format("yyyy-MM-dd - HH:mm:ss");
  return formatted(format, milliseconds);
}

std::string time(std::int64_t milliseconds) {
  static const MomentFormat format("HH:mm:ss");
  return formatted(format, milliseconds);
}

std::string duration(std::int64_t milliseconds) {
  // The sign is set aside so that the divisions work on a magnitude. For example, 3,723,045 gives
  // 1 hour, 2 minutes, 3 seconds and 45,000 microseconds, written "1:02:03.045000".
  const bool negative = milliseconds < 0;
  // In unsigned arithmetic, so that the most negative count has a magnitude.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(milliseconds) : milliseconds;
  // Hours are not wrapped at a day: 90,000,000 ms gives 25.
  const auto hours = static_cast<std::int64_t>(magnitude / 3'600'000);
  const auto minutes = static_cast<std::int64_t>(magnitude / 60'000 % 60);
  const auto seconds = static_cast<std::int64_t>(magnitude / 1000 % 60);
  const auto micros = static_cast<std::int64_t>(magnitude % 1000 * 1000);
  std::string fraction = std::to_string(micros);
  // The microseconds are at most 999,000, so the text has no more than six digits and the padding
  // count cannot go below zero.
  fraction.insert(0, 6 - fraction.size(), '0');
  return (negative ? "-" : "") + std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds) + "." +
         fraction;
}

std::optional<std::int64_t> momentOf(const Value& value) {
  if (value.isInt()) return value.asInt();
  if (value.isDateTime()) return value.asDateTime().millisecondsSinceEpoch();
  // Casting a double outside the integer's range is undefined, so infinities, NaN and magnitudes
  // from 9.2e18 (just under 2^63) are turned away first. The floor makes -1.5 into -2, where the
  // cast alone would give -1.
  if (value.isDouble() && std::isfinite(value.asDouble()) && std::abs(value.asDouble()) < 9.2e18) {
    return static_cast<std::int64_t>(std::floor(value.asDouble()));
  }
  return std::nullopt;
}

}  // namespace viewer_dates

}  // namespace tavrix
