#include "core/navigation/my_navigator_observer.h"

#include <algorithm>

#include "engine/log/logger.h"

namespace tavrix {

void MyNavigatorObserver::didPush(const NavigatorRoute& route) {
  routes_.push_back(route);
  notifyListeners();
}

void MyNavigatorObserver::didPop(const std::string& name) { didRemove(name); }

void MyNavigatorObserver::didRemove(const std::string& name) {
  auto it = std::find_if(routes_.rbegin(), routes_.rend(), [&name](const NavigatorRoute& r) { return r.name == name; });
  if (it == routes_.rend()) return;
  routes_.erase(std::next(it).base());
  notifyListeners();
}

bool MyNavigatorObserver::isDialogActive() const {
  return std::any_of(routes_.begin(), routes_.end(), [](const NavigatorRoute& r) { return r.isDialog; });
}

void MyNavigatorObserver::dump() const {
  const auto& logger = engine::log::Logger::get("MyNavigatorObserver");
  for (const auto& route : routes_) logger.info(route.name);
}

void MyNavigatorObserver::notifyListeners() {
  if (disposed_) return;
  ZQChangeNotifier::notifyListeners();
}

void MyNavigatorObserver::dispose() {
  disposed_ = true;
  ZQChangeNotifier::dispose();
}

}  // namespace tavrix
