// The drop region on the recording back end: the region's events, as the
// toolkit reports them, reach the host as the component promises.

#include "core/drag_and_drop/zq_drag_and_drop.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/view/element.h"
#include "engine/view/interaction_views.h"
#include "tests/core/reactive/view_harness.h"

namespace tavrix {
namespace {

using engine::view::DragItem;
using engine::view::DropAction;
using engine::view::DropTargetView;
using engine::view::Text;
using engine::view::ViewPtr;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A drag source's data: answers on a later micro-task; formats it lacks give nothing.
struct FakeData final : engine::view::DropData {
  std::map<std::string, Bytes> byFormat;
  // Records formats the source lacks as well, since the request is noted before the lookup.
  std::vector<std::string> asked;
  void read(const std::string& format, std::function<void(std::optional<Bytes>)> callback) override {
    asked.push_back(format);
    std::optional<Bytes> answer;
    // A missing format leaves the answer at nullopt, which differs from a present format holding
    // zero bytes.
    if (auto it = byFormat.find(format); it != byFormat.end()) answer = it->second;
    engine::async::scheduleMicrotask([callback, answer] { callback(answer); });
  }
};

DragItem dragged(std::map<std::string, Bytes> byFormat) {
  auto data = std::make_shared<FakeData>();
  DragItem item;
  // The names must be taken before byFormat is moved from below. They come out in the map's sorted
  // order, so image/png is offered ahead of text/plain.
  for (const auto& [format, bytes] : byFormat) item.formats.push_back(format);
  data->byFormat = std::move(byFormat);
  item.data = data;
  return item;
}

// Plays the toolkit's part: tests pump the component into the recording back end, then call the
// callbacks found in the drop region's params. What the host hears collects in events and dropped.
class DragAndDropView : public testing::ViewHarness {
 protected:
  // The tag prefixes the recorded events, so a test that pumps two components can tell whose
  // callbacks ran.
  ViewPtr component(const std::string& tag = "") {
    return ZQDragAndDrop::make({
        .child = Text("Drop files here"),
        .onDragDone =
            [this, tag](const std::vector<ZQPlatformFile>& files) {
              events.push_back(tag + "done " + std::to_string(files.size()));
              dropped = files;
            },
        .onDragEntered = [this, tag] { events.push_back(tag + "entered"); },
        .onDragExited = [this, tag] { events.push_back(tag + "exited"); },
    });
  }

  // The drop region the component shows now.
  const engine::view::RecordingNode& region() {
    // Looked up afresh on each call, because a later pump may change or replace the region. With
    // no region, at() throws after the failed count has been reported.
    auto nodes = backend.host().findAll<DropTargetView>();
    EXPECT_EQ(nodes.size(), 1u);
    return *nodes.at(0);
  }
  const engine::view::DropTargetParams& params() { return region().viewAs<DropTargetView>()->params; }
  detail::ZQDragAndDropModel& model() {
    // Goes through the root element, so it works only while the component itself is the root of
    // the pumped tree.
    auto* state = dynamic_cast<detail::ZQDragAndDropState*>(
        static_cast<engine::view::Element*>(owner.rootElement())->stateBase());
    return *state->model();
  }

  // Drops the items; the outcome handed back to the toolkit, if any yet.
  std::optional<bool> drop(std::vector<DragItem> items) {
    // Shared with the completion callback, which may run after this function has returned if the
    // drop is still pending.
    auto outcome = std::make_shared<std::optional<bool>>();
    params().onPerformDrop(std::move(items), [outcome](bool ok) { *outcome = ok; });
    microtasks();
    return *outcome;
  }

