/*
 * Turns a validation report into what the user is told. The count of invalid fields decides
 * whether announce fires a success or an error event; the fields the form does not show only
 * lengthen the error text. The file-name rule writes its error into the same report, so it has to
 * run before announce for the count to include it.
 */
#include "appkit/slideouts/zq_validation_summary.h"

#include <set>
#include <vector>

#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"

namespace tavrix::ZQValidationSummary {

std::shared_ptr<TavrixValidationResult> emptyReport() {
  return TavrixValidationResult::create({.report = std::vector<std::shared_ptr<TavrixValidationError>>{}});
}

// Two errors at "/name" and two without a path give 1 + 2 = 3. Null entries are passed over.
std::size_t invalidFieldCount(const TavrixValidationResult& report) {
  std::set<std::string> paths;
  std::size_t withoutPath = 0;
  for (const auto& error : report.report) {
    if (!error) continue;
    if (error->instancePath && !error->instancePath->empty()) {
      paths.insert(*error->instancePath);
    } else {
      ++withoutPath;
    }
  }
  return paths.size() + withoutPath;
}

bool hasErrors(const TavrixValidationResult* report) { return report && !report->report.empty(); }

void announce(EventBus& bus, const TavrixValidationResult& report, const TavrixText& texts,
              const std::function<bool(const std::string& field)>& shown) {
  const auto count = invalidFieldCount(report);
  std::string message = texts.invalidFieldCount(static_cast<long long>(count));
  if (count == 0) {
    bus.fire(SimpleOkEvent(message));
    return;
  }
  if (shown) {
    std::string unmarked;
    std::set<std::string> named;
    for (const auto& error : report.report) {
      if (!error) continue;
      const std::string path = error->instancePath.value_or("");
      // Only the first slash goes: "/name" becomes "name" and "/pages/0" becomes "pages/0".
      const std::string field = path.starts_with('/') ? path.substr(1) : path;
      if (field.empty() || shown(field)) continue;
      const std::string line = field + ": " + error->message;
      // The message is part of the key, so one field can appear with two different messages, but
      // the same pair appears once.
      if (line.empty() || !named.insert(line).second) continue;
      unmarked += (unmarked.empty() ? "" : "; ") + line;
    }
    if (!unmarked.empty()) message = texts.invalidFieldsNotOnForm(message, unmarked);
  }
  bus.fire(SimpleErrorEvent(message));
}

bool hasPdfExtension(std::string_view name) {
  const auto dot = name.rfind('.');
  // "flyer.pdf" and "pdf" pass; "flyer.PDF" and "flyer.pdf.zip" do not.
  return (dot == std::string_view::npos ? name : name.substr(dot + 1)) == "pdf";
}

void applyPdfNameRule(TavrixValidationResult& report, std::string_view name, const TavrixText& texts) {
  if (hasPdfExtension(name)) return;
  // Added without looking for an earlier error at "/name"; the count takes equal paths as one.
  report.report.push_back(TavrixValidationError::create({.instancePath = "/name",
                                                         .schemaPath = "/properties/name",
                                                         .message = std::string(texts.filenameShouldEndWithPdf())}));
}

std::string notSaved(std::string_view name, const TavrixText& texts) {
  const std::string quoted = "'" + std::string(name) + "'";
  return texts.nameWasNotSaved(quoted);
}

}  // namespace tavrix::ZQValidationSummary
