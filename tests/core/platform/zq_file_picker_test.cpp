/*
 * Checks the pickers for one file and for several against a scripted selector channel. A test sets
 * answer_ or failure_, starts a pick and lets run() drive the scheduler; then it compares the
 * request kept in calls_, the files returned and the log lines. The files named in answers are
 * real ones in the scratch folder, because the result carries their sizes and one test reads the
 * content back.
 */
#include "core/platform/zq_file_picker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "core/platform/platform_channels.h"
#include "core/platform/zq_files_picker.h"
#include "engine/channels/channel_registry.h"
#include "tests/core/platform/platform_test_support.h"

namespace tavrix {
namespace {

using engine::async::Future;
using engine::channels::Json;
using engine::channels::PlatformException;
using engine::channels::ScopedChannelHandler;

// Stands in for the desktop's file-selection dialog: records each call and
// answers with a prepared JSON value (or failure).
class FilePickerTest : public testing::PlatformTest {
 protected:
  FilePickerTest()
      : selector_(platform_channels::kFileSelector, [this](std::string method, Json arguments) -> Future<Json> {
          calls_.push_back({std::move(method), std::move(arguments)});
          // failure_ wins over answer_, so a test that sets both gets the error.
          if (failure_) return Future<Json>::error(*failure_);
          return Future<Json>::value(answer_);
        }) {}

  // An empty optional means that the pick failed or never finished. A cancelled dialog is
  // different: it gives a result that holds no files, so tests first assert the optional and then
  // look inside.
  template <class T>
  std::optional<T> run(Future<T> future) {
    scheduler_.runUntilIdle();
    EXPECT_TRUE(future.isCompleted());
    if (!future.isCompleted() || future.hasError()) return std::nullopt;
    return future.get();
  }

  std::string readAll(const ZQPlatformFile& file) {
    std::string content;
    // The listener writes to the local content, so the scheduler must run until the stream has
    // ended before this method returns. The file must have a stream; there is no check for null.
    file.readStream()->listen([&](const ByteChunk& c) { content.append(c.begin(), c.end()); });
    scheduler_.runUntilIdle();
    return content;
  }

  struct Call {
    std::string method;
    Json arguments;
  };
  std::vector<Call> calls_;
  Json answer_;
  std::optional<PlatformException> failure_;
  // Declared last: the handler uses the three members above, so it is registered after they exist
  // and removed before they are destroyed.
  ScopedChannelHandler selector_;
};

TEST_F(FilePickerTest, OneFileComesWithPathNameSizeAndAStreamButNoBytes) {
  const auto path = writeFile("artwork.pdf", "%PDF-1.7 content");
  answer_ = path;
  auto result = run(ZQFilePicker::pick({.extensions = {"pdf", "png"}, .initialDirectory = "/home/u/Downloads"}));
  ASSERT_TRUE(result);

  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].method, "openFile");
  // The first piece needs the j delimiter because its label contains a closing parenthesis
  // followed by a quote, which would end a plain raw string.
  EXPECT_EQ(calls_[0].arguments.dump(),
            R"j({"acceptedTypeGroups":[{"label":"Upload ([pdf, png])","extensions":["pdf","png"]}],)j"
            R"("initialDirectory":"/home/u/Downloads"})");

  ASSERT_TRUE(result->isNotEmpty());
  EXPECT_EQ(result->path(), path);
  const auto& file = result->files()[0];
  EXPECT_EQ(file.name(), "artwork.pdf");
  // "%PDF-1.7" has 8 characters, the space 1 and "content" 7, which makes 16.
  EXPECT_EQ(file.size(), 16);
  EXPECT_EQ(file.bytes(), nullptr);
  ASSERT_NE(file.readStream(), nullptr);
  EXPECT_EQ(readAll(file), "%PDF-1.7 content");

  EXPECT_EQ(logLines(), std::vector<std::string>{"INFO ZQFilePicker: ZQFilePicker.pick()"});
}

