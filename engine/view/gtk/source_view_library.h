/*
 * Fills a table of typed function pointers with GtkSourceView entry points looked up by name at
 * run time. The first call of the accessor loads the table, and later calls hand back the same
 * result. Callers test that pointer for null before reaching for a field.
 */
#pragma once

#include <gtksourceview/gtksource.h>

#include "engine/loading/library_calls.h"

namespace engine::view::gtk {

// The source view library's calls that the code view makes, the library
// opened on the first code view (engine/loading/library_calls.h).
struct SourceViewLibrary {
  // The library's header serves here for types alone: decltype names a function without calling
  // it, so these fields need nothing from the library at link time, yet calls through them are
  // checked against the real signatures.
  decltype(&gtk_source_view_new) newView = nullptr;
  decltype(&gtk_source_view_set_show_line_numbers) setShowLineNumbers = nullptr;
  decltype(&gtk_source_view_set_auto_indent) setAutoIndent = nullptr;
  decltype(&gtk_source_view_set_tab_width) setTabWidth = nullptr;
  decltype(&gtk_source_view_set_insert_spaces_instead_of_tabs) setInsertSpacesInsteadOfTabs = nullptr;
  decltype(&gtk_source_buffer_set_language) setLanguage = nullptr;
  decltype(&gtk_source_buffer_set_highlight_syntax) setHighlightSyntax = nullptr;
  decltype(&gtk_source_buffer_set_style_scheme) setStyleScheme = nullptr;
  // The default managers belong to the library, so a caller must not unref them.
  decltype(&gtk_source_language_manager_get_default) languageManager = nullptr;
  decltype(&gtk_source_language_manager_get_language) language = nullptr;
  decltype(&gtk_source_language_manager_guess_language) guessLanguage = nullptr;
  decltype(&gtk_source_style_scheme_manager_get_default) styleSchemeManager = nullptr;
  decltype(&gtk_source_style_scheme_manager_get_scheme) styleScheme = nullptr;
};

// The library's calls, or null where it cannot be opened (logged once): a
// code view is then a plain monospaced text view, without colours or line
// numbers.
inline const SourceViewLibrary* sourceViewLibrary() {
  // A static local is initialised once, even with several threads calling, and a null result is
  // kept as well: a failed load is not tried again.
  static const SourceViewLibrary* const loaded = loading::loadCalls<SourceViewLibrary>(
      "libgtksourceview-4.so.0", "Code is shown without its syntax's colours",
      [](loading::CallBinder& bind, SourceViewLibrary& calls) {
        // The compiler cannot compare the string with the field, so the two must be kept matched
        // by hand.
        bind("gtk_source_view_new", calls.newView);
        bind("gtk_source_view_set_show_line_numbers", calls.setShowLineNumbers);
        bind("gtk_source_view_set_auto_indent", calls.setAutoIndent);
        bind("gtk_source_view_set_tab_width", calls.setTabWidth);
        bind("gtk_source_view_set_insert_spaces_instead_of_tabs", calls.setInsertSpacesInsteadOfTabs);
        bind("gtk_source_buffer_set_language", calls.setLanguage);
        bind("gtk_source_buffer_set_highlight_syntax", calls.setHighlightSyntax);
        bind("gtk_source_buffer_set_style_scheme", calls.setStyleScheme);
        bind("gtk_source_language_manager_get_default", calls.languageManager);
        bind("gtk_source_language_manager_get_language", calls.language);
        bind("gtk_source_language_manager_guess_language", calls.guessLanguage);
        bind("gtk_source_style_scheme_manager_get_default", calls.styleSchemeManager);
        bind("gtk_source_style_scheme_manager_get_scheme", calls.styleScheme);
      });
  return loaded;
}

}  // namespace engine::view::gtk
