#pragma once

// The look-ahead field: a text field that, while it has the keyboard focus,
// shows a box of suggestions directly under it, in the window's overlay. The
// suggestions come from the creator's search, asked 300 ms after the text
// last changed (an empty text is searched too); choosing one with a click or
// with Down, Up and Enter hands it to onSelected, closes the box and leaves
// the focus in the field. The field never changes the text itself.
//
//   LookAheadField<std::string>::make({
//       .builder = [](BuildContext&, auto text, auto focus) {
//         return TextInput({.controller = text, .focusNode = focus});
//       },
//       .controller = text_,   // owned by the creator, as is the focus node
//       .focusNode = focus_,
//       .itemBuilder = [](BuildContext&, const std::string& s) { return Padding({.padding = EdgeInsets::all(8), .child = Text(s)}); },
//       .onSelected = [this](const std::string& s) { text_->setText(s); },
//       .suggestionsCallback = [this](const std::string& text) { return searchNames(text); },
//   })
//
// The box opens when the field gains the focus and closes when it loses it
// (Tab, or a click outside the field and the box); a click in the box leaves
// the focus in the field. After a choice or Escape, typing or a click in the
// field opens it again. The box lies 5 px below the field, as wide as the
// field and at most as tall as the room down to the window's bottom (it
// never moves above the field), on the desktop kit's card with rounded
// corners and a shadow. It unrolls from the field and rolls back in 200 ms,
// and follows the number of suggestions it shows in 200 ms too; it shows
// nothing while no suggestion is found. When a scroll view around the field
// scrolls, the box is placed again 50 ms after the last scroll. While it is
// open it takes Down, Up, Enter and Escape from the text field; while it is
// closed they reach the text field as usual.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/timer.h"
#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"
#include "ui/kit/look_ahead/floater.h"
#include "ui/kit/look_ahead/floater_geometry.h"
#include "ui/kit/look_ahead/suggestions_controller.h"
#include "ui/kit/look_ahead/suggestions_field_connectors.h"
#include "ui/kit/look_ahead/suggestions_search.h"

namespace tavrix {

namespace look_ahead {
// The box's look and timing.
inline constexpr engine::async::Millis kQuietTime{300};
inline constexpr int kAnimationMs = 200;
// After the last scroll of a scroll view around the field, the box is placed
// again.
inline constexpr engine::async::Millis kScrollQuietTime{50};
inline constexpr double kGap = 5;
// The area of the box below a field (in the overlay's coordinates).
engine::view::Rect boxArea(const engine::view::Rect& field, engine::view::Size overlay);
// The background of the highlighted suggestion.
engine::view::ColorRef hoverColor();
// The box's surface around its content: the desktop kit's card, rounded by
// 8 and raised (a shadow), not clipping its content.
engine::view::ViewPtr boxDecoration(engine::view::BuildContext& context, engine::view::ViewPtr content);
}  // namespace look_ahead

// What the box gives the list inside it: the scroll controller of its
// scrolling, and where the list reports the height it needs.
struct SuggestionsBoxScope final : public engine::view::InheritedView {
  SuggestionsBoxScope(std::shared_ptr<engine::view::ScrollController> scroll, std::function<void(double)> onContentHeight,
                      engine::view::ViewPtr child)
      : InheritedView(std::move(child)), scroll(std::move(scroll)), onContentHeight(std::move(onContentHeight)) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const SuggestionsBoxScope&>(old).scroll != scroll;
  }
  const std::shared_ptr<engine::view::ScrollController> scroll;
  const std::function<void(double)> onContentHeight;
};

template <class T>
struct LookAheadFieldParams {
  engine::view::KeyPtr key{};
  // Builds the text field from the controller and focus node given below.
  std::function<engine::view::ViewPtr(engine::view::BuildContext&, std::shared_ptr<engine::view::TextEditingController>,
                                      std::shared_ptr<engine::view::FocusNode>)>
      builder{};
  std::shared_ptr<engine::view::TextEditingController> controller{};
  std::shared_ptr<engine::view::FocusNode> focusNode{};
  // The view of one suggestion; the box makes it clickable and highlights it.
  std::function<engine::view::ViewPtr(engine::view::BuildContext&, const T&)> itemBuilder{};
  std::function<void(const T&)> onSelected{};
  SuggestionsCallback<T> suggestionsCallback{};
};

