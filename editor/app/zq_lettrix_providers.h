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

// The edition's providers, as the customer's set above the context holds
// them (ZQMetadataCallbackProviders); new ones of the application's where
// there is no set or it holds none of the editor's.
std::shared_ptr<LettrixInterpolationProvider> editionInterpolationProvider(BuildContext& context);
std::shared_ptr<LettrixScriptingProvider> editionScriptingProvider(BuildContext& context);

}  // namespace tavrix::lettrix
