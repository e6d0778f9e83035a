// The dashboard's counter and storage cards: the users of the current
// customer and how many are logged in (every 15 seconds), the same for every
// other active customer, and the storage in use (every 300 seconds). A tap
// on a user card lists the logged-in users.

#include <algorithm>
#include <map>

#include "applications/dashboard/zq_dashboard_components.h"
#include "applications/dashboard/zq_dashboard_texts.h"
#include "colours/models/color.h"
#include "core/extensions/number_extension.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_post_frame_callback_mixin.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_chat_user.h"
#include "protocol/messages/tavrix_chat_users.h"
#include "protocol/records/tavrix_customer.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_ink_response.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix {

namespace ev = engine::view;
namespace ea = engine::async;

// The first limit above the hour decides: 11 is morning, 12 and 17 are afternoon, 18 is evening.
// The hour is not range-checked, so a negative one reads as morning and 24 as evening.
std::string dashboardGreeting(int hour, const ZQDashboardTexts& texts) {
  if (hour < 12) return std::string(texts.goodMorning());
  if (hour < 18) return std::string(texts.goodAfternoon());
  return std::string(texts.goodEvening());
}

std::vector<std::string> dashboardUserListLines(const std::vector<std::string>& names) {
  constexpr std::size_t kShown = 25;
  // std::min keeps the end iterator inside a shorter list. 25 names give 25 lines without dots; 26
  // names give 26 lines, the last being "...".
  std::vector<std::string> out(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(std::min(names.size(), kShown)));
  if (names.size() > kShown) out.emplace_back("...");
  return out;
}

ZQDashboardCounterLines dashboardUserCountLines(std::int64_t total, std::int64_t loggedIn, const ZQDashboardTexts& t) {
  return {t.userCount(total), std::to_string(loggedIn) + " " + std::string(t.loggedIn())};
}

ZQDashboardCounterLines dashboardStorageLines(std::int64_t capacity, std::int64_t used, const ZQDashboardTexts& t) {
  // The first line is the full capacity; the bytes in use are not subtracted from it.
  return {IntExtension::formatBytes(capacity) + " " + std::string(t.available()),
          IntExtension::formatBytes(used) + " " + std::string(t.inUse())};
}

