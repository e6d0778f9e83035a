/*
 * Keeps the typed text and hands it to the owner after a pause. An edit, Enter and the clear
 * button all lead to the same scheduling step, which uses one debounce key per box, so a later
 * event replaces the waiting call. A disabled box ignores all three. Disposing cancels the call
 * that still waits.
 */
#include "lists/brand/zq_brand_list_filter_simple.h"

#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/debounce_registry.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& boxLogger() { return engine::log::Logger::get("ZQBrandListFilterSimple"); }

class ZQBrandListFilterSimpleState final : public ev::State<ZQBrandListFilterSimple> {
 public:
  // Seeds the text from the owner, so that Enter before the first edit hands on the starting text
  // and not an empty one.
  void initState() override { text_ = view().params.text; }
  // The key must be the same pair that schedule uses, or the waiting call would not be found.
  void dispose() override { engine::async::cancelDebounce({this, "onChanged"}); }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    const auto& p = view().params;
    const std::string hint = std::string(texts.searchLabel());
    ViewPtr input = material::ZQTextInput::make({.key = input_,
                                                 .text = p.text,
                                                 .label = [text = std::string(texts.search())] { return text; },
                                                 .hint = [hint] { return hint; },
                                                 .labelInside = true,
                                                 .onChanged = [this](const std::string& text) { ON_Change(text); },
                                                 .onSubmitted = [this] { ON_Search(); },
                                                 .border = false,
                                                 .disabled = p.disabled,
                                                 // Dark ink on the field's white, in either theme.
                                                 .color = ev::ColorRef(ev::Color::rgb(0x000000, 0.87))});
    ViewPtr clear = material::ZQIconButton::make({.onPressed = [this] { ON_Clear(); },
                                                  .icon = material::ZQIcons::close,
                                                  .color = ev::ColorRef(ev::Color::rgb(0x000000, 0.87)),
                                                  .iconSize = 16,
                                                  .disabled = p.disabled});
    // The padding adds 10 at each side, so the inner width is 20 less: a width of 296 leaves 276
    // for the input and the clear button.
    return material::ZQDisabled::make(
        {.disabled = p.disabled,
         .child = ev::DecoratedBox({.color = ev::ColorRef(ev::Color::rgb(0xFFFFFF)),
                                    .borderColor = ev::ColorRef(ev::Color::rgb(0x000000, 0.45)),
                                    .borderWidth = 1,
                                    .radius = 16,
                                    .padding = ev::EdgeInsets::symmetric(10, 0),
                                    .child = ev::SizedBox({.width = p.width - 20,
                                                           .height = 30,
                                                           .child = ev::Row({.children = {ev::Expanded({.child = input}), clear},
                                                                             .crossAlign = ev::CrossAlign::Center})})})});
  }

 private:
  // The callback reads the text and the owner's function when it fires, not when it is scheduled.
  // With "a" typed at 0 ms and "ab" at 400 ms, the owner gets one call, with "ab", at about 1400
  // ms.
  void schedule() {
    engine::async::debounce({this, "onChanged"}, engine::async::Millis(ZQBrandListFilterSimple::kDelay),
                            guard().bind([this] {
                              if (view().params.onChanged) view().params.onChanged(text_);
                            }));
  }
  // The text is stored before the wait starts, as the delayed call takes it from the member.
  void ON_Change(const std::string& text) {
    ZQTracerMixin::trace(boxLogger(), text);
    if (view().params.disabled) return;
    setState([&] { text_ = text; });
    schedule();
  }
  // Enter doesn't send at once; it restarts the wait with the text unchanged.
  void ON_Search() {
    ZQTracerMixin::trace(boxLogger());
    if (!view().params.disabled) schedule();
  }
  // Empties the input through its own state, then goes the way of an ordinary edit with an empty
  // text. That second step doesn't depend on the input being found or on its reporting the
  // clearing itself; if it does report, the wait merely starts again under the same key.
  void ON_Clear() {
    ZQTracerMixin::trace(boxLogger());
    if (view().params.disabled) return;
    if (auto* field = input_->currentState<material::ZQTextInputState>()) field->clear();
    ON_Change("");
  }

  // The text the next delayed call hands on; the owner's text is copied into it only at the start.
  std::string text_;
  // Made once per state, so that rebuilds pass the input the same key and the clear handler can
  // look it up.
  std::shared_ptr<ev::GlobalKey> input_ = std::make_shared<ev::GlobalKey>();
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQBrandListFilterSimple::createState() const {
  return std::make_unique<ZQBrandListFilterSimpleState>();
}

}  // namespace tavrix
