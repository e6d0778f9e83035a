// Fetching a folder of 10,000 uncached files over loopback, as the files
// store does it: the id list, then 200 streams of 50 records, the records of
// each delivery stored together as they arrive. Guards: fetching and caching
// the folder takes at most twice decoding its records from one answer
// (BM_DecodeFolderRecords, the reference in the same run), with the service
// in a process of its own (BM_FetchFolder_ServiceInOwnProcess, as in use) and
// with the service on the client's thread (BM_FetchFolder_ServiceOnClientThread,
// which also pays for the service's work). The first also reports the memory
// that the store holds per cached record (live heap bytes with the store
// filled, minus those after it is gone, each taken once the stream
// connection, unused after the fetch, has closed; the moments the loop runs
// for that are off the clock), with no heap of the service's in
// this process to blur it: as the blocks' usable bytes (bytes_per_record)
// and as the allocator's chunks, each block with its header and rounding
// (allocator_bytes_per_record, what the heap gives up for them).
//
// The service of its own process is this program run again with
// --serve-folder: it prints its address and serves until this program ends.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include <glib.h>
#include <nlohmann/json.hpp>

#include "core/models/record_stores/files_store.h"
#include "core/reactive/event_bus.h"
#include "protocol/client/client.h"
#include "protocol/client/wire_text.h"
#include "protocol/records/tavrix_file.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace {
std::atomic<long long> liveBytes{0};
// The same as the allocator's chunks: a block's usable bytes and its size
// word (the C library's chunk of an in-use block, 16-byte aligned).
std::atomic<long long> liveChunkBytes{0};
}  // namespace

// The replaced operators allocate with malloc and free with free; GCC's
// inlining sees free called on what operator new returned.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  liveBytes += static_cast<long long>(malloc_usable_size(p));
  liveChunkBytes += static_cast<long long>(malloc_usable_size(p) + sizeof(std::size_t));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  liveBytes -= static_cast<long long>(malloc_usable_size(p));
  liveChunkBytes -= static_cast<long long>(malloc_usable_size(p) + sizeof(std::size_t));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
// Every other form goes the same way, so that no block is freed by a form
// other than the one that allocated it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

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

std::shared_ptr<TavrixFile> folderFile(int i) {
  auto file = std::static_pointer_cast<TavrixFile>(IDatabaseObject::forClass(EntityClass::TavrixFile));
  file->id = 100000 + i;
  file->customerId = kCustomer;
  file->parentId = kFolder;
  file->name = "artwork-" + std::to_string(i) + ".pdf";
  file->version = 3;
  file->metadataDefinitionIds = std::vector<std::int64_t>{40, 41};
  file->setField("campaignItemOrder", Value(std::to_string(i % 97)));
  return file;
}

// The fake service with the folder's files.
struct FolderService {
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  // The records' texts by id, and the folder's ids in the service's order,
  // as a database of the service keeps them.
  std::map<std::int64_t, std::string> byId;
  fake::Json folderIds = fake::Json::array();
  FolderService() {
    service.setRecording(false);
    for (int i = 1; i <= kFiles; ++i) {
      auto file = folderFile(i);
      byId[*file->id] = records.seed("TavrixFile", nlohmann::ordered_json::parse(file->toString())).dump();
    }
    for (const auto& [id, text] : byId) folderIds.push_back(id);
    // The folder's ids come from that index, not from a look at every record.
    service.handle("tavrixFilePersister", "findIdsByParentId", [this](const fake::CallRequest& r) -> fake::Json {
      if (r.intArgument("customerId") != kCustomer || r.intArgument("parentId") != kFolder) return fake::Json::array();
      return folderIds;
    });
    // The service answers a chunk by looking its ids up.
    service.handleStream("tavrixFilePersister", "findByIds", [this](const std::shared_ptr<fake::ServerStream>& stream) {
      for (const auto& id : stream->arguments().at("ids")) {
        auto it = byId.find(id.get<std::int64_t>());
        if (it != byId.end()) stream->sendEncoded("TavrixFile", it->second);
      }
      stream->close();
    });
  }
};

// --serve-folder: serves the folder until the parent goes.
int serveFolder() {
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  FolderService folder;
  std::printf("%s\n", folder.service.address().c_str());
  std::fflush(stdout);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return 0;
}

