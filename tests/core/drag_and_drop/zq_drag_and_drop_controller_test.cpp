/*
 * Runs the drop controller against scripted drag sources on a virtual scheduler, so that a whole
 * drop plays out inside one test call. FakeReader and FakeFile stand for the source: the reader
 * answers by URI or by file on a later micro-task, and the file then yields its bytes or an error.
 * The fixture's drop() hands them to the controller, runs the scheduler until it is idle and
 * returns what onDragDone received. Counters and captured log messages record the other effects.
 * Further tests check the table of file kinds and the static helpers without a drop.
 */
#include "core/drag_and_drop/zq_drag_and_drop_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/log/logger.h"

namespace tavrix {
namespace {

using engine::async::Future;

// Looks a kind up by its table name, so the tests hold no positions that would shift when the
// table grows. A misspelt name throws instead of giving an index that belongs to another kind.
std::size_t kindIndex(std::string_view name) {
  const auto formats = knownDropFileFormats();
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (formats[i].name == name) return i;
  }
  throw std::logic_error("no such kind");
}

// Tests fill the fields before the drop and read closed afterwards. An unset name or size plays a
// source that does not tell it.
struct FakeFile final : DroppedFile {
  std::optional<std::string> name;
  std::optional<std::int64_t> size;
  ByteChunk content;
  bool failRead = false;
  bool closed = false;

  std::optional<std::string> fileName() const override { return name; }
  std::optional<std::int64_t> fileSize() const override { return size; }
  Future<ByteChunk> readAll() override {
    if (failRead) return Future<ByteChunk>::error(std::runtime_error("read failed"));
    return Future<ByteChunk>::value(content);
  }
  void close() override { closed = true; }
};

// A drag source's item: answers on a later micro-task, as a real source does.
struct FakeReader final : DropDataReader {
  std::optional<std::string> uri;  // offered when set
  // Has an effect only together with uri: canProvideFileUri() still says yes, but the callback
  // then gets nullopt.
  bool uriAnswersNothing = false;
  std::map<std::size_t, std::shared_ptr<FakeFile>> files;  // by kind index
  // getFile() returns false; neither callback runs and readKinds stays as it was.
  bool refuseRead = false;
  bool failGetFile = false;
  // Names of the kinds for which getFile() accepted the request, in order. It stays empty when an
  // item was settled by its URI.
  std::vector<std::string> readKinds;

  bool canProvideFileUri() const override { return uri.has_value(); }
  void getFileUri(std::function<void(std::optional<std::string>)> callback) override {
    // The answer is fixed now and captured by value, so the micro-task does not touch the reader.
    auto value = uriAnswersNothing ? std::nullopt : uri;
    engine::async::scheduleMicrotask([callback, value] { callback(value); });
  }
  bool canProvideFile(const DropFileFormat& format) const override {
    return files.contains(kindIndex(format.name));
  }
  bool getFile(const DropFileFormat& format, std::function<void(std::shared_ptr<DroppedFile>)> onFile,
               std::function<void(std::exception_ptr)> onError) override {
    if (refuseRead) return false;
    readKinds.emplace_back(format.name);
    // at() throws when a kind is asked for that canProvideFile() denied, so such a request cannot
    // pass unnoticed.
    auto file = files.at(kindIndex(format.name));
    // Copied to a local so that the [=] capture below takes the flag itself and not this.
    const bool fail = failGetFile;
    engine::async::scheduleMicrotask([=] {
      if (fail) {
        onError(std::make_exception_ptr(std::runtime_error("source gone")));
        onFile(file);  // too late: ignored
      } else {
        onFile(file);
        onError(std::make_exception_ptr(std::runtime_error("late")));  // ignored
      }
    });
    return true;
  }
};

// The format list is left empty, so a drop built with this has to go by what the reader says it
// can provide.
DropItem dropped(std::shared_ptr<FakeReader> reader) { return DropItem{{}, std::move(reader)}; }

class DragAndDropTest : public ::testing::Test {
 protected:
  // The root level is opened fully so that the controller's messages reach the handler at whatever
  // level they are logged. Level and handler outlive a single test, and the handler captures this,
  // so the destructor has to undo both.
  DragAndDropTest() {
    previousLevel_ = engine::log::rootLevel();
    engine::log::setRootLevel(engine::log::Level::ALL);
    handler_ = engine::log::addHandler([this](const engine::log::LogRecord& r) {
      if (r.loggerName == "ZQDragAndDrop") logged_.push_back(r.message);
    });
  }
  ~DragAndDropTest() override {
    engine::log::removeHandler(handler_);
    engine::log::setRootLevel(previousLevel_);
  }

