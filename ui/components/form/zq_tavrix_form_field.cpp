/*
 * Wraps a control in a form row whose label colour tells how the field changed in a history diff
 * and whose message comes from the validation report. build() looks for a diff model and hands its
 * diff to row(), or null when there is none, so both cases share one layout. The metadata
 * definition links the parts: its name finds the diff entry, and without it the row has no colour,
 * message or long press.
 */
#include "ui/components/form/zq_tavrix_form_field.h"

#include <nlohmann/json.hpp>

#include "core/reactive/event_bus.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_history_diff_model.h"
#include "core/types/alert_event.h"
#include "engine/view/layout_views.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/zq_validation_error_message_mixin.h"
#include "ui/scaffold/form/zq_form_field.h"

namespace tavrix {

namespace ev = engine::view;

// The diff is read as a JSON Patch array, and an operation counts only when its path is exactly
// "/" plus the field name. For field "title", "/title" matches but "/title/0" does not. No match
// leaves the label its default colour.
std::optional<ev::Color> ZQTavrixFormField::labelColor(const nlohmann::ordered_json* diff,
                                                       const std::optional<std::string>& fieldName) {
  if (!diff || !fieldName || !diff->is_array()) return std::nullopt;
  const std::string path = "/" + *fieldName;
  auto has = [&](const char* op) {
    for (const auto& operation : *diff) {
      if (!operation.is_object()) continue;
      const auto p = operation.find("path");
      // The type is tested before get_ref(), which throws when the JSON value is not a string; a
      // malformed operation is thus skipped.
      if (p == operation.end() || !p->is_string() || p->get_ref<const std::string&>() != path) continue;
      // A null op accepts any operation on the path, even one whose "op" is absent.
      if (!op) return true;
      const auto o = operation.find("op");
      if (o != operation.end() && o->is_string() && o->get_ref<const std::string&>() == op) return true;
    }
    return false;
  };
  // The order sets the priority, not the position in the diff: a field with both a "replace" and
  // an "add" gets the colour of "add". The last test catches other operations, such as "move".
  if (has("add")) return ev::Color::rgb(0x198754);
  if (has("remove")) return ev::Color::rgb(0xDC3545);
  if (has("replace")) return ev::Color::rgb(0xFFC107);
  if (has(nullptr)) return ev::Color::rgb(0x2196F3);
  return std::nullopt;
}

std::optional<std::string> ZQTavrixFormField::errorText(const std::optional<ZQValidationReport>& report,
                                                        const TavrixMetadataDefinition* definition) {
  if (!definition || !report || report->empty()) return std::nullopt;
  auto message = ZQValidationErrorMessageMixin::fetchErrorMessage(*report, *definition);
  // An empty message becomes none, so the row is not handed a message without text.
  if (message.empty()) return std::nullopt;
  return message;
}

ev::ViewPtr ZQTavrixFormField::row(ev::BuildContext& context, const nlohmann::ordered_json* diff) const {
  const auto* definition = params.metadataDefinition.get();
  std::optional<std::string> name;
  if (definition) name = definition->name;
  const auto color = labelColor(diff, name);
  std::function<void()> onLongPress;
  if (definition) {
    auto bus = context.maybeRead<EventBus>();
    // The field name is copied into the callback, which can run long after this function's locals
    // are gone. The alert carries the name as both of its texts.
    onLongPress = [bus, field = *name] {
      if (bus) bus->fire(AlertEvent(field, field, ErrorSeverity::ok));
    };
  }
  return ZQFormField::make({.vertical = params.vertical,
                            .decoration = params.decoration,
                            .dividerLines = params.dividerLines,
                            .label = params.label,
                            .tooltip = params.tooltip,
                            .labelColor = color ? std::optional<ev::ColorRef>(*color) : std::nullopt,
                            .control = params.child,
                            .disabled = params.disabled,
                            .hidden = params.hidden,
                            .noTopPadding = params.noTopPadding,
                            .noBottomPadding = params.noBottomPadding,
                            .validationMessage = errorText(params.validationReport, definition),
                            .onLongPress = std::move(onLongPress),
                            .ellipsizeLabel = params.ellipsizeLabel});
}

ev::ViewPtr ZQTavrixFormField::build(ev::BuildContext&) const {
  // The builders run below this view's element, which keeps this view while
  // they can be called.
  const ZQTavrixFormField* self = this;
  // The consumer passes the diff on each time its builder runs; the placeholder draws the same row
  // without a diff, so the field also works outside a history view.
  return ZQOptionalConsumer<ZQHistoryDiffModel>(
      {.builder = [self](ev::BuildContext& context, ZQHistoryDiffModel& model) { return self->row(context, model.diff()); },
       .placeholder = ev::Builder({.builder = [self](ev::BuildContext& context) { return self->row(context, nullptr); }})});
}

}  // namespace tavrix
