#pragma once

// The application's one interceptor of the request to go back: components
// register a callback, with a priority or without one, and a request asks
// them in order of ascending priority (those without one last), each group in
// the order of registration, until one answers that it handled the request.
//
//   auto onBack = makeBackButtonCallback([this] { return closeSheet(); });
//   BackButtonInterceptor::instance().add(onBack, 0);   // in initState
//   BackButtonInterceptor::instance().remove(onBack);   // in dispose
//
// While it holds a callback the interceptor observes the application's
// requests; with none it steps aside, so that a request goes straight on.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

// A registered callback is known by its identity: adding the same one twice
// registers it twice; removing it takes its first registration.
using BackButtonCallback = std::shared_ptr<const std::function<bool()>>;
BackButtonCallback makeBackButtonCallback(std::function<bool()> callback);

class BackButtonInterceptor {
 public:
  static BackButtonInterceptor& instance();

  void add(BackButtonCallback callback, std::optional<int> priority = std::nullopt);
  void remove(const BackButtonCallback& callback);
  // Asks the callbacks in order until one handles the request; whether one
  // did.
  engine::async::Future<bool> didPopRoute();

  // Whether it observes the application's requests (it holds a callback).
  bool isObserving() const { return observing_; }

 private:
  // By ascending priority; no priority is +infinity.
  std::map<double, std::vector<BackButtonCallback>> prioritizedCallbacks_;
  bool observing_ = false;
};

}  // namespace tavrix
