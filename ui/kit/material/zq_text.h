#pragma once

// The desktop kit's text: a text in the surrounding default style with its
// own over it, inside a ZQDisabled of its disabled flag.
//
//   ZQText::make({.text = "Saved", .style = {.weight = 700}, .fade = true})
//
// A fading text keeps to one line and ends in an ellipsis where it does not
// fit (GTK 3 labels cannot fade out; an ellipsis is their way of saying the
// text goes on).

#include <functional>
#include <optional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix::material {

// A visible text of a component (label, hint, tooltip), asked for on every
// build so that it follows the current language.
using ZQTextCallback = std::function<std::string()>;

// What a text that does not fit does.
enum class ZQTextOverflow { clip, ellipsis, fade, visible };

struct ZQTextParams {
  engine::view::KeyPtr key{};
  engine::view::TextStyle style{};
  std::string text{};
  std::optional<engine::view::TextAlign> align{};
  std::optional<ZQTextOverflow> overflow{};
  bool disabled = false;
  bool fade = false;
  std::optional<bool> softWrap{};
  std::optional<int> maxLines{};
};

class ZQText final : public engine::view::ParamsView<ZQText, ZQTextParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix::material
