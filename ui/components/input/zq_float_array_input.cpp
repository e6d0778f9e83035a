/*
 * Ties a ZQFloatInput to a ZQFloatList: typed text goes to list_->edit, Enter to list_->submit, a
 * tapped tag to list_->select and a tapped close icon to list_->remove. The list holds the values
 * and the selection, and build takes the tags from it, so a change shows once setState has asked
 * for a rebuild. The field keeps its own text, which therefore has to be written separately,
 * through inputKey_, after a submit or a selection.
 */
#include "ui/components/input/zq_float_array_input.h"

#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "ui/components/input/zq_float_input.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_simple_tags.h"

// GCC's optimiser takes the tag decoration's unset shadow for uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace tavrix {

namespace ev = engine::view;

std::unique_ptr<ev::StateBase> ZQFloatArrayInput::createState() const {
  return std::make_unique<ZQFloatArrayInputState>();
}

void ZQFloatArrayInputState::initState() { list_ = std::make_unique<ZQFloatList>(view().params.values); }

// Does nothing while the key finds no field state. setText runs no onChanged, so this write does
// not come back to the list as an edit.
void ZQFloatArrayInputState::setFieldText(const std::string& text) {
  if (auto* input = inputKey_->currentState<ZQFloatInputState>()) input->setText(text);
}

void ZQFloatArrayInputState::submit() {
  setState([this] { list_->submit(); });
  // Has to follow the submit, since selected() is read from the list as the submit left it.
  setFieldText(list_->selected());
  focusNode_->requestFocus();
  if (view().params.onChanged) view().params.onChanged(list_->values());
}

void ZQFloatArrayInputState::selectTag(const std::string& tag) {
  setState([this, tag] { list_->select(tag); });
  setFieldText(tag);
  focusNode_->requestFocus();
}

void ZQFloatArrayInputState::removeTag(const std::string& tag) {
  list_->remove(tag);
  if (view().params.onChanged) view().params.onChanged(list_->values());
  // The list is already changed and reported here; the empty setState serves just to have the tags
  // rebuilt.
  setState([] {});
}

ev::ViewPtr ZQFloatArrayInputState::build(ev::BuildContext&) {
  const auto& p = view().params;
  auto input = ZQFloatInput::make({.key = inputKey_,
                                   .text = list_->selected(),
                                   .label = [] { return std::string(); },
                                   .hint = [] { return std::string(); },
                                   .onChanged = [this](const std::string& text) { list_->edit(text); },
                                   .onSubmitted = [this] { submit(); },
                                   .focusNode = focusNode_,
                                   .bordered = true,
                                   .maximumValue = p.maximumValue});
  // The returned handler keeps the bare pointer, so `what` must outlive the view; the string
  // literals passed below do.
  auto trace = [](const char* what) {
    return [what](const std::string& tag) {
      engine::log::Logger::get("ZQFloatArrayInput").finest(std::string(what) + " " + tag);
    };
  };
  auto tags = material::ZQSimpleTags::make(
      {.cursor = ev::CursorShape::Text,
       .tags = list_->tags(),
       .onTap = [this](const std::string& tag) { selectTag(tag); },
       .onIconTap = [this](const std::string& tag) { removeTag(tag); },
       .onDoubleTap = trace("double tap on"),
       .onLongPress = trace("long press on"),
       .decoration = {.color = ev::Color::rgb(0xFFFFFF), .borderColor = ev::Color::rgb(0x9E9E9E), .borderWidth = 1},
       .icon = material::ZQIcon::make({.icon = material::ZQIcons::close, .color = ev::Color::rgb(0xED2E1C), .size = 12}),
       .spacing = 10,
       // Dark text on the white tags, in a dark theme too.
       .textStyleFor = [](const std::string&) { return ev::TextStyle{.color = ev::Color{0, 0, 0, 0.87}}; }});
  return ev::Column({.children = {input, tags}, .spacing = 10});
}

}  // namespace tavrix
