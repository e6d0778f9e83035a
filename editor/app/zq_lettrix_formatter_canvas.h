#pragma once

// The canvas of the template formatter: the editor's canvas, disabled, under
// the application's image provider (the service's previews, and the file
// references of the PDF export) and the edition's interpolation and scripting
// providers (those of the customer's set above it, the application's where
// there is none), so that a formatted template shows its pictures and fills
// its placeholders from the record below which the formatter puts it. It is
// the canvas of ZQLettrixCanvas from the program's start.

#include <memory>

#include "engine/view/key.h"
#include "engine/view/view.h"

namespace tavrix::lettrix {

class ZQLettrixFormatterCanvas final : public engine::view::StatefulView {
 public:
  // canvasKey: the key of the canvas itself (its state is the ILettrixCanvas).
  explicit ZQLettrixFormatterCanvas(std::shared_ptr<engine::view::GlobalKey> canvasKey) : canvasKey(std::move(canvasKey)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const std::shared_ptr<engine::view::GlobalKey> canvasKey;
};

}  // namespace tavrix::lettrix
