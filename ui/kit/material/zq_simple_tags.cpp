/*
 * Lays out one stateful tag per text in a wrapping row. ZQSimpleTags::build copies its parameters
 * into one shared list, where the tags look up their style, decoration and callbacks. TagState
 * binds those callbacks to its own text through forward and fades in when created. It times long
 * presses itself: pointer down starts the timer, and pointer up, leaving the tag or dispose
 * cancels it.
 */
#include "ui/kit/material/zq_simple_tags.h"

#include <map>

#include "engine/async/timer.h"
#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/key.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material {

namespace view = engine::view;

namespace {

class TagState final : public view::State<ZQSimpleTagsContainer> {
 public:
  // Runs once per state, so a tag that keeps its key across a rebuild does not fade in again.
  void initState() override { fade_.forward(); }

  view::ViewPtr build(view::BuildContext&) override {
    const std::string& label = view().params.tag;
    const ZQSimpleTagsParams& p = *view().params.list;
    const view::TextStyle style = p.textStyleFor ? p.textStyleFor(label) : view::TextStyle{};
    view::ViewPtr text = view::Cursor({.shape = p.cursor, .child = ZQText::make({.style = style, .text = label})});
    view::ViewPtr icon = view::SizedBox({});
    if (p.icon) {
      icon = view::Cursor({.shape = view::CursorShape::Pointer,
                           .child = view::Gesture({.child = p.icon, .onTap = [onIconTap = forward(p.onIconTap)] {
                                                     // forward gives an empty function when the list has
                                                     // no callback, and calling an empty std::function
                                                     // throws.
                                                     if (onIconTap) onIconTap();
                                                   }})});
    }
    // A decoration from decorationFor replaces the common one as a whole; the two are not merged.
    const ZQBoxDecoration decoration = p.decorationFor ? p.decorationFor(label) : p.decoration;
    view::ViewPtr box = decoration.decorate(
        view::Row({.children = {text, icon}, .spacing = 4, .crossAlign = view::CrossAlign::Center}),
        view::EdgeInsets::all(20.0 / 3.0));
    view::ViewPtr tag = view::Gesture({.child = box,
                                       .onTap = forward(p.onTap),
                                       .onDoubleTap = forward(p.onDoubleTap),
                                       .onPointerDown = [this](const view::PointerEvent&) { startLongPress(); },
                                       .onPointerUp = [this](const view::PointerEvent&) { longPress_.cancel(); },
                                       .onExit = [this] { longPress_.cancel(); }});
    return view::Padding({.padding = {.top = 10},
                          .child = view::AnimatedBuilder({.controller = &fade_,
                                                          .builder = [](view::BuildContext&, double v, const view::ViewPtr& child) {
                                                            return view::Opacity({.opacity = v, .child = child});
                                                          },
                                                          .child = tag})});
  }

  // The timer's callback captures this, so it must not fire after the state is gone.
  void dispose() override { longPress_.cancel(); }

 private:
  // The list's callback called with this tag; none without one.
  std::function<void()> forward(const TagCallback& callback) const {
    // An empty result, rather than a wrapper that does nothing, lets the receiver see that there
    // is no handler.
    if (!callback) return nullptr;
    // Callback and text are captured by copy, so the result needs neither this state nor its
    // current view.
    return [callback, tag = view().params.tag] { callback(tag); };
  }

  void startLongPress() {
    if (!view().params.list->onLongPress) return;
    longPress_ = engine::async::Timer::run(ZQSimpleTagsContainer::kLongPress, [this] {
      // The callback is looked up again when the time is up, since a rebuild during the wait may
      // have brought another list, or one without it.
      if (auto onLongPress = forward(view().params.list->onLongPress)) onLongPress();
    });
  }

  view::AnimationController fade_{*this, {.duration = ZQSimpleTagsContainer::kFadeIn, .curve = view::Curve::easeIn}};
  engine::async::ScopedTimer longPress_;
};

}  // namespace

std::unique_ptr<view::StateBase> ZQSimpleTagsContainer::createState() const { return std::make_unique<TagState>(); }

view::ViewPtr ZQSimpleTags::build(view::BuildContext&) const {
  std::vector<view::ViewPtr> tags;
  std::map<std::string, int> seen;
  // One copy serves all the tags and lives as long as any of them holds it, independent of this
  // view.
  auto list = std::make_shared<const ZQSimpleTagsParams>(params);
  for (const std::string& tag : params.tags) {
    // Keyed by the text (and which of its repeats), so that the other tags
    // keep their state when one is removed.
    const int repeat = seen[tag]++;
    // The texts a, b, a get the keys 0:a, 0:b and 1:a. With the number first, the first colon
    // always ends it, so texts that contain colons cannot make two keys equal.
    tags.push_back(ZQSimpleTagsContainer::make({.key = view::key(std::to_string(repeat) + ":" + tag), .tag = tag, .list = list}));
  }
  return view::Wrap({.children = std::move(tags), .spacing = params.spacing, .runSpacing = 0});
}

}  // namespace tavrix::material