TEST_F(FilePickerTest, EmptyExtensionsAndNoStartFolder) {
  // A null answer means that nothing was chosen. It is a successful, empty result, and only asking
  // it for a path throws.
  answer_ = nullptr;
  auto result = run(ZQFilePicker::pick({}));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->isEmpty());
  EXPECT_THROW((void)result->path(), std::logic_error);
  // The absent start folder is sent as null, not left out, and the empty extension list still
  // forms a group.
  EXPECT_EQ(calls_[0].arguments.dump(),
            R"j({"acceptedTypeGroups":[{"label":"Upload ([])","extensions":[]}],"initialDirectory":null})j");
}

TEST_F(FilePickerTest, SeveralFilesKeepTheDialogsOrder) {
  // The order c, a, b isn't alphabetical and the lengths 3, 1, 2 all differ, so sorting or mixing
  // up the files would show.
  const auto c = writeFile("c.txt", "ccc");
  const auto a = writeFile("a.txt", "a");
  const auto b = writeFile("b.txt", "bb");
  answer_ = Json::array({c, a, b});
  auto result = run(ZQFilesPicker::pick({.extensions = {"txt"}}));
  ASSERT_TRUE(result);
  EXPECT_EQ(calls_[0].method, "openFiles");
  EXPECT_EQ(result->paths(), (std::vector<std::string>{c, a, b}));
  std::vector<std::int64_t> sizes;
  for (const auto& f : result->files()) {
    sizes.push_back(f.size());
    EXPECT_EQ(f.bytes(), nullptr);
  }
  EXPECT_EQ(sizes, (std::vector<std::int64_t>{3, 1, 2}));
  EXPECT_EQ(logLines(), std::vector<std::string>{"INFO ZQFilesPicker: ZQFilesPicker.pick()"});

  // The dialog for several files reports this with an empty list, where the one for a single file
  // answers null.
  answer_ = Json::array();  // cancelled
  auto cancelled = run(ZQFilesPicker::pick({}));
  ASSERT_TRUE(cancelled);
  EXPECT_TRUE(cancelled->isEmpty());
  EXPECT_TRUE(cancelled->paths().empty());
}

TEST_F(FilePickerTest, FailuresAreLoggedAndPassedOn) {
  struct Case {
    const char* name;
    std::optional<PlatformException> failure;
    Json answer;
    // Only the beginning of the log line is compared, so the text that follows for the missing
    // file is left open.
    std::string logged;
  };
  // The three cases fail at different points: the dialog itself, a path whose file was never
  // created, and an answer that is neither a path nor null.
  const std::vector<Case> cases = {
      {"dialog fails", PlatformException("busy", "dialog already open"), nullptr,
       "SEVERE ZQFilePicker: ZQFilePicker.pick() error: PlatformException(busy, dialog already open)"},
      {"file gone", std::nullopt, (dir_ / "gone.pdf").string(), "SEVERE ZQFilePicker: ZQFilePicker.pick() error: "},
      {"odd answer", std::nullopt, Json(42), "SEVERE ZQFilePicker: ZQFilePicker.pick() error: file selector answered 42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    records_.clear();
    // Both are set on each pass, so nothing is carried over from the case before.
    failure_ = c.failure;
    answer_ = c.answer;
    auto future = ZQFilePicker::pick({.extensions = {"pdf"}});
    scheduler_.runUntilIdle();
    ASSERT_TRUE(future.hasError());
    // The first record is the INFO line of the call and the second the error. Asserting the count
    // keeps the index below in range.
    ASSERT_EQ(records_.size(), 2u);
    EXPECT_EQ(logLines()[1].substr(0, c.logged.size()), c.logged);
    if (c.failure) {
      EXPECT_THROW(future.get(), PlatformException);
    }
  }
}

TEST_F(FilePickerTest, WithoutTheSelectorPlugInPickingFails) {
  // Removes the handler that the fixture registered, so the request finds nobody to answer it.
  engine::channels::ChannelRegistry::instance().removeHandler(platform_channels::kFileSelector);
  auto future = ZQFilesPicker::pick({});
  scheduler_.runUntilIdle();
  EXPECT_THROW(future.get(), engine::channels::MissingPluginException);
}

}  // namespace
}  // namespace tavrix
