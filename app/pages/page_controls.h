#pragma once

// What the shell's pages share beside the shell kit: their toasts (a title
// above a text, in the severity's colours) and the line between the side bar
// and the page.

#include <string>
#include <string_view>

#include "core/types/error_severity.h"
#include "engine/view/view.h"

namespace tavrix::pages {

void showPageToast(engine::view::BuildContext& context, ErrorSeverity severity, std::string_view title,
                   std::string_view text);

// A line from top to bottom in the scheme's border colour.
engine::view::ViewPtr verticalDivider();

}  // namespace tavrix::pages
