/*
 * Draws a chat room page with a message list, a user list and an input box, and registers it with
 * the widget factory so that it can be made from a parameter map. Store notifications copy no
 * data: they set a dirty flag through setState, and the next build takes the lists from the stores
 * before drawing them. Sending goes the other way, from the input box through send() into the chat
 * command. Nothing here adds the sent text to the list, so a message shows once the store holds
 * it. The state lets go of its store listeners, bus handlers and timer in dispose().
 */
#include "applications/chat/zq_chat_room_app.h"

#include <cstdint>

#include "appkit/commands/zq_command_runner.h"
#include "applications/chat/zq_chat_room_model.h"
#include "applications/chat/zq_chat_texts.h"
#include "core/formatters/date_time_extension.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/data_stores/chat_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/listenable.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_chat_message.h"
#include "protocol/messages/tavrix_chat_user_entered.h"
#include "ui/components/buttons/zq_action_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// Constructed during static initialisation, which ties the tag to fromMap; no code here reads the
// constant afterwards.
const ZQWidgetFactory::Registration kChatRoomApp(tags::kChatRoomApp, &ZQChatRoomApp::fromMap);

const engine::log::Logger& chatLog() { return engine::log::Logger::get("ZQChatRoomApp"); }

constexpr ev::Color kMentionColor = ev::Color::rgb(0xF44336);
constexpr ev::Color kSelectedColor = ev::Color::rgb(0xCFD8DC);
// 0xDD is 221, so the second argument is 221 / 255, about 0.87. The divisor is a double because
// integer division would give 0.
constexpr ev::Color kSelectedText = ev::Color::rgb(0x000000, 0xDD / 255.0);
// Both lists pass this as their fixed item extent, so a row has to fit into it: the divider takes
// 1 and leaves 31 for the content.
constexpr double kRowHeight = 32;

ev::ViewPtr bordered(ev::BuildContext& context, ev::ViewPtr child) {
  const auto& style = ZQMaterialTheme::of(context);
  return ev::DecoratedBox({.borderColor = style.colors.divider, .borderWidth = 1, .child = std::move(child)});
}

// Shared by both lists. The content expands over the height left by the divider, and a row that is
// not selected passes no colour at all, so whatever lies behind it shows. The key has to be unique
// within its list.
ev::ViewPtr row(ev::BuildContext& context, bool selected, ev::ViewPtr content, std::function<void()> onTap,
                std::function<void()> onDoubleTap, ev::KeyPtr key) {
  const auto& style = ZQMaterialTheme::of(context);
  return ev::Gesture(
      {.key = std::move(key),
       .child = ev::Column({.children = {ev::Expanded({.child = ev::DecoratedBox(
                                                           {.color = selected ? std::optional<ev::ColorRef>(kSelectedColor)
                                                                              : std::nullopt,
                                                            .padding = ev::EdgeInsets::symmetric(10, 0),
                                                            .child = ev::Align({.x = 0,
                                                                                .child = std::move(content)})})}),
                                         ev::SizedBox({.height = 1, .child = ev::DecoratedBox({.color = style.colors.divider})})},
                            .crossAlign = ev::CrossAlign::Stretch}),
       .onTap = std::move(onTap),
       .onDoubleTap = std::move(onDoubleTap)});
}

class ZQChatRoomState final : public ev::State<ZQChatRoomApp> {
 public:
  void initState() override {
    ZQTracerMixin::trace(chatLog());
    auto& c = context();
    bus_ = ZQProvider<EventBus>::maybeOf(c);
    user_ = ZQProvider<ZQUserInfoModel>::maybeOf(c);
    auto client = ZQProvider<Client>::maybeOf(c);
    // Every provider is looked up with maybeOf and may be missing, so the members taken from them
    // are tested before this class uses them.
    model_ = std::make_unique<ZQChatRoomModel>(client, user_, [](std::exception_ptr e) {
      ZQErrorHandlingMixin::doReportErrorResult(e);
    });
    runner_ = std::make_unique<ZQCommandRunner>(
        ZQCommandServices{.client = client.get(),
                          .bus = bus_,
                          .user = user_,
                          .reportError = [](std::exception_ptr e) { ZQErrorHandlingMixin::doReportErrorResult(e); }},
        runnerGuard_);
    // The first read of the stores follows the listening, so the page starts with what they
    // already hold and does not wait for a notification. Without a store its list stays empty.
    messagesStore_.listen(ZQProvider<ChatMessagesStore>::maybeOf(c), guard().bind([this] { ON_Messages(); }));
    usersStore_.listen(ZQProvider<ChatUsersStore>::maybeOf(c), guard().bind([this] { ON_Users(); }));
    if (messagesStore_) messages_ = messagesStore_->find();
    if (usersStore_) usersStore_->refresh(users_, usersSeen_);
    // Parameters may be null and componentId may be absent or no string; componentId_ then stays
    // empty and ON_Activation ignores every event.
    if (const auto& p = view().parameters; p && p->get("componentId").isString()) {
      componentId_ = p->get("componentId").asString();
    }
    if (bus_) {
      // The owner and the name together identify a handler, so dispose() has to repeat these same
      // names. Both handlers capture this and must be gone before the state is.
      bus_->registerHandler<ZQApplicationActivateEvent>(this, "EB_ApplicationActivate",
                                                        [this](const ZQApplicationActivateEvent& e) { ON_Activation(e.info); });
      bus_->registerHandler<ZQApplicationDeactivateEvent>(
          this, "EB_ApplicationDeactivate", [this](const ZQApplicationDeactivateEvent& e) { ON_Activation(e.info); });
    }
  }

  void dispose() override {
    if (bus_) {
      bus_->unregisterHandler(this, "EB_ApplicationActivate");
      bus_->unregisterHandler(this, "EB_ApplicationDeactivate");
    }
    messagesStore_.reset();
    usersStore_.reset();
    scrollTimer_.cancel();
  }

  void ON_Activation(const ZQApplicationInfoPtr& info) {
    // The empty setState changes no field and only asks for a rebuild, since becoming active or
    // inactive alters nothing stored here.
    if (info && !componentId_.empty() && info->componentId == componentId_) setState({});
  }

  // The stores' lists are read once a frame, however many messages came
  // since the last one (a storm of them redraws once a frame, not once a
  // message).
  void ON_Messages() {
    // The count is compared with the list last taken, so a notification that leaves the number of
    // messages as it was causes no redraw. While the flag is set, further messages need nothing
    // more, as the coming build reads them all.
    if (messagesStore_->count() == messages_.size() || messagesDirty_) return;
    // Measured before the new rows can move the end. Either end counts: with a maximum offset of
    // 960, a reader at 0 or 960 is taken to the newest message, while one at 320 keeps the place.
    const bool atEdge = messagesScroll_->offset() <= 0 || messagesScroll_->offset() >= messagesScroll_->maxOffset();
    setState([&] { messagesDirty_ = true; });
    if (atEdge && !scrollTimer_.isActive()) {
      // The delay lets a build take the new messages first, so the jump goes to a row that exists.
      // One pending timer serves a whole burst: messages at 0, 30 and 60 ms lead to a single jump
      // at about 100 ms.
      scrollTimer_ = engine::async::Timer::run(engine::async::Millis(100), guard().bind([this] {
        // On an empty list size() - 1 would wrap round to the largest index, hence the test.
        if (!messages_.empty()) messagesScroll_->jumpToIndex(messages_.size() - 1);
      }));
    }
  }

  void ON_Users() {
    // Unlike ON_Messages this compares no counts, so a change that leaves the number of users
    // equal is drawn too.
    if (!usersDirty_) setState([&] { usersDirty_ = true; });
  }

  // Called from build() only. The row builders index messages_ and users_ later, against an item
  // count taken in that same build, so the lists must not be replaced anywhere between two builds.
  void takeStores() {
    if (messagesDirty_ && messagesStore_) messages_ = messagesStore_->find();
    if (usersDirty_ && usersStore_) usersStore_->refresh(users_, usersSeen_);
    messagesDirty_ = usersDirty_ = false;
  }

  void ON_UsernameDoubleClick(const std::string& name) {
    ZQTracerMixin::trace(chatLog(), name);
    // The caret after the mention, nothing selected: the next key goes on
    // with the message.
    input_->setText(chatMentionText(input_->text(), name));
    // The double click landed on the user list, so the focus is moved to the input for typing on.
    focus_->requestFocus();
  }

  void send() {
    const std::string input = input_->text();
    // Input that yields no message to send is left in the box and starts no command.
    if (chatMessageToSend(input).empty()) return;
    // Cleared before the command runs, so a second press at once finds an empty box and does not
    // send the text twice. The command works on the copy in input.
    input_->setText("");
    chatSendCommand()
        .run({{.runner = *runner_,
               .guard = guard(),
               .texts = TavrixText::lasting(TavrixText::of(context())),
               .log = engine::log::Logger::get("ZQChatRoomApp")},
              {.model = *model_, .input = input}})
        .then(guard().bind([this](auto&&...) { focus_->requestFocus(); }));
  }

  // The account name is read once per build and captured by value, so the row builder does not
  // depend on locals of this call. It is empty when nobody is signed in.
  ev::ViewPtr messageList(ev::BuildContext& context) {
    const auto& account = user_ ? user_->signedInUserInfo() : nullptr;
    const std::string me = account ? account->userName : std::string();
    return bordered(
        context,
        ev::ListView({.itemCount = messages_.size(),
                      .itemExtent = kRowHeight,
                      .itemBuilder = [this, me](ev::BuildContext& c, std::size_t i) -> ev::ViewPtr {
                        const auto& m = messages_[i];
                        const bool selected = selectedMessage_ == static_cast<std::ptrdiff_t>(i);
                        // Only the text of a message that mentions the
                        // signed-in account is red, not its time and sender.
                        const ev::TextStyle style{
                            .color = selected ? std::optional<ev::ColorRef>(kSelectedText) : std::nullopt, .size = 13};
                        // A mention takes precedence over the selection colour, so its text stays
                        // red in a selected row; otherwise it follows the other columns.
                        const ev::TextStyle said{.color = chatMentions(m->message, me)
                                                              ? std::optional<ev::ColorRef>(kMentionColor)
                                                              : style.color,
                                                 .size = 13};
                        auto content = ev::Row(
                            {.children = {ev::Text(DateTimeExtension::toFormattedDateTime(m->timestamp.toLocal()), style),
                                          ev::Text(m->userName, style),
                                          ev::Flexible({.child = ev::Text({.text = chatRowText(m->message),
                                                                           .style = said,
                                                                           .ellipsize = true})})},
                             .spacing = 20,
                             .crossAlign = ev::CrossAlign::Center});
                        const auto index = static_cast<std::ptrdiff_t>(i);
                        return row(
                            c, selected, std::move(content),
                            [this, index] { setState([&] { selectedMessage_ = selectedMessage_ == index ? -1 : index; }); },
                            [this, index] { setState([&] { selectedMessage_ = index; }); },
                            ev::key(std::to_string(m->timestamp.millisecondsSinceEpoch()) + "/" + std::to_string(i)));
                      },
                      .controller = messagesScroll_}));
  }

  ev::ViewPtr userList(ev::BuildContext& context) {
    return bordered(context,
                    ev::ListView({.itemCount = users_.size(),
                                  .itemExtent = kRowHeight,
                                  .itemBuilder = [this](ev::BuildContext& c, std::size_t i) -> ev::ViewPtr {
                                    const auto& u = users_[i];
                                    const bool selected = selectedUser_ == u->userName;
                                    // A copy for the callbacks, which may run after users_ has
                                    // been refreshed.
                                    const std::string name = u->userName;
                                    return row(
                                        c, selected,
                                        ev::Text(name, {.color = selected ? std::optional<ev::ColorRef>(kSelectedText)
                                                                          : std::nullopt,
                                                        .size = 13}),
                                        [this, name] {
                                          setState([&] { selectedUser_ = selectedUser_ == name ? std::string() : name; });
                                        },
                                        [this, name] {
                                          setState([&] { selectedUser_ = name; });
                                          ON_UsernameDoubleClick(name);
                                        },
                                        ev::key("user/" + std::to_string(u->userId)));
                                  },
                                  .controller = usersScroll_}));
  }

