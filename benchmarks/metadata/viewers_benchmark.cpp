// What the viewers cost where the record lists paint them. Guarded ratios:
// - 20,000 date cells (each a date viewer's display, read from its record)
//   at most 2x formatting the same instants with one ICU formatter made
//   beforehand: the viewers make no formatter per cell;
// - 1,000 DNA links whose files and folders the stores hold, resolved with no
//   service call, at most 2x joining the same paths from the records in hand.

#include <benchmark/benchmark.h>

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <string>
#include <vector>

#include "benchmarks/cached_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/input_types/viewers/zq_dna_link_model.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

// Times the date viewers and the DNA link model on records already in memory, each paired with a
// loop that produces the same text by hand. The date pair walks the same series of instants, one
// through viewers made beforehand and one through a single ICU formatter. The link pair shares
// CachedLinks, which puts folders and files straight into the stores and keeps the same records at
// hand for the direct join. The loops add up text lengths, which keeps the work from being
// optimized away.
constexpr int kDateCells = 20000;
constexpr int kLinks = 1000;
// Midnight UTC, in milliseconds. With one cell per hour the last of the 20,000 falls on
// 2026-06-12, so the years keep four digits.
constexpr std::int64_t kFirstMoment = 1709251200000;  // 2024-03-01

// ---- Date cells ----

std::vector<ev::ViewPtr> dateViewers() {
  // One definition serves all the viewers; only the records differ.
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  definition->name = "startdatum";
  definition->active = true;
  std::vector<ev::ViewPtr> viewers;
  viewers.reserve(kDateCells);
  for (int i = 0; i < kDateCells; ++i) {
    // Each cell has its own record, 3,600,000 ms or one hour after the previous one, so 24
    // neighbours span a day and no two cells hold the same instant.
    auto record = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    record->id = i + 1;
    record->active = true;
    // As the service sends it: a row of type int.
    record->setField("startdatum", Value(kFirstMoment + std::int64_t{i} * 3'600'000), std::string("int"));
    MetadataViewerParameters parameters;
    parameters.setViewtype(ViewType::table);
    parameters.setEntity(record);
    parameters.setMetadataDefinition(definition);
    // Runs before the timed loop, so neither the factory nor the making of viewers counts in the
    // date benchmark.
    viewers.push_back(ZQWidgetFactory().create("zq-metadata-viewer-date-input", nullptr, parameters.map()));
  }
  return viewers;
}

void BM_TwentyThousandDateCells(benchmark::State& state) {
  const auto viewers = dateViewers();
  const MetadataDisplayContext context{.locale = "en_US"};
  for (auto _ : state) {
    std::size_t length = 0;
    // Each cell pays for finding the viewer interface of the view and for a full display; nothing
    // is kept between cells by this loop.
    for (const auto& viewer : viewers) length += asMetadataViewer(viewer)->display(context)->text.size();
    benchmark::DoNotOptimize(length);
    // A date such as 2024-03-01 has ten characters, so the sum must be 200,000. An empty cell or
    // another date format changes it.
    if (length != static_cast<std::size_t>(kDateCells) * 10) state.SkipWithError("cells without a date");
  }
}
BENCHMARK(BM_TwentyThousandDateCells)->Unit(benchmark::kMillisecond);