  // Drops the items and returns what onDragDone got (nothing when it was not called).
  std::optional<std::vector<ZQPlatformFile>> drop(std::vector<DropItem> items, bool* failed = nullptr) {
    // A test may drop several times; without the reset, a drop that does not call onDragDone would
    // return the previous drop's files.
    done_.reset();
    auto future = controller_.ON_PerformDrop(std::move(items));
    // The sources answer on micro-tasks, so the future can complete only once the scheduler runs.
    // A drop still waiting when it falls idle fails the next check.
    scheduler_.runUntilIdle();
    EXPECT_TRUE(future.isCompleted());
    if (failed) *failed = future.hasError();
    return done_;
  }

  // Declaration order matters here: scoped_ needs scheduler_ already built, and controller_,
  // declared after both, is destroyed before them.
  engine::async::VirtualScheduler scheduler_;
  engine::async::ScopedScheduler scoped_{scheduler_};
  // Unset means onDragDone was not called; set but empty means it was called with no files.
  std::optional<std::vector<ZQPlatformFile>> done_;
  int entered_ = 0;
  int exited_ = 0;
  ZQDragAndDropController controller_{{
      .onDragDone = [this](const std::vector<ZQPlatformFile>& files) { done_ = files; },
      .onDragEntered = [this] { ++entered_; },
      .onDragExited = [this] { ++exited_; },
  }};
  std::vector<std::string> logged_;

 private:
  engine::log::Level previousLevel_;
  engine::log::HandlerId handler_ = 0;
};

TEST(DropFileFormats, FiftyFourKindsInPreferenceOrder) {
  const auto formats = knownDropFileFormats();
  ASSERT_EQ(formats.size(), 54u);
  EXPECT_EQ(formats.front().name, "AAC audio");
  EXPECT_EQ(formats.back().name, "ZIP archive");
  // The order decides which kind is read when an item offers several; see
  // TheEarliestKnownKindIsRead.
  EXPECT_LT(kindIndex("plain text file"), kindIndex("PNG image"));
  EXPECT_TRUE(formats[kindIndex("web file")].platformNames.empty());

  // Decoding ignores case and anything from the semicolon on, and maps an alias such as
  // application/x-gzip to its kind. The file URI format gives nullopt, since it is not a file
  // kind; ON_DropOver accepts it all the same.
  EXPECT_EQ(decodeDropFileFormat("image/png"), kindIndex("PNG image"));
  EXPECT_EQ(decodeDropFileFormat("IMAGE/PNG"), kindIndex("PNG image"));
  EXPECT_EQ(decodeDropFileFormat("text/plain;charset=utf-8"), kindIndex("plain text file"));
  EXPECT_EQ(decodeDropFileFormat("application/x-gzip"), kindIndex("gzip archive"));
  EXPECT_EQ(decodeDropFileFormat("application/x-unknown"), std::nullopt);
  EXPECT_EQ(decodeDropFileFormat(""), std::nullopt);
  EXPECT_EQ(decodeDropFileFormat(kFileUriFormat), std::nullopt);
}

TEST_F(DragAndDropTest, AcceptsDragsOfFileUrisOrKnownFileKindsOnly) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> items;
    DropOperation expected;
  };
  const std::vector<Case> cases = {
      {"file manager", {{"text/uri-list", "x-special/gnome-copied-files"}}, DropOperation::copy},
      {"image data", {{"image/png"}}, DropOperation::copy},
      {"text with charset", {{"text/plain;charset=utf-8"}}, DropOperation::copy},
      {"one of several qualifies", {{"application/x-foo"}, {"application/pdf"}}, DropOperation::copy},
      {"unknown only", {{"application/x-foo", "text/x-moz-url-priv"}}, DropOperation::none},
      {"nothing dragged", {}, DropOperation::none},
  };
  for (const auto& c : cases) {
    std::vector<DropItem> items;
    // No reader is supplied: the decision during a drag rests on the format names alone, and one
    // qualifying item is enough for the whole drag.
    for (const auto& formats : c.items) items.push_back(DropItem{formats, nullptr});
    EXPECT_EQ(ZQDragAndDropController::ON_DropOver(items), c.expected) << c.name;
  }
}