// One suggestion in the box: the creator's view on the hover colour while it
// is highlighted, scrolled into the middle of the list when it becomes so; a
// click chooses it.
template <class T>
struct SuggestionRowParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<SuggestionsController<T>> controller{};
  T suggestion{};
  engine::view::ViewPtr child{};
  // Told where the row lies after the frame in which it became highlighted.
  std::function<void(const engine::view::Rect&)> onHighlighted{};
};
template <class T>
class SuggestionRow final : public engine::view::StatefulView {
 public:
  explicit SuggestionRow(SuggestionRowParams<T> p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const SuggestionRowParams<T> params;
};

template <class T>
class SuggestionRowState final : public engine::view::State<SuggestionRow<T>> {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) override {
    const auto& p = this->view().params;
    const bool highlighted = p.controller->highlightedSuggestion() == p.suggestion;
    if (highlighted && !wasHighlighted_) {
      context.addPostFrameCallback(this->guard().bind([this] {
        auto bounds = this->context().bounds();
        if (bounds && this->view().params.onHighlighted) this->view().params.onHighlighted(*bounds);
      }));
    }
    wasHighlighted_ = highlighted;
    return engine::view::DecoratedBox({
        .color = highlighted ? look_ahead::hoverColor() : engine::view::ColorRef(engine::view::Color{0, 0, 0, 0}),
        .child = engine::view::Cursor({
            .shape = engine::view::CursorShape::Pointer,
            .child = engine::view::Gesture({
                .child = p.child,
                .onTap = [controller = p.controller, suggestion = p.suggestion] { controller->select(suggestion); },
            }),
        }),
    });
  }

 private:
  bool wasHighlighted_ = false;
};

template <class T>
std::unique_ptr<engine::view::StateBase> SuggestionRow<T>::createState() const {
  return std::make_unique<SuggestionRowState<T>>();
}

// The list of suggestions in the box. While a search runs it keeps showing
// the last suggestions it had; it shows nothing (a box of no size) when there
// are none yet, the search failed or found nothing. After each frame it
// tells the box the height its rows need.
template <class T>
struct SuggestionsListParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<SuggestionsController<T>> controller{};
  std::function<engine::view::ViewPtr(engine::view::BuildContext&, const T&)> itemBuilder{};
};
template <class T>
class SuggestionsList final : public engine::view::StatefulView {
 public:
  explicit SuggestionsList(SuggestionsListParams<T> p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const SuggestionsListParams<T> params;
};

template <class T>
class SuggestionsListState final : public engine::view::State<SuggestionsList<T>> {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) override {
    const auto& p = this->view().params;
    const SuggestionsController<T>& c = *p.controller;
    box_ = context.dependOnInheritedViewOfExactType<SuggestionsBoxScope>();
    std::optional<std::vector<T>> suggestions = c.suggestions();
    if (c.isLoading()) {
      if (!suggestions) suggestions = lastSuggestions_;
    } else if (suggestions) {
      lastSuggestions_ = suggestions;
    }
    context.addPostFrameCallback(this->guard().bind([this] { reportHeight(); }));
    showsNothing_ = c.error() || !suggestions || suggestions->empty();
    if (showsNothing_) return engine::view::Empty();
    std::vector<engine::view::ViewPtr> rows;
    for (std::size_t i = 0; i < suggestions->size(); ++i) {
      const T& s = (*suggestions)[i];
      rows.push_back(std::make_shared<SuggestionRow<T>>(SuggestionRowParams<T>{
          .key = engine::view::key(static_cast<int>(i)),
          .controller = p.controller,
          .suggestion = s,
          .child = p.itemBuilder ? p.itemBuilder(context, s) : engine::view::Empty(),
          .onHighlighted = [this](const engine::view::Rect& row) { centre(row); },
      }));
    }
    if (c.effectiveDirection() == VerticalDirection::up) std::reverse(rows.begin(), rows.end());
    return engine::view::Column({.children = std::move(rows)});
  }

