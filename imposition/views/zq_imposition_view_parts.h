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
class ZQImpositionTexts;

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
// A stored choice as a panel shows it: the icon of its member and its text,
// or, for a stored text that names no member (the icon throws), the unknown
// sign and the text marked as unknown, so that the panel still shows.
struct ShownChoice {
  material::ZQIcons icon;
  std::string text;
};
ShownChoice shownChoice(const ZQImpositionTexts& texts, const std::string& value,
                        const std::function<material::ZQIcons()>& icon);
// A stored line list as the marks panel shows it: its numbers, or none and
// the stored value marked as unknown when it is no list of numbers.
struct ShownLines {
  std::vector<double> values;
  std::string unknown;
};
ShownLines shownLines(const ZQImpositionTexts& texts, const ZQImpositionParametersModel& model, bool horizontal);
// "•" and an em space before the text.
std::string bulleted(const std::string& text);
// Rebuilds with the nearest parameters model whenever it notifies.
engine::view::ViewPtr withParameters(
    std::function<engine::view::ViewPtr(engine::view::BuildContext&, ZQImpositionParametersModel&)> builder);

}  // namespace imposition_views
}  // namespace tavrix
