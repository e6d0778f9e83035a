#pragma once

// How the record editors read a validation report: the number of invalid
// fields it names, the announcement of that number, and the file-name rule
// of template files.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavrix {

class EventBus;
class TavrixText;
class TavrixValidationResult;

namespace ZQValidationSummary {

// A report without errors, as a record editor holds one before its first
// validation.
std::shared_ptr<TavrixValidationResult> emptyReport();

// The invalid fields of the report: its distinct non-empty instance paths,
// and each error without an instance path as one more, so that a report
// holding any error never reads as valid.
std::size_t invalidFieldCount(const TavrixValidationResult& report);
bool hasErrors(const TavrixValidationResult* report);

// Fires SimpleOkEvent "All fields are valid" for a count of 0, else
// SimpleErrorEvent with the count and " invalid field(s)" in the language
// of the texts. An error of a field that `shown` says the form does not
// show is spelled out after the count, field and message, since no editor
// can mark it.
void announce(EventBus& bus, const TavrixValidationResult& report, const TavrixText& texts,
              const std::function<bool(const std::string& field)>& shown = {});

// Whether a file of the type named thus passes the rule of template files:
// the text after the last "." of the name (the whole name without one) is
// exactly "pdf".
bool hasPdfExtension(std::string_view name);
// Appends the rule's error ("/name", "Filename should end with '.pdf'.")
// to the report when the name fails it.
void applyPdfNameRule(TavrixValidationResult& report, std::string_view name, const TavrixText& texts);

// "'flyer.pdf' was not saved" / "'flyer.pdf' is niet opgeslagen": the
// service answered an update with false and kept the record as it was.
std::string notSaved(std::string_view name, const TavrixText& texts);

}  // namespace ZQValidationSummary
}  // namespace tavrix