 private:
  // An empty list needs no height; a list not laid out yet (no bounds) says
  // nothing.
  void reportHeight() {
    if (!box_ || !box_->onContentHeight) return;
    if (showsNothing_) {
      box_->onContentHeight(0);
    } else if (auto bounds = this->context().bounds()) {
      box_->onContentHeight(bounds->height);
    }
  }
  // Scrolls the box so that the row lies in the middle of what it shows.
  void centre(const engine::view::Rect& row) {
    auto list = this->context().bounds();
    if (!box_ || !box_->scroll || !list) return;
    const double inContent = row.y - list->y;
    const double shown = box_->scroll->viewportExtent();
    box_->scroll->jumpTo(inContent + row.height / 2 - shown / 2);
  }

  const SuggestionsBoxScope* box_ = nullptr;
  bool showsNothing_ = true;
  std::optional<std::vector<T>> lastSuggestions_;
};

template <class T>
std::unique_ptr<engine::view::StateBase> SuggestionsList<T>::createState() const {
  return std::make_unique<SuggestionsListState<T>>();
}

// The box's animation around the list: it unrolls from the field in 200 ms
// when the controller opens (the standard easing), rolls back when it closes
// and is removed once rolled back; in between its height follows the height
// the list needs in 200 ms. It is never taller than its floating area, and
// scrolls the list beyond that.
template <class T>
struct SuggestionsBoxAnimationParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<SuggestionsController<T>> controller{};
  engine::view::ViewPtr child{};
  std::chrono::milliseconds duration{look_ahead::kAnimationMs};
};
template <class T>
class SuggestionsBoxAnimation final : public engine::view::StatefulView {
 public:
  explicit SuggestionsBoxAnimation(SuggestionsBoxAnimationParams<T> p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const SuggestionsBoxAnimationParams<T> params;
};

template <class T>
class SuggestionsBoxAnimationState final : public engine::view::State<SuggestionsBoxAnimation<T>> {
 public:
  void initState() override {
    const auto& p = this->view().params;
    unroll_ = std::make_unique<engine::view::AnimationController>(
        *this, engine::view::AnimationParams{.duration = p.duration, .curve = engine::view::Curve::standard});
    resize_ = std::make_unique<engine::view::AnimationController>(
        *this, engine::view::AnimationParams{.duration = p.duration, .initialProgress = 1});
    unrollListener_ = unroll_->addListener([this] { onUnrolled(); });
    hidden_ = !p.controller->isOpen();
    listening_.listen(p.controller, [this] { onOpenedChanged(); });
    if (p.controller->isOpen()) unroll_->forward();
  }

  void dispose() override {
    listening_.reset();
    unroll_->removeListener(unrollListener_);
    unroll_.reset();
    resize_.reset();
  }

  engine::view::ViewPtr build(engine::view::BuildContext& context) override {
    if (hidden_) return engine::view::Empty();
    const FloaterData* area = Floater::maybeOf(context);
    auto box = std::make_shared<SuggestionsBoxScope>(scroll_, this->guard().bind([this](double h) { contentHeight(h); }),
                                                     this->view().params.child);
    const bool up = this->view().params.controller->effectiveDirection() == VerticalDirection::up;
    return engine::view::AnimatedBuilder({
        .controller = resize_.get(),
        .builder = [this, area = area ? std::optional<double>(area->size.height) : std::nullopt, up](
                       engine::view::BuildContext&, double, const engine::view::ViewPtr& list) {
          // Until the list has said what it needs, it takes its own height.
          std::optional<double> height;
          if (measured_) height = (from_ + (to_ - from_) * resize_->value()) * unroll_->value();
          if (height && area) height = std::min(*height, *area);
          return engine::view::Align({.y = up ? 1.0 : 0.0,
                                      .child = engine::view::SizedBox({
                                          .height = height,
                                          .child = engine::view::ScrollView({.child = list, .controller = scroll_}),
                                      })});
        },
        .child = std::move(box),
    });
  }

