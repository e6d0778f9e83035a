/*
 * Registers three calls on the service: two keep a set of who is in a chat, and one reports a
 * count set by the owner. The handlers capture this object, so it must outlive the service's use
 * of them.
 */
#include "tests/support/fake_store/fake_desktop_api.h"

namespace tavrix::fake {

namespace {

std::pair<std::int64_t, std::int64_t> chatMember(const CallRequest& r) {
  const Json& customer = r.arguments.at("customerId");
  const Json& user = r.arguments.at("userId");
  // A number sent as text, such as "5", is refused too.
  if (!customer.is_number_integer() || !user.is_number_integer()) throw ServiceFailure{400, "Bad request: customerId, userId"};
  return {customer.get<std::int64_t>(), user.get<std::int64_t>()};
}

}  // namespace

FakeDesktopApi::FakeDesktopApi(FakeService& service) {
  service.handle("tavrixChat", "enter", [this](const CallRequest& r) -> Json {
    r.requireUser();
    // Entering twice leaves one entry, so one leave is enough.
    present_.insert(chatMember(r));
    return Json::array();
  });
  service.handle("tavrixChat", "leave", [this](const CallRequest& r) -> Json {
    r.requireUser();
    // Answers 1 when the user was present, otherwise 0.
    return static_cast<std::int64_t>(present_.erase(chatMember(r)));
  });
  service.handle("tavrixFutureCalls", "report", [this](const CallRequest& r) -> Json {
    r.requireUser();
    return Json{{"__className__", "TavrixFutureCallQueue"}, {"count", futureCalls_}};
  });
}

}  // namespace tavrix::fake
