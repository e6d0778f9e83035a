#pragma once

// The row actions of a record in a list, grid or tile: edit, delete,
// duplicate, temporary edit and information. Each is the kit's icon button
// without a label in a 24 by 24 box, grey (0xFFDCDCDC) while the record is
// inactive. Greying does not disable: a press still runs onPressed unless
// the icon is disabled. What each shows is plain data (`ZQItemIcons::look`).
//
//   ZQItemEditIcon::make({.record = file, .onPressed = [this] { edit(); }})

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "colours/models/color.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

class IDatabaseObject;
class TavrixText;

enum class ZQItemIconKind { edit, delete_, duplicate, editVolatile, info };

struct ZQItemIconParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<IDatabaseObject> record{};
  std::function<void()> onPressed{};
  // Read by the edit and delete icons only.
  std::optional<Color> color{};
  std::optional<double> iconSize{};
  // Not read by the delete and information icons, which are never disabled.
  bool disabled = false;
};

struct ZQItemIconLook {
  material::ZQIcons icon = material::ZQIcons::edit;
  std::optional<Color> color{};  // none: the theme's icon colour
  std::string tooltip;
  std::optional<double> iconSize{};
  bool disabled = false;
  bool operator==(const ZQItemIconLook&) const = default;
};

// What a surrounding frame imposes on the item icons below it, in place of
// their own colour, size and disabled flag (a set field wins).
struct ZQItemIconRestyle {
  std::optional<Color> color{};
  std::optional<double> iconSize{};
  std::optional<bool> disabled{};
  bool operator==(const ZQItemIconRestyle&) const = default;
};

namespace ZQItemIcons {
ZQItemIconLook look(ZQItemIconKind kind, bool active, const ZQItemIconParams& params, const TavrixText& texts);
// The look with a frame's restyle applied (an inactive record stays grey).
ZQItemIconLook restyled(ZQItemIconLook look, bool active, const ZQItemIconRestyle& restyle);
engine::view::ViewPtr make(ZQItemIconKind kind, ZQItemIconParams params);
// The item icons of child drawn as restyle says.
engine::view::ViewPtr restyle(ZQItemIconRestyle restyle, engine::view::ViewPtr child);
}  // namespace ZQItemIcons

#define ZQ_ITEM_ICON(cls, kind)                                                                      \
  struct cls {                                                                                       \
    static engine::view::ViewPtr make(ZQItemIconParams params) {                                     \
      return ZQItemIcons::make(ZQItemIconKind::kind, std::move(params));                             \
    }                                                                                                \
  };
ZQ_ITEM_ICON(ZQItemEditIcon, edit)
ZQ_ITEM_ICON(ZQItemDeleteIcon, delete_)
ZQ_ITEM_ICON(ZQItemDuplicateIcon, duplicate)
ZQ_ITEM_ICON(ZQItemEditVolatileIcon, editVolatile)
ZQ_ITEM_ICON(ZQItemInfoIcon, info)
#undef ZQ_ITEM_ICON

}  // namespace tavrix