// This program's path, as it was started.
std::string& program() {
  static std::string path;
  return path;
}

// The service process, started on first use and ended with this program.
class ServiceProcess {
 public:
  static ServiceProcess& get() {
    static ServiceProcess process;
    return process;
  }
  const std::string& address() const { return address_; }
  ~ServiceProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }

 private:
  ServiceProcess() {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(program().c_str(), program().c_str(), "--serve-folder", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    char line[256] = {};
    std::size_t length = 0;
    while (length + 1 < sizeof line && ::read(out[0], line + length, 1) == 1 && line[length] != '\n') ++length;
    line[length] = '\0';
    ::close(out[0]);
    address_ = line;
  }

  pid_t pid_ = -1;
  std::string address_;
};

// The reference: the same 10,000 records decoded from one answer's text, as
// a call's stub decodes them.
void BM_DecodeFolderRecords(benchmark::State& state) {
  std::string text = "[";
  for (int i = 1; i <= kFiles; ++i) {
    if (i > 1) text += ",";
    text += folderFile(i)->toString();
  }
  text += "]";
  for (auto _ : state) {
    auto records = WireText<std::vector<std::shared_ptr<TavrixFile>>>::decode(text);
    if (records.size() != static_cast<std::size_t>(kFiles)) state.SkipWithError("not every record decoded");
    benchmark::DoNotOptimize(records);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeFolderRecords)->Unit(benchmark::kMillisecond)->MinTime(1.0);

struct Held {
  long long bytes = 0;
  long long chunkBytes = 0;
};

// Runs the loop for a moment, off the clock while `timed`.
void settle(benchmark::State& state, bool timed) {
  if (timed) state.PauseTiming();
  fake::runLoopUntil([] { return false; }, std::chrono::milliseconds(1));
  if (timed) state.ResumeTiming();
}

// One fetch of the whole folder into a new store; the live heap with the
// store filled.
Held fetchFolder(benchmark::State& state, Client& client, bool timed) {
  EventBus bus;
  auto user = std::make_shared<SignedIn>();
  FilesStore store{client, bus, user, kCustomer};
  auto files = fake::awaitFuture(store.fetch(Value(kFolder)), std::chrono::milliseconds(120000));
  if (files.size() != static_cast<std::size_t>(kFiles)) state.SkipWithError("not every file arrived");
  // The answer's own list goes, its room too, and the stream connection,
  // unused once the fetch has ended, closes with its buffers before the
  // count (as after the store is gone): what is left is the store's.
  std::vector<std::shared_ptr<TavrixFile>>().swap(files);
  settle(state, timed);
  const Held held{liveBytes.load(), liveChunkBytes.load()};
  store.dispose();
  return held;
}

void BM_FetchFolder_ServiceInOwnProcess(benchmark::State& state) {
  const std::string& address = ServiceProcess::get().address();
  if (address.empty()) {
    state.SkipWithError("the service process did not start");
    return;
  }
  Client client{address, [](auto&&...) {}};
  fetchFolder(state, client, false);  // the connections are open before the clock runs
  double bytesPerRecord = 0, chunkBytesPerRecord = 0;
  for (auto _ : state) {
    const Held held = fetchFolder(state, client, true);
    // Let the connection settle so that transfer buffers are gone.
    settle(state, true);
    bytesPerRecord = static_cast<double>(held.bytes - liveBytes.load()) / kFiles;
    chunkBytesPerRecord = static_cast<double>(held.chunkBytes - liveChunkBytes.load()) / kFiles;
  }
  state.counters["bytes_per_record"] = bytesPerRecord;
  state.counters["allocator_bytes_per_record"] = chunkBytesPerRecord;
  state.counters["records"] = kFiles;
}
BENCHMARK(BM_FetchFolder_ServiceInOwnProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_FetchFolder_ServiceOnClientThread(benchmark::State& state) {
  static FolderService folder;
  Client client{folder.service.address(), [](auto&&...) {}};
  fetchFolder(state, client, false);
  for (auto _ : state) fetchFolder(state, client, true);
  state.counters["records"] = kFiles;
}
BENCHMARK(BM_FetchFolder_ServiceOnClientThread)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace tavrix

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--serve-folder") == 0) return tavrix::serveFolder();
  tavrix::program() = argv[0];
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
