#pragma once

// A headless view tree on the recording back end and virtual time.

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "reactive_test_support.h"

namespace tavrix::testing {

class ViewHarness : public ::testing::Test {
 protected:
  ViewHarness() {
    owner.setErrorHandler([this](const engine::view::View&, std::exception_ptr error) {
      buildErrors.push_back(engine::view::describeError(error));
    });
  }
  ~ViewHarness() override {
    // Tear the tree down while the scheduler is still installed.
    owner.setRootView(engine::view::Empty(), backend.host());
    owner.drawFrame();
  }

  void pump(engine::view::ViewPtr root) {
    owner.setRootView(std::move(root), backend.host());
    owner.drawFrame();
  }
  void frame() { owner.drawFrame(); }
  void microtasks() { time.scheduler.flushMicrotasks(); }

  // The texts shown, in tree order.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (auto* n : backend.host().findAll<engine::view::TextView>()) {
      out.push_back(n->viewAs<engine::view::TextView>()->params.text);
    }
    return out;
  }
  // Empty boxes (zero width and height) shown.
  std::size_t emptyBoxes() {
    std::size_t count = 0;
    for (auto* n : backend.host().findAll<engine::view::SizedBoxView>()) {
      const auto& p = n->viewAs<engine::view::SizedBoxView>()->params;
      if (p.width == 0.0 && p.height == 0.0 && !p.child) ++count;
    }
    return count;
  }

  VirtualTime time;
  LogCapture logs;
  engine::view::RecordingBackend backend;
  engine::view::BuildOwner owner{backend};
  std::vector<std::string> buildErrors;
};

}  // namespace tavrix::testing
