#pragma once

// Keeps the routes that are open, so that the desktop can tell whether a
// dialog is showing.

#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"

namespace tavrix {

struct NavigatorRoute {
  std::string name{};
  bool isDialog = false;
};

class MyNavigatorObserver : public ZQChangeNotifier {
 public:
  // The navigator's route events.
  void didPush(const NavigatorRoute& route);
  void didPop(const std::string& name);
  void didRemove(const std::string& name);

  const std::vector<NavigatorRoute>& routes() const { return routes_; }
  // True when one of the open routes is a dialog.
  bool isDialogActive() const;
  // Logs the name of each open route at INFO (logger "MyNavigatorObserver").
  void dump() const;

  void notifyListeners() override;
  void dispose() override;

 private:
  std::vector<NavigatorRoute> routes_;
  bool disposed_ = false;
};

}  // namespace tavrix
