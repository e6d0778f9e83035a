#pragma once

// What the service answers about the web-shop orders and the simple order
// processor: a user's carts as one stream, the processing logs of an order
// (title to Markdown text), the imposition templates of the customer's
// "Imposition" folder, and a processing run, which reports by talkbacks to
// the run's address, makes the "output" folder in the media folder and ends
// with a ready talkback.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_talkback_queue.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

class FakeShopOrders {
 public:
  // With the storage, the columns of a stored sheet are answered too.
  FakeShopOrders(FakeService& service, FakeRecordStore& records, FakeStorage* storage = nullptr);
  ~FakeShopOrders();
  FakeShopOrders(const FakeShopOrders&) = delete;
  FakeShopOrders& operator=(const FakeShopOrders&) = delete;

  // The logs of an order by its id: an object of title to text.
  std::map<std::int64_t, Json> logs;
  // The imposition templates: name to the definition's JSON text.
  Json templates = Json::object();
  // The parameters of every run, in order.
  std::vector<Json> runs;
  // Between two talkbacks of a run (0: all at once).
  unsigned talkbackStepMillis = 0;

 private:
  void sendTalkbacks(std::vector<Json> steps);

  FakeService& service_;
  FakeRecordStore& records_;
  FakeTalkbackQueue talkbacks_{service_, "tavrixSimpleOrderProcessor"};
};

// Orders of the user in every state: an open cart, finalized ones still to
// process, and processed ones with their logs.
void seedShopOrdersDemo(FakeRecordStore& records, FakeShopOrders& orders, std::int64_t customerId, std::int64_t userId,
                        const std::string& userName);

// The simple order processor's material: the customer's name and active
// definitions, three imposition templates, the "Imposition" folder, and
// below "Orders" a week's folder with its shop sheet, its emergency-package
// sheet and a "media" folder with a print file per media column.
void seedOrderProcessorDemo(FakeRecordStore& records, FakeStorage& storage, FakeShopOrders& orders,
                            std::int64_t customerId);

}  // namespace tavrix::fake
