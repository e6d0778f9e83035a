#pragma once

// The pieces the panels are made of: a header line (bold title, then its
// items at the right end, 20 apart), a header item (a 24 icon, its text 10
// apart, a tooltip), a form row and a cycling icon button.

#include <functional>
#include <string>
#include <vector>

#include "engine/view/view.h"
#include "ui/scaffold/form/zq_form_field_decoration.h"

namespace tavrix {

class ZQImpositionParametersModel;

namespace material {
enum class ZQIcons;
}

namespace imposition_views {

engine::view::ViewPtr headerLine(const std::string& title, std::vector<engine::view::ViewPtr> items);
engine::view::ViewPtr headerItem(material::ZQIcons icon, const std::string& text, const std::string& tooltip);
engine::view::ViewPtr formRow(const std::string& label, engine::view::ViewPtr child,
                              ZQFormFieldDividerLines lines = ZQFormFieldDividerLines::topOnly);
engine::view::ViewPtr iconButton(material::ZQIcons icon, const std::string& label, std::function<void()> onPressed,
                                 bool disabled = false);
// "•" and an em space before the text.
std::string bulleted(const std::string& text);
// Rebuilds with the nearest parameters model whenever it notifies.
engine::view::ViewPtr withParameters(
    std::function<engine::view::ViewPtr(engine::view::BuildContext&, ZQImpositionParametersModel&)> builder);

}  // namespace imposition_views
}  // namespace tavrix
