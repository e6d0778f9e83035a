/*
 * Turns a call site's source location into a "Class.method(message)" line and hands it to the
 * logger. Most operations go through traceAt, which tests the level before the signature is
 * parsed; config makes the same test itself, because its context can also come from its arguments.
 * methodContext cuts the name out of the signature text, and write joins it with the message and
 * counts the result. contextOfApp stands apart: it reads a stack text and logs nothing.
 */
#include "core/tracing/zq_tracer_mixin.h"

#include <cctype>
#include <vector>

namespace tavrix {

namespace {

using engine::log::Level;

constexpr std::string_view kUnknown = "<unknown>";

// Moves only in write, so it stands still while the level tests fail.
std::uint64_t textsBuilt = 0;

// Callers test the level first, since this builds and counts without asking. An absent message
// gives the context alone; an empty one still gives "()".
void write(const engine::log::Logger& logger, Level level, const std::string& context,
           std::optional<std::string_view> message) {
  ++textsBuilt;
  std::string text = context;
  if (message) {
    text.reserve(context.size() + message->size() + 2);
    text += '(';
    text += *message;
    text += ')';
  }
  logger.log(level, text);
}

// The location is passed down from the public operation's default argument. Taking current() here
// instead would name a function of this file.
void traceAt(const engine::log::Logger& logger, Level level, std::optional<std::string_view> message,
             const std::source_location& caller) {
  if (!logger.isLoggable(level)) return;
  write(logger, level, ZQTracerMixin::methodContext(caller.function_name()), message);
}

// The result is a view into s and lives no longer than the text behind it; blanks alone give an
// empty view.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n\f\v");
  return s.substr(first, last - first + 1);
}

// Drops template arguments: "ZQBar<int>" gives "ZQBar".
std::string_view withoutTemplateArguments(std::string_view component) {
  const auto angle = component.find('<');
  // A component that starts with "<" is kept whole, as cutting there would leave no name.
  return (angle == std::string_view::npos || angle == 0) ? component : component.substr(0, angle);
}

}  // namespace

void ZQTracerMixin::trace(const Logger& logger, std::optional<std::string_view> message, std::source_location caller) {
  traceAt(logger, Level::INFO, message, caller);
}

void ZQTracerMixin::config(const Logger& logger, TraceConfigArgs args, std::source_location caller) {
  if (!logger.isLoggable(Level::CONFIG)) return;
  std::string context;
  // A given context wins over skip, even when it is empty; the signature is parsed only for skip
  // 1.
  if (args.context) {
    context = std::string(*args.context);
  } else if (args.skip <= 0) {
    context = "ZQTracerMixin.config";
  } else if (args.skip == 1) {
    context = methodContext(caller.function_name());
  } else {
    context = std::string(kUnknown);
  }
  write(logger, Level::CONFIG, context, args.message);
}

void ZQTracerMixin::finest(const Logger& logger, std::optional<std::string_view> message,
                           std::source_location caller) {
  traceAt(logger, Level::FINEST, message, caller);
}

void ZQTracerMixin::info(const Logger& logger, std::string_view message, std::source_location caller) {
  traceAt(logger, Level::INFO, message, caller);
}

void ZQTracerMixin::warning(const Logger& logger, std::string_view message, std::source_location caller) {
  traceAt(logger, Level::WARNING, message, caller);
}

void ZQTracerMixin::error(const Logger& logger, std::optional<std::string_view> message, std::source_location caller) {
  traceAt(logger, Level::SEVERE, message, caller);
}

void ZQTracerMixin::static_trace(const Logger& logger, std::optional<std::string_view> message,
                                 std::source_location caller) {
  traceAt(logger, Level::INFO, message, caller);
}

void static_trace(const engine::log::Logger& logger, std::optional<std::string_view> message,
                  std::source_location caller) {
  ZQTracerMixin::static_trace(logger, message, caller);
}

