#pragma once

// The system's component registry for the demonstration pages, with plain
// stand-ins where a metadata viewer or editor is not built yet: a viewer
// that shows its field's value (as text, a check mark for a check box, a
// date for a date input) and has that as its display, and an editor of one
// line of text that reports each edit.

#include <memory>

#include "core/reactive/i_widget_factory.h"

namespace tavrix::demo {

std::shared_ptr<IWidgetFactory> demoMetadataRegistry();

}  // namespace tavrix::demo
