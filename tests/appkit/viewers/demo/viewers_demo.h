#pragma once

// The content viewers' pages of the demonstration window (viewers_demo.cpp).

#include "tests/support/fake_store/fake_viewer_examples.h"
#include "tests/ui/components/demo/components_demo.h"

namespace demo {

// The examples of every kind, seeded once into the frame's service.
const tavrix::fake::FakeViewerExamples& viewerExamples();

}  // namespace demo
