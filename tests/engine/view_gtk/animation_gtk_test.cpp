#include <gtest/gtest.h>
#include <gtkmm.h>

#include "engine/view/basic_views.h"
#include "engine/view/element.h"
#include "engine/view/animation.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

// Shows the value of an animation that runs once, on the window's frame clock.
class Fader final : public StatefulView {
 public:
  std::unique_ptr<StateBase> createState() const override;
};
class FaderState final : public State<Fader> {
 public:
  void initState() override {
    fade.addListener([this] { values.push_back(fade.value()); });
    fade.forward();
  }
  ViewPtr build(BuildContext&) override {
    return AnimatedBuilder({.controller = &fade, .builder = [](BuildContext&, double v, const ViewPtr&) {
                              return Text(v >= 1 ? "done" : "running");
                            }});
  }
  // Long enough to span several frames on a loaded machine.
  AnimationController fade{*this, {.duration = std::chrono::milliseconds(1000)}};
  std::vector<double> values;
};
std::unique_ptr<StateBase> Fader::createState() const { return std::make_unique<FaderState>(); }

TEST_F(GtkHost, AnimationsTickFromTheFrameClock) {
  open(std::make_shared<Fader>());
  FaderState* fader = nullptr;
  std::function<void(Element&)> walk = [&](Element& e) {
    if (auto* s = dynamic_cast<FaderState*>(e.stateBase())) fader = s;
    e.visitChildren(walk);
  };
  walk(*host.owner().rootElement());
  ASSERT_NE(fader, nullptr);
  // Over when the controller says so; the last value is then shown.
  ASSERT_TRUE(pumpUntil([&] { return fader->fade.status() == AnimationStatus::completed; }));
  EXPECT_FALSE(fader->fade.isAnimating());
  EXPECT_TRUE(pumpUntil([&] { return withText<Gtk::Label>(window, "done") != nullptr; }));
  // Several frames, each further on.
  EXPECT_GT(fader->values.size(), 3u);
  EXPECT_TRUE(std::is_sorted(fader->values.begin(), fader->values.end()));
  EXPECT_DOUBLE_EQ(fader->values.back(), 1);
}

}  // namespace
}  // namespace engine::view::gtk
