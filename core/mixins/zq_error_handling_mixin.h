#pragma once

// Turns a failure into an error event on the root event bus, on a later turn
// of the event loop: nothing for a time-out, SimpleErrorEvent (the localised
// text of the error type, the service's message as detail) for a service
// exception, FatalErrorEvent (the text and a stack trace) for anything else.
// Returns at once and never throws. Nothing is reported while the root
// navigator has no context.

#include <exception>
#include <optional>
#include <source_location>
#include <string>

#include "engine/async/future.h"

namespace tavrix {

class ZQErrorHandlingMixin {
 public:
  static void doReportErrorResult(std::exception_ptr failure = nullptr,
                                  std::optional<std::string> stackTrace = std::nullopt,
                                  std::source_location where = std::source_location::current());
  // A plain text, reported as a fatal error with the caller's place.
  static void doReportErrorText(const std::string& text,
                                std::source_location where = std::source_location::current());

  // Attaches the report as the error handler of a future: the result
  // completes with no value once the future failed and the report is queued.
  template <class T>
  static engine::async::Future<void> reportOnError(const engine::async::Future<T>& future) {
    return future.then([](auto&&...) {}).catchError([](std::exception_ptr e) { doReportErrorResult(e); });
  }
};

}  // namespace tavrix
