#pragma once

// A vertical stepper: numbered step titles one under the other, the content
// of the current step shown under its title. A step's content is built when
// the step is first reached and then stays mounted (hidden while another
// step is current), so what was typed in it survives a visit to another one. The controller holds the current
// step and notifies when it changes.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/listenable.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix::shell {

class ZQStepperController final : public engine::view::ChangeNotifier {
 public:
  explicit ZQStepperController(std::size_t steps) : steps_(steps) {}
  std::size_t current() const { return current_; }
  std::size_t steps() const { return steps_; }
  // Within the steps; notifies when the step changes.
  void jumpTo(std::size_t step);
  void next() { jumpTo(current_ + 1); }
  void previous() { jumpTo(current_ == 0 ? 0 : current_ - 1); }

 private:
  std::size_t steps_;
  std::size_t current_ = 0;
};

struct ZQStep {
  std::string title{};
  bool boldTitle = false;
  engine::view::ViewPtr content{};
};

struct ZQStepperParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<ZQStepperController> controller{};
  std::vector<ZQStep> steps{};
  // The colour of the titles of the steps not yet reached, for a stepper on
  // another ground than the page (a filled card); the muted text colour when
  // none.
  std::optional<engine::view::ColorRef> mutedTitle{};
};

class ZQStepper final : public engine::view::StatefulView {
 public:
  explicit ZQStepper(ZQStepperParams p) : StatefulView(p.key), params(std::move(p)) {}
  static engine::view::ViewPtr make(ZQStepperParams p) { return std::make_shared<const ZQStepper>(std::move(p)); }
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQStepperParams params;
};

}  // namespace tavrix::shell
