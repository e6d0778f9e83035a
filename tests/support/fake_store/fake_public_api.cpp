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
}

}  // namespace tavrix::fake
