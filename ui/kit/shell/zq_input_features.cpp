/*
 * Builds the small views that sit in a shell text field. Copy, paste, generate and clear share
 * featureButton(), the search mark is a bare icon, and peeking has a stateful button of its own.
 * Copy reads the controller at the press and paste only once the clipboard has answered, so each
 * works on the text and selection of that moment, not those of the build.
 */
#include "ui/kit/shell/zq_input_features.h"

#include "engine/view/clipboard.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/shell/zq_button.h"

namespace tavrix::shell {

namespace ev = engine::view;

namespace {

constexpr double kFeatureIconSize = 16;
constexpr double kFeatureButtonSize = 28;

// The button that shows the text while it is held.
class PeekButton final : public ev::StatefulView {
 public:
  explicit PeekButton(std::function<void(bool)> setRevealed) : setRevealed(std::move(setRevealed)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const std::function<void(bool)> setRevealed;
};

// Keeps whether the button is held and reports each change to the field through setRevealed. The
// icon follows the same flag, so the two change together.
class PeekButtonState final : public ev::State<PeekButton> {
 public:
  ev::ViewPtr build(ev::BuildContext&) override {
    auto reveal = [this](bool on) {
      // Release and exit both end a reveal, and an exit also comes without any press. This check
      // lets only a real change reach the field and cause a rebuild.
      if (held_ == on) return;
      held_ = on;
      if (view().setRevealed) view().setRevealed(on);
      setState();
    };
    ev::ViewPtr icon = ev::SizedBox(
        {.width = kFeatureButtonSize,
         .height = kFeatureButtonSize,
         .child = ev::Center(IconTheme::make({.size = kFeatureIconSize},
                                             ZQIcon::make(held_ ? ZQIcons::eyeOff : ZQIcons::eyeOn)))});
    return ev::Cursor({.shape = ev::CursorShape::Pointer,
                       .child = ev::Gesture({.child = icon,
                                             .onPointerDown = [reveal](const ev::PointerEvent& e) {
                                               // Only button 1 starts a reveal, while the release
                                               // of any button ends it.
                                               if (e.button == 1) reveal(true);
                                             },
                                             .onPointerUp = [reveal](const ev::PointerEvent&) { reveal(false); },
                                             .onExit = [reveal] { reveal(false); }})});
  }

  // If the button goes away while held, no release will reach it, so the field is told here to
  // obscure its text again. There is no setState(), as nothing is left to rebuild.
  void dispose() override {
    if (held_ && view().setRevealed) view().setRevealed(false);
  }

 private:
  bool held_ = false;
};

std::unique_ptr<ev::StateBase> PeekButton::createState() const { return std::make_unique<PeekButtonState>(); }

}  // namespace

ev::ViewPtr featureButton(ZQIcons icon, std::function<void()> onPressed) {
  // ZQIcon has no size of its own and reads the surrounding icon theme, so the size is set by
  // wrapping the button; without a theme the icon would fall back to 24.
  return IconTheme::make({.size = kFeatureIconSize},
                         ZQButton::make({.child = ZQIcon::make(icon),
                                         .mode = ZQButtonMode::ghost,
                                         .onPressed = std::move(onPressed),
                                         .compact = true}));
}

ev::ViewPtr ZQInputFeatureCopy::build(ev::BuildContext& context, const ZQInputFeatureField& field) const {
  // The controller and onCopy are copied into the closure, so a press does not depend on this
  // feature object still existing.
  return featureButton(ZQIcons::copy, [&context, controller = field.controller, onCopy = onCopy] {
    const auto text = ZQInputFeatureRules::textToCopy(controller->text(), controller->selectionStart(),
                                                      controller->selectionEnd());
    // With nothing to copy, the clipboard keeps its content and onCopy is not called.
    if (!text) return;
    ev::Clipboard::of(context).setText(*text);
    if (onCopy) onCopy();
  });
}

ev::ViewPtr ZQInputFeaturePaste::build(ev::BuildContext& context, const ZQInputFeatureField& field) const {
  return featureButton(ZQIcons::paste, [&context, controller = field.controller, guard = field.guard] {
    // Runs when the clipboard answers. An answer without text counts as an empty one: "abc" with 1
    // to 2 selected becomes "ac".
    auto apply = [controller](const std::optional<std::string>& pasted) {
      const auto text = ZQInputFeatureRules::pasteOver(controller->text(), controller->selectionStart(),
                                                       controller->selectionEnd(), pasted.value_or(""));
      if (!text) return;
      controller->setText(*text);
      // The old positions belong to the replaced text. After this, another paste changes nothing
      // until the field has a caret or selection again.
      controller->setSelection(-1, -1);
    };
    auto read = ev::Clipboard::of(context).readText();
    // Bound to the guard, an answer that arrives after the field has ended is dropped. Without a
    // guard it is applied whenever it comes, and the closure's share of the controller keeps that
    // object alive.
    if (guard != nullptr) {
      read.then(guard->bind(std::move(apply)));
    } else {
      read.then(std::move(apply));
    }
  });
}

ev::ViewPtr ZQInputFeatureGeneratePassword::build(ev::BuildContext&, const ZQInputFeatureField&) const {
  return featureButton(ZQIcons::key, [onGenerate = onGenerate] {
    if (onGenerate) onGenerate();
  });
}

ev::ViewPtr ZQInputFeatureSearch::build(ev::BuildContext&, const ZQInputFeatureField&) const {
  return ev::Padding({.padding = {.left = 6, .right = 2},
                      .child = ev::Center(IconTheme::make({.size = kFeatureIconSize}, ZQIcon::make(ZQIcons::search)))});
}

ev::ViewPtr ZQInputFeatureClear::build(ev::BuildContext&, const ZQInputFeatureField& field) const {
  return featureButton(ZQIcons::clear, [controller = field.controller] { controller->clear(); });
}

// The field may leave setRevealed empty; the button checks it before each call, and then only its
// icon changes.
ev::ViewPtr ZQInputFeaturePeek::build(ev::BuildContext&, const ZQInputFeatureField& field) const {
  return std::make_shared<const PeekButton>(field.setRevealed);
}

}  // namespace tavrix::shell
