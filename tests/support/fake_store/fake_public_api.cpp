/*
 * Answers a handful of remote calls out of state held in memory. The constructor registers the
 * handlers, and those that need state read it when called, so a setter used later changes the next
 * answer. Calls that change something record it in a member: the lengths asked of the generator,
 * the customers given development data, the users in the chat room.
 */
#include "tests/support/fake_store/fake_public_api.h"

#include <algorithm>
#include <string_view>

#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {
namespace {

constexpr std::string_view kKinds[] = {"ABCDEFGHJKLMNPQRSTUVWXYZ", "abcdefghijkmnopqrstuvwxyz", "23456789",
                                       "@#$%^&*!?"};

std::string generate(std::size_t length, std::mt19937& random) {
  auto pick = [&random](std::string_view from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  std::string password;
  // Takes the four sets in turn: length 6 gives two capitals, two small letters, one digit and one
  // symbol. Without the shuffle below, the place of a character would tell its kind.
  for (std::size_t i = 0; i < length; ++i) password.push_back(pick(kKinds[i % std::size(kKinds)]));
  std::shuffle(password.begin(), password.end(), random);
  return password;
}

}  // namespace

// The handlers keep the address of this object and of records, so both must outlive the last call
// the service passes on.
FakePublicApi::FakePublicApi(FakeService& service, FakeRecordStore& records) {
  service.handle("tavrixPublicApi", "isEmpty",
                 [&records](const CallRequest&) -> Json { return records.count("TavrixCustomer") == 0; });
  service.handle("tavrixPublicApi", "getMaintenanceMode", [this](const CallRequest&) -> Json { return maintenance_; });
  service.handle("tavrixPublicApi", "generatePassword", [this](const CallRequest& r) -> Json {
    const Json& length = r.arguments.at("length");
    // The type is tested first, so that a text or a fraction is refused before a number is read
    // from it.
    if (!length.is_number_integer() || length.get<std::int64_t>() < 1 || length.get<std::int64_t>() > 1024) {
      throw ServiceFailure{400, "Bad request: length"};
    }
    // Noted before the queue is looked at, so a request answered with a queued password counts
    // too; a refused length does not.
    generatorRequests_.push_back(length.get<std::int64_t>());
    // A queued password goes out as it is, whatever length was asked for.
    if (!generated_.empty()) {
      std::string next = generated_.front();
      generated_.pop_front();
      return next;
    }
    return generate(static_cast<std::size_t>(length.get<std::int64_t>()), random_);
  });
  service.handle("tavrixApplication", "runMode", [this](const CallRequest& r) -> Json {
    r.requireUser();
    return runMode_;
  });
  service.handle("tavrixCustomerPersister", "createDevelopmentData", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const Json& id = r.arguments.at("customerId");
    if (!id.is_number_integer()) throw ServiceFailure{400, "Bad request: customerId"};
    developmentData_.push_back(id.get<std::int64_t>());
    return nullptr;
  });
  // The fake service has no message queue, so no generator listens to it.
  service.handle("tavrixRabbitMq", "enabled", [](const CallRequest& r) -> Json {
    r.requireUser();
    return false;
  });
  // The chat room: entering answers the messages so far (none are kept).
  auto member = [](const CallRequest& r) {
    const Json& customer = r.arguments.at("customerId");
    const Json& user = r.arguments.at("userId");
    if (!customer.is_number_integer() || !user.is_number_integer()) throw ServiceFailure{400, "Bad request"};
    return std::pair(customer.get<std::int64_t>(), user.get<std::int64_t>());
  };
  service.handle("tavrixChat", "whoIsHere", [this, member](const CallRequest& r) -> Json {
    r.requireUser();
    return chatting_.contains(member(r));
  });
  service.handle("tavrixChat", "enter", [this, member](const CallRequest& r) -> Json {
    r.requireUser();
    chatting_.insert(member(r));
    return Json::array();
  });
  service.handle("tavrixChat", "leave", [this, member](const CallRequest& r) -> Json {
    r.requireUser();
    chatting_.erase(member(r));
    // Counts those still in the room across all customers. Leaving without having entered removes
    // nothing.
    return static_cast<std::int64_t>(chatting_.size());
  });
}

}  // namespace tavrix::fake
