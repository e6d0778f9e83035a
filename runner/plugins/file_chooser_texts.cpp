/*
 * Makes the native file chooser for a kind, with its title and buttons taken from the
 * application's current texts. The texts are fetched anew for each chooser, so a change of
 * language shows in the next one.
 */
#include "runner/plugins/file_chooser_texts.h"

#include <gtkmm/filechoosernative.h>

#include "core/mixins/root_context.h"
#include "core/translations/tavrix_text.h"

namespace tavrix::runner {

FileChooserTexts fileChooserTexts(FileChooserKind kind) {
  const TavrixText& t = rootTexts();
  // GTK reads the underscore as the mark of the access key: "_Open" answers to Alt+O.
  auto mnemonic = [](std::string_view text) { return "_" + std::string(text); };
  switch (kind) {
    case FileChooserKind::openFile: return {std::string(t.openFile()), mnemonic(t.open()), mnemonic(t.cancel())};
    case FileChooserKind::openFiles: return {std::string(t.openFiles()), mnemonic(t.open()), mnemonic(t.cancel())};
    // Saving leaves the switch for the return below it.
    case FileChooserKind::save: break;
  }
  return {std::string(t.saveFile()), mnemonic(t.save()), mnemonic(t.cancel())};
}

Glib::RefPtr<Gtk::FileChooserNative> createFileChooser(FileChooserKind kind) {
  const FileChooserTexts texts = fileChooserTexts(kind);
  return Gtk::FileChooserNative::create(
      texts.title, kind == FileChooserKind::save ? Gtk::FILE_CHOOSER_ACTION_SAVE : Gtk::FILE_CHOOSER_ACTION_OPEN,
      texts.accept, texts.cancel);
}

}  // namespace tavrix::runner
