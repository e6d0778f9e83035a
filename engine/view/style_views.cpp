// The factories of rich texts, tooltips and cursors.

#include "engine/view/pointer_views.h"
#include "engine/view/rich_text.h"

namespace engine::view {

ViewPtr RichText(RichTextParams p) { return std::make_shared<RichTextView>(std::move(p)); }
ViewPtr Tooltip(TooltipParams p) { return std::make_shared<TooltipView>(std::move(p)); }
ViewPtr Cursor(CursorParams p) { return std::make_shared<CursorView>(std::move(p)); }

}  // namespace engine::view
