#pragma once

// The shell's value label: one value as text in the layout of a view type.
// A colour value ("#abc", "#aabbcc") shows as a swatch; in a form a JSON
// object or array shows as a tree in the monospace font; in a tile or a
// table the text stays on one line (a JSON text shortened to 64 characters
// and "...", "--" between words a soft hyphen). Lists and order lines are
// not supported: building one fails with "ViewType.list not handled".

#include <optional>
#include <string>
#include <string_view>

#include "colours/models/color.h"
#include "core/types/view_type.h"
#include "core/values/value.h"
#include "engine/view/view.h"

namespace tavrix::shell {

namespace ZQLabelText {
// The value as a tile or a table shows it on one line.
std::string oneLine(std::string_view value);
// The object a form's tree shows: the decoded object; an array under the
// key "array"; {"error": value} for a text that gives no object.
ValueMapPtr treeOf(std::string_view value);
// The colour of a "#" and three or six hexadecimal digits.
std::optional<Color> hexColor(std::string_view value);
}  // namespace ZQLabelText

class ZQLabel final : public engine::view::StatelessView {
 public:
  ZQLabel(std::string value, ViewType viewType) : value(std::move(value)), viewType(viewType) {}
  static engine::view::ViewPtr make(std::string value, ViewType viewType = ViewType::form);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const std::string value;
  const ViewType viewType;
};

}  // namespace tavrix::shell
