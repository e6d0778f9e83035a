#pragma once

// The shell's text: the text of every shell control (button labels, select
// entries, placeholders). It wraps unless told otherwise; nowrap keeps it on
// one line. It is never dimmed by itself but follows an enclosing disabled
// region (ZQDisabled).
//
//   ZQText::make("Sign in")
//   ZQTextExtension::dimmed(ZQText::make("--"))   // a placeholder's faded colour

#include <optional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix::shell {

struct ZQTextParams {
  engine::view::KeyPtr key{};
  std::string text{};
  // Unset: wraps.
  std::optional<bool> softWrap{};
  // One line; overrides softWrap.
  bool noWrap = false;
  // Merged over the surrounding text style.
  std::optional<engine::view::TextStyle> style{};
  std::optional<int> maxLines{};
};

class ZQText final : public engine::view::ParamsView<ZQText, ZQTextParams> {
 public:
  using ParamsView::ParamsView;
  using ParamsView::make;
  static engine::view::ViewPtr make(std::string text, std::optional<engine::view::TextStyle> style = std::nullopt);
  // One line.
  static engine::view::ViewPtr nowrap(std::string text);

  bool wraps() const { return !params.noWrap && params.softWrap.value_or(true) && params.maxLines.value_or(2) > 1; }
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

namespace ZQTextExtension {
// The text in the colour scheme's muted text colour lightened by 100, the
// faded colour of placeholders.
engine::view::ViewPtr dimmed(engine::view::ViewPtr text);
// A one-line text that scrolls sideways (wheel or touch pad) where it is
// longer than its room, instead of being cut off: the labels of side-bar
// entries.
engine::view::ViewPtr scrollsSideways(engine::view::ViewPtr text);
}  // namespace ZQTextExtension

// The child's texts in the typography's monospace style.
class ZQMonospaceFont final : public engine::view::StatelessView {
 public:
  explicit ZQMonospaceFont(engine::view::ViewPtr child) : child(std::move(child)) {}
  static engine::view::ViewPtr make(engine::view::ViewPtr child);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const engine::view::ViewPtr child;
};

}  // namespace tavrix::shell
