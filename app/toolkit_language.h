#pragma once

// The language of the toolkit's own texts (its file chooser, its context
// menus): GTK looks its translations up with gettext, which takes the
// languages named in LANGUAGE before the process's message locale, except
// under the plain C locale. The interface language the user chose last is
// kept in the local preferences ("userlocale", mirrored there while signed
// in), so it can be named before the toolkit and any thread start; a choice
// made while the program runs reaches the toolkit at the next start (the
// environment cannot be changed safely once other threads read it).

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

// "nl" or "en": the language of the interface locale that the locale model
// takes for this stored choice and system locale.
std::string toolkitLanguage(std::optional<std::string_view> stored, std::string_view systemLocale);

// Sets LANGUAGE from the stored choice and the system locale. Call it at the
// start of main, before GTK starts; a store that cannot be read counts as no
// choice.
void nameToolkitLanguage();

}  // namespace tavrix
