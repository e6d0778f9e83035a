// Opening a folder of 10,000 files in the file system application, signed in
// to the fake service in this process, until the file list's first page is
// painted: the folder change (its child folders, the file ids, the files in
// streams of 50, the list settings), then the file list built over the
// files store and its first page painted onto an image. Guards:
// - the first opening, with no file of the folder cached
//   (BM_OpenFolder_First), costs at most 4 times decoding the same
//   records from one answer's text (BM_DecodeFolderRecords, the reference
//   in the same run);
// - opening it again, the files cached (BM_OpenFolder_Again: one file-ids
//   call, no record fetched), costs at most a tenth of the first opening.
// The clock of timers is virtual, so that no delay of the application's
// (the settings' debounce, the list's) is waited out in real time.
//
// The same opening in a window of its own, as the running client shows it
// (BM_OpenFolderInWindow): the timers' clock follows the real one, the
// frames run as the window's host runs them and GTK lays out and paints
// the window, until the first painting that shows the list's first page
// (counters: the host's frames and GTK's paintings in that span), beside the
// files store fetching the same folder in the same session
// (BM_FetchFolderRecords, the reference). Goal: at most 2 times the fetch,
// in at most 2 frames.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <glib.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "applications/zq_file_system_app/zq_file_system_app_state.h"
#include "benchmarks/virtual_loop.h"
#include "core/models/lists/list_filter_object.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/element.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable_builder.h"
#include "engine/view/table_layout.h"
#include "engine/view/table_painter.h"
#include "engine/view/table_view.h"
#include "lists/zq_record_list.h"
#include "protocol/client/wire_text.h"
#include "protocol/records/tavrix_file.h"
#include "tests/applications/zq_file_system_app/file_system_fixture.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

constexpr int kFiles = 10000;
constexpr std::int64_t kShop = 10;
constexpr std::int64_t kArtwork = 11;
constexpr std::int64_t kOther = 12;
constexpr double kWidth = 1100, kHeight = 700;

// A signed-in session of the fake service with the folder "Shop" holding
// "Artwork" (10,000 files) and "Other" (one file).
class Session final : public testing::FileSystemFixture {
 public:
  Session() {
    service.setRecording(false);
    seedFolder(kShop, std::nullopt, "Shop");
    seedFolder(kArtwork, kShop, "Artwork");
    seedFolder(kOther, kShop, "Other");
    wire = "[";
    for (int i = 1; i <= kFiles; ++i) {
      auto f = file(100000 + i, {}, kArtwork);
      f->name = "artwork-" + std::to_string(i) + ".pdf";
      f->version = 3;
      f->setField("campaignItemOrder", Value(std::to_string(i % 97)));
      const std::string text = f->toString();
      byId[*f->id] = records.seed("TavrixFile", fake::Json::parse(text)).dump();
      byParent[kArtwork].push_back(*f->id);
      if (i > 1) wire += ",";
      wire += text;
    }
    wire += "]";
    records.seed("TavrixFile", json(*file(200001, {}, kOther)));
    byParent[kOther].push_back(200001);
    // The service looks a folder's ids and a chunk's records up as a
    // database does, by its indexes, so that what is measured is the
    // client's work.
    service.handle("tavrixFilePersister", "findIdsByParentId", [this](const fake::CallRequest& r) -> fake::Json {
      const auto& parent = r.arguments.at("parentId");
      auto it = parent.is_number_integer() ? byParent.find(parent.get<std::int64_t>()) : byParent.end();
      return it == byParent.end() ? fake::Json::array() : fake::Json(it->second);
    });
    service.handleStream("tavrixFilePersister", "findByIds", [this](const std::shared_ptr<fake::ServerStream>& stream) {
      for (const auto& id : stream->arguments().at("ids")) {
        auto it = byId.find(id.get<std::int64_t>());
        if (it != byId.end()) stream->sendEncoded("TavrixFile", it->second);
      }
      stream->close();
    });
    startAs({});
    backend.setLayoutSize({kWidth, kHeight});
  }
  ~Session() override {
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void TestBody() override {}

  // Runs the loop, the service's side included, until done; a wait for an
  // answer is counted.
  void pump(const std::function<bool()>& done, int steps = 200000) {
    benchmarks::runUntil(scheduler, owner, done, steps, [this] {
      ++answerWaits;
      waitAMillisecond();
    });
  }
  // Runs the loop until something is ready, for at most a millisecond.
  static void waitAMillisecond() {
    bool woke = false;
    const guint timeout = g_timeout_add(1, [](gpointer flag) -> gboolean {
      *static_cast<bool*>(flag) = true;
      return G_SOURCE_REMOVE;
    }, &woke);
    g_main_context_iteration(nullptr, TRUE);
    if (!woke) g_source_remove(timeout);
  }
  // The waits for an answer, as a check of the above.
  int answerWaits = 0;

  // The loop as the running client turns it, the file list shown in a
  // window: the timers' clock keeps up with the real one, the host runs its
  // frames and GTK paints, until done.
  void pumpInWindow(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t virtualStart = scheduler.now();
    const auto deadline = start + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      scheduler.flushMicrotasks();
      const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      const std::int64_t behind = virtualStart + real.count() - scheduler.now();
      if (behind > 0) scheduler.advance(engine::async::Millis(behind));
      scheduler.flushMicrotasks();
      // Nothing ready: a millisecond for an answer or the next frame.
      if (!g_main_context_iteration(nullptr, FALSE)) waitAMillisecond();
    }
  }

