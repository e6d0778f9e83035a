#pragma once

// What a notification toast shows: its message text, and whether its detail
// is shown as a link to a local file. A detail is a link only when the
// program's own download code made the notification and the file lies inside
// the downloads folder; text from elsewhere (another user's chat message) is
// never a link, whatever it holds. Plain logic, with the finder of file links
// in text that the toasts use.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrix {

class PopupNotificationEvent;

// A file link found in text: the shown text and the target ("/home/u/a b.txt")
// and the link as it stood in the text ("file://home/u/a%20b.txt").
struct ZQFileElement {
  std::string text;
  std::string url;
  std::string originText;
  bool operator==(const ZQFileElement&) const = default;
  // "LinkElement: 'file://x' (/x)"
  std::string toString() const;
};

struct ZQTextElement {
  std::string text;
  bool operator==(const ZQTextElement&) const = default;
};

using ZQLinkElement = std::variant<ZQTextElement, ZQFileElement>;

class ZQFileLinkifier {
 public:
  // Splits the text elements into text and file-link elements; other
  // elements pass unchanged.
  static std::vector<ZQLinkElement> parse(const std::vector<ZQLinkElement>& elements);
};

class ZQNotificationTexts {
 public:
  // The title and ",\n\n", then ":." and ":," become ":" and ".." becomes ".".
  static std::string fileToastMessage(std::string_view title);
  // The title, ",\n\n" and the detail without its first "file:/", with the
  // same replacements.
  static std::string textToastMessage(std::string_view title, std::string_view detail);
  // The detail with its blanks written as "%20".
  static std::string linkText(std::string_view detail);
  // The local path a link stands for: "file:///" or "file://" becomes "/",
  // percent escapes are decoded.
  static std::string pathOfLink(std::string_view originText);
  // True when the notification's detail may be shown as a link: made by the
  // program's own download code, a "file://" detail, and a path that lies
  // inside the downloads folder (after "." and ".." and symbolic links are
  // resolved).
  static bool isDownloadLink(const PopupNotificationEvent& event, const std::string& downloadsDirectory);
  static bool liesInside(const std::string& path, const std::string& directory);
};

// True when a chat message mentions the user: "@name " somewhere, or "@name"
// at its end.
bool isChatMention(std::string_view message, std::string_view userName);

}  // namespace tavrix
