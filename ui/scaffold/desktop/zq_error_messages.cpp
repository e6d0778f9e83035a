/*
 * Decides what becomes of a message event and cleans its text. route() switches on the kind, sets
 * the severity and fills either the pop-up or the alert; info, warning and simple error choose
 * between them by dialogOpen, while the other kinds have one fixed form. Event texts pass through
 * clean(), except for ok messages, which are shown as they came.
 */
#include "ui/scaffold/desktop/zq_error_messages.h"

#include "core/json/json_object_v2.h"
#include "core/json/value_checks.h"
#include "core/translations/tavrix_text.h"

namespace tavrix {

namespace {

void removeAll(std::string& text, std::string_view part) {
  // The search goes on from the place of the erasure, so a match formed across the gap from
  // earlier characters stays: taking "ab" out of "aabb" leaves "ab". The part must not be empty,
  // or the loop would never end.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

std::string trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kBlank);
  // For blank text first is npos, and substr would throw.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlank);
  return std::string(text.substr(first, last - first + 1));
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

std::string ZQErrorMessages::removeJavaExceptions(std::string_view text) {
  std::string out(text);
  removeAll(out, "java.lang.Exception:");
  removeAll(out, "java.lang.AssertionError:");
  return trimmed(out);
}

std::string ZQErrorMessages::simplify(std::string text, const TavrixText& texts) {
  // All three fragments must be present; then the whole text, key and record included, gives way
  // to the catalogue's sentence.
  if (contains(text, "Cannot index record") && contains(text, "found duplicated key") &&
      contains(text, "previously assigned to the record")) {
    return std::string(texts.aRecordWithTheSame());
  }
  return text;
}

std::string ZQErrorMessages::convertIfJson(std::string text) {
  if (!looksLikeJsonObject(text)) return text;
  auto object = JsonObjectV2::fromJsonString(text);
  // Text that does not parse, or an object without "message", is returned unchanged below.
  if (object && object->containsKey("message")) return object->getString("message", "");
  return text;
}

std::string ZQErrorMessages::clean(std::string_view text, const TavrixText& texts) {
  // The prefix has to go first: java.lang.Exception: {"message":"Full"} becomes a bare object that
  // convertIfJson() can then open.
  return convertIfJson(simplify(removeJavaExceptions(text), texts));
}

ZQMessageRoute ZQErrorMessages::route(const ZQMessageInput& in) {
  ZQMessageRoute out;
  const TavrixText& texts = *in.texts;
  auto popup = [&](std::string title, std::string text, std::optional<std::string> detail) {
    out.popup = ZQMessagePopup{std::move(title), std::move(text), std::move(detail)};
  };
  switch (in.kind) {
    case ZQMessageKind::ok:
      // A success is told by a toast that closes by itself: a pop-up over a
      // barrier would take the user's next click only to close it.
      out.severity = ErrorSeverity::ok;
      out.alert = ZQMessageAlert{in.message, ""};
      break;
    case ZQMessageKind::info:
    case ZQMessageKind::warning: {
      const bool info = in.kind == ZQMessageKind::info;
      out.severity = info ? ErrorSeverity::info : ErrorSeverity::warning;
      if (in.dialogOpen) {
        out.alert = ZQMessageAlert{clean(in.message + "\n", texts), ""};
      } else {
        popup(std::string(info ? texts.information() : texts.warning()), clean(in.message, texts), std::nullopt);
      }
      break;
    }
    case ZQMessageKind::simpleError:
      // This returns with handled still false, so without a connection the error is dropped and
      // the icon keeps its severity.
      if (!in.hasConnection) return out;
      out.severity = ErrorSeverity::error;
      if (in.dialogOpen) {
        std::string combined = in.message + "\n";
        if (in.detail) combined += *in.detail + "\n";
        // With message "A" and detail "B" the alert's text is "A", a line break and "B", as
        // clean() trims the last break; the detail is also passed on its own.
        out.alert = ZQMessageAlert{clean(combined, texts), in.detail.value_or("")};
      } else {
        popup(std::string(texts.error()), clean(in.message, texts), in.detail);
      }
      break;
    case ZQMessageKind::fatalError:
    case ZQMessageKind::applicationNotFound:
      out.severity = ErrorSeverity::error;
      popup(std::string(texts.fatalError()), clean(in.message, texts), in.detail);
      break;
    case ZQMessageKind::accessDenied:
      out.severity = ErrorSeverity::error;
      popup(std::string(texts.error()), std::string(texts.accessDenied()), std::nullopt);
      break;
  }
  out.handled = true;
  return out;
}

}  // namespace tavrix
