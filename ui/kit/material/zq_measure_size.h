#pragma once

// Reports the size its child is laid out at, after the frame and only when it
// changed (the first layout always reports; a child that goes is reported once
// as having no size). Unless visible, the child is not painted but is laid
// out, keeps its state and takes input as if it were shown: the data grid
// measures cells this way.

#include <functional>
#include <optional>

#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix::material {

struct ZQMeasureSizeParams {
  engine::view::KeyPtr key{};
  std::function<void(std::optional<engine::view::Size>)> onChange{};
  engine::view::ViewPtr child{};
  bool visible = false;
};

class ZQMeasureSize final : public engine::view::StatelessView {
 public:
  explicit ZQMeasureSize(ZQMeasureSizeParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQMeasureSizeParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQMeasureSizeParams params;
};

// A keyboard focus-traversal group around its child: Tab moves through the
// child's focusable views before it leaves the group. The desktop moves the
// focus through a container's widgets in order before leaving it, so the
// group is the child in a container of its own.
struct ZQFocusGroupParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
};

class ZQFocusGroup final : public engine::view::StatelessView {
 public:
  explicit ZQFocusGroup(ZQFocusGroupParams params) : StatelessView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQFocusGroupParams params);
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const ZQFocusGroupParams params;
};

}  // namespace tavrix::material
