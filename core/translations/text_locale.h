#pragma once

// Locales as the text catalogues see them.

#include <string>
#include <string_view>

namespace tavrix {

// The language code of a locale ("nl_BE", "en-GB", "iw"), canonicalised:
// lower case, with a deprecated code replaced by its current one ("iw" gives
// "he"). Empty when the text names no language.
std::string canonicalLanguageCode(std::string_view locale);

}  // namespace tavrix
