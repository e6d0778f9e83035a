#pragma once

// The build-version value: the text "Build <date> - <time>" stamped when the
// program is built, provided at the root and shown in the desktop's footer.

#include <memory>
#include <string>

#include "engine/view/view.h"

namespace tavrix {

class ZQBuildVersion final : public engine::view::StatelessView {
 public:
  explicit ZQBuildVersion(std::string text, engine::view::KeyPtr key = {})
      : StatelessView(std::move(key)), text(std::move(text)) {}

  // The year of the build text: its second blank-separated word up to the
  // first "-" ("2026" of "Build 2026-10-23 - 11:09:30").
  std::string buildYear() const;

  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;

  const std::string text;
};

}  // namespace tavrix
