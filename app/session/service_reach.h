#pragma once

// Whether the service has stopped answering a signed-in session. While it
// is lost, the desktop stays as the user left it and says so; the session
// controller asks the service again until it answers.

#include "core/reactive/zq_change_notifier.h"

namespace tavrix {

class ServiceReach final : public ZQChangeNotifier {
 public:
  bool lost() const { return lost_; }
  void setLost(bool lost) {
    if (lost == lost_) return;
    lost_ = lost;
    notifyListeners();
  }

 private:
  bool lost_ = false;
};

}  // namespace tavrix