 private:
  void onOpenedChanged() {
    if (this->view().params.controller->isOpen()) {
      if (hidden_) this->setState([this] { hidden_ = false; });
      unroll_->forward();
    } else {
      unroll_->reverse();
    }
  }
  void onUnrolled() {
    if (unroll_->status() == engine::view::AnimationStatus::dismissed && !hidden_) {
      this->setState([this] { hidden_ = true; });
    } else {
      this->setState([] {});
    }
  }
  // The list needs another height: the box moves there from where it is.
  void contentHeight(double height) {
    if (!measured_) {
      // The first height: the box unrolls to it, without growing besides.
      measured_ = true;
      from_ = to_ = height;
      resize_->setProgress(1);
      this->setState([] {});
      return;
    }
    if (height == to_) return;
    from_ = from_ + (to_ - from_) * resize_->value();
    to_ = height;
    resize_->setProgress(0);
    resize_->forward();
  }

  std::unique_ptr<engine::view::AnimationController> unroll_, resize_;
  engine::view::ListenerId unrollListener_ = 0;
  engine::view::ListenerBinding<SuggestionsController<T>> listening_;
  std::shared_ptr<engine::view::ScrollController> scroll_ = std::make_shared<engine::view::ScrollController>();
  bool hidden_ = true;
  bool measured_ = false;
  double from_ = 0, to_ = 0;
};

template <class T>
std::unique_ptr<engine::view::StateBase> SuggestionsBoxAnimation<T>::createState() const {
  return std::make_unique<SuggestionsBoxAnimationState<T>>();
}

// The field as the kit's components build it; LookAheadField is the Material
// kit's form of it.
template <class T>
class RawLookAheadField : public engine::view::StatefulView {
 public:
  explicit RawLookAheadField(LookAheadFieldParams<T> p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const LookAheadFieldParams<T> params;
};

template <class T>
class LookAheadField final : public RawLookAheadField<T> {
 public:
  using RawLookAheadField<T>::RawLookAheadField;
  static engine::view::ViewPtr make(LookAheadFieldParams<T> p) {
    return std::make_shared<const LookAheadField>(std::move(p));
  }
};

// Owns the field's suggestions controller (a new one each time the field is
// put in the tree) and ties it to the text field; the text controller and
// the focus node stay the creator's.
template <class T>
class RawLookAheadFieldState final : public engine::view::State<RawLookAheadField<T>> {
 public:
  void initState() override {
    const auto& p = this->view().params;
    controller_ = std::make_shared<SuggestionsController<T>>();
    listening_.listen(controller_, [this] { onControllerChanged(); });
    // A resize asks the target to report again and the box to be placed
    // again.
    this->guard().track(controller_->resizes().listen([this](const auto&) {
      if (controller_->isOpen()) link_->notifyListeners();
    }));
    box_ = std::make_unique<SuggestionsFieldBoxConnector<T>>(controller_);
    focus_ = std::make_unique<SuggestionsFieldFocusConnector<T>>(controller_, p.focusNode);
    highlight_ = std::make_unique<SuggestionsFieldHighlightConnector<T>>(controller_);
    select_ = std::make_unique<SuggestionsFieldSelectConnector<T>>(controller_, [this](const T& suggestion) {
      if (auto onSelected = this->view().params.onSelected) onSelected(suggestion);
    });
    this->context().addPostFrameCallback(this->guard().bind([this] { box_->start(); }));
  }

  // The scroll connector: the box is placed again 50 ms after the last
  // scroll of the nearest scroll view around the field, while it is open.
  void didChangeDependencies() override {
    auto scroll = engine::view::nearestScrollController(this->context());
    if (scroll == scrolling_.target()) return;
    scrolling_.listen(std::move(scroll), [this] {
      resizeTimer_ = engine::async::Timer::run(look_ahead::kScrollQuietTime, this->guard().bind([this] {
        if (controller_->isOpen()) controller_->resize();
      }));
    });
  }

