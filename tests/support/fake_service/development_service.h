#pragma once

// What the development service serves: the demo user of the maker's own
// customer with its demo content, the product edition's customer, the
// campaign weeks, the shop customer with its user of four shops, the web
// shop and its orders, the order processor's customer, and every handler
// of the service's workflows. The development service program runs one on
// its port; the program walks run one in-process, so that they walk the
// same data as a user who starts the development service.

#include <cstdint>
#include <memory>
#include <string>

namespace tavrix::fake {

class FakeService;
class FakeRecordStore;
class FakePublicApi;
class FakeStorage;

struct DevelopmentAccount {
  std::string name = "Demo User";
  std::string email = "demo@tavrix.test";
  std::string password;
};

class DevelopmentService {
 public:
  // Seeds the records and installs the handlers; samples is the folder the
  // import's sample files are written to.
  DevelopmentService(FakeService& service, FakeRecordStore& records, FakePublicApi& publicApi, FakeStorage& storage,
                     const DevelopmentAccount& account, const std::string& samples);
  ~DevelopmentService();
  DevelopmentService(const DevelopmentService&) = delete;
  DevelopmentService& operator=(const DevelopmentService&) = delete;

  std::int64_t demoCustomer() const { return demoCustomer_; }
  std::int64_t productCustomer() const { return productCustomer_; }
  std::int64_t fenwoCustomer() const { return fenwoCustomer_; }
  // The address of the shop user linked to four shops (the demo password).
  const std::string& shopUserEmail() const { return shopUserEmail_; }

  // A storm for trying what the client makes of it: one measurement of each
  // of machines machines, and "user entered" of chatUsers users in the demo
  // customer's chat.
  void storm(std::int64_t machines, std::int64_t chatUsers);

 private:
  struct Handlers;
  std::unique_ptr<Handlers> handlers_;
  std::int64_t demoCustomer_ = 0;
  std::int64_t productCustomer_ = 0;
  std::int64_t fenwoCustomer_ = 0;
  std::string shopUserEmail_;
};

}  // namespace tavrix::fake
