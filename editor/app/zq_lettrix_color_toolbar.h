#pragma once

// The editor's colour choice: the colour books' chooser, the colour field of
// the chosen book and the swatches of the colours the document already
// uses. A colour picked in the field or among the swatches is handed to
// onSelected (six upper-case hex digits); changing the book only opens the
// new book's colours.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/view.h"

namespace tavrix::lettrix {

struct ZQLettrixColorToolbarParams {
  engine::view::KeyPtr key{};
  std::optional<std::string> color{};  // RRGGBB
  std::vector<std::string> documentColors{};
  std::function<void(const std::string& hex)> onSelected{};
};

class ZQLettrixColorToolbar final : public engine::view::StatefulView {
 public:
  explicit ZQLettrixColorToolbar(ZQLettrixColorToolbarParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQLettrixColorToolbarParams params;
};

}  // namespace tavrix::lettrix
