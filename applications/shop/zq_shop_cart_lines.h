#pragma once

// The changes the shop cart makes to its order lines: a new amount (a
// negative one counts down from the line's amount; nothing left removes the
// line) and the removal of a line. A change that the service confirms is
// announced: an update by a toast a second after the last one, a removal at
// once; a change that the service refuses is announced as an error. A call
// that fails fails the returned future: the cart's command reports it.

#include <cstdint>
#include <memory>
#include <string>

#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class EventBus;
class TavrixShopCartItem;

class ZQShopCartLines {
 public:
  ZQShopCartLines(std::shared_ptr<Client> client, std::shared_ptr<EventBus> bus, std::int64_t customerId);
  // Forgets a pending update toast.
  ~ZQShopCartLines();
  ZQShopCartLines(const ZQShopCartLines&) = delete;
  ZQShopCartLines& operator=(const ZQShopCartLines&) = delete;

  // The amount a line of `current` gets when `given` is entered.
  static std::int64_t newAmount(std::int64_t current, std::int64_t given);

  // The line's new amount reaches the service also when these lines go
  // before its answer (the cart closed at once); what it announces goes with
  // them, told in the language of the texts the change was made in (a
  // catalogue that lasts while the service answers).
  engine::async::Future<void> changeAmount(std::int64_t lineId, std::int64_t amount, const TavrixText& texts);
  engine::async::Future<void> remove(std::int64_t lineId, const TavrixText& texts);

 private:
  engine::async::Future<void> deleteLine(std::shared_ptr<TavrixShopCartItem> line, const TavrixText& texts);
  void alertUpdated(std::string text);

  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::int64_t customerId_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
