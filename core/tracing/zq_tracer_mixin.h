#pragma once

// The tracing mix-in: short log lines that name the method that wrote them,
// "Class.method" or "Class.method(message)".
//
// The name comes from the call site's std::source_location, handed in as a
// default argument, so no call site spells its own name. Every operation
// tests the logger's level first: when the level is not loggable, nothing is
// derived and no text is built (one comparison).
//
//   class ZQFilesView : public ZQTracerMixin {
//     void doLoad() {
//       trace(log());                          // "ZQFilesView.doLoad"
//       trace(log(), "loaded 3 rows");         // "ZQFilesView.doLoad(loaded 3 rows)"
//     }
//   };
//
// The operations are static, so code without an instance uses them (or the
// free function static_trace) just the same.

#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/log/logger.h"

namespace tavrix {

// Arguments of ZQTracerMixin::config.
struct TraceConfigArgs {
  // Written instead of the calling method's name when given.
  std::optional<std::string_view> context = std::nullopt;
  std::optional<std::string_view> message = std::nullopt;
  // Which frame to name, counted from the tracing operation: 1 (the default)
  // names the method that called config, 0 names config itself. A source
  // location knows the calling frame only, so 2 and more give "<unknown>".
  int skip = 1;
};

class ZQTracerMixin {
 public:
  using Logger = engine::log::Logger;

  // INFO: Class.method, or Class.method(message).
  static void trace(const Logger& logger, std::optional<std::string_view> message = std::nullopt,
                    std::source_location caller = std::source_location::current());
  // CONFIG: the context (given, or the method named by skip), with the
  // message in parentheses when given.
  static void config(const Logger& logger, TraceConfigArgs args = {},
                     std::source_location caller = std::source_location::current());
  // FINEST.
  static void finest(const Logger& logger, std::optional<std::string_view> message = std::nullopt,
                     std::source_location caller = std::source_location::current());
  // INFO.
  static void info(const Logger& logger, std::string_view message,
                   std::source_location caller = std::source_location::current());
  // WARNING.
  static void warning(const Logger& logger, std::string_view message,
                      std::source_location caller = std::source_location::current());
  // SEVERE; the message may be absent.
  static void error(const Logger& logger, std::optional<std::string_view> message = std::nullopt,
                    std::source_location caller = std::source_location::current());
  // INFO, for code without an instance.
  static void static_trace(const Logger& logger, std::optional<std::string_view> message = std::nullopt,
                           std::source_location caller = std::source_location::current());

  // The context named by a stack text: the frame line numbered skip (from 0),
  // trimmed and split at every single blank; its last-but-one piece, or
  // "<unknown>" when there are not more than skip lines or fewer than two
  // pieces.
  static std::string contextOfApp(std::string_view stackText, int skip);

  // "Class.method" of a compiler's function signature, as
  // std::source_location::function_name() gives it:
  // "void tavrix::ZQFoo::doBar(int) const" gives "ZQFoo.doBar". A lambda
  // names its enclosing function; a function outside any class (whose
  // qualifier starts lower case, as namespaces do) gives its name alone;
  // text that is no signature gives "<unknown>".
  static std::string methodContext(std::string_view functionName);
};

// The free form of ZQTracerMixin::static_trace; it names its own caller.
void static_trace(const engine::log::Logger& logger, std::optional<std::string_view> message = std::nullopt,
                  std::source_location caller = std::source_location::current());

namespace detail {
// How many trace texts were built: lets tests see that a disabled level costs
// nothing beyond the level test.
std::uint64_t traceTextsBuilt();
}  // namespace detail

}  // namespace tavrix