void BM_TwentyThousandInstantsByOneIcuFormatter(benchmark::State& state) {
  UErrorCode status = U_ZERO_ERROR;
  // Building the formatter is the expensive step, so it happens once, outside the loop.
  icu::SimpleDateFormat format(icu::UnicodeString("yyyy-MM-dd"), icu::Locale("en", "US"), status);
  // The formatter takes ownership of the zone, which detectHostTimeZone hands over as a new
  // object. It must not be deleted here.
  format.adoptTimeZone(icu::TimeZone::detectHostTimeZone());
  for (auto _ : state) {
    std::size_t length = 0;
    // The same instants as in dateViewers; the two formulas have to stay in step for the ratio to
    // mean anything.
    for (int i = 0; i < kDateCells; ++i) {
      icu::UnicodeString text;
      format.format(static_cast<UDate>(kFirstMoment + std::int64_t{i} * 3'600'000), text);
      std::string out;
      // ICU formats into UTF-16, so the baseline also pays for the conversion to UTF-8.
      text.toUTF8String(out);
      length += out.size();
    }
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_TwentyThousandInstantsByOneIcuFormatter)->Unit(benchmark::kMillisecond);

// ---- DNA links ----

// The stores of cached records (benchmarks/cached_stores.h).
using bench::FilledStore;
using bench::StoreUser;

// The stores are built on a client but filled directly through put. The folders store is
// constructed with a reference to the definitions, so definitions is declared before it and
// disposed after it.
struct CachedLinks {
  Client client{"http://127.0.0.1:1/", engine::rpc::FailedCallHook{}};
  EventBus bus;
  std::shared_ptr<StoreUser> user = std::make_shared<StoreUser>();
  std::shared_ptr<MetadataDefinitionsStore> definitions = std::make_shared<MetadataDefinitionsStore>(client, bus, user);
  std::shared_ptr<FilledStore<FilesStore>> files = std::make_shared<FilledStore<FilesStore>>(client, bus, user);
  std::shared_ptr<FilledStore<FoldersStore>> folders = std::make_shared<FilledStore<FoldersStore>>(
      client, bus, [](const std::string&, const std::string&) {}, user, *definitions);
  // Each link's file and folder chain, as in hand for the direct join.
  std::vector<std::shared_ptr<TavrixFile>> linked;
  std::vector<ZQDnaLinkModel::FolderChain> chains;
  // The file ids as text, "1000" to "1999", in the form that resolve takes them.
  std::vector<std::string> values;

  CachedLinks() {
    // DNA / <region> / <district>: ten regions of ten districts.
    auto folder = [&](std::int64_t id, std::optional<std::int64_t> parent, std::string name) {
      // Ids are split by level so that none collide: 1 for the root, 10 to 19 for regions, 100 to
      // 199 for districts. The files start at 1000.
      auto f = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
      f->id = id;
      f->customerId = 7;
      f->parentId = parent;
      f->name = std::move(name);
      folders->put(f);
      return f;
    };
    auto dna = folder(1, std::nullopt, "DNA");
    std::vector<std::shared_ptr<TavrixFolder>> districts;
    for (int r = 0; r < 10; ++r) {
      auto region = folder(10 + r, 1, "Regio " + std::to_string(r));
      for (int d = 0; d < 10; ++d) districts.push_back(folder(100 + r * 10 + d, *region->id, "Wijk " + std::to_string(d)));
    }
    for (int i = 0; i < kLinks; ++i) {
      // Spreads the files evenly, ten to a district. Link 999 takes district 99, which is Wijk 9
      // of Regio 9, with file 1999.json.
      const auto& district = districts[i % districts.size()];
      auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
      file->id = 1000 + i;
      file->customerId = 7;
      file->parentId = district->id;
      file->name = std::to_string(1000 + i) + ".json";
      file->active = true;
      file->setField("filiaalnaam", Value("Filiaal " + std::to_string(i)));
      files->put(file);
      linked.push_back(file);
      // Root first, the order in which the direct join writes the path. The region is found
      // through the district's parent id, so it is the very record the store holds.
      chains.push_back({dna, folders->findById(*district->parentId), district});
      values.push_back(std::to_string(*file->id));
    }
  }
  ~CachedLinks() {
    files->dispose();
    folders->dispose();
    definitions->dispose();
  }
};

void BM_ThousandCachedDnaLinksResolved(benchmark::State& state) {
  CachedLinks links;
  // No client: a link the stores cannot resolve would stay unresolved.
  ZQDnaLinkModel model({.files = links.files, .folders = links.folders}, false);
  // One record stands as the shown one for all links, so only the value changes between calls.
  auto shown = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
  for (auto _ : state) {
    std::size_t length = 0;
    for (const auto& value : links.values) {
      model.resolve(shown, value);
      // Read straight after resolve, without running an event loop, so only links resolved on the
      // spot contribute their text.
      length += model.value().size();
    }
    benchmark::DoNotOptimize(length);
  }
  // Resolves the last link once more outside the timing and compares the whole text, since the
  // summed length alone would not show a wrong path.
  model.resolve(shown, links.values.back());
  if (model.value() != "DNA/Regio 9/Wijk 9/1999.json, Filiaal 999") state.SkipWithError("a link not resolved");
  model.dispose();
}
BENCHMARK(BM_ThousandCachedDnaLinksResolved)->Unit(benchmark::kMicrosecond);

void BM_ThousandDnaPathsJoinedDirectly(benchmark::State& state) {
  CachedLinks links;
  for (auto _ : state) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < links.linked.size(); ++i) {
      const TavrixFile& file = *links.linked[i];
      std::string text;
      for (const auto& folder : links.chains[i]) {
        // The test keeps a slash off the front: the first link becomes "DNA/Regio 0/Wijk
        // 0/1000.json, Filiaal 0", the form the model is checked against.
        if (!text.empty()) text += '/';
        text += folder->name;
      }
      text += '/';
      text += file.name;
      text += ", ";
      text += file.getField("filiaalnaam").toString();
      length += text.size();
    }
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_ThousandDnaPathsJoinedDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrix

