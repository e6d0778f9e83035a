/*
 * Counts the users linked to one DNA record and turns the count into an icon. The state looks up
 * the client and the users store when it is created, streams the linked ids into a list and, when
 * the stream is done, keeps just the list's size and rebuilds. Building passes that size to a
 * static function that alone picks icon, colour and tooltip. A change in the users store starts
 * the same count again.
 */
#include "applications/zq_file_system_app/zq_dna_linked_users_icon.h"

#include <memory>
#include <vector>

#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/stream_subscription.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "protocol/client/client.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& iconLogger() { return engine::log::Logger::get("_ZQDnaLinkedUsersIcon"); }

constexpr ev::Color kGreen = ev::Color::rgb(0x198754);

class ZQDnaLinkedUsersIconState final : public ev::State<ZQDnaLinkedUsersIcon> {
 public:
  void initState() override {
    client_ = ZQProvider<Client>::maybeOf(context());
    users_ = ZQProvider<UsersStore>::maybeOf(context());
    load();
    if (users_) listener_ = users_->addChangedListener(guard().bind([this](std::int64_t, std::int64_t) { load(); }));
  }
  // The store is shared and can outlive this cell, so the listener is taken off it here, and a
  // count still under way is cancelled.
  void dispose() override {
    if (users_ && listener_) users_->removeChangedListener(*listener_);
    loading_.cancel();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    const auto look = ZQDnaLinkedUsersIcon::look(linked_, p.active, TavrixText::of(context));
    ViewPtr icon = ev::SizedBox(
        {.height = ZQDnaLinkedUsersIcon::kSize,
         .child = ev::Align({.x = 0, .y = 0.5,
                             .child = material::ZQIcon::make(
                                 {.icon = look.icon, .color = look.color, .size = ZQDnaLinkedUsersIcon::kSize})})});
    // Returning here also leaves out the pointer cursor and the tap handler, so the missing
    // tooltip is what makes the cell inert.
    if (!look.tooltip) return icon;
    return ev::Tooltip({.message = *look.tooltip,
                        .child = ev::Cursor({.shape = ev::CursorShape::Pointer,
                                             .child = ev::Gesture({.child = icon, .onTap = p.onTap})})});
  }

 private:
  // A new load does not cancel one that runs: the list that arrives last counts.
  void load() {
    if (!client_) return;
    const auto& p = view().params;
    // The ids gather in a list of their own, so a repeated load shows the previous count until the
    // new one is complete, never a partial number.
    auto ids = std::make_shared<std::vector<std::int64_t>>();
    loading_ = client_->tavrixDnaUtilities.findUserIdsLinkedToDnaRecord(p.customerId, p.dnaFileId)
                   .listen(guard(), [ids](const std::int64_t& id) { ids->push_back(id); },
                           [](std::exception_ptr) { iconLogger().warning("the linked users could not be counted"); },
                           guard().bind([this, ids] { setState([&] { linked_ = ids->size(); }); }));
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<UsersStore> users_;
  std::optional<ChangedListenerId> listener_;
  // Empty until a first count has finished; zero is a real result and is drawn differently.
  std::optional<std::size_t> linked_;
  engine::async::StreamSubscription loading_;
};

}  // namespace

ZQDnaLinkedUsersLook ZQDnaLinkedUsersIcon::look(std::optional<std::size_t> linked, bool active,
                                                const TavrixText& texts) {
  // An inactive record stays grey even when its count is known.
  if (!linked || !active) return {.icon = material::ZQIcons::user, .color = ev::Color{0, 0, 0, 0.12}};
  const std::size_t n = *linked;
  ev::Color color = kGreen;
  // For example, 0 gives the single user in faint green, 1 the same icon in full green and 3 the
  // users icon.
  if (n == 0) color.a = 0.35;
  return {.icon = n > 1 ? material::ZQIcons::users : material::ZQIcons::user,
          .color = color,
          .tooltip = ZQFileSystemTexts(texts).linkedUsers(static_cast<long long>(n))};
}

std::unique_ptr<ev::StateBase> ZQDnaLinkedUsersIcon::createState() const {
  return std::make_unique<ZQDnaLinkedUsersIconState>();
}

}  // namespace tavrix
