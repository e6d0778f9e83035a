#pragma once

// The type groups of the file dialogs' channel messages as GTK file filters.

#include <nlohmann/json_fwd.hpp>

#include <glibmm/refptr.h>

#include <string>

namespace Gtk {
class FileChooserNative;
}

namespace tavrix::runner {

// "*.[pP][dD][fF]": GTK's patterns tell case, file names on the desktop often do not.
std::string caseBlindPattern(const std::string& extension);

// Adds one filter per group of [{"label": text, "extensions": [text, ...]}, ...];
// a group without extensions accepts every file.
void addTypeGroups(const Glib::RefPtr<Gtk::FileChooserNative>& chooser, const nlohmann::ordered_json& groups);

}  // namespace tavrix::runner
