#pragma once

// The chat room ("zq-chat-room-app"): the messages said so far, the users
// present and an input line. Joining the chat and receiving are the chat
// stores' (and the footer's chat listener's); the room shows the stores and
// sends. A double-click on a user mentions the user in the input.

#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class ZQChatRoomApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQChatRoomApp(engine::view::KeyPtr key, ValueMapPtr parameters)
      : StatefulView(std::move(key)), parameters(std::move(parameters)) {}
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);

  std::unique_ptr<engine::view::StateBase> createState() const override;
  // "Chatroom" in both languages.
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;

  const ValueMapPtr parameters;
};

}  // namespace tavrix
