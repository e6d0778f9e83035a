#pragma once

// What escapes a handler that the loop runs ends nothing. The dispatch of
// every widget signal, timer, idle callback, micro-task and stream listener
// catches it and reports it here: it is logged at SEVERE on the "Async"
// logger with the kind of handler and the handler's name, the program's
// listener (when one is set) tells the user that the action failed, and
// the dispatch goes on with the next event.
//
//   runHandler("timer", fn);   // fn() and, should it throw, the report
//
// The name of a handler is the type of its callable: a lambda's names the
// function that made it ("tavrix::ZQFooState::build(...)::{lambda()#2}").

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace engine::async {

struct HandlerFailure {
  // "signal handler", "timer", "micro-task", ...
  std::string kind;
  // The handler's readable name.
  std::string handler;
  // errorText of what escaped.
  std::string error;
};

void reportHandlerFailure(std::string_view kind, std::string_view handler, std::exception_ptr error);
void reportHandlerFailure(std::string_view kind, const std::type_info& handler, std::exception_ptr error);

// The program's listener, called on the loop after each failure is logged
// (nullptr: none). What the listener itself throws is logged and dropped;
// a failure reported while the listener runs is only logged.
using HandlerFailureListener = std::function<void(const HandlerFailure&)>;
void setHandlerFailureListener(HandlerFailureListener listener);

namespace detail {
template <class F>
const std::type_info& handlerType(const F&) {
  return typeid(F);
}
template <class R, class... P>
const std::type_info& handlerType(const std::function<R(P...)>& fn) {
  return fn.target_type();
}
}  // namespace detail

// Calls fn with args; what escapes it is reported as a failure of a handler
// of the kind, named after fn (the callable a std::function holds).
template <class F, class... A>
void runHandler(std::string_view kind, F& fn, A&&... args) {
  try {
    fn(std::forward<A>(args)...);
  } catch (...) {
    reportHandlerFailure(kind, detail::handlerType(fn), std::current_exception());
  }
}

}  // namespace engine::async
