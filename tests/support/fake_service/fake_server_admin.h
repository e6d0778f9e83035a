#pragma once

// What the service tells the administration tools, the chat room and the
// metrics screens: the maintenance mode, update runs that report their
// progress as talkbacks to the address the run names (a few lines, the
// last one ready), restarts, the scheduled jobs, chat messages said by one
// user and announced to every client in the chat, and machine and queue
// measurements pushed on demand or every interval.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;

class FakeServerAdmin {
 public:
  FakeServerAdmin(FakeService& service, FakeRecordStore& records);
  ~FakeServerAdmin();
  FakeServerAdmin(const FakeServerAdmin&) = delete;
  FakeServerAdmin& operator=(const FakeServerAdmin&) = delete;

  bool maintenance = false;
  // Told each time a user sets the maintenance mode, so that the service's
  // public answer (which the desktop asks every few seconds) says the same.
  std::function<void(bool)> maintenanceChanged;
  int restarts = 0;
  // The talkback addresses of the update runs, in order.
  std::vector<std::string> runAddresses;
  // The scheduled jobs the service lists (FutureCallInfo data).
  std::vector<Json> futureCalls;
  // The chat messages said, in order.
  std::vector<Json> said;
  // The pause between two talkbacks of a run (0: all at once).
  unsigned talkbackStepMillis = 150;

  // Tells every client that the user entered the customer's chat.
  void announce(std::int64_t customerId, std::int64_t userId, const std::string& userName);
  // Sends the next measurement of two machines and three queues.
  void pushMetrics();
  // A storm: pod-1 reports the most memory an integer holds, then each of
  // count machines (ids from 1000 on) one measurement.
  void pushMachineStorm(std::int64_t count);
  // A storm of "user entered" messages of count users (ids from 5000 on).
  void announceStorm(std::int64_t customerId, std::int64_t count);
  // Sends one every interval until the fake goes.
  void startMetricsFeed(unsigned intervalMillis);
  // Announces the people as present in the customer's chat (again every
  // few seconds, for clients that sign in later) and lets one of them say
  // something every interval.
  void startDemoChat(std::int64_t customerId, std::vector<std::string> names, unsigned intervalMillis);

 private:
  void run(const std::string& className, const std::string& address);

  FakeService& service_;
  FakeRecordStore& records_;
  void demoChatTick();

  std::int64_t tick_ = 0;
  std::int64_t demoCustomer_ = 0;
  std::vector<std::string> demoNames_;
  std::int64_t demoTicks_ = 0;
  unsigned demoSayEvery_ = 1;
  std::vector<unsigned> sources_;
  std::deque<Json> pending_;
  unsigned talkbackSource_ = 0;
};

}  // namespace tavrix::fake
