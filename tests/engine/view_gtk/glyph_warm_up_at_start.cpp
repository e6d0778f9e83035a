// A set of its own: the glyphs of a process's first frame are warmed only
// while nothing has been painted, so each frame compared here is painted by
// a fresh copy of this program (the disabled test below), once with the
// warm-up and once without, on the same display.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/fonts.h"
#include "engine/view/glyph_warm_up.h"
#include "engine/view/layout_views.h"
#include "engine/view/rich_text.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/support/fixture_fonts.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

// Where the copy writes the pixels of its frame, and whether it warms.
constexpr const char* kShotVariable = "TAVRIX_WARM_UP_SHOT";
constexpr const char* kWarmVariable = "TAVRIX_WARM_UP_ON";

// Texts in the fixture font at several sizes and weights, the theme's font,
// a family no system has (drawn in a fallback), spans, inputs with a
// placeholder and an obscured text, and the late font, registered while the
// first texts are being warmed (which waits for the warm-up's thread).
ViewPtr frameToPaint() {
  const std::string fixture = tavrix::fixture_fonts::kFamily;
  const std::string late = tavrix::fixture_fonts::kLateFamily;
  std::vector<ViewPtr> rows = {
      Text("Sign in to continue", {.family = fixture, .size = 13}),
      Text("Forgot your password?", {.family = fixture, .size = 17, .weight = 700}),
      Text("The theme's own font 0123456789"),
      Text("A family nobody has", {.family = "No Such Family", .size = 15}),
      Text("Shown once its font comes", {.family = late, .size = 14}),
      RichText({.spans = {{.text = "Plain, "}, {.text = "bold", .style = {.weight = 700}}, {.text = " and large", .style = {.size = 20}}},
                .style = {.family = fixture, .size = 12}}),
      TextInput({.controller = std::make_shared<TextEditingController>(), .placeholder = "E-mail address"}),
      TextInput({.controller = std::make_shared<TextEditingController>("secret"), .obscure = true}),
  };
  return DefaultTextStyle({.style = {.family = fixture, .size = 14}, .child = Column({.children = std::move(rows), .spacing = 6})});
}

class GlyphWarmUpFrame : public GtkHost {};

// Run in a copy only: paints the frame and writes its pixels.
TEST_F(GlyphWarmUpFrame, DISABLED_PaintedByACopy) {
  const char* shot = std::getenv(kShotVariable);
  ASSERT_NE(shot, nullptr);
  ASSERT_FALSE(registerFontFile(tavrix::fixture_fonts::path()).empty());
  if (std::getenv(kWarmVariable) != nullptr) beginGlyphWarmUp();
  host.signal_first_frame().connect([] { registerFontFile(tavrix::fixture_fonts::latePath()); });
  open(frameToPaint());
  int x = 0, y = 0;
  window.get_window()->get_origin(x, y);
  const auto pixels = screenPixels(x, y, window.get_allocated_width(), window.get_allocated_height());
  ASSERT_FALSE(pixels.empty());
  std::ofstream(shot, std::ios::binary)
      .write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * sizeof pixels[0]));
}

// Run in a copy only: the warm-up takes no more texts, and its thread goes,
// once the first frame's painting has begun (every text of the frame is
// measured by then): what the thread holds is not kept through the painting.
TEST_F(GlyphWarmUpFrame, DISABLED_EndedByTheFirstPaintingOfACopy) {
  ASSERT_FALSE(registerFontFile(tavrix::fixture_fonts::path()).empty());
  beginGlyphWarmUp();
  std::optional<bool> warmingWhilePainted;
  window.signal_draw().connect(
      [&](const Cairo::RefPtr<Cairo::Context>&) {
        if (!warmingWhilePainted) warmingWhilePainted = warmingGlyphs();
        return false;
      },
      true);
  open(frameToPaint());
  ASSERT_TRUE(warmingWhilePainted.has_value()) << "the window was not painted";
  EXPECT_FALSE(*warmingWhilePainted) << "the warm-up still took texts while the first frame was painted";
}

// Runs the disabled test of this program that the filter names in a copy of
// the program, with the environment's variable set (or unset where null);
// whether it passed.
bool passedInACopy(const char* filter, const char* variable, const char* value) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (value != nullptr) {
      ::setenv(variable, value, 1);
    } else {
      ::unsetenv(variable);
    }
    const std::string only = std::string("--gtest_filter=") + filter;
    ::execl("/proc/self/exe", "glyph_warm_up_copy", "--gtest_also_run_disabled_tests", only.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs a copy of this program that paints the frame; its pixels.
std::vector<std::uint32_t> paintedByACopy(bool warm) {
  const fs::path shot = fs::temp_directory_path() / ("tavrix-warm-up-" + std::to_string(::getpid()) + (warm ? "-on" : "-off"));
  fs::remove(shot);
  ::setenv(kShotVariable, shot.c_str(), 1);
  EXPECT_TRUE(passedInACopy("GlyphWarmUpFrame.DISABLED_PaintedByACopy", kWarmVariable, warm ? "1" : nullptr))
      << "the copy failed";
  ::unsetenv(kShotVariable);
  std::ifstream in(shot, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(shot);
  std::vector<std::uint32_t> pixels(bytes.size() / sizeof(std::uint32_t));
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(pixels.size() * sizeof(std::uint32_t)),
            reinterpret_cast<char*>(pixels.data()));
  return pixels;
}

TEST(GlyphWarmUp, TheFirstFrameIsPaintedAsWithoutIt) {
  const auto without = paintedByACopy(false);
  const auto with = paintedByACopy(true);
  ASSERT_FALSE(without.empty());
  ASSERT_EQ(with.size(), without.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < with.size(); ++i) differing += with[i] != without[i];
  EXPECT_EQ(differing, 0u) << "of " << with.size() << " pixels";
  // The frame shows text: a blank frame would match trivially.
  std::size_t inked = 0;
  for (std::uint32_t pixel : with) inked += pixel != with.front();
  EXPECT_GT(inked, 500u);
}

TEST(GlyphWarmUp, EndsAsTheFirstFrameIsPainted) {
  EXPECT_TRUE(passedInACopy("GlyphWarmUpFrame.DISABLED_EndedByTheFirstPaintingOfACopy", kWarmVariable, nullptr));
}

}  // namespace
}  // namespace engine::view::gtk
