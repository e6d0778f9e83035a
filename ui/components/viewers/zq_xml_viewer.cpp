/*
 * Shows an XML text as a list of styled lines, formatted on a worker queue so that the loop stays
 * free. Each format call starts a numbered run that can deliver twice, first the opening lines and
 * then the whole, and both replies are checked against run_ before they reach lines_. A new text
 * or the end of the state raises the stop flag of the run in progress. build only reads lines_, so
 * the previous lines stay on show until a reply replaces them.
 */
#include "ui/components/viewers/zq_xml_viewer.h"

#include "engine/async/loop_reply.h"
#include "engine/async/worker_queue.h"
#include "engine/view/list_view.h"
#include "engine/view/rich_text.h"
#include "ui/kit/material/text_styled.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

engine::async::WorkerQueue& formatting() {
  static engine::async::WorkerQueue queue;  // waits for its tasks at exit
  return queue;
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQXmlViewer::createState() const { return std::make_unique<ZQXmlViewerState>(); }

std::vector<ev::TextSpan> ZQXmlViewer::spans(const ZQXmlLines& lines, std::size_t line) {
  // Looked up once and kept, as this runs for each line the list builds; a name without a colour
  // leaves the tag bold in the default colour.
  static const auto red = TextStyled::colorOf("redAccent");
  static const auto purple = TextStyled::colorOf("purple");
  std::vector<ev::TextSpan> spans;
  for (std::size_t i = 0; i < lines.runCount(line); ++i) {
    const auto kind = lines.kind(line, i);
    ev::TextSpan span{.text = std::string(lines.text(line, i))};
    if (kind == ZQXmlRun::Kind::tag) span.style = {.color = red ? std::optional<ev::ColorRef>(*red) : std::nullopt, .weight = 700};
    if (kind == ZQXmlRun::Kind::cdataMarker) {
      span.style = {.color = purple ? std::optional<ev::ColorRef>(*purple) : std::nullopt, .weight = 700};
    }
    spans.push_back(std::move(span));
  }
  return spans;
}

void ZQXmlViewerState::initState() { format(); }

void ZQXmlViewerState::didUpdateView(const ZQXmlViewer& old) {
  // Compares the texts, so a rebuild with the same text keeps its lines and formats nothing.
  if (view().params.xml != old.params.xml) format();
}

void ZQXmlViewerState::dispose() {
  if (stop_) stop_->store(true);
}

void ZQXmlViewerState::format() {
  ZQXmlFormatter::initialise();
  if (stop_) stop_->store(true);
  // A new flag for each run, as resetting the old one could revive the run just stopped. It is
  // shared with the task, which may outlive this state.
  stop_ = std::make_shared<std::atomic<bool>>(false);
  complete_ = false;
  const auto run = ++run_;
  // The first lines come back on a reply of their own, before the whole:
  // none when the text is shorter.
  using Lines = std::shared_ptr<const ZQXmlLines>;
  auto first = std::make_shared<engine::async::LoopReply<Lines>>();
  first->future().then(guard().bind([this, run](const Lines& lines) {
    // Dropped when a newer text has been started, when the whole is already shown, or when the
    // text had too few lines for a first part.
    if (run != run_ || complete_ || !lines) return;
    setState([this, &lines] { lines_ = lines; });
  }));
  formatting()
      .run([xml = view().params.xml, first, stop = stop_] {
        bool sent = false;
        const ZQXmlFormatProgress progress{.firstLines = ZQXmlViewer::kFirstLines,
                                           .onFirstLines =
                                               [&](const ZQXmlLines& lines) {
                                                 sent = true;
                                                 // A copy, because the formatter goes on appending to
                                                 // its own lines on the worker.
                                                 first->complete(std::make_shared<const ZQXmlLines>(lines));
                                               },
                                           .stop = stop.get()};
        auto lines = std::make_shared<const ZQXmlLines>(ZQXmlFormatter::formatLines(xml, progress));
        // Completes the reply in the short case too, so that its future does not stay open.
        if (!sent) first->complete(nullptr);
        return lines;
      })
      .then(guard().bind([this, run](const Lines& lines) {
        // An earlier text's result that arrives late is not shown.
        if (run != run_) return;
        setState([this, &lines] {
          lines_ = lines;
          complete_ = true;
        });
      }));
}

ev::ViewPtr ZQXmlViewerState::build(ev::BuildContext&) {
  return ev::ListView({.itemCount = lines_->size(),
                       .itemExtent = ZQXmlViewer::kRowHeight,
                       .itemBuilder = [lines = lines_](ev::BuildContext&, std::size_t i) -> ev::ViewPtr {
                         return ev::RichText({.spans = ZQXmlViewer::spans(*lines, i), .style = {.size = 12}, .wrap = false});
                       }});
}

}  // namespace tavrix