TEST_F(DragAndDropTest, EnterAndLeaveDriveTheModelAndTellTheHost) {
  int notified = 0;
  controller_.model()->addListener([&] { ++notified; });
  controller_.ON_DropEnter();
  EXPECT_TRUE(controller_.model()->dragOver());
  controller_.ON_DropLeave();
  controller_.ON_DropEnter();
  EXPECT_EQ(notified, 3);
  controller_.ON_DropEnter();  // already over: no change
  EXPECT_EQ(notified, 3);
  // The model notifies on changes only, the host on each enter. Enter, leave, enter and enter
  // again give three notifications, three entered calls and one exited call.
  EXPECT_EQ(entered_, 3);
  EXPECT_EQ(exited_, 1);
}

TEST_F(DragAndDropTest, AFileFromTheFileManagerComesByPath) {
  auto reader = std::make_shared<FakeReader>();
  // The localhost authority counts as this machine, %20 becomes a space, and %C3%A9 becomes the
  // two UTF-8 bytes expected below.
  reader->uri = "file://localhost/home/u/My%20Artwork/poster%C3%A9.pdf";
  reader->files[kindIndex("PDF document")] = std::make_shared<FakeFile>();  // the URI wins
  controller_.ON_DropEnter();
  auto files = drop({dropped(reader)});
  ASSERT_TRUE(files);
  ASSERT_EQ(files->size(), 1u);
  const auto& file = (*files)[0];
  EXPECT_EQ(file.path(), "/home/u/My Artwork/poster\xC3\xA9.pdf");
  EXPECT_EQ(file.name(), "poster\xC3\xA9.pdf");
  // A file that came by URI carries just its path and name: size 0, no bytes, no stream.
  EXPECT_EQ(file.size(), 0);
  EXPECT_EQ(file.bytes(), nullptr);
  EXPECT_EQ(file.readStream(), nullptr);
  EXPECT_TRUE(reader->readKinds.empty());
  // The drop itself ends the drag-over state; no ON_DropLeave was sent.
  EXPECT_FALSE(controller_.model()->dragOver());
  EXPECT_EQ(logged_, std::vector<std::string>{"Dropped 1 file(s): poster\xC3\xA9.pdf"});
}

TEST_F(DragAndDropTest, DataFilesComeWithTheirBytesAsOneChunk) {
  struct Case {
    const char* name;
    std::optional<std::string> fileName;
    std::optional<std::int64_t> fileSize;
    std::string expectedName;
    std::int64_t expectedSize;
  };
  // A size the source states is kept even where it differs from the content: 1234 against four
  // bytes. With no stated size, the byte count 4 is used, and a missing name becomes an empty one.
  const std::vector<Case> cases = {
      {"named and sized", "shot.png", 1234, "shot.png", 1234},
      {"anonymous", std::nullopt, std::nullopt, "", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto png = std::make_shared<FakeFile>();
    png->name = c.fileName;
    png->size = c.fileSize;
    png->content = {0x89, 'P', 'N', 'G'};
    auto reader = std::make_shared<FakeReader>();
    reader->uri = "file:///ignored";
    reader->uriAnswersNothing = true;  // offers a URI but has none: read as data
    reader->files[kindIndex("PNG image")] = png;

    auto files = drop({dropped(reader)});
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 1u);
    const auto& file = (*files)[0];
    EXPECT_EQ(file.path(), std::nullopt);
    EXPECT_EQ(file.name(), c.expectedName);
    EXPECT_EQ(file.size(), c.expectedSize);
    ASSERT_NE(file.bytes(), nullptr);
    EXPECT_EQ(*file.bytes(), png->content);
    EXPECT_TRUE(png->closed);

    std::vector<ByteChunk> chunks;
    bool ended = false;
    file.readStream()->listen([&](const ByteChunk& chunk) { chunks.push_back(chunk); }, {}, [&] { ended = true; });
    // The stream delivers through the scheduler, so chunks and ended are still unset until it has
    // run.
    scheduler_.runUntilIdle();
    EXPECT_EQ(chunks, std::vector<ByteChunk>{png->content});
    EXPECT_TRUE(ended);
  }
}

