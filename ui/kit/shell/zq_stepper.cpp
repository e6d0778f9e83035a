/*
 * Draws the steps as a column of numbered titles, each followed by its content in a Revealer that
 * is open for the current step alone. The controller owns the current index; jumpTo changes it and
 * notifies, the state's listener calls setState, and build reads the index again. The state itself
 * remembers just which steps have been current, so that their contents stay in the tree.
 */
#include "ui/kit/shell/zq_stepper.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::shell {
namespace {

namespace view = engine::view;
using view::ViewPtr;

class ZQStepperState final : public view::State<ZQStepper> {
 public:
  void initState() override { listen(); }
  void didUpdateView(const ZQStepper& old) override {
    if (old.params.controller != view().params.controller) listen();
  }
  void dispose() override { controller_.reset(); }

  ViewPtr build(view::BuildContext& context) override {
    const auto& p = view().params;
    const auto& style = ZQShellTheme::of(context);
    const std::size_t current = p.controller ? p.controller->current() : 0;
    // The flags only grow, so steps already visited keep theirs when the list changes length. The
    // bounds check below covers a controller whose index lies beyond the steps given here.
    if (reached_.size() < p.steps.size()) reached_.resize(p.steps.size(), false);
    if (current < reached_.size()) reached_[current] = true;
    std::vector<ViewPtr> rows;
    for (std::size_t i = 0; i < p.steps.size(); ++i) {
      const ZQStep& step = p.steps[i];
      // Colour goes by position, content by visits. After a jump from step 0 to step 2, step 1 is
      // coloured as reached while reached_[1] is still false and its content stays empty.
      const bool reached = i <= current;
      view::TextStyle title = style.metrics.typography.base;
      if (step.boldTitle || i == current) title.weight = 700;
      if (!reached) title.color = p.mutedTitle.value_or(style.colors.mutedForeground);
      ViewPtr number = view::DecoratedBox({
          .color = reached ? style.colors.primary : style.colors.muted,
          .radius = 14,
          .child = view::SizedBox({.width = 28,
                                   .height = 28,
                                   .child = view::Center(view::Text(
                                       std::to_string(i + 1),
                                       {.color = reached ? style.colors.primaryForeground : style.colors.mutedOnMuted,
                                        .size = 13,
                                        .weight = 600}))}),
      });
      rows.push_back(view::Row({.children = {number, view::Text(step.title, title)},
                                .spacing = 12,
                                .crossAlign = view::CrossAlign::Center}));
      rows.push_back(view::Revealer({.key = view::key(static_cast<int>(i)),
                                     .revealed = i == current,
                                     .child = view::Padding({.padding = {.left = 40, .top = 8, .bottom = 8},
                                                             .child = reached_[i] ? step.content : view::Empty()})}));
    }
    return view::Column({.children = std::move(rows), .spacing = 8, .crossAlign = view::CrossAlign::Stretch});
  }

 private:
  void listen() {
    // The callback captures this state, which is why dispose resets the binding.
    controller_.listen(view().params.controller, [this] { setState(); });
  }
  view::ListenerBinding<ZQStepperController> controller_;
  // The steps reached so far, whose contents are built.
  std::vector<bool> reached_;
};

}  // namespace

void ZQStepperController::jumpTo(std::size_t step) {
  // Without steps there is no last index, and steps_ - 1 below would wrap around. Otherwise a step
  // past the end is clamped: with 3 steps, next() at 2 asks for 3, gets 2 and returns without
  // notifying.
  if (steps_ == 0) return;
  if (step >= steps_) step = steps_ - 1;
  if (step == current_) return;
  current_ = step;
  notifyListeners();
}

std::unique_ptr<view::StateBase> ZQStepper::createState() const { return std::make_unique<ZQStepperState>(); }

}  // namespace tavrix::shell
