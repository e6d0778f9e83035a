#pragma once

// Talkbacks pushed to the clients on a notifier one after another, a given
// number of milliseconds apart (all at once for 0), as the service reports a
// long job's steps; those still waiting are dropped with the queue.

#include <string>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeTalkbackQueue {
 public:
  FakeTalkbackQueue(FakeService& service, std::string notifier) : service_(service), notifier_(std::move(notifier)) {}
  FakeTalkbackQueue(const FakeTalkbackQueue&) = delete;
  FakeTalkbackQueue& operator=(const FakeTalkbackQueue&) = delete;
  ~FakeTalkbackQueue();

  void send(std::vector<Json> steps, unsigned stepMillis);

 private:
  FakeService& service_;
  std::string notifier_;
  std::vector<unsigned> sources_;
};

}  // namespace tavrix::fake