  // The window, made on first use, showing view under the session's values.
  void showInWindow(ev::ViewPtr view) {
    if (!window_) {
      static Gtk::Main* kit = new Gtk::Main();
      (void)kit;
      window_ = std::make_unique<Gtk::Window>();
      window_->set_default_size(static_cast<int>(kWidth), static_cast<int>(kHeight));
      host_ = Gtk::manage(new engine::view::gtk::ViewHost());
      window_->add(*host_);
      host_->show();
      host_->signal_draw().connect(
          [this](const Cairo::RefPtr<Cairo::Context>&) {
            ++paints;
            if (!pagePainted && tableRows() > 0) pagePainted = true;
            return false;
          },
          false);
      host_->setView(around(ev::Empty()));
      host_->drawFrameNow();
      window_->show();
      pumpInWindow([this] { return host_->get_mapped() && paints > 0; });
    }
    host_->setView(around(std::move(view)));
  }
  // The host's frames and GTK's paintings of the window so far, and whether
  // a painting showed rows of the file list.
  std::size_t hostFrames() const { return host_ ? host_->owner().framesDrawn() : 0; }
  int paints = 0;
  bool pagePainted = false;

  // The rows of the file list's table in the window.
  std::size_t tableRows() {
    std::size_t rows = 0;
    std::function<void(ev::Element&)> visit = [&](ev::Element& e) {
      if (rows > 0) return;
      if (const auto* table = dynamic_cast<const ev::DrawnTableView*>(&e.view()); table && table->params.model) {
        rows = table->params.model->rowCount();
        return;
      }
      e.visitChildren(visit);
    };
    if (host_ && host_->owner().rootElement()) visit(*host_->owner().rootElement());
    return rows;
  }

  // A new application state listing the folders of "Shop", over a files store that
  // holds nothing (fresh) or over the present one.
  void openApplication(bool fresh) {
    if (state) state->dispose();
    state.reset();
    if (fresh) {
      files->dispose();
      files = std::make_shared<FilesStore>(client, bus, model);
      // The store learns the signed-in customer as the session's stores do.
      bus.fire(UserInfoModelEvent(model));
      pump([] { return false; }, 20);
    }
    auto info = ZQApplicationInfo::make({.componentId = kAppId, .componentTag = "zq-file-system-app"});
    auto given = services();
    auto& runner = runnerFor(given);
    state = std::make_shared<ZQFileSystemAppState>(info, std::move(given), runner);
    auto starting = state->start();
    pump([&] { return starting.isCompleted(); });
    // Into "Shop", whose two folders the pane then lists.
    auto descending = state->ON_ChildFolderClick(kShop);
    pump([&] { return descending.isCompleted(); });
    show(ev::Empty());
  }

  // The folder chosen in the folder pane, until the state has it.
  void choose(std::int64_t folder) {
    auto changing = state->ON_FolderSelectionChanged({folder});
    pump([&] { return changing.isCompleted(); });
    changing.get();
  }

  // The file pane's list of the current folder, as the application builds
  // it, pumped until its table holds the first page, which is then painted.
  std::size_t drawFileList() {
    show(fileList());
    const ev::DrawnTableView* table = nullptr;
    pump([&] {
      auto tables = backend.host().findAll<ev::DrawnTableView>();
      table = tables.empty() ? nullptr : tables.front()->viewAs<ev::DrawnTableView>();
      return table && table->params.model && table->params.model->rowCount() > 0;
    });
    if (!table || !table->params.model) return 0;
    const auto& model = *table->params.model;
    const ev::TableMetrics metrics = ev::tableMetrics(table->params, model, {kWidth, kHeight}, 0, 0);
    ev::paintTable(cr, model, metrics, ev::layoutTable(metrics), ev::TableLook{}, true);
    return model.rowCount();
  }

  // The file pane as the application shows it: a progress indicator while
  // the state is busy, else the list of the current folder, built again at
  // each change of the state.
  ev::ViewPtr filePane() {
    return ev::ListenableBuilder({.listenable = state, .builder = [this](ev::BuildContext&, const ev::ViewPtr&) {
      return state->busy() ? ev::Center(material::ZQCircularProgressIndicator::make({})) : fileList("files");
    }});
  }