// For example, the frame "#0  A.b (x.y)" splits into "#0", "", "A.b" and "(x.y)", which gives
// "A.b".
std::string ZQTracerMixin::contextOfApp(std::string_view stackText, int skip) {
  if (skip < 0) return std::string(kUnknown);
  // Frame line number `skip`, if there are more than `skip` lines.
  std::size_t start = 0;
  for (int line = 0; line < skip; ++line) {
    const auto feed = stackText.find('\n', start);
    if (feed == std::string_view::npos) return std::string(kUnknown);
    // After a final line feed this equals the text's size. substr accepts that, and the empty
    // frame then fails the test for two pieces.
    start = feed + 1;
  }
  const auto end = stackText.find('\n', start);
  const std::string_view frame =
      trim(stackText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  // Pieces between single blanks, empty ones included.
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  // Two blanks in a row add an empty piece, which can itself be the answer: "f  x" gives "".
  for (;;) {
    const auto blank = frame.find(' ', from);
    if (blank == std::string_view::npos) {
      pieces.push_back(frame.substr(from));
      break;
    }
    pieces.push_back(frame.substr(from, blank - from));
    from = blank + 1;
  }
  if (pieces.size() < 2) return std::string(kUnknown);
  return std::string(pieces[pieces.size() - 2]);
}

// Works from the right, because the return type on the left can hold blanks and brackets. "static
// void tavrix::ZQBar<int>::run(int)" is cut to "static void tavrix::ZQBar<int>::run", then to
// "tavrix::ZQBar<int>::run", split into three parts, and gives "ZQBar.run".
std::string ZQTracerMixin::methodContext(std::string_view fn) {
  // Template arguments of the signature: "... [with T = int]".
  if (const auto with = fn.find(" [with "); with != std::string_view::npos) fn = fn.substr(0, with);
  // A lambda names the function that holds it.
  if (const auto lambda = fn.find("::<lambda"); lambda != std::string_view::npos) fn = fn.substr(0, lambda);
  // The parameter list: the last ")" and its "(".
  const auto close = fn.rfind(')');
  if (close == std::string_view::npos) return std::string(kUnknown);
  std::size_t open = std::string_view::npos;
  int depth = 0;
  // The scan starts on the closing bracket and counts nested ones, so "run(void (*)(int))" opens
  // right after "run" and not at "(int)". Decrementing inside the test lets index 0 be examined
  // without the unsigned index wrapping round.
  for (std::size_t i = close + 1; i-- > 0;) {
    if (fn[i] == ')') {
      ++depth;
    } else if (fn[i] == '(' && --depth == 0) {
      open = i;
      break;
    }
  }
  if (open == std::string_view::npos || open == 0) return std::string(kUnknown);
  std::string_view name = fn.substr(0, open);
  // An operator ("operator<", "operator bool") holds brackets or a blank of
  // its own: look for the start of the qualified name before it.
  std::size_t scanFrom = name.size();
  if (const auto op = name.rfind("operator"); op != std::string_view::npos) {
    const bool atBoundary = op == 0 || name[op - 1] == ':' || name[op - 1] == ' ';
    const std::string_view rest = name.substr(op + 8);
    // The 8 skipped above is the length of "operator". A letter, digit or underscore after it
    // means an ordinary name such as "operators"; the blank of "operator bool" passes.
    const bool isOperator =
        !rest.empty() && !(std::isalnum(static_cast<unsigned char>(rest.front())) || rest.front() == '_');
    // In "bool ZQFoo::operator<" the last "<" would take the depth to -1, and the blank after
    // "bool" would go unnoticed.
    if (atBoundary && isOperator) scanFrom = op;
  }
  // The qualified name starts after the last blank outside template brackets.
  std::size_t begin = 0;
  depth = 0;
  // Read backwards, ">" opens a template list and "<" closes it, so the blank in "ZQBar<int,
  // A>::run" is passed over. Without a blank outside brackets, as for a constructor, the name
  // starts at 0.
  for (std::size_t i = scanFrom; i-- > 0;) {
    const char c = name[i];
    if (c == '>') {
      ++depth;
    } else if (c == '<') {
      --depth;
    } else if (c == ' ' && depth == 0) {
      begin = i + 1;
      break;
    }
  }
  const std::string_view qualified = name.substr(begin);
  // Split at "::" outside template brackets.
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  depth = 0;
  for (std::size_t i = 0; i + 1 < qualified.size(); ++i) {
    const char c = qualified[i];
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      --depth;
    } else if (c == ':' && qualified[i + 1] == ':' && depth == 0) {
      parts.push_back(qualified.substr(from, i - from));
      from = i + 2;
      // Steps over the second colon, which belongs to the same separator.
      ++i;
    }
  }
  parts.push_back(qualified.substr(from));
  const std::string_view method = parts.back();
  if (method.empty()) return std::string(kUnknown);
  if (parts.size() >= 2) {
    const std::string_view owner = withoutTemplateArguments(parts[parts.size() - 2]);
    // The cast matters: std::isupper is undefined for a negative char, which a non-ASCII byte can
    // be.
    const bool isClass = !owner.empty() && std::isupper(static_cast<unsigned char>(owner.front()));
    if (isClass) return std::string(owner) + "." + std::string(method);
  }
  return std::string(method);
}

namespace detail {
// A running total over all loggers that is never reset, so a test compares two readings.
std::uint64_t traceTextsBuilt() { return textsBuilt; }
}  // namespace detail

}  // namespace tavrix
