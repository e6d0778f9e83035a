#pragma once

// What every application and slide-out component is besides a view: it
// gives its caption. The tab container asks a component for it when a
// caption shows the component's id.
//
//   class ZQUsersApp final : public StatefulView, public ZQApplicationComponentMixin {
//     ZQCaptionFunction caption(BuildContext&) const override {
//       return captionOf([] { return std::string(rootTexts() ... ); });
//     }
//   };
//
// The function is called again whenever the caption is rebuilt, for
// instance when the language changes, so it reads the current language
// itself (rootTexts()) and never keeps the context it was asked with.

#include <functional>
#include <memory>
#include <string>

#include "engine/view/build_context.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

class ZQApplicationComponentMixin {
 public:
  virtual ~ZQApplicationComponentMixin() = default;
  virtual ZQCaptionFunction caption(engine::view::BuildContext& context) const = 0;
};

inline ZQCaptionFunction captionOf(std::function<std::string()> caption) {
  return std::make_shared<const std::function<std::string()>>(std::move(caption));
}

}  // namespace tavrix
