// Fetching a folder of 10,000 uncached files from the fake service over
// loopback: the id list, then 200 streams of 50 records. Reports the time of
// one whole fetch and the memory that the store holds per cached record
// (live heap bytes with the store filled, minus those after it is gone).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <map>
#include <cstdlib>
#include <new>

#include <nlohmann/json.hpp>

#include "core/models/record_stores/files_store.h"
#include "core/reactive/event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace {
std::atomic<long long> liveBytes{0};
}  // namespace

// The replaced operators allocate with malloc and free with free; GCC's
// inlining sees free called on what operator new returned.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  liveBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  liveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace tavrix {
namespace {

constexpr int kFiles = 10000;
constexpr std::int64_t kFolder = 7;
constexpr std::int64_t kCustomer = 1;

struct SignedIn : IStoreUserInfo {
  bool isSignedIn() const override { return true; }
  bool hasConnection() const override { return true; }
  std::optional<std::int64_t> customerId() const override { return kCustomer; }
  bool impersonatesUser() const override { return false; }
  std::optional<std::int64_t> userId() const override { return 1; }
  std::optional<std::string> userName() const override { return "bench"; }
  bool isRootUser() const override { return false; }
  bool isAdministrator() const override { return true; }
  bool isManager() const override { return false; }
};

struct Service {
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  std::map<std::int64_t, nlohmann::ordered_json> byId;
  Service() {
    service.setRecording(false);
    for (int i = 1; i <= kFiles; ++i) {
      auto file = IDatabaseObject::forClass(EntityClass::TavrixFile);
      file->id = 100000 + i;
      file->customerId = kCustomer;
      file->parentId = kFolder;
      file->name = "artwork-" + std::to_string(i) + ".pdf";
      file->version = 3;
      file->metadataDefinitionIds = std::vector<std::int64_t>{40, 41};
      file->setField("campaignItemOrder", Value(std::to_string(i % 97)));
      auto json = records.seed("TavrixFile", nlohmann::ordered_json::parse(file->toString()));
      byId[*file->id] = json;
    }
    // The service answers a chunk by looking its ids up, as a database would.
    service.handleStream("tavrixFilePersister", "findByIds", [this](const std::shared_ptr<fake::ServerStream>& stream) {
      for (const auto& id : stream->arguments().at("ids")) {
        auto it = byId.find(id.get<std::int64_t>());
        if (it != byId.end()) stream->send("TavrixFile", it->second);
      }
      stream->close();
    });
  }
};

Service& service() {
  static Service s;
  return s;
}

void BM_FetchFolderOfUncachedFiles(benchmark::State& state) {
  auto& s = service();
  Client client{s.service.address(), [](auto&&...) {}};
  EventBus bus;
  auto user = std::make_shared<SignedIn>();
  double bytesPerRecord = 0;
  for (auto _ : state) {
    const long long before = liveBytes.load();
    long long held = 0;
    {
      FilesStore store{client, bus, user, kCustomer};
      auto files = fake::awaitFuture(store.fetch(Value(kFolder)), std::chrono::milliseconds(120000));
      if (files.size() != static_cast<std::size_t>(kFiles)) state.SkipWithError("not every file arrived");
      files.clear();
      held = liveBytes.load();
      store.dispose();
    }
    // Let the connection settle so that transfer buffers are gone.
    fake::runLoopUntil([] { return false; }, std::chrono::milliseconds(1));
    const long long after = liveBytes.load();
    bytesPerRecord = static_cast<double>(held - after) / kFiles;
    benchmark::DoNotOptimize(before);
  }
  state.counters["bytes_per_record"] = bytesPerRecord;
  state.counters["records"] = kFiles;
}
BENCHMARK(BM_FetchFolderOfUncachedFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tavrix
