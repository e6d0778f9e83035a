#pragma once

// The desktop kit's eight themes: one per customer edition and a default.

#include <string>
#include <string_view>

#include "ui/kit/material/zq_base_theme.h"

namespace tavrix {

enum class ZQTheme { Default, Kestra, QO, Fenwo, TalvoMerisk, TalvoMediaManager, Brantel, Dorvel };

namespace ZQThemes {
// "Default", "Kestra", ... in declaration order.
std::string_view name(ZQTheme theme);
// The first theme whose name equals the text ignoring case; TalvoMerisk
// otherwise (an empty text too).
ZQTheme forCustomer(std::string_view normalizedCustomerName);
}  // namespace ZQThemes

// "ZQTheme.Fenwo".
std::string toString(ZQTheme theme);

// The light and dark theme data of a theme, computed once, on first use.
// Default: the standard theme data with a colour scheme generated from the
// blue 0xFF2196F3. The others are BaseThemes of their customer's colours;
// Kestra and Brantel then adjust their app bars (and Brantel its icons).
const ZQThemePair& themeDataOf(ZQTheme theme);

}  // namespace tavrix
