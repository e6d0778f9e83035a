/*
 * Checks how a slider value is clamped and snapped, and that a press handler reaches the clipboard
 * of its view's back end. The slider part is a plain table over sliderValue. The clipboard part
 * mounts a tree, draws a frame so that the button exists, then calls its handler directly.
 */
#include <gtest/gtest.h>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/clipboard.h"
#include "engine/view/element.h"
#include "engine/view/input_views.h"
#include "engine/view/recording_backend.h"

namespace engine::view {
namespace {

TEST(Slider, ValuesAreKeptOnStepsWithinTheRange) {
  struct Case {
    double value, min, max, step, shown;
  };
  // Step 0 turns snapping off, and halves go up: 4.5 becomes 5. With step 3 in [0, 10], 11 ends on
  // 9, the last step inside the range, not on 10 or 12.
  const Case cases[] = {
      {0.37, 0, 1, 0, 0.37},   {-3, 0, 1, 0, 0},     {7, 0, 1, 0, 1},       {4.4, 0, 10, 1, 4},
      {4.5, 0, 10, 1, 5},      {12, 0, 10, 1, 10},   {9.9, 0, 10, 3, 9},    {11, 0, 10, 3, 9},
      {7, 5, 25, 5, 5},        {23, 5, 25, 5, 25},   {-12, -20, 20, 10, -10}, {3, 5, 5, 1, 5},
      {0.26, 0, 1, 0.25, 0.25},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(sliderValue(c.value, c.min, c.max, c.step), c.shown)
        << c.value << " in [" << c.min << ", " << c.max << "] step " << c.step;
  }
}

// Headless views reach the back end's clipboard in memory.
TEST(Clipboard, ViewsReachTheClipboardOfTheirBackEnd) {
  RecordingBackend backend;
  BuildOwner owner{backend};
  owner.setRootView(Builder({.builder = [](BuildContext& context) {
                      return Button({.label = "Copy", .onPressed = [&context] { Clipboard::of(context).setText("Ça va"); }});
                    }}),
                    backend.host());
  owner.drawFrame();
  auto& clipboard = Clipboard::of(*owner.rootElement());
  // Before the first copy a read gives no value, which differs from an empty string.
  EXPECT_EQ(clipboard.readText().get(), std::nullopt);
  backend.host().findAll<ButtonView>().at(0)->viewAs<ButtonView>()->params.onPressed();
  EXPECT_EQ(clipboard.readText().get(), std::optional<std::string>("Ça va"));
  EXPECT_EQ(&clipboard, &backend.clipboard());
}

}  // namespace
}  // namespace engine::view