  // The file pane's list of the current folder, as the application builds
  // it, under its filtering.
  ev::ViewPtr fileList(const std::string& key = {}) {
    auto filtering = state->fileFiltering();
    ev::ViewPtr list = ZQRecordList::of<FilesStore, TavrixFile>(
        {.key = ev::key(key.empty() ? "files-" + std::to_string(++shown_) : key),
         .store = files,
         .parentId = state->currentFolderId().value_or(0),
         .applicationId = kAppId,
         .viewType = state->viewtype(),
         .ready = state->cookieSettingsLoaded(),
         .showInactive = state->showInactive(),
         .pageSize = 10,
         .pagingLimit = 5,
         .fields = state->fileRecordListFields(),
         .rootFolder = state->rootFolder(),
         .showFileContentIcon = true,
         .statusTextBuilder = [](ev::BuildContext& c, std::size_t n) {
           return TavrixText::of(c).fileCount(static_cast<long long>(n));
         }});
    return test_support::provide(busPtr(), ZQProvider<ZQListFilteringModel<TavrixFile>>::make(
                                               {.create = [filtering](ev::BuildContext&) { return filtering; },
                                                .child = list}));
  }

  // The records' wire text, as one answer would carry them.
  std::string wire;
  std::map<std::int64_t, std::string> byId;
  std::map<std::int64_t, std::vector<std::int64_t>> byParent;

 private:
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1100, 700);
  cairo_t* cr = cairo_create(surface);
  int shown_ = 0;
  std::unique_ptr<Gtk::Window> window_;
  engine::view::gtk::ViewHost* host_ = nullptr;
};

Session& session() {
  static Session* s = new Session();
  return *s;
}

// The reference: the folder's 10,000 records decoded from one answer's text,
// as a call's stub decodes them.
void BM_DecodeFolderRecords(benchmark::State& state) {
  const std::string& text = session().wire;
  for (auto _ : state) {
    auto records = WireText<std::vector<std::shared_ptr<TavrixFile>>>::decode(text);
    if (records.size() != static_cast<std::size_t>(kFiles)) state.SkipWithError("not every record decoded");
    benchmark::DoNotOptimize(records);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeFolderRecords)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_OpenFolder_First(benchmark::State& state) {
  auto& s = session();
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.openApplication(true);
    s.answerWaits = 0;
    state.ResumeTiming();
    s.choose(kArtwork);
    rows = s.drawFileList();
    if (s.files->findByParentId(Value(kArtwork)).size() != static_cast<std::size_t>(kFiles) || rows == 0) {
      state.SkipWithError("not every file arrived and was drawn");
      break;
    }
  }
  state.counters["rows_drawn"] = static_cast<double>(rows);
  state.counters["answer_waits"] = static_cast<double>(s.answerWaits);
}
BENCHMARK(BM_OpenFolder_First)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OpenFolder_Again(benchmark::State& state) {
  auto& s = session();
  s.openApplication(true);
  s.choose(kArtwork);
  std::size_t rows = 0;
  double chooseMs = 0, drawMs = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.choose(kOther);
    s.show(ev::Empty());
    s.answerWaits = 0;
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    s.choose(kArtwork);
    auto t1 = std::chrono::steady_clock::now();
    rows = s.drawFileList();
    auto t2 = std::chrono::steady_clock::now();
    chooseMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    drawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    ++n;
  }
  state.counters["choose_ms"] = chooseMs / n;
  state.counters["draw_ms"] = drawMs / n;
  state.counters["rows_drawn"] = static_cast<double>(rows);
  state.counters["answer_waits"] = static_cast<double>(s.answerWaits);
}
BENCHMARK(BM_OpenFolder_Again)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference of the window's opening: the folder's files fetched by a
// files store that holds none of them, the clock following the real one.
void BM_FetchFolderRecords(benchmark::State& state) {
  auto& s = session();
  for (auto _ : state) {
    state.PauseTiming();
    s.openApplication(true);
    state.ResumeTiming();
    auto fetching = s.files->fetch(Value(kArtwork));
    s.pumpInWindow([&] { return fetching.isCompleted(); });
    if (fetching.get().size() != static_cast<std::size_t>(kFiles)) {
      state.SkipWithError("not every file arrived");
      break;
    }
  }
}
BENCHMARK(BM_FetchFolderRecords)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The folder chosen with the file list shown in the window, as the
// application shows it, to the first painting of its first page.
void BM_OpenFolderInWindow(benchmark::State& state) {
  auto& s = session();
  double frames = 0, paints = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.openApplication(true);
    s.showInWindow(s.filePane());
    // The folder list of "Shop" settles.
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    s.pumpInWindow([&] { return std::chrono::steady_clock::now() > settled; });
    s.pagePainted = false;
    const std::size_t frames0 = s.hostFrames();
    const int paints0 = s.paints;
    state.ResumeTiming();
    auto changing = s.state->ON_FolderSelectionChanged({kArtwork});
    s.pumpInWindow([&] { return changing.isCompleted() && s.pagePainted; });
    state.PauseTiming();
    if (!s.pagePainted || s.files->findByParentId(Value(kArtwork)).size() != static_cast<std::size_t>(kFiles)) {
      state.SkipWithError("the first page was not painted");
      break;
    }
    frames += static_cast<double>(s.hostFrames() - frames0);
    paints += s.paints - paints0;
    ++n;
    s.showInWindow(ev::Empty());
    s.pumpInWindow([&] { return s.tableRows() == 0; });
    state.ResumeTiming();
  }
  if (n > 0) {
    state.counters["frames"] = frames / n;
    state.counters["paints"] = paints / n;
  }
}
BENCHMARK(BM_OpenFolderInWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace tavrix
