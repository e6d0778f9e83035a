#pragma once

// Whether a record is locked for editing, and by whom: an open lock when it
// is free, a closed lock in the tab indicator colour when somebody holds its
// edit lock or it lies in a folder locked by approval, dimmed for an
// inactive record, with a tooltip naming the holder. It asks the service
// after its first frame and again whenever the service announces that the
// record changed, was locked or was unlocked. An indicator only: a click
// does nothing.
//
//   ZQResourceLockIcon::make({.key = key(record->id), .record = record})

#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class IDatabaseObject;

struct ZQResourceLockIconParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<IDatabaseObject> record{};
};

class ZQResourceLockIcon final
    : public engine::view::ParamsView<ZQResourceLockIcon, ZQResourceLockIconParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
