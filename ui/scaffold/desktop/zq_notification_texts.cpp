/*
 * Builds the text of notification toasts and decides which details may become links. The link
 * finder cuts a text into plain and file-link elements, and pathOfLink turns a link back into a
 * local path. isDownloadLink joins these steps: it encodes the detail, derives the path and lets
 * liesInside compare it with the downloads folder. The functions keep no state between calls apart
 * from the compiled link pattern.
 */
#include "ui/scaffold/desktop/zq_notification_texts.h"

#include <glib.h>

#include <filesystem>
#include <system_error>

#include "core/events/app_events.h"
#include "core/text/reg_exp.h"

namespace tavrix {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop. The searched text must not be empty.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

void replaceFirst(std::string& text, std::string_view from, std::string_view to) {
  if (auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
}

// Mends the punctuation left by joining: the title "Saved to:" plus ",\n\n" gives "Saved to:,\n\n"
// and ends as "Saved to:\n\n".
std::string tidy(std::string text) {
  replaceAll(text, ":.", ":");
  replaceAll(text, ":,", ":");
  replaceAll(text, "..", ".");
  return text;
}

std::string percentDecoded(const std::string& text) {
  // GLib returns null for a malformed escape, and then the text is kept undecoded. Otherwise the
  // caller owns the new string and must free it.
  char* decoded = g_uri_unescape_string(text.c_str(), nullptr);
  if (!decoded) return text;
  std::string out(decoded);
  g_free(decoded);
  return out;
}

const text::RegExp& linkPattern() {
  static const text::RegExp pattern(R"(^(.*?)((?:file?:\/\/|www\.)[^\s/$.?#].[^\s]*))",
                              text::RegExpOptions{.caseSensitive = false, .dotAll = true});
  return pattern;
}

void parseText(const std::string& text, std::vector<ZQLinkElement>& out) {
  auto match = linkPattern().firstMatch(text);
  if (!match) {
    out.emplace_back(ZQTextElement{text});
    return;
  }
  const std::string whole = match->group(0).value_or("");
  const std::string before = match->group(1).value_or("");
  std::string link = match->group(2).value_or("");
  std::string rest = text;
  replaceFirst(rest, whole, "");
  if (!before.empty()) out.emplace_back(ZQTextElement{before});
  if (!link.empty()) {
    // A full stop at the end belongs to the sentence, not to the file name, so it becomes a text
    // element of its own.
    const bool dot = link.back() == '.';
    if (dot) link.pop_back();
    std::string shown = link;
    if (shown.find("file://") != std::string::npos) {
      replaceFirst(shown, "file://", "/");
    } else {
      replaceFirst(shown, "fil://", "/");
    }
    replaceAll(shown, "%20", " ");
    out.emplace_back(ZQFileElement{shown, shown, link});
    if (dot) out.emplace_back(ZQTextElement{"."});
  }
  if (!rest.empty()) parseText(rest, out);
}

}  // namespace

std::string ZQFileElement::toString() const { return "LinkElement: '" + originText + "' (" + text + ")"; }

std::vector<ZQLinkElement> ZQFileLinkifier::parse(const std::vector<ZQLinkElement>& elements) {
  std::vector<ZQLinkElement> out;
  for (const auto& element : elements) {
    if (auto* text = std::get_if<ZQTextElement>(&element)) {
      parseText(text->text, out);
    } else {
      out.push_back(element);
    }
  }
  return out;
}

std::string ZQNotificationTexts::fileToastMessage(std::string_view title) {
  return tidy(std::string(title) + ",\n\n");
}

std::string ZQNotificationTexts::textToastMessage(std::string_view title, std::string_view detail) {
  std::string rest(detail);
  replaceFirst(rest, "file:/", "");
  return tidy(std::string(title) + ",\n\n" + rest);
}

std::string ZQNotificationTexts::linkText(std::string_view detail) {
  std::string out(detail);
  replaceAll(out, " ", "%20");
  return out;
}

std::string ZQNotificationTexts::pathOfLink(std::string_view originText) {
  std::string path(originText);
  replaceFirst(path, "file:///", "/");
  replaceFirst(path, "file://", "/");
  return percentDecoded(path);
}

bool ZQNotificationTexts::liesInside(const std::string& path, const std::string& directory) {
  // A relative path is refused, as it would otherwise be resolved against the working directory.
  if (path.empty() || directory.empty() || path.front() != '/') return false;
  std::error_code error;
  const auto file = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  const auto folder = std::filesystem::weakly_canonical(directory, error);
  if (error) return false;
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (d->empty()) continue;  // a trailing separator
    // Whole path components are compared, so "/d/files2/a" does not count as inside "/d/files", as
    // a plain prefix test would have it.
    if (f == file.end() || *f != *d) return false;
  }
  // Something must remain after the folder's components: the folder itself is not inside itself.
  return f != file.end();
}

bool ZQNotificationTexts::isDownloadLink(const PopupNotificationEvent& event, const std::string& downloadsDirectory) {
  if (!event.fromDownload || event.detail.rfind("file://", 0) != 0) return false;
  return liesInside(pathOfLink(linkText(event.detail)), downloadsDirectory);
}

bool isChatMention(std::string_view message, std::string_view userName) {
  const std::string mention = "@" + std::string(userName);
  if (message.find(mention + " ") != std::string_view::npos) return true;
  // The size test comes first because the subtraction would wrap around for a message shorter than
  // the mention. For the user "ann", "hi @ann" matches and "@anna hi" does not.
  return message.size() >= mention.size() && message.substr(message.size() - mention.size()) == mention;
}

}  // namespace tavrix
