#pragma once

// The service's answers that the desktop's footer asks for: the chat's
// presence (enter, leave) and the count of scheduled server jobs.

#include <cstdint>
#include <set>
#include <utility>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeDesktopApi {
 public:
  explicit FakeDesktopApi(FakeService& service);
  FakeDesktopApi(const FakeDesktopApi&) = delete;
  FakeDesktopApi& operator=(const FakeDesktopApi&) = delete;

  void setFutureCalls(std::int64_t count) { futureCalls_ = count; }
  // (customer id, user id) of the users in a chat.
  const std::set<std::pair<std::int64_t, std::int64_t>>& present() const { return present_; }

 private:
  std::int64_t futureCalls_ = 0;
  std::set<std::pair<std::int64_t, std::int64_t>> present_;
};

}  // namespace tavrix::fake
