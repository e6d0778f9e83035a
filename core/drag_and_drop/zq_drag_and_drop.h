#pragma once

// A region of a view that accepts files dragged onto it from the desktop. It
// tells its host when a drag comes in and goes, and hands over the dropped
// files as ZQPlatformFile values.
//
//   ZQDragAndDrop::make({.child = field,
//                        .onDragDone = [](const std::vector<ZQPlatformFile>& files) { upload(files); },
//                        .onDragEntered = [] { highlight(true); },
//                        .onDragExited = [] { highlight(false); }})

#include <functional>
#include <memory>
#include <vector>

#include "core/drag_and_drop/zq_drag_and_drop_controller.h"
#include "core/platform/zq_platform_file.h"
#include "core/reactive/zq_stateful_widget_view.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQDragAndDropParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  // After a drop, with the dropped files (also when none could be read).
  std::function<void(const std::vector<ZQPlatformFile>&)> onDragDone{};
  // When a drag enters the region.
  std::function<void()> onDragEntered{};
  // When a drag leaves the region without dropping.
  std::function<void()> onDragExited{};
};

class ZQDragAndDrop final : public engine::view::StatefulView {
 public:
  explicit ZQDragAndDrop(ZQDragAndDropParams p) : StatefulView(p.key), params(std::move(p)) {}
  static std::shared_ptr<const ZQDragAndDrop> make(ZQDragAndDropParams p) {
    return std::make_shared<const ZQDragAndDrop>(std::move(p));
  }
  std::unique_ptr<engine::view::StateBase> createState() const override;

  const ZQDragAndDropParams params;
};

namespace detail {

// The component's state: keeps the drop logic and the "drag over" model while
// the model's provider lives.
class ZQDragAndDropState final : public engine::view::State<ZQDragAndDrop> {
 public:
  void initState() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
  void dispose() override;

  ZQDragAndDropController& logic() { return *logic_; }
  // The model while the provider holds it, else null.
  const std::shared_ptr<ZQDragAndDropModel>& model() const { return model_; }

 private:
  std::unique_ptr<ZQDragAndDropController> logic_;
  std::shared_ptr<ZQDragAndDropModel> model_;
};

// Builds the drop region around the component's child, for the model's
// consumer.
class ZQDragAndDropView final : public ZQStatefulWidgetView<ZQDragAndDrop, ZQDragAndDropState> {
 public:
  using ZQStatefulWidgetView::ZQStatefulWidgetView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace detail

}  // namespace tavrix