  std::vector<std::string> events;
  std::vector<ZQPlatformFile> dropped;
};

TEST_F(DragAndDropView, WrapsItsChildInADropRegion) {
  pump(component());
  EXPECT_EQ(backend.host().dump(), "HostView\n  DropTargetView\n    TextView \"Drop files here\"\n");
}

TEST_F(DragAndDropView, AcceptsFileUrisAndKnownFileKindsOnly) {
  pump(component());
  struct Case {
    std::vector<std::vector<std::string>> items;
    DropAction expected;
  } cases[] = {
      {{{"text/uri-list", "text/plain"}}, DropAction::copy},
      {{{"image/png"}}, DropAction::copy},
      {{{"application/x-private"}, {"IMAGE/JPEG"}}, DropAction::copy},
      {{{"application/x-private", "x-special/desktop-item"}}, DropAction::none},
      {{}, DropAction::none},
  };
  for (const auto& c : cases) {
    std::vector<DragItem> items;
    // The items carry no data, so acceptance is decided from the format names alone. IMAGE/JPEG in
    // the third case shows that case is ignored and that one good item suffices.
    for (const auto& formats : c.items) items.push_back(DragItem{.formats = formats});
    EXPECT_EQ(params().onDropOver(items), c.expected) << ::testing::PrintToString(c.items);
  }
}

TEST_F(DragAndDropView, EnterAndLeaveTellTheHostAndRebuildTheRegion) {
  pump(component());
  int notifications = 0;
  auto counter = [&notifications] { ++notifications; };
  model().addListener(counter);
  const int updatesBefore = region().updates();

  params().onDropEnter();
  EXPECT_TRUE(model().dragOver());
  params().onDropEnter();  // a second enter without a leave changes nothing
  microtasks();
  frame();
  // Two enters came before the frame, but the model changed once, so the region is updated once.
  EXPECT_EQ(region().updates(), updatesBefore + 1);
  params().onDropLeave();
  EXPECT_FALSE(model().dragOver());
  params().onDropEnter();
  // The host hears all four calls, including the repeated enter; the model's listener hears three,
  // as the second enter left dragOver at true.
  EXPECT_EQ(events, (std::vector<std::string>{"entered", "entered", "exited", "entered"}));
  EXPECT_EQ(notifications, 3);
}

TEST_F(DragAndDropView, DroppedFilesReachTheHostAsPlatformFiles) {
  pump(component());
  params().onDropEnter();
  // Kept in a variable so that the formats asked for can be checked afterwards; the copy passed to
  // drop() shares the same FakeData.
  auto data = dragged({{"image/png", bytesOf("PNGDATA")}, {"text/plain", bytesOf("hello")}});
  // Four items give two files. In the URI list, the line starting with # is a comment and yields
  // no file.
  auto ok = drop({
      dragged({{"text/uri-list", bytesOf("# from the file manager\r\nfile:///home/ann/My%20Report.pdf\r\n")}}),
      data,
      dragged({{"application/x-private", bytesOf("?")}}),  // nothing it can read: skipped
      DragItem{.formats = {"text/uri-list"}},                  // no data at all: skipped
  });
  ASSERT_EQ(ok, std::optional<bool>(true));
  EXPECT_EQ(events, (std::vector<std::string>{"entered", "done 2"}));
  // No leave was reported; the drop alone clears the state.
  EXPECT_FALSE(model().dragOver());
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[0].path(), std::optional<std::string>("/home/ann/My Report.pdf"));
  EXPECT_EQ(dropped[0].name(), "My Report.pdf");
  EXPECT_EQ(dropped[0].size(), 0);
  EXPECT_EQ(dropped[0].bytes(), nullptr);
  EXPECT_EQ(dropped[1].path(), std::nullopt);
  // Raw data brings no file name, so the name is empty, and the size is the byte count: 5 for
  // "hello".
  EXPECT_EQ(dropped[1].name(), "");
  ASSERT_NE(dropped[1].bytes(), nullptr);
  EXPECT_EQ(*dropped[1].bytes(), bytesOf("hello"));
  EXPECT_EQ(dropped[1].size(), 5);
  // Plain text is the earlier kind in the table: it is read, PNG is not.
  EXPECT_EQ(static_cast<FakeData&>(*data.data).asked, (std::vector<std::string>{"text/plain"}));
}

TEST_F(DragAndDropView, ASourceThatGivesNoDataFailsTheDrop) {
  pump(component());
  auto item = dragged({{"image/png", bytesOf("x")}});
  // The item's format list stays as it was, so the kind is chosen and then read in vain. That
  // fails the drop, whereas an item with no readable format is just skipped.
  static_cast<FakeData&>(*item.data).byFormat.clear();  // offers PNG, then gives nothing
  EXPECT_EQ(drop({item}), std::optional<bool>(false));
  EXPECT_TRUE(events.empty());
}

TEST_F(DragAndDropView, TheLatestCallbacksAreCalledAndNoneOnceRemoved) {
  pump(component("first "));
  // The second pump replaces the callbacks of the first; an event sent now must reach the new ones
  // alone.
  pump(component("second "));
  params().onDropEnter();
  EXPECT_EQ(events, (std::vector<std::string>{"second entered"}));

  // The component goes while a drop is being read: the host hears nothing.
  auto onPerformDrop = params().onPerformDrop;
  auto outcome = std::make_shared<std::optional<bool>>();
  // The read waits on a micro-task that has not run yet, so the next pump removes the component
  // while the drop is pending.
  onPerformDrop({dragged({{"text/uri-list", bytesOf("file:///tmp/a.txt")}})}, [outcome](bool ok) { *outcome = ok; });
  pump(Text("gone"));
  microtasks();
  EXPECT_EQ(events, (std::vector<std::string>{"second entered"}));
  // The toolkit still gets an answer for the drop it handed over. The test requires that one
  // arrives, not which one.
  EXPECT_TRUE(outcome->has_value());
}

}  // namespace
}  // namespace tavrix
