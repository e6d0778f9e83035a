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
// never moves above the field), and grows and shrinks in 200 ms. While it is
// open it takes Down, Up, Enter and Escape from the text field; while it is
// closed they reach the text field as usual.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/floater.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"
#include "ui/kit/look_ahead/floater_geometry.h"
#include "ui/kit/look_ahead/suggestions_controller.h"
#include "ui/kit/look_ahead/suggestions_field_connectors.h"
#include "ui/kit/look_ahead/suggestions_search.h"

namespace tavrix {

namespace look_ahead {
// The box's look and timing.
inline constexpr engine::async::Millis kQuietTime{300};
inline constexpr int kAnimationMs = 200;
inline constexpr double kGap = 5;
// The area of the box below a field (in the overlay's coordinates).
engine::view::Rect boxArea(const engine::view::Rect& field, engine::view::Size overlay);
// The background of the highlighted suggestion.
engine::view::ColorRef hoverColor();
}  // namespace look_ahead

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

// The list of suggestions in the box, shown while the box is open. While a
// search runs it keeps showing the last suggestions it had; it shows nothing
// (a box of no size) when there are none yet, the search failed or found
// nothing.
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
    std::optional<std::vector<T>> suggestions = c.suggestions();
    if (c.isLoading()) {
      if (!suggestions) suggestions = lastSuggestions_;
    } else if (suggestions) {
      lastSuggestions_ = suggestions;
    }
    if (c.error() || !suggestions || suggestions->empty()) return engine::view::Empty();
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
    const bool up = c.effectiveDirection() == VerticalDirection::up;
    if (up) std::reverse(rows.begin(), rows.end());
    // The rows unroll from the box's edge at the field when it opens and
    // roll back when it closes; the list scrolls beyond the room it has.
    return engine::view::ScrollView({
        .child = engine::view::Revealer({
            .revealed = c.isOpen(),
            .child = engine::view::Column({.children = std::move(rows)}),
            .transition = up ? engine::view::RevealTransition::SlideUp : engine::view::RevealTransition::SlideDown,
            .durationMs = look_ahead::kAnimationMs,
        }),
        .controller = scroll_,
        .shrinkWrap = true,
    });
  }

 private:
  // Scrolls the list so that the row lies in the middle of what it shows.
  void centre(const engine::view::Rect& row) {
    auto viewport = this->context().bounds();
    if (!viewport) return;
    const double inContent = row.y - viewport->y + scroll_->offset();
    scroll_->jumpTo(inContent + row.height / 2 - viewport->height / 2);
  }

  std::optional<std::vector<T>> lastSuggestions_;
  std::shared_ptr<engine::view::ScrollController> scroll_ = std::make_shared<engine::view::ScrollController>();
};

template <class T>
std::unique_ptr<engine::view::StateBase> SuggestionsList<T>::createState() const {
  return std::make_unique<SuggestionsListState<T>>();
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
    box_ = std::make_unique<SuggestionsFieldBoxConnector<T>>(controller_);
    focus_ = std::make_unique<SuggestionsFieldFocusConnector<T>>(controller_, p.focusNode);
    highlight_ = std::make_unique<SuggestionsFieldHighlightConnector<T>>(controller_);
    select_ = std::make_unique<SuggestionsFieldSelectConnector<T>>(controller_, [this](const T& suggestion) {
      if (auto onSelected = this->view().params.onSelected) onSelected(suggestion);
    });
    this->context().addPostFrameCallback(this->guard().bind([this] { box_->start(); }));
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
        engine::view::Floater({
            .anchor = engine::view::Gesture({
                .child = engine::view::Focus({
                    .child = std::move(field),
                    .onPreviewKey = [this](const engine::view::KeyEvent& key) { return highlight_->onKey(key); },
                }),
                .onPointerDown = [controller](const engine::view::PointerEvent&) { onSuggestionsFieldPress(*controller); },
            }),
            .content = shown_ ? box() : nullptr,
            .open = shown_,
            .area = look_ahead::boxArea,
            .onDismiss = [node = p.focusNode] {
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

  engine::view::ViewPtr box() {
    return std::make_shared<SuggestionsControllerProvider<T>>(
        controller_, std::make_shared<SuggestionsList<T>>(
                         SuggestionsListParams<T>{.controller = controller_, .itemBuilder = this->view().params.itemBuilder}));
  }

  std::shared_ptr<SuggestionsController<T>> controller_;
  engine::view::ListenerBinding<SuggestionsController<T>> listening_;
  std::unique_ptr<SuggestionsFieldBoxConnector<T>> box_;
  std::unique_ptr<SuggestionsFieldFocusConnector<T>> focus_;
  std::unique_ptr<SuggestionsFieldHighlightConnector<T>> highlight_;
  std::unique_ptr<SuggestionsFieldSelectConnector<T>> select_;
  std::unique_ptr<SuggestionsSearch<T>> search_;
  bool shown_ = false;
};

template <class T>
std::unique_ptr<engine::view::StateBase> RawLookAheadField<T>::createState() const {
  return std::make_unique<RawLookAheadFieldState<T>>();
}

}  // namespace tavrix
