/*
 * Lays out the page frame and moves its content panel to the left margin the scaffold model asks
 * for. didChangeDependencies finds the model and subscribes; each notification runs follow, which
 * sets a new target and starts the animation, and the builder reads margin() as it runs. The
 * controller must exist before the first follow, so initState makes it. The content sits below a
 * provider with its own copy of the model, so changes made there leave the enclosing model alone.
 */
#include "ui/kit/shell/zq_scaffold.h"

#include <string>

#include "core/reactive/zq_provider.h"
#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_divider.h"
#include "ui/kit/shell/zq_scaffold_model.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::shell {

namespace view = engine::view;

namespace {

class ZQScaffoldState final : public view::State<ZQScaffold> {
 public:
  void initState() override {
    margin_ = std::make_unique<view::AnimationController>(*this, view::AnimationParams{.duration = view().params.duration});
    // The content below a nested copy of the enclosing model; made once,
    // kept across rebuilds, disposed with the frame.
    body_ = ZQProvider<ZQScaffoldModel>::make({
        .create = [](view::BuildContext& provider) { return ZQProvider<ZQScaffoldModel>::of(provider).copyWith(); },
        .child = view().params.child,
        .disposeValue = true,
    });
  }

  void didUpdateView(const ZQScaffold& old) override {
    // Compared by pointer: only a different child object leads to a new provider view, otherwise
    // build hands out the same body_ again.
    if (old.params.child != view().params.child) {
      body_ = ZQProvider<ZQScaffoldModel>::make({
          .create = [](view::BuildContext& provider) { return ZQProvider<ZQScaffoldModel>::of(provider).copyWith(); },
          .child = view().params.child,
          .disposeValue = true,
      });
    }
  }

  void didChangeDependencies() override {
    // Throws the not-found failure before anything is shown.
    ZQScaffoldModel& model = ZQProvider<ZQScaffoldModel>::of(context());
    // Other dependencies, such as the theme read in build, can bring control here too. The same
    // model must not be subscribed to twice.
    if (&model == model_) return;
    // listener_ is an id of the old model, so it has to be removed before model_ is replaced.
    if (model_ != nullptr) model_->removeListener(listener_);
    model_ = &model;
    listener_ = model.addListener(guard().bind([this] { follow(false); }));
    // A model seen for the first time places the panel at once, without a move.
    follow(true);
  }

  void dispose() override {
    // Unsubscribes before the controller goes, because follow uses both.
    if (model_ != nullptr) model_->removeListener(listener_);
    margin_.reset();
  }

  view::ViewPtr build(view::BuildContext& context) override {
    const ZQShellColors& colors = ZQShellTheme::of(context).colors;
    std::vector<view::ViewPtr> rows = view().params.headers;
    rows.push_back(ZQDivider::make());
    rows.push_back(view::Expanded({.child = body_}));
    view::ViewPtr content = view::Column({.children = std::move(rows)});
    const std::string root = model_->rootScaffold() ? "true" : "false";
    // Serves as the panel's width and, negated, as its right offset: a width of 300 puts its left
    // edge exactly on the frame's right edge.
    const double slideout = model_->slideoutWidth();
    return view::Stack({.children = {
        view::Positioned({.left = 0, .top = 0, .right = 0, .bottom = 0,
                          .child = view::DecoratedBox({.color = colors.background})}),
        view::AnimatedBuilder({.key = view::key("scaffold-" + root),
                               .controller = margin_.get(),
                               .builder = [this](view::BuildContext&, double, const view::ViewPtr& panel) {
                                 // Only this Positioned is made anew while the margin moves; the
                                 // panel is the content built once per build and passed through.
                                 return view::Positioned({.left = margin(), .top = 0, .right = 0, .bottom = 0,
                                                          .child = panel});
                               },
                               .child = std::move(content)}),
        // The barrier that would close an open slide-out when tapped: off.
        nullptr,
        view::Positioned({.key = view::key(std::string("slideout")),
                          .top = 0,
                          .right = -slideout,
                          .bottom = 0,
                          .width = slideout,
                          .child = view::DecoratedBox({.color = colors.background})}),
    }});
  }

 private:
  // The content panel's left margin now: on its way from where it was to
  // where the model wants it.
  double margin() const { return from_ + (to_ - from_) * margin_->value(); }

  void follow(bool jump) {
    // The margin is 0 unless the model is a root with a fixed drawer.
    const double target = model_->rootScaffold() && model_->fixedDrawer() ? model_->drawerWidth() : 0;
    if (target != to_) {
      // margin() is read before to_ and the progress change, so a new move starts where the panel
      // is now. At value 0.5 on the way from 0 to 240 it stands at 120, and a return to 0 runs
      // from 120. A jump makes both ends equal, so the progress no longer matters.
      from_ = jump ? target : margin();
      to_ = target;
      margin_->setProgress(0);
      if (!jump) margin_->forward();
    }
    // The slide-out panel lies beyond the edge without moving: it is not
    // open.
    model_->setIsSlideoutOpen(false);
    // build also reads the slide-out width and the root flag, which the animation does not cover,
    // so each notification asks for a rebuild even with an unchanged target.
    if (!jump) setState([] {});
  }

  std::unique_ptr<view::AnimationController> margin_;
  view::ViewPtr body_;
  // Not owned. Null until the first didChangeDependencies; listener_ has a meaning only together
  // with it.
  ZQScaffoldModel* model_ = nullptr;
  view::ListenerId listener_ = 0;
  double from_ = 0, to_ = 0;
};

}  // namespace

std::unique_ptr<view::StateBase> ZQScaffold::createState() const { return std::make_unique<ZQScaffoldState>(); }

}  // namespace tavrix::shell
