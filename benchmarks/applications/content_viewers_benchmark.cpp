// The text and XML viewers on a file of 10 MB. Showing it (reading the
// bytes from the file's link through the HTTP session and decoding them,
// then cutting the text into rows or formatting the XML, and building the
// rows of a window of 600 pixels) costs at most 3 times reading and decoding
// the same bytes the same way (guarded ratios: BM_ViewerShows/kind over
// BM_ReadAndDecode/kind, at most 3; the plain text's rows are drawn, so on
// this back end its first frame lays the body out without them). The same with the bytes read from a
// file on disk (BM_ViewerShowsFromDisk over BM_ReadAndDecodeFromDisk) tells
// what the viewer costs beside the fastest read there is. A scroll step
// (the rows in view one row further down, built and laid out; the plain
// text's drawn rows painted into a picture of 800 x 600) of the 10 MB
// file costs within 20 % of the same step of a file of 100 lines (guarded
// ratio: BM_ScrollStep/kind/large over BM_ScrollStep/kind/small, at most
// 1.2). The link is served by the fake service on loopback; the rows go to
// a back end that records them, as the window's would.
//
// In a window (BM_TextShownInWindow, on a display): the 10 MB text's bytes
// taken as the plain-text body takes a file's (a copy of them, as the
// decoding makes), decoded and cut into rows at the columns of the body's
// width as far as its first screen shows, and shown by the body's views in
// a window of 800 x 600, to GTK's first painting of the window that draws
// its rows, beside decoding the same bytes (BM_DecodeText, the reference).
// Goal: at most 2 times the decoding.
// Counters: the host's frames (builds) and GTK's paintings in that span.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <glib.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "appkit/viewers/zq_text_models.h"
#include "benchmarks/view_window.h"
#include "engine/rpc/http_session.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_metrics.h"
#include "engine/view/element.h"
#include "engine/view/list_view.h"
#include "engine/view/recording_backend.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"
#include "ui/components/viewers/zq_xml_viewer.h"
#include "ui/kit/material/zq_monospace_font.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

constexpr std::size_t kTenMegabytes = std::size_t{10} << 20;
constexpr std::size_t kRowsInView = 600 / 18 + 1;
enum Kind { text = 0, xml = 1 };

// Lines of 40 to 100 characters, some with letters outside ASCII; as XML,
// elements two and three deep with attributes, text and now and then a
// comment or a CDATA section.
std::string contentOf(Kind kind, std::size_t lines, std::size_t bytes) {
  std::string out;
  if (kind == xml) out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue>\n";
  for (std::size_t i = 0; (lines == 0 || i < lines) && (bytes == 0 || out.size() < bytes); ++i) {
    const std::string words(20 + i % 60, static_cast<char>('a' + i % 26));
    if (kind == text) {
      out += "Line " + std::to_string(i) + ": " + words + (i % 7 == 0 ? " caf\xC3\xA9 \xE2\x82\xAC" : "") + "\n";
    } else if (i % 50 == 0) {
      out += "<!-- group " + std::to_string(i) + " --><note><![CDATA[5 < 6 & " + words + "]]></note>\n";
    } else {
      out += "<item id=\"" + std::to_string(i) + "\"><name lang=\"nl\">" + words + "</name><price>" +
             std::to_string(i % 1000) + ".95</price></item>\n";
    }
  }
  if (kind == xml) out += "</catalogue>\n";
  return out;
}

// The content as a file on disk, removed when the benchmark ends.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& content) {
    gchar* name = nullptr;
    const int fd = g_file_open_tmp("viewers-benchmark-XXXXXX", &name, nullptr);
    path_ = name;
    g_free(name);
    close(fd);
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  std::string read() const {
    gchar* bytes = nullptr;
    gsize size = 0;
    g_file_get_contents(path_.c_str(), &bytes, &size, nullptr);
    std::string text(bytes ? bytes : "", size);
    g_free(bytes);
    return text;
  }

 private:
  std::string path_;
};

const std::string& content(Kind kind, bool large) {
  static const std::string contents[2][2] = {
      {contentOf(text, 100, 0), contentOf(text, 0, kTenMegabytes)},
      {contentOf(xml, 100, 0), contentOf(xml, 0, kTenMegabytes)},
  };
  return contents[kind][large];
}

