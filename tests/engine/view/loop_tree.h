#pragma once

// A headless view tree on the recording back end whose frames and animation
// ticks run on virtual time: a frame runs on a later turn of the loop after
// each change, and animations tick every 16 ms of the scheduler's clock.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/recording_backend.h"

namespace engine::view::testing {

class LoopTree : public ::testing::Test {
 protected:
  LoopTree() { owner.scheduleFramesOnLoop(); }

  // Shows root and runs the frames it asks for.
  void show(ViewPtr root) {
    owner.setRootView(std::move(root), backend.host());
    settle();
  }
  // Runs what is due now: micro-tasks and frames.
  void settle() { scheduler.runUntilIdle(); }
  void advance(std::chrono::milliseconds by) { scheduler.advance(by); }

  // The texts shown, in tree order.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (auto* n : backend.host().findAll<TextView>()) out.push_back(n->viewAs<TextView>()->params.text);
    return out;
  }
  // The views of type V shown, in tree order.
  template <class V>
  std::vector<const V*> shown() {
    std::vector<const V*> out;
    for (auto* n : backend.host().findAll<V>()) out.push_back(n->template viewAs<V>());
    return out;
  }
  // The first mounted state of type S, in tree order.
  template <class S>
  S& stateOf() {
    S* found = nullptr;
    std::function<void(Element&)> walk = [&](Element& e) {
      if (auto* s = dynamic_cast<S*>(e.stateBase()); s && !found) found = s;
      e.visitChildren(walk);
    };
    if (owner.rootElement()) walk(*owner.rootElement());
    if (!found) throw std::runtime_error(std::string("no mounted ") + typeid(S).name());
    return *found;
  }
  template <class V>
  const V& only() {
    auto all = shown<V>();
    if (all.size() != 1) throw std::runtime_error("expected one " + std::string(typeid(V).name()) + ", found " + std::to_string(all.size()));
    return *all[0];
  }

  // Declared first: the tree is torn down while the scheduler is installed.
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  RecordingBackend backend;
  BuildOwner owner{backend};
};

}  // namespace engine::view::testing
