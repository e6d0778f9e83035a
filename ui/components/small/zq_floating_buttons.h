#pragma once

// The floating action buttons that float over an application or a form:
// add an item (ZQAddFab, ZQInlineFab), edit the selected records
// (ZQEditFab: round, or wide with "3 Selected" in multiple selection) and act
// on the selected folders (ZQFolderFab). The edit and folder buttons show
// nothing while nothing is selected. Icons and labels are white at 70 %.
// What each shows is plain data (`ZQFloatingButtons::look`).

#include <functional>
#include <optional>
#include <string>

#include "colours/models/color.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

class TavrixText;

enum class ZQFloatingButtonKind { add, edit, folder, inline_ };

struct ZQFloatingButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  // Read by the edit and folder buttons.
  std::int64_t selectedCount = 0;
  // Read by the edit button.
  bool multipleSelect = false;
};

struct ZQFloatingButtonLook {
  material::ZQIcons icon = material::ZQIcons::add;
  Color background{};
  // Extended buttons carry a label beside the icon.
  std::optional<std::string> label{};
  double elevation = 6;
  bool operator==(const ZQFloatingButtonLook&) const = default;
};

namespace ZQFloatingButtons {
// None: the button is not shown.
std::optional<ZQFloatingButtonLook> look(ZQFloatingButtonKind kind, const ZQFloatingButtonParams& params,
                                         const TavrixText& texts);
engine::view::ViewPtr make(ZQFloatingButtonKind kind, ZQFloatingButtonParams params);
}  // namespace ZQFloatingButtons

#define ZQ_FLOATING_BUTTON(cls, kind)                                                 \
  struct cls {                                                                        \
    static engine::view::ViewPtr make(ZQFloatingButtonParams params) {                \
      return ZQFloatingButtons::make(ZQFloatingButtonKind::kind, std::move(params));  \
    }                                                                                 \
  };
ZQ_FLOATING_BUTTON(ZQAddFab, add)
ZQ_FLOATING_BUTTON(ZQEditFab, edit)
ZQ_FLOATING_BUTTON(ZQFolderFab, folder)
ZQ_FLOATING_BUTTON(ZQInlineFab, inline_)
#undef ZQ_FLOATING_BUTTON

}  // namespace tavrix
