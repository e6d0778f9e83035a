#pragma once

// The fall-back slide-out ("zq-unknown-slideout"): the applications store
// shows it in the place of a slide-out whose tag the registry does not know,
// with that slide-out's description as parameters. It shows what was asked
// for as a read-only JSON tree (the payload opened as a tree of its own) and
// closes with its Close button. Its caption is "Unknown slideout".

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQUnknownSlideout final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQUnknownSlideout(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  // What the tree shows: the parameters as a JSON object whose "payload",
  // when there is one, is a JSON object too (a JSON text read, a map as it
  // is, anything else an empty object). None without parameters.
  static Value shownParameters(const ValueMapPtr& parameters);

  // Absent when the registry was given none.
  const ValueMapPtr parameters;
};

}  // namespace tavrix
