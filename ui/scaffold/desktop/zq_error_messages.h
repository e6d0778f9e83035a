#pragma once

// What the error handler makes of a message event: the cleaned text, the
// severity it sets, and whether it opens a pop-up, is handed on as an alert
// over an open dialog, or is dropped. Plain logic; the view only shows the
// result.

#include <optional>
#include <string>
#include <string_view>

#include "core/translations/tavrix_text.h"
#include "core/types/error_severity.h"

namespace tavrix {

// The kinds of message events the error handler listens for.
enum class ZQMessageKind { ok, info, warning, simpleError, fatalError, applicationNotFound, accessDenied };

struct ZQMessagePopup {
  std::string title{};
  std::string text{};
  std::optional<std::string> detail{};
};

struct ZQMessageAlert {
  std::string text;
  std::string detail;
};

struct ZQMessageRoute {
  // False: the event is dropped and nothing changes.
  bool handled = false;
  ErrorSeverity severity = ErrorSeverity::ok;
  // Exactly one of these is set for a handled event.
  std::optional<ZQMessagePopup> popup{};
  std::optional<ZQMessageAlert> alert{};
};

struct ZQMessageInput {
  ZQMessageKind kind = ZQMessageKind::info;
  std::string message{};
  std::optional<std::string> detail{};
  bool hasConnection = true;
  bool dialogOpen = false;
  // The catalogue of the titles and messages (kept for the whole run).
  const TavrixText* texts = &TavrixText::in(TextLanguage::en);
};

class ZQErrorMessages {
 public:
  // Drops the Java exception prefixes, names a duplicated key plainly and
  // takes the "message" member of a JSON object, in this order.
  static std::string clean(std::string_view text, const TavrixText& texts);
  static std::string removeJavaExceptions(std::string_view text);
  static std::string simplify(std::string text, const TavrixText& texts);
  static std::string convertIfJson(std::string text);

  static ZQMessageRoute route(const ZQMessageInput& input);
};

}  // namespace tavrix