  void didUpdateView(const RawLookAheadField<T>& old) override {
    const auto& p = this->view().params;
    if (old.params.focusNode != p.focusNode) {
      focus_ = std::make_unique<SuggestionsFieldFocusConnector<T>>(controller_, p.focusNode);
    }
    if (old.params.controller != p.controller && search_) makeSearch();
  }

  // The ties go first, as the pieces below the field would, then the
  // controller: a field that goes leaves the focus where it is.
  void dispose() override {
    resizeTimer_.cancel();
    scrolling_.reset();
    search_.reset();
    select_.reset();
    highlight_.reset();
    focus_.reset();
    box_.reset();
    listening_.reset();
    controller_->dispose();
  }

  engine::view::ViewPtr build(engine::view::BuildContext& context) override {
    const auto& p = this->view().params;
    auto controller = controller_;
    engine::view::ViewPtr field = p.builder ? p.builder(context, p.controller, p.focusNode) : engine::view::Empty();
    return std::make_shared<SuggestionsControllerProvider<T>>(
        controller,
        Floater::make({
            .child = FloaterTarget::make({
                .link = link_,
                .child = engine::view::Gesture({
                    .child = engine::view::Focus({
                        .child = std::move(field),
                        .onPreviewKey = [this](const engine::view::KeyEvent& key) { return highlight_->onKey(key); },
                    }),
                    .onPointerDown = [controller](const engine::view::PointerEvent&) {
                      onSuggestionsFieldPress(*controller);
                    },
                }),
            }),
            .builder = [this](engine::view::BuildContext&) { return box(); },
            .link = link_,
            .padding = {.top = look_ahead::kGap},
            .direction = AxisDirection::down,
            .active = controller->isOpen(),
            .onTapOutside = [node = p.focusNode] {
              if (node) node->unfocus();
            },
        }));
  }

 private:
  void onControllerChanged() {
    if (controller_->isOpen() && !shown_) {
      // The box's content, with the search around it, exists from its first
      // opening on.
      shown_ = true;
      makeSearch();
    }
    this->setState();
  }

  void makeSearch() {
    const auto& p = this->view().params;
    search_ = std::make_unique<SuggestionsSearch<T>>(typename SuggestionsSearch<T>::Params{
        .controller = controller_,
        .text = p.controller,
        .suggestionsCallback = [this](const std::string& text) { return this->view().params.suggestionsCallback(text); },
        .quietTime = look_ahead::kQuietTime,
    });
    this->context().addPostFrameCallback(this->guard().bind([this] {
      if (search_) search_->start();
    }));
  }

  // The box: the list in its animation on the kit's card.
  engine::view::ViewPtr box() {
    auto list = std::make_shared<SuggestionsList<T>>(
        SuggestionsListParams<T>{.controller = controller_, .itemBuilder = this->view().params.itemBuilder});
    auto animated = std::make_shared<SuggestionsBoxAnimation<T>>(
        SuggestionsBoxAnimationParams<T>{.controller = controller_, .child = std::move(list)});
    return std::make_shared<SuggestionsControllerProvider<T>>(
        controller_, engine::view::Builder({.builder = [animated](engine::view::BuildContext& context) {
          return look_ahead::boxDecoration(context, animated);
        }}));
  }

  std::shared_ptr<SuggestionsController<T>> controller_;
  engine::view::ListenerBinding<SuggestionsController<T>> listening_;
  std::unique_ptr<SuggestionsFieldBoxConnector<T>> box_;
  std::unique_ptr<SuggestionsFieldFocusConnector<T>> focus_;
  std::unique_ptr<SuggestionsFieldHighlightConnector<T>> highlight_;
  std::unique_ptr<SuggestionsFieldSelectConnector<T>> select_;
  std::unique_ptr<SuggestionsSearch<T>> search_;
  std::shared_ptr<FloaterLink> link_ = std::make_shared<FloaterLink>();
  engine::view::ListenerBinding<engine::view::ScrollController> scrolling_;
  engine::async::ScopedTimer resizeTimer_;
  bool shown_ = false;
};

template <class T>
std::unique_ptr<engine::view::StateBase> RawLookAheadField<T>::createState() const {
  return std::make_unique<RawLookAheadFieldState<T>>();
}

}  // namespace tavrix
