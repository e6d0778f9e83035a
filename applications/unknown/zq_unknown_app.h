#pragma once

// The fall-back application ("zq-unknown-app"): the applications store shows
// it in the tab of an application whose tag the registry does not know. It
// shows a picture of a camera that is off, whatever it was given, and its
// caption is "Unknown application".

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQUnknownApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  explicit ZQUnknownApp(engine::view::KeyPtr key) : StatefulView(std::move(key)) {}
  // The registry's builder; the parameters are not used.
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  // "assets/images/camera_off.png" of the application's files.
  static std::string picturePath();
};

}  // namespace tavrix
