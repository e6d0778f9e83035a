/*
 * Logs what escaped a handler, then passes it to the program's one listener. Both overloads end in
 * the string version, which guards against recursion with a per-thread flag.
 */
#include "engine/async/handler_failure.h"

#include <utility>

#include "engine/async/error_text.h"
#include "engine/log/logger.h"
#include "engine/log/type_name.h"

namespace engine::async {

namespace {

HandlerFailureListener& listener() {
  // Never deleted, so a failure reported during static destruction still finds a valid object.
  static auto* const kept = new HandlerFailureListener();
  return *kept;
}

thread_local bool tNotifying = false;

}  // namespace

void reportHandlerFailure(std::string_view kind, std::string_view handler, std::exception_ptr error) {
  HandlerFailure failure{std::string(kind), std::string(handler.empty() ? std::string_view("(unnamed)") : handler),
                         errorText(error)};
  engine::log::Logger::get("Async").severe("Uncaught error in " + failure.kind + " " + failure.handler + ": " +
                                           failure.error);
  // A failure raised inside the listener stops here after logging; otherwise a listener that keeps
  // failing would recurse without end.
  if (tNotifying || !listener()) return;
  tNotifying = true;
  // A copy: the listener may replace itself.
  const HandlerFailureListener tell = listener();
  try {
    tell(failure);
  } catch (...) {
    engine::log::Logger::get("Async").severe("The listener of handler failures threw: " +
                                             errorText(std::current_exception()));
  }
  tNotifying = false;
}

void reportHandlerFailure(std::string_view kind, const std::type_info& handler, std::exception_ptr error) {
  // An empty std::function has target type void, so it is reported as "(unnamed)".
  reportHandlerFailure(kind, handler == typeid(void) ? std::string() : engine::log::demangledTypeName(handler), error);
}

void setHandlerFailureListener(HandlerFailureListener fn) { listener() = std::move(fn); }

}  // namespace engine::async
