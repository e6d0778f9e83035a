// The web shop's drawer. Guards:
// - the folder tree's preload of a shop of 200 folders (one item each) over
//   loopback, from the tree's call until the blocks are ready, the
//   sub-folders and files of every shown folder cached by a stream per
//   folder, all under way at once (BM_ShopTreePreload), costs at most 3
//   times fetching as many records in one findByIds stream
//   (BM_ShopRecordsInOneStream, the reference in the same run;
//   "ratio_to_stream"). The counter "calls" counts the plain calls of the
//   preload (the shop folder and its tree, one after the other), beside
//   "round_trip_ms", the time of one call that finds nothing;
// - the masonry of 1,000 blocks costs, per block, at most 1.2 times that of
//   10 blocks (BM_Masonry/1000 and BM_Masonry/10, per item).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "applications/shop/zq_shop_folder_tree.h"
#include "applications/shop/zq_shop_folders.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/services/checked_call.h"
#include "protocol/records/tavrix_file.h"
#include "tests/core/record_stores/store_fixture.h"
#include "tests/support/fake_service/fake_shop.h"

namespace tavrix {
namespace {

constexpr int kBranches = 20;
constexpr int kLeavesPerBranch = 9;  // 20 branches and 180 leaves: 200 folders

class Shop final : public testing::StoreFixture {
 public:
  Shop() {
    service.setRecording(false);
    service.allowUnscriptedCalls();
    signIn();
    deliver();
    const std::int64_t shop = records.seedFolder(7, "Shop")["id"].get<std::int64_t>();
    for (int b = 0; b < kBranches; ++b) {
      const std::int64_t branch = records.seedFolder(7, "Branch " + std::to_string(b), shop)["id"].get<std::int64_t>();
      for (int l = 0; l < kLeavesPerBranch; ++l) {
        const std::int64_t leaf =
            records.seedFolder(7, "Leaf " + std::to_string(l), branch)["id"].get<std::int64_t>();
        ids.push_back(item(leaf, "item-" + std::to_string(leaf) + ".pdf"));
      }
      ids.push_back(item(branch, "item-" + std::to_string(branch) + ".pdf"));
    }
    // As many records again as the preload caches folders.
    for (int i = 0; i < kBranches * (kLeavesPerBranch + 1); ++i) ids.push_back(item(shop, "extra-" + std::to_string(i)));
  }
  void TestBody() override {}

  std::int64_t item(std::int64_t parent, const std::string& name) {
    return records
        .seed("TavrixFile", {{"customerId", 7}, {"name", name}, {"active", true}, {"version", 1},
                             {"createdAt", "2026-01-05T10:00:00.000Z"}, {"parentId", parent}})["id"]
        .get<std::int64_t>();
  }

  // One preload with empty stores; the number of calls it made, when the
  // service records them.
  std::size_t preload(bool recorded) {
    MetadataDefinitionsStore definitions{client, bus, user};
    FoldersStore folders{client, bus, nullptr, user, definitions};
    FilesStore files{client, bus, user};
    service.setRecording(recorded);
    const std::size_t before = service.calls().size();
    int notified = 0;
    {
      ZQShopFoldersModel model(std::shared_ptr<Client>(&client, [](Client*) {}), user,
                               std::make_shared<ZQCustomerConfiguration>(), files, folders);
      model.addListener([&notified] { ++notified; });
      fake::runLoopWithMicrotasks(scheduler, [&notified] { return notified > 0; });
      if (model.blocks().size() != static_cast<std::size_t>(kBranches + 1)) ok = false;
      model.dispose();
    }
    const std::size_t calls = service.calls().size() - before;
    service.setRecording(false);
    files.dispose();
    folders.dispose();
    definitions.dispose();
    return calls;
  }

  // The mean time of one round trip of a call that finds nothing.
  double roundTripMs() {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) settle(client.tavrixFilePersister.findIdsByParentId(7, -1));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 50;
  }

  std::size_t stream() {
    auto fetching = collectStream(client.tavrixFilePersister.findByIds(7, ids));
    return settle(fetching).size();
  }

  fake::FakeShop tree{service, records};
  std::vector<std::int64_t> ids;
  bool ok = true;
};

Shop& shop() {
  static Shop* s = new Shop();
  return *s;
}

double referenceMs = 0;

void BM_ShopRecordsInOneStream(benchmark::State& state) {
  auto& s = shop();
  double total = 0;
  int n = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (s.stream() != s.ids.size()) state.SkipWithError("not every record arrived");
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++n;
  }
  referenceMs = total / n;
  state.counters["records"] = static_cast<double>(s.ids.size());
}
BENCHMARK(BM_ShopRecordsInOneStream)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShopTreePreload(benchmark::State& state) {
  auto& s = shop();
  // The service records what it is asked in a preload of its own: the
  // recording is no part of the measured work.
  const std::size_t calls = s.preload(true);
  double total = 0;
  int n = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    s.preload(false);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++n;
    if (!s.ok) state.SkipWithError("the blocks are not the shop's");
  }
  const double ms = total / n;
  state.counters["calls"] = static_cast<double>(calls);
  state.counters["round_trip_ms"] = s.roundTripMs();
  if (ms > 0 && referenceMs > 0) state.counters["ratio_to_stream"] = ms / referenceMs;
}
BENCHMARK(BM_ShopTreePreload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Masonry(benchmark::State& state) {
  const auto blocks = static_cast<std::size_t>(state.range(0));
  std::vector<double> heights;
  for (std::size_t i = 0; i < blocks; ++i) heights.push_back(ZQShopFolders::blockHeight(1 + i % 7));
  const int columns = ZQShopFolderTree::columnCount(blocks);
  for (auto _ : state) {
    auto placed = layoutMasonry(heights, columns, ZQShopFolders::kSpacing);
    benchmark::DoNotOptimize(placed);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(blocks));
}
BENCHMARK(BM_Masonry)->Arg(10)->Arg(1000);

}  // namespace
}  // namespace tavrix
