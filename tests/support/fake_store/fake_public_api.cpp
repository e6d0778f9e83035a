#include "tests/support/fake_store/fake_public_api.h"

#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

FakePublicApi::FakePublicApi(FakeService& service, FakeRecordStore& records) {
  service.handle("tavrixPublicApi", "isEmpty",
                 [&records](const CallRequest&) -> Json { return records.count("TavrixCustomer") == 0; });
  service.handle("tavrixPublicApi", "getMaintenanceMode", [this](const CallRequest&) -> Json { return maintenance_; });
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
    return static_cast<std::int64_t>(chatting_.size());
  });
}

}  // namespace tavrix::fake
