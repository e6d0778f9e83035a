#pragma once

// The slide-out area of the shop's applications: the component of the
// child slide-out that the applications store records for the
// application's tab (the last one while it closes), and the area closed
// when that child stops.

#include <memory>
#include <string>

#include "engine/view/view.h"

namespace engine::view {
class GlobalKey;
}

namespace tavrix {

class ZQApplicationStoppedEvent;
class ZQApplicationsStore;

class ZQShopSlideoutArea {
 public:
  explicit ZQShopSlideoutArea(std::string applicationId);

  engine::view::ViewPtr current(const ZQApplicationsStore* store);
  // A child of this application stopped: closes the open area of the
  // scaffold (true); false when the view is to be rebuilt instead, or the
  // event is another application's (`ours` false).
  bool closeOnStop(const ZQApplicationStoppedEvent& event, bool open, bool& ours) const;

  const std::shared_ptr<engine::view::GlobalKey>& scaffoldKey() const { return scaffoldKey_; }

 private:
  std::string applicationId_;
  engine::view::ViewPtr remembered_;
  std::shared_ptr<engine::view::GlobalKey> scaffoldKey_;
};

}  // namespace tavrix
