#pragma once

// The service's drawing of an imposition (tavrixImpositionGenerator.createSvg):
// an SVG of the sheet with its pages laid out as the template definition
// says (sheet size and orientation, the grid of columns and rows with the
// gutters, anchored on the sheet, each page with its bleed, its number in
// the flow's order and its head's direction), the crop marks, the slug lines
// and, when asked, the page boxes, dimensions and debug notes.

#include <string>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

// The drawing of a definition (its JSON text).
std::string drawImposition(const std::string& templateDefinition, bool showDebugInfo, bool showDimensions,
                           bool showPageBoxes);

// Registers createSvg with the service.
void handleImpositionDrawing(FakeService& service);

}  // namespace tavrix::fake

namespace tavrix::fake {

// Gives a stored file record the rows of an imposition template: a 2 by 2
// grid of A7 pages on an A4 sheet with 3 mm bleed and 4 mm gutters, and an
// empty composer.
void giveImpositionTemplate(Json& file);

}  // namespace tavrix::fake
