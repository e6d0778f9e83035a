#pragma once

// The text catalogues of the current language for every view below: the
// system's (TavrixTextScope) and the shop shell's.

#include <string_view>

#include "core/translations/text_catalogue_scope.h"

namespace tavrix {

class ZQWebshopText;

using ZQWebshopTextScope = TextCatalogueScope<ZQWebshopText>;

// Both catalogues of a locale, each in its scope, around child.
engine::view::ViewPtr textCatalogues(std::string_view locale, engine::view::ViewPtr child);

}  // namespace tavrix
