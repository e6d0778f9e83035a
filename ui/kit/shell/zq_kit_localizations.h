#pragma once

// The design-system kit's own texts as the shell shows them: the entries of
// its text fields' context menus, by language. English as the kit has them;
// Dutch the kit's, with its select-all entry read "Selecteer alles". (The
// kit's entries for searching the web and for live text input have none of
// their own in this desktop's menu.) The form fields' length messages are
// the form kit's (ZQFormMessages).
//
//   TextInput({..., .menuLabels = lookupKitMenuLabels(TavrixText::of(context).localeName())})

#include <memory>
#include <string_view>

#include "engine/view/basic_views.h"

namespace tavrix::shell {

// "en" or "nl" (a region after the language is ignored); any other language
// throws std::invalid_argument naming the locale.
std::shared_ptr<const engine::view::TextMenuLabels> lookupKitMenuLabels(std::string_view locale);

}  // namespace tavrix::shell
