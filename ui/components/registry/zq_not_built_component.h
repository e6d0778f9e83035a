#pragma once

// What a tag of the system creates until its component is built: a clear
// "<tag> is not built yet" in the component's place. An application tag
// (ending in "-app") gives an application with that text in its scaffold;
// a slide-out tag a slide-out with a Close button that stops it; a dialog
// tag a dialog with a Close button; any other tag a small marked box. Its
// caption is the tag. An application shows its open slide-out, as a built
// one does: it rebuilds when its start is reported and when a slide-out of
// its own stops.

#include <memory>
#include <string>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQNotBuiltComponent final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  enum class Kind { application, slideout, dialog, component };

  ZQNotBuiltComponent(std::string tag, engine::view::KeyPtr key, const ValueMapPtr& parameters);
  static Kind kindOf(const std::string& tag);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const std::string tag;
  const Kind kind;
  // The description of an application, slide-out or dialog (absent for
  // other components).
  const ZQApplicationInfoPtr info;
};

}  // namespace tavrix