TEST_F(DragAndDropTest, TheEarliestKnownKindIsRead) {
  auto reader = std::make_shared<FakeReader>();
  reader->files[kindIndex("PNG image")] = std::make_shared<FakeFile>();
  reader->files[kindIndex("plain text file")] = std::make_shared<FakeFile>();
  reader->files[kindIndex("plain text file")]->name = "notes.txt";
  auto files = drop({dropped(reader)});
  ASSERT_TRUE(files);
  // One kind is requested per item, although the reader offers two.
  EXPECT_EQ(reader->readKinds, std::vector<std::string>{"plain text file"});
  EXPECT_EQ((*files)[0].name(), "notes.txt");
}

TEST_F(DragAndDropTest, ItemsThatGiveNothingAreSkippedAndTheHostStillHears) {
  auto nothingKnown = std::make_shared<FakeReader>();
  auto refusing = std::make_shared<FakeReader>();
  refusing->files[kindIndex("PDF document")] = std::make_shared<FakeFile>();
  refusing->refuseRead = true;
  auto good = std::make_shared<FakeReader>();
  good->uri = "file:///tmp/a.csv";

  // Three ways to give nothing: no reader at all, a reader with neither URI nor known kind, and
  // one that refuses the read. None of them is an error, so onDragDone still runs, with an empty
  // list.
  auto files = drop({DropItem{{"text/uri-list"}, nullptr}, dropped(nothingKnown), dropped(refusing)});
  ASSERT_TRUE(files);
  EXPECT_TRUE(files->empty());
  EXPECT_EQ(logged_.back(), "Dropped 0 file(s): ");

  // The same reader dropped twice yields two entries; duplicates are not merged.
  files = drop({dropped(nothingKnown), dropped(good), dropped(good)});
  ASSERT_TRUE(files);
  EXPECT_EQ(files->size(), 2u);
  EXPECT_EQ(logged_.back(), "Dropped 2 file(s): a.csv, a.csv");
}

TEST_F(DragAndDropTest, AReadErrorEndsTheDropWithoutTellingTheHost) {
  auto failing = std::make_shared<FakeReader>();
  failing->files[kindIndex("ZIP archive")] = std::make_shared<FakeFile>();
  failing->failGetFile = true;
  auto unreadable = std::make_shared<FakeReader>();
  unreadable->files[kindIndex("ZIP archive")] = std::make_shared<FakeFile>();
  unreadable->files[kindIndex("ZIP archive")]->failRead = true;
  auto webLink = std::make_shared<FakeReader>();
  webLink->uri = "https://example.com/a.pdf";
  auto remote = std::make_shared<FakeReader>();
  remote->uri = "file://fileserver/share/a.pdf";

  // Four failures: the source reports an error, the bytes cannot be read, the URI is not a file
  // URI, and the file URI names another host. The good item dropped alongside is not delivered
  // either: one error ends the whole drop, unlike an item that is merely skipped.
  for (const auto& reader : {failing, unreadable, webLink, remote}) {
    auto good = std::make_shared<FakeReader>();
    good->uri = "file:///tmp/a.csv";
    bool failed = false;
    auto files = drop({dropped(good), dropped(reader)}, &failed);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(files);
  }
  EXPECT_TRUE(logged_.empty());
}

TEST_F(DragAndDropTest, ADisposedTargetHearsNothingOfADropStillBeingRead) {
  auto reader = std::make_shared<FakeReader>();
  reader->uri = "file:///tmp/a.csv";
  auto future = controller_.ON_PerformDrop({dropped(reader)});
  // The URI answer is still a waiting micro-task here, so the controller is disposed in the middle
  // of the drop.
  controller_.dispose();
  EXPECT_EQ(controller_.model(), nullptr);
  // Enter and leave may still arrive after dispose(), when model() is already null; they must have
  // no effect.
  controller_.ON_DropEnter();
  controller_.ON_DropLeave();
  scheduler_.runUntilIdle();
  // The future completes even so, which lets a caller waiting on it go on; just the host callback
  // is held back.
  EXPECT_TRUE(future.isCompleted());
  EXPECT_FALSE(done_);
  EXPECT_EQ(entered_, 0);
}

TEST(DragAndDropNames, NameFromPath) {
  // The name is what follows the last slash, or the whole text when there is none.
  EXPECT_EQ(ZQDragAndDropController::nameFromPath(""), "");
  EXPECT_EQ(ZQDragAndDropController::nameFromPath("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(ZQDragAndDropController::nameFromPath("c.txt"), "c.txt");
}

}  // namespace
}  // namespace tavrix
