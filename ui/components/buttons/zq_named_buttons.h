#pragma once

// The named standard buttons: each fixes the icon, the accent colour and the
// English and Dutch texts of one common action and hands the rest to
// ZQButton, so that an action looks and reads the same everywhere.
//
//   ZQSaveButton::make({.onPressed = [this] { save(); }, .showLabel = true})
//   ZQCancelButton::make({.onPressed = close, .tooltip = [] { return "Discard"; }})
//
// The table (zq_named_button_table.inc) is the one source of their texts and
// looks; `ZQNamedButtons::params` turns a row into ZQButton's parameters
// and is what the views build, so it is tested without a screen.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/view/view.h"
#include "ui/components/buttons/zq_button.h"

namespace tavrix {

class TavrixText;

enum class ZQNamedButtonKind {
#define ZQ_NAMED_BUTTON(cls, member, ...) member,
#include "ui/components/buttons/zq_named_button_table.inc"
#undef ZQ_NAMED_BUTTON
};

// What a caller gives a named button. `tooltip` replaces the fixed tooltip
// of the Apply, Cancel, Load, Paste and Save buttons and is not read by the
// others. Buttons whose label is always drawn ignore showLabel.
struct ZQNamedButtonParams {
  engine::view::KeyPtr key{};
  std::function<void()> onPressed{};
  bool disabled = false;
  bool showLabel = false;
  material::ZQTextCallback tooltip{};
};

// A row of the table.
struct ZQNamedButtonSpec {
  std::string_view className;
  material::ZQIcons icon;
  std::uint32_t accent;  // 0xAARRGGBB; 0: none
  std::string_view labelEn, labelNl;
  std::string_view tooltipEn, tooltipNl;  // empty: the label
  bool labelAlways;
  bool tooltipReplaceable;
};

namespace ZQNamedButtons {
const ZQNamedButtonSpec& spec(ZQNamedButtonKind kind);
std::span<const ZQNamedButtonKind> all();
// ZQButton's parameters for the button in a language.
ZQButtonParams params(ZQNamedButtonKind kind, const TavrixText& texts, ZQNamedButtonParams given);
// The view: ZQButton with those parameters, in the language of the place.
engine::view::ViewPtr make(ZQNamedButtonKind kind, ZQNamedButtonParams given);
}  // namespace ZQNamedButtons

#define ZQ_NAMED_BUTTON(cls, member, ...)                                                  \
  struct cls {                                                                             \
    static engine::view::ViewPtr make(ZQNamedButtonParams params = {}) {                   \
      return ZQNamedButtons::make(ZQNamedButtonKind::member, std::move(params));           \
    }                                                                                      \
  };
#include "ui/components/buttons/zq_named_button_table.inc"
#undef ZQ_NAMED_BUTTON

}  // namespace tavrix