namespace {

constexpr ea::Millis kCountInterval{15'000};
constexpr ea::Millis kStorageInterval{300'000};
// A fixed figure in bytes that is not asked from the service. It feeds the first line of the
// storage card and limits nothing.
constexpr std::int64_t kCapacity = 100'000'000'000;

// What a card needs to be drawn. Without iconColor the icon is given no colour of its own, and an
// empty onTap makes a card that does not react to taps.
struct CounterCard {
  material::ZQIcons icon;
  std::optional<ev::Color> iconColor;
  std::string caption;
  std::string tooltip;
  ZQDashboardCounterLines lines;
  std::function<void()> onTap;
};

ev::ViewPtr counterCard(CounterCard c) {
  ev::ViewPtr body = ev::Padding(
      {.padding = ev::EdgeInsets::all(12),
       .child = ev::Row({.children = {ev::Column({.children = {material::ZQIcon::make(
                                                                   {.icon = c.icon, .color = c.iconColor, .size = 40}),
                                                               ev::Text(c.caption, {.size = 11})},
                                                  .spacing = 4,
                                                  .crossAlign = ev::CrossAlign::Center}),
                                      ev::Column({.children = {ev::Text(c.lines.first, {.size = 16, .weight = 700}),
                                                               ev::Text(c.lines.second, {.size = 13})},
                                                  .spacing = 4,
                                                  .crossAlign = ev::CrossAlign::Start})},
                         .spacing = 16})});
  // The ink response is added just for cards with a tap action; the storage card passes nullptr
  // and stays plain.
  if (c.onTap) body = material::ZQInkResponse::make({.onPressed = c.onTap, .child = body, .radius = 6});
  return ev::Padding({.padding = ev::EdgeInsets::all(5),
                      .child = material::ZQTooltip::make(
                          {.message = [tip = c.tooltip] { return tip; },
                           .child = components::ZQCard::make({.animated = true, .child = body})})});
}

// Lists the logged-in users of the customer in a dialog over a half-dark
// barrier; nothing for an empty list or no answer. The answer is heard
// while the owner (the card's state) lives, and the dialog opens in its place.
void showLoggedInUsers(ev::StateBase& owner, Client& client, std::int64_t customerId) {
  // owner is captured by reference, which holds because the callback is bound to the owner's
  // lifetime guard and is not run after the state is gone.
  client.tavrixChat.getUsers(customerId).then(owner.lifetimeGuard().bind([&owner](const std::shared_ptr<TavrixChatUsers>& answer) {
    if (!answer || answer->users.empty()) return;
    std::vector<std::string> names;
    for (const auto& user : answer->users) {
      // Null entries are skipped before the list is cut, so they do not count towards the 25 shown
      // names.
      if (user) names.push_back(user->userName);
    }
    std::vector<ev::ViewPtr> lines;
    for (auto& name : dashboardUserListLines(names)) lines.push_back(ev::Text(std::move(name), {.size = 13}));
    // The lines are captured by value, since the dialog is built after this callback's locals may
    // be gone.
    ev::showDialog<bool>(owner.context(), [lines](ev::BuildContext&) {
      return components::ZQCard::make({.child = ev::Padding({.padding = ev::EdgeInsets::all(16),
                                                             .child = ev::Column({.children = lines,
                                                                                  .spacing = 2,
                                                                                  .crossAlign = ev::CrossAlign::Start})})});
    });
  }));
}

enum class CounterKind { users, allUsers, storage };

// One view for the three cards; its state is the kind's.
class ZQDashboardCounter final : public ev::StatefulView {
 public:
  ZQDashboardCounter(ev::KeyPtr key, CounterKind kind) : StatefulView(std::move(key)), kind(kind) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  const CounterKind kind;
};

// What the cards' states share: the client and the user model, looked up
// once the first frame is drawn, then start(); the pending timer.
class CounterState : public ZQPostFrameCallbackMixin<ZQDashboardCounter> {
 public:
  void initState() override {
    // The look-ups wait for the first frame, so build() can run before client_ and user_ are set
    // and has to cope with both being null.
    postFrameCallback([this] {
      client_ = ZQProvider<Client>::maybeOf(context());
      user_ = ZQProvider<ZQUserInfoModel>::maybeOf(context());
      start();
    });
  }
  void dispose() override { timer_.cancel(); }

 protected:
  // Called once, after the look-ups. Either pointer may still be null when nothing was provided,
  // so the overrides or what they call test them before use.
  virtual void start() = 0;

  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  ea::ScopedTimer timer_;
};

// ---- The user count of the current customer ----

class ZQDashboardUserCountState final : public CounterState {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    const ZQDashboardTexts texts(TavrixText::of(context));
    return counterCard({.icon = material::ZQIcons::users,
                        .iconColor = std::nullopt,
                        .caption = std::string(texts.users()),
                        .tooltip = std::string(texts.users()),
                        .lines = dashboardUserCountLines(total_, loggedIn_, texts),
                        .onTap = [this] {
                          // Tested at the tap and not in build(), so the dialog asks for the
                          // customer that is current at that moment.
                          if (client_ && user_ && user_->customerId()) {
                            showLoggedInUsers(*this, *client_, *user_->customerId());
                          }
                        }});
  }

 private:
  void start() override { update(); }

  // Both questions one after the other; a signed-out moment, no customer or
  // a failed answer end the cycle with the last numbers shown.
  ea::Future<void> update() {
    // The timer is armed at the bottom of this method and nothing else restarts it, so leaving
    // early here or on a failure stops the updates for the life of this state.
    if (!client_ || !user_ || !user_->isSignedIn() || !user_->customerId() || !user_->user()) co_return;
    // Copied before the first await, so both questions concern the same customer even if the user
    // model changes in between.
    const std::int64_t customerId = *user_->customerId();
    // Both answers are gathered in locals and stored together. If the second question fails, the
    // card does not show a new total beside an old logged-in number.
    std::int64_t total = 0, loggedIn = 0;
    try {
      auto counting = client_->tavrixUserPersister.countByCustomerId(customerId);
      total = co_await guard().bind(counting);
      auto asking = client_->tavrixChat.getUserCount(customerId);
      loggedIn = co_await guard().bind(asking);
    } catch (const ea::DisposedError&) {
      throw;
    } catch (...) {
      co_return;  // the card keeps its last numbers
    }
    setState([this, total, loggedIn] {
      total_ = total;
      loggedIn_ = loggedIn;
    });
    // Armed after both answers are in, so rounds do not overlap: with answers that take 2 seconds,
    // a round starts about every 17 seconds.
    timer_ = ea::Timer::run(kCountInterval, guard().bind([this] { update(); }));
  }

  // Below zero means that no total has been received; the value goes to the user-count text as it
  // is.
  std::int64_t total_ = -1;
  std::int64_t loggedIn_ = 0;
};

// ---- The user counts of every other active customer ----

class ZQDashboardAllUserCountState final : public CounterState {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    const ZQDashboardTexts texts(TavrixText::of(context));
    std::vector<ev::ViewPtr> cards;
    for (const auto& customer : shownCustomers()) {
      const std::int64_t id = customer->id.value_or(0);
      const auto total = totals_.find(id);
      const auto loggedIn = logged_.find(id);
      cards.push_back(counterCard(
          {.icon = material::ZQIcons::users,
           .iconColor = colorFromArgb32(0xFF198754),
           .caption = customer->name,
           .tooltip = customer->name + " " + std::string(texts.users()),
           .lines = {total == totals_.end() ? std::string() : texts.userCount(total->second),
                     loggedIn == logged_.end() ? std::string()
                                               : std::to_string(loggedIn->second) + " " + std::string(texts.loggedIn())},
           .onTap = [this, id] {
             if (client_) showLoggedInUsers(*this, *client_, id);
           }}));
    }
    return ev::Wrap({.children = std::move(cards)});
  }

 private:
  // Worked out anew by both build() and tick(), so the cards and the questions follow the store's
  // present content. Before start() has found the store, the list is empty.
  std::vector<std::shared_ptr<TavrixCustomer>> shownCustomers() const {
    std::vector<std::shared_ptr<TavrixCustomer>> out;
    if (!customers_) return out;
    const std::optional<std::int64_t> current = user_ ? user_->customerId() : std::nullopt;
    for (const auto& c : customers_->find()) {
      // Both ids are optionals. With current customer 5, customer 5 is left out; with no current
      // customer, every active customer that has an id is shown.
      if (c && c->active && c->id != current) out.push_back(c);
    }
    // Sorting by name gives the cards a fixed order whatever order the store returns. The
    // comparison is by character code, so "Zeta" comes before "alpha". Null entries were left out
    // above, so the dereference holds.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
    return out;
  }

  void start() override {
    customers_ = ZQProvider<CustomersStore>::maybeOf(context());
    tick();
  }

  // Every 15 seconds: ask anew for each shown customer, side by side.
  void tick() {
    // Armed before anything is asked, so a missing client or a failed answer does not stop the
    // cycle. Answers are not waited for, so a slow one may arrive after the next tick has asked
    // again.
    timer_ = ea::Timer::run(kCountInterval, guard().bind([this] { tick(); }));
    if (!client_) return;
    for (const auto& customer : shownCustomers()) {
      const std::int64_t id = customer->id.value_or(0);
      client_->tavrixUserPersister.countByCustomerId(id)
          .then(guard().bind([this, id](std::int64_t n) { setState([this, id, n] { totals_[id] = n; }); }))
          .catchError(guard().bind([this, id](std::exception_ptr) { setState([this, id] { totals_.erase(id); }); }));
      client_->tavrixChat.getUserCount(id)
          .then(guard().bind([this, id](std::int64_t n) { setState([this, id, n] { logged_[id] = n; }); }))
          .catchError(guard().bind([this, id](std::exception_ptr) { setState([this, id] { logged_.erase(id); }); }));
    }
    // Nothing changes in the state itself; the rebuild makes customers that were added, removed or
    // renamed in the store show up without waiting for an answer.
    setState([] {});
  }

  std::shared_ptr<CustomersStore> customers_;
  // Both maps are keyed by customer id. Entries of customers that are no longer shown may remain,
  // but build() walks the shown customers and does not draw them.
  std::map<std::int64_t, std::int64_t> totals_, logged_;
};

// ---- The storage in use ----

class ZQDashboardCustomerStorageState final : public CounterState {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    const ZQDashboardTexts texts(TavrixText::of(context));
    return counterCard({.icon = material::ZQIcons::server,
                        .iconColor = std::nullopt,
                        .caption = std::string(texts.diskStorageUsed()),
                        .tooltip = std::string(texts.diskStorageUsed()),
                        .lines = dashboardStorageLines(kCapacity, used_, texts),
                        .onTap = nullptr});
  }

