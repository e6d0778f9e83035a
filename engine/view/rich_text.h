#pragma once

// A paragraph of styled spans, some of them links:
//
//   RichText({.spans = {{.text = "Read the "},
//                       {.text = "terms", .link = "terms"},
//                       {.text = " first.", .style = {.italic = true}}},
//             .onLink = [this](const std::string& target) { open(target); }});
//
// A span's style applies over the paragraph's. A span with a link target is a
// link: underlined in the theme's link colour unless its style says
// otherwise, with the pointer a hand over it; a click, or Enter once Tab has
// reached it, calls onLink with its target. Span texts and targets are shown
// and handed on as they are: nothing in them is ever taken as markup.

#include <functional>
#include <string>
#include <vector>

#include "engine/view/render_view.h"
#include "engine/view/style.h"

namespace engine::view {

struct TextSpan {
  std::string text{};
  TextStyle style{};
  std::string link{};  // the target handed to onLink; empty: no link
  bool operator==(const TextSpan&) const = default;
};

struct RichTextParams {
  KeyPtr key{};
  std::vector<TextSpan> spans{};
  TextStyle style{};  // of the whole paragraph
  TextAlign align = TextAlign::Start;
  bool wrap = true;
  bool selectable = false;
  std::function<void(const std::string& target)> onLink{};
};
class RichTextView final : public LeafRenderView {
 public:
  explicit RichTextView(RichTextParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const RichTextParams params;
};
ViewPtr RichText(RichTextParams p);

}  // namespace engine::view
