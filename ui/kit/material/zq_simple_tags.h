#pragma once

// A list of texts as a flowing row of small tags that fade in when first
// shown and answer a tap, a double tap, a long press and a tap on their icon
// (the caller's delete, usually) with the tag's text.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/pointer_views.h"
#include "engine/view/style.h"
#include "ui/kit/common/zq_box_decoration.h"

namespace tavrix::material {

using TagCallback = std::function<void(const std::string& tag)>;

struct ZQSimpleTagsParams {
  engine::view::KeyPtr key{};
  // Over a tag's text.
  engine::view::CursorShape cursor = engine::view::CursorShape::Default;
  std::vector<std::string> tags{};
  TagCallback onTap{};
  TagCallback onIconTap{};
  TagCallback onDoubleTap{};
  TagCallback onLongPress{};
  ZQBoxDecoration decoration{};
  // After each tag's text.
  engine::view::ViewPtr icon{};
  double spacing = 10;
  std::function<engine::view::TextStyle(const std::string&)> textStyleFor{};
  std::function<ZQBoxDecoration(const std::string&)> decorationFor{};
};

class ZQSimpleTags final : public engine::view::ParamsView<ZQSimpleTags, ZQSimpleTagsParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

// One tag: its text, looked and handled as the list's parameters say.
struct ZQSimpleTagsContainerParams {
  engine::view::KeyPtr key{};
  std::string tag{};
  std::shared_ptr<const ZQSimpleTagsParams> list{};
};

class ZQSimpleTagsContainer final
    : public engine::view::ParamsView<ZQSimpleTagsContainer, ZQSimpleTagsContainerParams, engine::view::StatefulView> {
 public:
  static constexpr std::chrono::milliseconds kFadeIn{450};
  static constexpr std::chrono::milliseconds kLongPress{500};
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