// A root view mounted on a recording back end of 800 x 600.
struct Screen {
  ev::RecordingBackend backend;
  ev::BuildOwner owner{backend};
  Screen() { backend.setLayoutSize({800, 600}); }
  void show(ev::ViewPtr view) {
    owner.setRootView(std::move(view), backend.host());
    owner.drawFrame();
  }
  ev::VirtualListElement* list() {
    auto nodes = backend.host().findAll<ev::VirtualListView>();
    return nodes.empty() ? nullptr : static_cast<ev::VirtualListElement*>(nodes.front()->element());
  }
  // The rows from first in view, built and laid out.
  void showRows(std::size_t first) {
    if (list()) list()->setVisibleRange(first, std::min(list()->rowCount(), first + kRowsInView));
    owner.drawFrame();
  }
};

// The XML viewer's worker answers through the scheduler: the loop turns
// until the formatted lines are shown.
void waitForXmlLines(Screen& screen) {
  while (!screen.list() || screen.list()->rowCount() <= 1) {
    g_main_context_iteration(nullptr, FALSE);
    screen.owner.drawFrame();
  }
}

// The 10 MB file of each kind behind a link of the fake service, read
// through the client's HTTP session as the viewers read their files.
struct Link {
  fake::FakeService service{0};
  engine::rpc::HttpSession session{service.address(), std::chrono::milliseconds(30000)};
  explicit Link(const std::string& bytes) {
    service.setRecording(false);
    service.serveBody("/content/1", bytes);
  }
  std::string read() {
    return fake::awaitFuture(session.fetchText(service.address() + "content/1", engine::rpc::DownloadKind::content),
                             std::chrono::milliseconds(60000));
  }
};

// What the viewer of the kind does with the decoded text, up to its first
// rows on show.
void show(Kind kind, std::string decoded) {
  Screen screen;
  if (kind == text) {
    auto shared = std::make_shared<const std::string>(std::move(decoded));
    screen.show(ZQTextLinesList::make(std::make_shared<const ZQTextLines>(shared, 100)));
  } else {
    screen.show(ZQXmlViewer::make({.xml = std::move(decoded)}));
    waitForXmlLines(screen);
  }
  screen.showRows(0);
}

void BM_ReadAndDecode(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  Link link(content(kind, true));
  for (auto _ : state) benchmark::DoNotOptimize(link.read().data());
}
BENCHMARK(BM_ReadAndDecode)->Arg(text)->Arg(xml)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewerShows(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  Link link(content(kind, true));
  for (auto _ : state) show(kind, link.read());
}
BENCHMARK(BM_ViewerShows)->Arg(text)->Arg(xml)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadAndDecodeFromDisk(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  TemporaryFile file(content(kind, true));
  for (auto _ : state) benchmark::DoNotOptimize(engine::rpc::HttpSession::decodeUtf8Lossy(file.read()).data());
}
BENCHMARK(BM_ReadAndDecodeFromDisk)->Arg(text)->Arg(xml)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewerShowsFromDisk(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  TemporaryFile file(content(kind, true));
  for (auto _ : state) show(kind, engine::rpc::HttpSession::decodeUtf8Lossy(file.read()));
}
BENCHMARK(BM_ViewerShowsFromDisk)->Arg(text)->Arg(xml)->Unit(benchmark::kMillisecond)->UseRealTime();

// The XML formatting alone, as the viewer's worker runs it.
void BM_XmlFormat(benchmark::State& state) {
  const std::string& xml = content(Kind::xml, true);
  for (auto _ : state) benchmark::DoNotOptimize(ZQXmlFormatter::formatLines(xml).size());
}
BENCHMARK(BM_XmlFormat)->Unit(benchmark::kMillisecond);