  // Enter and the button both end in send(), which reads the controller itself; that is why the
  // submitted string is ignored.
  ev::ViewPtr inputBox(ev::BuildContext& context) {
    const TavrixText& common = TavrixText::of(context);
    const ZQChatTexts texts(common);
    return bordered(
        context,
        ev::Padding({.padding = ev::EdgeInsets::all(12),
                     .child = ev::Column(
                         {.children = {ev::Text(std::string(common.message()), {.size = 12}),
                                       ev::Row({.children = {ev::Expanded({.child = ev::TextInput(
                                                                               {.controller = input_,
                                                                                .focusNode = focus_,
                                                                                .placeholder = std::string(texts.messageHint()),
                                                                                .onSubmitted = [this](const std::string&) { send(); }})}),
                                                             ZQFlatButton::make(
                                                                 {.label = [t = std::string(common.send())] { return t; },
                                                                  .onPressed = [this] { send(); }})},
                                                .spacing = 12,
                                                .crossAlign = ev::CrossAlign::Center})},
                          .spacing = 8,
                          .crossAlign = ev::CrossAlign::Stretch})}));
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    // Has to come first, since both lists below take their item count from the refreshed vectors.
    takeStores();
    auto scaffoldModel = ZQProvider<ZQScaffoldModel>::maybeOf(context);
    auto body = ev::Padding(
        {.padding = ev::EdgeInsets::all(20),
         .child = ev::Column(
             {.children = {ev::Expanded({.child = ev::Row({.children = {ev::Expanded({.child = messageList(context)}),
                                                                        ev::SizedBox({.width = 200, .child = userList(context)})},
                                                           .spacing = 20,
                                                           .crossAlign = ev::CrossAlign::Stretch})}),
                           ev::SizedBox({.height = 112, .child = inputBox(context)})},
              .spacing = 20,
              .crossAlign = ev::CrossAlign::Stretch})});
    return ZQApplicationScaffold::make({
        .caption = view().caption(context),
        .body = std::move(body),
        .roomForCloseButton = !(scaffoldModel && scaffoldModel->fixedDrawer()),
    });
  }

 private:
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::unique_ptr<ZQChatRoomModel> model_;
  // The runner of the room's command, before its guard.
  std::unique_ptr<ZQCommandRunner> runner_;
  // Members are destroyed in reverse order, so this guard goes before the runner that was given
  // it. Keep the two in this order.
  engine::async::LifetimeGuard runnerGuard_;
  ev::ListenerBinding<ChatMessagesStore> messagesStore_;
  ev::ListenerBinding<ChatUsersStore> usersStore_;
  std::vector<std::shared_ptr<const TavrixChatMessage>> messages_;
  std::vector<std::shared_ptr<const TavrixChatUserEntered>> users_;
  // Starts at 0 and is handed to every refresh together with users_; nothing else here touches it.
  std::uint64_t usersSeen_ = 0;
  bool messagesDirty_ = false;
  bool usersDirty_ = false;
  std::string componentId_;
  // Index into messages_, or -1 for none; signed for that reason, which is why the row index is
  // cast before comparing.
  std::ptrdiff_t selectedMessage_ = -1;
  // Held by name and not by index, so the selection stays with the user when the list is
  // reordered. Empty means none.
  std::string selectedUser_;
  std::shared_ptr<ev::ScrollController> messagesScroll_ = std::make_shared<ev::ScrollController>();
  std::shared_ptr<ev::ScrollController> usersScroll_ = std::make_shared<ev::ScrollController>();
  std::shared_ptr<ev::TextEditingController> input_ = std::make_shared<ev::TextEditingController>();
  std::shared_ptr<ev::FocusNode> focus_ = std::make_shared<ev::FocusNode>();
  engine::async::ScopedTimer scrollTimer_;
};

}  // namespace

ev::ViewPtr ZQChatRoomApp::fromMap(const ev::KeyPtr& key, const ValueMapPtr& parameters) {
  // The parameters are passed on unchecked; initState() copes with a null map.
  return std::make_shared<const ZQChatRoomApp>(key, parameters);
}

std::unique_ptr<ev::StateBase> ZQChatRoomApp::createState() const { return std::make_unique<ZQChatRoomState>(); }

ZQCaptionFunction ZQChatRoomApp::caption(ev::BuildContext&) const {
  // The lambda looks the text up whenever it is called and holds no string of its own; the context
  // is not needed for it.
  return captionOf([] { return std::string(rootTexts().chatroom()); });
}

}  // namespace tavrix
