/*
 * Queues a failure or a plain text on a zero-delay timer and turns it into one event on the root
 * event bus when the timer fires. The public methods only take down the error and the caller's
 * place; later() carries both to report(), which picks the event by the error's type. Bus and
 * texts are looked up at that moment, not when the failure was handed in.
 */
#include "core/mixins/zq_error_handling_mixin.h"

#include <string_view>

#include "core/events/app_events.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_error_texts.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/scheduler.h"
#include "engine/rpc/rpc_errors.h"
#include "protocol/client/tavrix_service_exception.h"
#include "protocol/records/tavrix_exception_enum_extension.h"

namespace tavrix {

namespace {

// Builds a single line shaped like a stack frame, such as "#0 void save() (shop.cpp:12)", used
// where no stack trace was given.
std::string placeText(const std::source_location& where) {
  return std::string("#0 ") + where.function_name() + " (" + where.file_name() + ":" + std::to_string(where.line()) +
         ")";
}

// One of the two is set. With a text the error is null, so report() must test the text before it
// rethrows.
struct Failure {
  std::exception_ptr error;
  std::optional<std::string> text;  // a plain text instead of an error
};

void report(const Failure& failure, const std::optional<std::string>& stackTrace, const std::string& place) {
  auto bus = rootEventBus();
  // Without a bus the failure is dropped, not kept for a later try.
  if (!bus) return;
  if (failure.text) {
    bus->fire(FatalErrorEvent(*failure.text, stackTrace.value_or(place)));
    return;
  }
  // Rethrowing is how the error's type is found. The first matching handler wins, so the specific
  // types must stay ahead of std::exception.
  try {
    std::rethrow_exception(failure.error);
  } catch (const engine::rpc::TimeoutError& e) {
    // A call that took longer than its time-out says so.
    bus->fire(SimpleErrorEvent(std::string(ZQErrorTexts(rootTexts()).serviceDidNotAnswerInTime()), e.what()));
  } catch (const TavrixServiceException& e) {
    const TavrixText& current = rootTexts();
    bus->fire(SimpleErrorEvent(std::string(TavrixExceptionEnumExtension::getMessage(e.errorType(), current)),
                               e.message()));
  } catch (const engine::rpc::ForbiddenError& e) {
    // The service refused what the user may not do: said plainly, no trace.
    bus->fire(SimpleErrorEvent(std::string(rootTexts().accessDenied()), e.what()));
  } catch (const engine::rpc::InternalServerError& e) {
    bus->fire(SimpleErrorEvent(std::string(ZQErrorTexts(rootTexts()).serviceCouldNotDoIt()), e.what()));
  } catch (const std::exception& e) {
    // A stack trace from the caller wins over the place, even an empty one.
    bus->fire(FatalErrorEvent(e.what(), stackTrace.value_or(place)));
  } catch (...) {
    bus->fire(FatalErrorEvent("Unknown failure", stackTrace.value_or(place)));
  }
}

// Takes everything by value, because the timer runs after the caller has returned and its strings
// may be gone.
void later(Failure failure, std::optional<std::string> stackTrace, std::string place) {
  engine::async::Scheduler::current().startTimer(
      engine::async::Millis(0), [failure = std::move(failure), stackTrace = std::move(stackTrace),
                                 place = std::move(place)] {
        try {
          report(failure, stackTrace, place);
        } catch (...) {
          // A failure while reporting never reaches anybody.
        }
      });
}

}  // namespace

void ZQErrorHandlingMixin::doReportErrorResult(std::exception_ptr failure, std::optional<std::string> stackTrace,
                                               std::source_location where) {
  // Null is the default argument and means nothing to report; it must not reach the rethrow.
  if (!failure) return;
  later(Failure{failure, std::nullopt}, std::move(stackTrace), placeText(where));
}

void ZQErrorHandlingMixin::doReportErrorText(const std::string& text, std::source_location where) {
  later(Failure{nullptr, text}, std::nullopt, placeText(where));
}

}  // namespace tavrix

// The pairs for the tests that walk the pages in Dutch.
#include "core/translations/text_area_listing_begin.inc"
#include "core/mixins/zq_error_texts.inc"
#include "core/translations/text_area_listing_end.inc"
