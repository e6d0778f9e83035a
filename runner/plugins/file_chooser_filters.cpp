/*
 * Builds GTK file filters from the JSON type groups of a dialog request. Each extension becomes a
 * glob pattern that ignores ASCII case, and malformed parts are skipped without an error.
 */
#include "runner/plugins/file_chooser_filters.h"

#include <gtkmm.h>
#include <nlohmann/json.hpp>

namespace tavrix::runner {

using Json = nlohmann::ordered_json;

// "*.[pP][dD][fF]": GTK's patterns tell case, file names on the desktop often do not.
std::string caseBlindPattern(const std::string& extension) {
  std::string pattern = "*.";
  for (char c : extension) {
    const auto lower = static_cast<char>(g_ascii_tolower(c));
    const auto upper = static_cast<char>(g_ascii_toupper(c));
    // Equal forms mean no ASCII letter: digits, dots and the bytes of UTF-8 characters pass
    // unchanged, so "mp3" gives "*.[mM][pP]3".
    if (lower == upper) {
      // Glob signs are put in brackets to stand for themselves.
      if (c == '*' || c == '?' || c == '[' || c == ']') {
        pattern += '[';
        pattern += c;
        pattern += ']';
      } else {
        pattern += c;
      }
    } else {
      pattern += '[';
      pattern += lower;
      pattern += upper;
      pattern += ']';
    }
  }
  return pattern;
}

void addTypeGroups(const Glib::RefPtr<Gtk::FileChooserNative>& chooser, const Json& groups) {
  if (!groups.is_array()) return;
  for (const auto& group : groups) {
    auto filter = Gtk::FileFilter::create();
    // On a group that is no JSON object find() gives end(), so such a group still becomes an
    // unnamed filter for every file.
    if (auto label = group.find("label"); label != group.end() && label->is_string()) {
      filter->set_name(label->get<std::string>());
    }
    bool any = false;
    if (auto extensions = group.find("extensions"); extensions != group.end() && extensions->is_array()) {
      for (const auto& extension : *extensions) {
        // An empty extension would give the pattern "*.", which matches only names ending in a
        // dot.
        if (!extension.is_string() || extension.get_ref<const std::string&>().empty()) continue;
        filter->add_pattern(caseBlindPattern(extension.get<std::string>()));
        any = true;
      }
    }
    if (!any) filter->add_pattern("*");  // a group without extensions accepts every file
    chooser->add_filter(filter);
  }
}

}  // namespace tavrix::runner
