/*
 * Holds the state of the overwrite question apart from its view: the decision's flags, the latest
 * validation report and whether the typed name is taken in the target folder. Typing leads to
 * ON_Input, which validates the name and then looks it up; both results decide which buttons are
 * enabled. A decision click goes through decide, which sets the flags, marks the model as closing
 * and, after a delay, completes the future with the payload from close. Waits and timers are bound
 * to one guard, which disposal shuts down.
 */
#include "appkit/dialogs/zq_file_overwrite_dialog_model.h"

#include <cctype>
#include <vector>

#include "appkit/slideouts/zq_validation_summary.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/zq_validation_error_message_mixin.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix {

namespace {

using engine::async::Future;
using engine::async::Millis;

const engine::log::Logger& overwriteLogger() { return engine::log::Logger::get("ZQFileOverwriteDialog"); }

// Every "(" digits ")" taken out.
std::string withoutNumberGroups(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '(') {
      std::size_t j = i + 1;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      // Needs at least one digit and the closing bracket, so "(x)" and "()" stay. After a failed
      // match only the "(" is copied and the scan goes on with the next character: "((3)" becomes
      // "(".
      if (j > i + 1 && j < text.size() && text[j] == ')') {
        i = j + 1;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

}  // namespace

// The flags start from the incoming payload, so an earlier answer carries over. They read payload_
// because the parameter has been moved from, which requires payload_ to be declared ahead of them.
// The report starts empty but never null, as later code dereferences it.
ZQFileOverwriteDialogModel::ZQFileOverwriteDialogModel(ZQFileOverwriteDialogServices services,
                                                       ZQFileOverwriteDialogPayload payload, int fileCount)
    : services_(std::move(services)),
      payload_(std::move(payload)),
      fileCount_(fileCount),
      all_(payload_.all),
      cancel_(payload_.cancel),
      rename_(payload_.rename),
      skip_(payload_.skip),
      overwrite_(payload_.overwrite),
      report_(TavrixValidationResult::create({.report = std::vector<std::shared_ptr<TavrixValidationError>>{}})) {}

ZQFileOverwriteDialogModel::~ZQFileOverwriteDialogModel() {
  guard_.dispose();
  pendingCheck_.cancel();
}

void ZQFileOverwriteDialogModel::dispose() {
  // The guard goes first, so that no wait or timer comes back into the model while its listeners
  // are being dropped.
  guard_.dispose();
  pendingCheck_.cancel();
  ZQChangeNotifier::dispose();
}

std::string ZQFileOverwriteDialogModel::sourceName() const {
  return payload_.sourceFile ? payload_.sourceFile->name : std::string();
}

std::int64_t ZQFileOverwriteDialogModel::customerId() const {
  // 0 stands for both a missing user model and a user without a customer.
  return services_.user ? services_.user->customerId().value_or(0) : 0;
}

void ZQFileOverwriteDialogModel::decide(std::function<void()> set) {
  // The first decision wins; clicks during the closing delay change nothing.
  if (closing_) return;
  set();
  closing_ = true;
  notifyListeners();
  guard_.track(engine::async::Timer::run(Millis(kCloseDelayMillis), guard_.bind([this] {
    // The payload is gathered when the timer fires and not at the click, so the target name is the
    // input's text at that moment.
    if (!decided_.isCompleted()) decided_.complete(close());
  })));
}

void ZQFileOverwriteDialogModel::ON_SkipClick() {
  ZQTracerMixin::trace(overwriteLogger());
  decide([this] { overwrite_ = false, rename_ = false, skip_ = true, cancel_ = false; });
}

void ZQFileOverwriteDialogModel::ON_OverwriteClick() {
  ZQTracerMixin::trace(overwriteLogger());
  decide([this] { overwrite_ = true, rename_ = false, skip_ = false, cancel_ = false; });
}

void ZQFileOverwriteDialogModel::ON_RenameClick() {
  ZQTracerMixin::trace(overwriteLogger());
  decide([this] { overwrite_ = false, rename_ = true, skip_ = false, cancel_ = false; });
}

// The only decision that also clears all_, so its answer never carries both cancel and all.
void ZQFileOverwriteDialogModel::ON_CancelClick() {
  ZQTracerMixin::trace(overwriteLogger());
  // Skip stays as it came.
  decide([this] { overwrite_ = false, rename_ = false, cancel_ = true, all_ = false; });
}

void ZQFileOverwriteDialogModel::ON_ApplyToAllClick(std::optional<bool> value) {
  ZQTracerMixin::trace(overwriteLogger());
  // A missing or unchanged value causes no rebuild, and the choice is fixed once the dialog is
  // closing.
  if (!value || closing_ || *value == all_) return;
  all_ = *value;
  notifyListeners();
}

// The text is taken by value because the coroutine uses it again after its first wait, when the
// caller's string may be gone. Without a client the name is not checked at all.
Future<void> ZQFileOverwriteDialogModel::ON_Input(std::string text) {
  ZQTracerMixin::trace(overwriteLogger(), text);
  if (!services_.client) co_return;
  // This record is never saved here; it only carries the name, customer and folder into validate.
  auto record = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  record->name = text;
  record->customerId = customerId();
  record->parentId = payload_.parentId;
  const std::string locale = services_.locale ? services_.locale() : DefaultLocale::current();
  try {
    auto validating = services_.client->tavrixFilePersister.validate(record, locale);
    auto result = co_await guard_.bind(validating);
    DA_ValidationInfo(std::move(result));
  } catch (const engine::async::DisposedError&) {
    // Rethrown ahead of the general handler, so that closing the dialog during a check is not
    // reported as an error.
    throw;
  } catch (...) {
    // The report and the buttons keep their last state: the name is not
    // looked up either.
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    co_return;
  }
  try {
    auto finding = services_.client->tavrixFilePersister.findByName(customerId(), payload_.parentId, text);
    const auto found = co_await guard_.bind(finding);
    // Listeners hear only of a change, so typing through a series of free names causes no rebuild
    // from here.
    if (nameExists_ != (found != nullptr)) {
      nameExists_ = found != nullptr;
      notifyListeners();
    }
  } catch (const engine::async::DisposedError&) {
    throw;
  } catch (const std::exception& e) {
    // A failed lookup is only logged, and nameExists_ keeps its last value.
    ZQTracerMixin::warning(overwriteLogger(), std::string("findByName: ") + e.what());
  }
}

Future<void> ZQFileOverwriteDialogModel::ON_SuggestClick() {
  ZQTracerMixin::trace(overwriteLogger());
  if (!services_.client || !input_.text || all_ || closing_) co_return;
  const std::string text = input_.text();
  // The source file's own customer comes first; the user's is the fallback when there is no source
  // file.
  const std::int64_t customer = payload_.sourceFile ? payload_.sourceFile->customerId : customerId();
  try {
    for (int n = 1; n <= kSuggestionTries; ++n) {
      // Each candidate is built from the text at the click, not from the previous candidate. With
      // "report (1).txt" and "report (2).txt" taken, "report.txt" leads to "report (3).txt". If
      // every try is taken, the input keeps its text.
      const std::string candidate = candidateName(text, n);
      auto asking = services_.client->tavrixFilePersister.existsByName(customer, payload_.parentId, candidate, false);
      if (!co_await guard_.bind(asking)) {
        if (input_.setText) input_.setText(candidate);
        break;
      }
    }
  } catch (const engine::async::DisposedError&) {
    throw;
  } catch (const std::exception& e) {
    // The input and the buttons keep their state.
    ZQTracerMixin::warning(overwriteLogger(), std::string("existsByName: ") + e.what());
    co_return;
  }
  // Replaces a check still waiting, so several quick clicks end in one. The input is read when the
  // timer fires, so the check sees the text as it is then.
  pendingCheck_.cancel();
  pendingCheck_ = engine::async::Timer::run(Millis(kCheckDelayMillis), guard_.bind([this] {
    if (input_.text) ON_Input(input_.text());
  }));
}

void ZQFileOverwriteDialogModel::DA_ValidationInfo(std::shared_ptr<TavrixValidationResult> result) {
  ZQTracerMixin::trace(overwriteLogger());
  // A null result counts as a report without errors, which keeps report_ safe to dereference.
  report_ = result ? std::move(result) : TavrixValidationResult::create({.report = std::vector<std::shared_ptr<TavrixValidationError>>{}});
  notifyListeners();
  // Said when the verdict changes, not at every keystroke; the dialog opens
  // on a report without errors.
  const std::size_t invalid = ZQValidationSummary::invalidFieldCount(*report_);
  // Compares the number of invalid fields: going from 0 to 1 or back is announced, while staying
  // at 1 with another message is not.
  if (invalid == announcedInvalid_) return;
  announcedInvalid_ = invalid;
  if (services_.bus) ZQValidationSummary::announce(*services_.bus, *report_, *texts_);
}

bool ZQFileOverwriteDialogModel::reportHasErrors() const { return ZQValidationSummary::hasErrors(report_.get()); }

// With all_ set, Rename is open whatever this name's state. Otherwise it needs a free name where
// Overwrite needs a taken one, so the two are then never enabled together.
bool ZQFileOverwriteDialogModel::renameEnabled() const { return all_ || (!nameExists_ && !reportHasErrors()); }

bool ZQFileOverwriteDialogModel::overwriteEnabled() const { return nameExists_ && !reportHasErrors(); }

ZQFileOverwriteDialogPayload ZQFileOverwriteDialogModel::close() const {
  // Starts from the incoming payload, so the file and folders come back as they were and only the
  // flags and the target name differ.
  ZQFileOverwriteDialogPayload out = payload_;
  out.all = all_;
  out.rename = rename_;
  out.overwrite = overwrite_;
  out.skip = skip_;
  out.cancel = cancel_;
  out.targetName = input_.text ? input_.text() : sourceName();
  return out;
}

// Puts the number before the last extension in place of an old one: "report (2).txt" with 3 gives
// "report (3).txt", and "notes" with 1 gives "notes (1)".
std::string ZQFileOverwriteDialogModel::candidateName(const std::string& name, int n) {
  const std::string number = " (" + std::to_string(n) + ")";
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return text::trim(withoutNumberGroups(name)) + number;
  // The part between the last two dots (or from the start).
  const auto before = dot == 0 ? std::string::npos : name.rfind('.', dot - 1);
  const std::size_t start = before == std::string::npos ? 0 : before + 1;
  // Only the part just before the extension loses its numbers: "a (1).b (2).txt" with 1 gives "a
  // (1).b (1).txt".
  return name.substr(0, start) + text::trim(withoutNumberGroups(name.substr(start, dot - start))) + number +
         name.substr(dot);
}

// Gives the last report's message for the "name" field, and an empty text when the definitions or
// that field's definition cannot be found.
std::string ZQFileOverwriteDialogModel::errorMessage() const {
  if (!services_.definitions) return {};
  auto definition = services_.definitions->findByName("name");
  if (!definition) return {};
  return ZQValidationErrorMessageMixin::fetchErrorMessage(report_->report, *definition);
}

}  // namespace tavrix
