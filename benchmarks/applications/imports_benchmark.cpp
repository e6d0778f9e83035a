// The spreadsheet import:
// - a burst of 1,000 talkbacks of one import within 100 ms (ten every
//   millisecond, on virtual time) draws the status table again and updates
//   the opening application's status line a handful of times at most
//   (counters "table_redraws" and "status_updates", goal at most 5 each;
//   BM_TalkbackBurst), not once per talkback;
// - the development service's import of a 10,000-row sheet through an
//   import definition's mapping and transformations, every row a new record
//   (BM_ImportSheet), beside reading the same sheet with the spreadsheet
//   library (BM_ReadSheet, the reference in the same run); the goal is at
//   most 3 times the reference. No client is connected, so the service
//   makes no notifications; the service, its store, the definition and the
//   upload are made outside the timed part.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "appkit/imports/zq_import_runs.h"
#include "core/events/app_events.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "engine/async/virtual_scheduler.h"
#include "protocol/messages/tavrix_spreadsheet_import_talkback.h"
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {
namespace {

namespace ea = engine::async;

void BM_TalkbackBurst(benchmark::State& state) {
  ea::VirtualScheduler scheduler;
  ea::ScopedScheduler scoped(scheduler);
  auto bus = std::make_shared<EventBus>();
  std::int64_t statusUpdates = 0, redraws = 0, bursts = 0;
  auto counting = bus->on<StatusMessageEvent>().listen([&](const std::shared_ptr<const StatusMessageEvent>&) { ++statusUpdates; });
  ZQImportServices services;
  services.bus = bus;
  services.newUuid = [] { return std::string("import-address"); };
  ZQSpreadsheetImportRun run(std::move(services), {.targetId = 1, .applicationId = "files"}, "import", "files");
  auto model = std::make_shared<ZQSpreadsheetImportStatusModel>(*bus, run.talkbackAddress());
  ZQImportStatusRedraws table(model, [&redraws] { ++redraws; });
  for (auto _ : state) {
    for (int ms = 0; ms < 100; ++ms) {
      for (int i = 0; i < 10; ++i) {
        const std::int64_t n = ms * 10 + i + 1;
        bus->fire(AnyServiceMessageEvent(TavrixSpreadsheetImportTalkback::create(
            {.talkbackAddress = run.talkbackAddress(), .invalid = 0, .created = n, .saved = 0, .failed = 0,
             .unhandled = 0, .message = "Row " + std::to_string(n) + " of 1000"})));
      }
      scheduler.advance(ea::Millis(1));
    }
    scheduler.advance(ea::Millis(50));
    ++bursts;
  }
  state.counters["table_redraws"] = static_cast<double>(redraws) / static_cast<double>(bursts);
  state.counters["status_updates"] = static_cast<double>(statusUpdates) / static_cast<double>(bursts);
  table.dispose();
  model->dispose();
  run.dispose();
  counting.cancel();
}
BENCHMARK(BM_TalkbackBurst)->Unit(benchmark::kMillisecond);

constexpr int kRows = 10'000;

const std::string& sheetText() {
  static const std::string text = [] {
    std::string csv = "Name,Branch,City,Manager\n";
    for (int i = 0; i < kRows; ++i) {
      csv += "Shop " + std::to_string(i) + "," + std::to_string(i % 997) + ",City " + std::to_string(i % 50) +
             ",Manager " + std::to_string(i % 300) + "\n";
    }
    return csv;
  }();
  return text;
}

void BM_ReadSheet(benchmark::State& state) {
  for (auto _ : state) {
    auto sheets = fake::readImportSheets("shops.csv", sheetText());
    benchmark::DoNotOptimize(sheets);
  }
}
BENCHMARK(BM_ReadSheet)->Unit(benchmark::kMillisecond);

void BM_ImportSheet(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto service = std::make_unique<fake::FakeService>();
    auto records = std::make_unique<fake::FakeRecordStore>(*service);
    auto storage = std::make_unique<fake::FakeStorage>(*service, *records);
    auto imports = std::make_unique<fake::FakeImports>(*service, *records, *storage);
    const std::int64_t definition = fake::seedImportDemo(*records, 7);
    const std::int64_t folder = records->seedFolder(7, "Shops")["id"].get<std::int64_t>();
    storage->files["volatile/shops.csv"] = sheetText();
    fake::CallRequest request;
    request.endpoint = "tavrixSpreadsheetProcessor";
    request.method = "import";
    request.arguments = {{"customerId", 7}, {"parentId", folder}, {"dryRun", false}, {"importDefinitionId", definition},
                         {"uploadResult", {{"name", "shops.csv"}, {"pathFragment", "volatile/shops.csv"}}},
                         {"talkbackAddress", "import-address"}};
    const auto import = service->handler("tavrixSpreadsheetProcessor", "import");
    state.ResumeTiming();
    benchmark::DoNotOptimize(import(request));
    state.PauseTiming();
    if (records->records("TavrixFile").size() != static_cast<std::size_t>(kRows)) state.SkipWithError("not every row imported");
    imports.reset();
    storage.reset();
    records.reset();
    service.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrix
