#pragma once

// The texts that the program gives the desktop's file chooser itself, its
// title and its two buttons (the toolkit gives the rest), in the language of
// the interface at the moment the chooser opens: the catalogue of the
// application's root text scope, English while there is none.

#include <glibmm/refptr.h>

#include <string>

namespace Gtk {
class FileChooserNative;
}

namespace tavrix::runner {

enum class FileChooserKind { openFile, openFiles, save };

struct FileChooserTexts {
  std::string title;
  // With the mnemonic's underscore before the first letter.
  std::string accept;
  std::string cancel;
};

FileChooserTexts fileChooserTexts(FileChooserKind kind);

// A chooser of the kind with those texts: opening files or saving one.
Glib::RefPtr<Gtk::FileChooserNative> createFileChooser(FileChooserKind kind);

}  // namespace tavrix::runner
