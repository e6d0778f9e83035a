#pragma once

// A view tree of the desktop kit on the recording back end, on virtual time:
// show a root, let time pass, and read what is shown.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "tests/core/reactive/reactive_test_support.h"

namespace tavrix::testing {

class KitViewTest : public ::testing::Test {
 protected:
  KitViewTest() { owner.scheduleFramesOnLoop(); }
  ~KitViewTest() override {
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
  }
  void pump(engine::view::ViewPtr root) {
    owner.setRootView(std::move(root), backend.host());
    owner.drawFrame();
  }
  void advance(std::chrono::milliseconds by) {
    time.scheduler.advance(by);
    owner.drawFrame();
  }
  template <class V>
  std::vector<const V*> all() {
    std::vector<const V*> out;
    for (const auto* node : backend.host().findAll<V>()) out.push_back(node->template viewAs<V>());
    return out;
  }
  // The texts shown, without the glyphs of icons drawn from a font.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto* t : all<engine::view::TextView>()) {
      if (t->params.style.family != "Material Icons") out.push_back(t->params.text);
    }
    return out;
  }

  VirtualTime time;
  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
};

}  // namespace tavrix::testing
