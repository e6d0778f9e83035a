/*
 * Changes and removes order lines by reading the current record from the service first and then
 * writing or deleting it. A new amount is worked out on the record just read, and the result
 * decides between an update and a removal. Both public operations share one deletion step, and the
 * outcomes are announced on the event bus. Update toasts are debounced, so a quick series of
 * changes ends in a single one.
 */
#include "applications/shop/zq_shop_cart_lines.h"

#include <memory>
#include <optional>

#include "applications/shop/zq_shop_texts.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/reactive/event_bus.h"
#include "core/types/alert_event.h"
#include "engine/async/debounce_registry.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_shop_cart_item.h"

namespace tavrix {

namespace {

constexpr engine::async::Millis kUpdatedAlertDelay{1000};

}  // namespace

ZQShopCartLines::ZQShopCartLines(std::shared_ptr<Client> client, std::shared_ptr<EventBus> bus,
                                 std::int64_t customerId)
    : client_(std::move(client)), bus_(std::move(bus)), customerId_(customerId) {}

// The guard is disposed before the toast is cancelled, so nothing bound to it runs on an object
// being destroyed. The debounce key contains this object's address and must not outlive it.
ZQShopCartLines::~ZQShopCartLines() {
  guard_.dispose();
  engine::async::cancelDebounce({this, "alertUpdated"});
}

// For a line of 5, an entry of 3 gives 3 and an entry of -2 gives 5 - 2 = 3. An entry of 0 or of
// -5 gives 0, and -7 gives -2; the callers treat zero and below as an emptied line.
std::int64_t ZQShopCartLines::newAmount(std::int64_t current, std::int64_t given) {
  return given < 0 ? current + given : given;
}

namespace {

// A line as read for a new amount, and what its write gave.
struct AmountWrite {
  // Null when the line could not be read. Otherwise its amount is already the new one, also when
  // nothing was written.
  std::shared_ptr<TavrixShopCartItem> line;
  // Unset when the line was not written (gone, or emptied by the amount).
  std::optional<bool> updated;
};

// Reads the line and writes it with its new amount, unless that empties it.
// It owns what it uses and awaits no owner: once the user's step is on its
// way it reaches the service also when the cart closes meanwhile.
engine::async::Future<AmountWrite> writeAmount(std::shared_ptr<Client> client, std::int64_t customerId,
                                               std::int64_t lineId, std::int64_t amount) {
  auto fetching = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixShopCartItem>>(
      [client, customerId, lineId] { return client->tavrixShopCartItemPersister.findById(customerId, lineId); },
      handingFailureOn<std::shared_ptr<TavrixShopCartItem>>("Find shop cart item"));
  AmountWrite write;
  const auto found = co_await fetching;
  if (!found || !*found) co_return write;
  write.line = *found;
  auto item = write.line;
  item->amount = ZQShopCartLines::newAmount(item->amount, amount);
  // An emptied line is returned unwritten, and changeAmount recognises it by its amount and
  // deletes it.
  if (item->amount <= 0) co_return write;
  auto updating = ZQClientCallMixin::doClientCall<bool>(
      [client, item] { return client->tavrixShopCartItemPersister.update(item); },
      handingFailureOn<bool>("Update shop cart item"));
  const auto updated = co_await updating;
  if (updated) write.updated = *updated;
  co_return write;
}

}  // namespace

engine::async::Future<void> ZQShopCartLines::changeAmount(std::int64_t lineId, std::int64_t amount,
                                                          const TavrixText& texts) {
  const TavrixText* said = &TavrixText::lasting(texts);
  // Only the wait is bound to the guard, not the write itself. If this object goes, the code below
  // does not run, while writeAmount carries on with its own copies.
  auto writing = writeAmount(client_, customerId_, lineId, amount);
  const AmountWrite written = co_await guard_.bind(writing);
  auto item = written.line;
  if (!item) co_return;
  // Must be tested before the update's outcome, because an emptied line has none and would
  // otherwise leave at the next check without being deleted.
  if (item->amount <= 0) {
    auto deleting = deleteLine(item, *said);
    co_await guard_.bind(deleting);
    co_return;
  }
  // The line was read but its update gave no answer, so there is neither a success nor a refusal
  // to announce.
  if (!written.updated) co_return;
  const ZQShopTexts shopTexts(*said);
  if (*written.updated) {
    alertUpdated(shopTexts.lineUpdated(item->name));
  } else {
    bus_->fire(AlertEvent(std::string(shopTexts.lineNotUpdated()), item->name, ErrorSeverity::error));
  }
}

// The delete call takes a record and not an id, hence the read first. A line that is not found
// ends the removal without an alert.
engine::async::Future<void> ZQShopCartLines::remove(std::int64_t lineId, const TavrixText& texts) {
  const TavrixText* said = &TavrixText::lasting(texts);
  auto client = client_;
  const std::int64_t customerId = customerId_;
  std::optional<std::shared_ptr<TavrixShopCartItem>> line;
  auto fetching = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixShopCartItem>>(
      [client, customerId, lineId] { return client->tavrixShopCartItemPersister.findById(customerId, lineId); },
      handingFailureOn<std::shared_ptr<TavrixShopCartItem>>("Find shop cart item"));
  line = co_await guard_.bind(fetching);
  if (!line || !*line) co_return;
  auto deleting = deleteLine(*line, *said);
  co_await guard_.bind(deleting);
}

// Works on a record that the caller has already read, so changeAmount need not fetch an emptied
// line a second time.
engine::async::Future<void> ZQShopCartLines::deleteLine(std::shared_ptr<TavrixShopCartItem> line,
                                                        const TavrixText& texts) {
  const TavrixText* said = &TavrixText::lasting(texts);
  auto client = client_;
  std::optional<bool> deleted;
  auto deleting = ZQClientCallMixin::doClientCall<bool>(
      [client, line] { return client->tavrixShopCartItemPersister.delete_(line); },
      handingFailureOn<bool>("Delete shop cart item"));
  deleted = co_await guard_.bind(deleting);
  if (!deleted) co_return;
  const ZQShopTexts shopTexts(*said);
  if (*deleted) {
    bus_->fire(AlertEvent(shopTexts.lineDeleted(line->name), "", ErrorSeverity::ok));
  } else {
    bus_->fire(AlertEvent(std::string(shopTexts.lineNotDeleted()), line->name, ErrorSeverity::error));
  }
}

// Each call under the same key restarts the delay: updates at 0, 400 and 900 ms give one toast at
// 1900 ms, with the last text. The key does not name the line, so changes to different lines share
// that toast too.
void ZQShopCartLines::alertUpdated(std::string text) {
  engine::async::debounce({this, "alertUpdated"}, kUpdatedAlertDelay,
                          guard_.bind([this, text = std::move(text)] {
                            bus_->fire(AlertEvent(text, "", ErrorSeverity::ok));
                          }));
}

}  // namespace tavrix
