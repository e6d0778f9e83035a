#pragma once

// A validation message in a red box 600 wide, in a light text colour;
// nothing for an empty message.

#include <string>

#include "engine/view/view.h"

namespace tavrix {

struct ZQInputErrorParams {
  engine::view::KeyPtr key{};
  std::string message{};
};

class ZQInputError final : public engine::view::StatelessView {
 public:
  explicit ZQInputError(ZQInputErrorParams p) : StatelessView(p.key), params(std::move(p)) {}
  static engine::view::ViewPtr make(ZQInputErrorParams p);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQInputErrorParams params;
};

}  // namespace tavrix
