#pragma once

// The application's interpolation and rendering hooks of the template
// editor: placeholders filled from the record being edited (the nearest
// ZQDatabaseObjectModel, its flat JSON), and the demonstration transparency
// and the three price strike-throughs run before every render.

#include "editor/lettrix/providers/lettrix_providers.h"

namespace tavrix::lettrix {

class ZQLettrixInterpolationProvider final : public LettrixInterpolationProvider {
 public:
  // Fails with the provider look-up's error when no record model is above the context.
  std::string doInterpolate(BuildContext& context, const std::string& text);
  // Through the base type (as the canvas asks): without data of its own the
  // record's fields fill the text.
  std::string doInterpolate(BuildContext& context, const std::string& text, const ValueMap& data) override;
};

class ZQLettrixScriptingProvider final : public LettrixScriptingProvider {
 public:
  void onBeforeRender(BuildContext& context, CanvasModel& canvasModel) override;
  void onAfterRender(BuildContext& context, CanvasModel& canvasModel) override;
};

}  // namespace tavrix::lettrix
