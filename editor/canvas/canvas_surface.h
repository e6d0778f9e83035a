#pragma once

// The canvas's drawing area and, while a text is edited, the text field
// laid over that text (unrotated, at the current zoom). Its context is the
// one the models' setters are given.

#include <memory>

#include "engine/view/listenable.h"
#include "engine/view/view.h"

namespace tavrix::lettrix {

class LettrixCanvasState;

class CanvasSurface final : public engine::view::StatefulView {
 public:
  CanvasSurface(engine::view::KeyPtr key, LettrixCanvasState* canvas, std::shared_ptr<engine::view::ChangeNotifier> repaint)
      : StatefulView(std::move(key)), canvas(canvas), repaint(std::move(repaint)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  LettrixCanvasState* const canvas;
  const std::shared_ptr<engine::view::ChangeNotifier> repaint;
};

}  // namespace tavrix::lettrix