 private:
  void start() override { update(); }

  // A failure is asked again 300 seconds on; signed out ends the cycle.
  void update() {
    // Returns without arming the timer, and nothing else in this class calls update() again, so a
    // signed-out moment ends the updates of this state.
    if (!client_ || !user_ || !user_->isSignedIn()) return;
    client_->tavrixStorage.getStorageUsed(user_->customerId().value_or(0))
        .then(guard().bind([this](std::int64_t used) { setState([this, used] { used_ = used; }); }))
        .whenComplete(guard().bind([this] { timer_ = ea::Timer::run(kStorageInterval, guard().bind([this] { update(); })); }))
        .catchError([](std::exception_ptr) {});
  }

  // Until the first answer arrives the card shows 0 bytes in use, which looks the same as an empty
  // storage.
  std::int64_t used_ = 0;
};

// The storage kind leaves the switch and takes the return below, so a value is returned on every
// path. A new kind needs its own case here, or it would get the storage state.
std::unique_ptr<ev::StateBase> ZQDashboardCounter::createState() const {
  switch (kind) {
    case CounterKind::users: return std::make_unique<ZQDashboardUserCountState>();
    case CounterKind::allUsers: return std::make_unique<ZQDashboardAllUserCountState>();
    case CounterKind::storage: break;
  }
  return std::make_unique<ZQDashboardCustomerStorageState>();
}

// The kind is a template argument, so each registration gets a plain function of its own with the
// same signature. The value map is ignored: these cards take no settings.
template <CounterKind K>
ev::ViewPtr createCounter(const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQDashboardCounter>(key, K);
}

// Constructing these constants during static initialization hands the factory a name and a
// function for each card. Nothing else here refers to them, so renaming a string changes the name
// the card is registered under.
const ZQWidgetFactory::Registration kUserCount("zq-dashboard-user-count", &createCounter<CounterKind::users>);
const ZQWidgetFactory::Registration kAllUserCount("zq-dashboard-all-user-count", &createCounter<CounterKind::allUsers>);
const ZQWidgetFactory::Registration kStorage("zq-dashboard-customer-storage", &createCounter<CounterKind::storage>);

}  // namespace

}  // namespace tavrix