// The plain text's scroll step: its drawn rows one row further down,
// painted.
void scrollDrawnRows(benchmark::State& state, const std::string& shown) {
  ZQTextLinesPane pane(std::make_shared<const ZQTextLines>(std::make_shared<const std::string>(shown), 100));
  pane.setViewport({800, 600});
  const double row = ZQTextLinesList::kRowHeight;
  const std::size_t rows = static_cast<std::size_t>(pane.maxOffset() / row);
  const double start = rows > 200 ? static_cast<double>(rows / 2) * row : 0;
  const std::size_t span = std::min<std::size_t>(rows, 60);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
  cairo_t* cr = cairo_create(surface);
  std::size_t step = 0;
  for (auto _ : state) {
    pane.scrollTo(start + static_cast<double>(++step % span) * row);
    pane.paint(cr, {});
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// args: kind, large
void BM_ScrollStep(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  const std::string& shown = content(kind, state.range(1) != 0);
  if (kind == text) {
    scrollDrawnRows(state, shown);
    return;
  }
  Screen screen;
  screen.show(ZQXmlViewer::make({.xml = shown}));
  waitForXmlLines(screen);
  // Both start where a window of rows fits below: the large one in the
  // middle, the small one at its top.
  const std::size_t rows = screen.list()->rowCount();
  const std::size_t start = rows > 200 ? rows / 2 : 0;
  const std::size_t span = std::min<std::size_t>(rows - kRowsInView, 60);
  std::size_t step = 0;
  screen.showRows(start);
  for (auto _ : state) screen.showRows(start + (++step % span));
}
BENCHMARK(BM_ScrollStep)
    ->Args({text, 0})
    ->Args({text, 1})
    ->Args({xml, 0})
    ->Args({xml, 1})
    ->ArgNames({"kind", "large"})
    ->Unit(benchmark::kMicrosecond);

// The plain-text body in a window, as the viewer shows it: the text in
// rows of the monospace font, wrapped at the columns its width holds.
class TextWindow {
 public:
  void show(std::shared_ptr<const std::string> bytes) {
    rowsPainted = false;
    window_.host().setView(material::ZQMonospaceFont::make(
        {.child = ev::LayoutBuilder({.builder = [bytes = std::move(bytes)](ev::BuildContext&, ev::Size size) -> ev::ViewPtr {
          const ev::TextStyle style{.family = material::ZQMonospaceFont::kFamily, .size = ZQTextLinesList::kTextSize};
          const double column = std::max(1.0, ev::measureText("0000000000", style).width / 10);
          const auto columns = static_cast<std::size_t>(std::max(20.0, (size.width - 20 - 16) / column));
          return ev::Padding({.padding = {.left = 20, .top = 20, .bottom = 20},
                              .child = ZQTextLinesList::make(
                                  std::make_shared<ZQTextLines>(ZQTextLines::fromBytes(bytes, columns)))});
        }})}));
    window_.pumpUntil([this] { return rowsPainted; });
  }
  // The body gone, and the frame clock left idle for longer than a frame,
  // as before a file is opened.
  void clear() {
    window_.host().setView(ev::Empty());
    const int before = paints();
    window_.pumpUntil([&] { return builtRows() == 0 && paints() > before; });
    window_.idle();
  }
  bool rowsPainted = false;
  int paints() const { return window_.paints(); }  // GTK's paintings of the window so far
  std::size_t frames() { return window_.host().owner().framesDrawn(); }

 private:
  // The rows of the text's body on show that are cut so far (0 while there
  // is none): counting them all would decode and cut the rest.
  std::size_t builtRows() {
    std::size_t rows = 0;
    std::function<void(ev::Element&)> visit = [&](ev::Element& e) {
      if (const auto* body = dynamic_cast<const ZQTextLinesView*>(&e.view()); body && body->params.lines) {
        rows += body->params.lines->rowsCut();
        return;
      }
      e.visitChildren(visit);
    };
    if (window_.host().owner().rootElement()) visit(*window_.host().owner().rootElement());
    return rows;
  }
  BenchmarkWindow window_{800, 600, [this] {
                            if (!rowsPainted && builtRows() > 0) rowsPainted = true;
                          }};
};

// The reference: the 10 MB text's bytes decoded as the HTTP session decodes
// a body.
void BM_DecodeText(benchmark::State& state) {
  const std::string& bytes = content(text, true);
  for (auto _ : state) benchmark::DoNotOptimize(engine::rpc::HttpSession::decodeUtf8Lossy(bytes).data());
}
BENCHMARK(BM_DecodeText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextShownInWindow(benchmark::State& state) {
  static TextWindow* window = new TextWindow();
  const std::string& bytes = content(text, true);
  double frames = 0, paints = 0;
  int n = 0;
  for (auto _ : state) {
    const std::size_t frames0 = window->frames();
    const int paints0 = window->paints();
    window->show(std::make_shared<const std::string>(bytes));
    state.PauseTiming();
    if (!window->rowsPainted) {
      state.SkipWithError("the rows were not painted");
      break;
    }
    frames += static_cast<double>(window->frames() - frames0);
    paints += window->paints() - paints0;
    ++n;
    window->clear();
    state.ResumeTiming();
  }
  if (n > 0) {
    state.counters["frames"] = frames / n;
    state.counters["paints"] = paints / n;
  }
}
BENCHMARK(BM_TextShownInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tavrix
