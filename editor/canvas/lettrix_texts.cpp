/*
 * Ties the editor's English and Dutch texts to a view context and turns an element type into the
 * name shown to the user. The names come from accessors that lettrix_texts.inc puts into the class
 * body; the same list is expanded again at the end for the tests.
 */
#include "editor/canvas/lettrix_texts.h"

namespace tavrix::lettrix {

LettrixTexts LettrixTexts::of(engine::view::BuildContext& context) { return LettrixTexts(TavrixText::of(context)); }

std::string LettrixTexts::typeName(ElementType type) const {
  switch (type) {
    case ElementType::circle: return std::string(typeCircle());
    case ElementType::container: return std::string(typeContainer());
    case ElementType::ellipse: return std::string(typeEllipse());
    case ElementType::grid: return std::string(typeGrid());
    case ElementType::group: return std::string(typeGroup());
    case ElementType::image: return std::string(typeImage());
    case ElementType::line: return std::string(typeLine());
    case ElementType::page: return std::string(typePage());
    case ElementType::placeholder: return std::string(typePlaceholder());
    case ElementType::rectangle: return std::string(typeRectangle());
    case ElementType::text: return std::string(typeText());
    case ElementType::triangle: return std::string(typeTriangle());
    // Reached by types without a case, such as ElementType::lettrix; a new type shows this name
    // until it gets one.
    default: return "Lettrix";
  }
}

}  // namespace tavrix::lettrix

// The pairs for the tests that walk the pages in Dutch.
#include "core/translations/text_area_listing_begin.inc"
#include "editor/canvas/lettrix_texts.inc"
#include "core/translations/text_area_listing_end.inc"
