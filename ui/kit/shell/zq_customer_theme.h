#pragma once

// The customers whose look the shop shell can take, and where a shell
// component sits.

#include <string>
#include <string_view>

namespace tavrix {

// Index order matters: it selects the colour schemes and customer schemes;
// an index above 3 selects the neutral ones.
enum class ZQCustomerTheme { talvomerisk = 0, fenwo = 1, qo = 2, brantel = 3, neutral = 4 };

namespace ZQCustomerThemes {
// "TalvoMerisk", "FENWO", "QO", "Brantel", "Default".
std::string_view label(ZQCustomerTheme theme);
// "talvomerisk", ..., "neutral".
std::string_view name(ZQCustomerTheme theme);
int index(ZQCustomerTheme theme);
// The first theme whose label equals the text ignoring case (no trimming);
// neutral when none does.
ZQCustomerTheme fromLabel(std::string_view text);
}  // namespace ZQCustomerThemes

// "ZQCustomerTheme.fenwo".
std::string toString(ZQCustomerTheme theme);

enum class ZQWidgetContext { app, appbar };

// "ZQWidgetContext.app".
std::string toString(ZQWidgetContext context);

}  // namespace tavrix
