/*
 * Checks the value type for a picked file and the chunked stream that reads a file's content. The
 * value tests need no clock, because creating a stream opens nothing. The stream tests collect
 * content, chunk sizes, errors and the end in an Outcome while the virtual scheduler delivers one
 * chunk after another.
 */
#include "core/platform/zq_platform_file.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <unordered_set>

#include "core/platform/file_read_stream.h"
#include "tests/core/platform/platform_test_support.h"

namespace tavrix {
namespace {

using testing::PlatformTest;

TEST(ZQPlatformFile, ComparesTextsBySpellingAndContentByIdentity) {
  // The two chunks hold equal values in separate objects, which lets the test tell identity from
  // equality.
  auto bytes = std::make_shared<const ByteChunk>(ByteChunk{1, 2, 3});
  auto sameBytes = std::make_shared<const ByteChunk>(ByteChunk{1, 2, 3});
  auto stream = std::make_shared<const ByteStream>(readFileInChunks("/a/b.pdf"));
  auto otherStream = std::make_shared<const ByteStream>(readFileInChunks("/a/b.pdf"));

  const ZQPlatformFile file({.path = "/a/b.pdf", .name = "b.pdf", .bytes = bytes, .readStream = stream, .size = 3});
  const ZQPlatformFile copy = file;
  EXPECT_EQ(file, copy);
  EXPECT_EQ(file.hash(), copy.hash());
  EXPECT_EQ(file, ZQPlatformFile({.path = "/a/b.pdf", .name = "b.pdf", .bytes = bytes, .readStream = stream, .size = 3}));

  // Two streams over the same file are two streams.
  EXPECT_NE(file, ZQPlatformFile({.path = "/a/b.pdf", .name = "b.pdf", .bytes = bytes, .readStream = otherStream, .size = 3}));
  // This file and the three after it each differ from the first in one field. Here the byte values
  // are equal, but the object is another one.
  EXPECT_NE(file, ZQPlatformFile({.path = "/a/b.pdf", .name = "b.pdf", .bytes = sameBytes, .readStream = stream, .size = 3}));
  EXPECT_NE(file, ZQPlatformFile({.path = std::nullopt, .name = "b.pdf", .bytes = bytes, .readStream = stream, .size = 3}));
  EXPECT_NE(file, ZQPlatformFile({.path = "/a/b.pdf", .name = "B.pdf", .bytes = bytes, .readStream = stream, .size = 3}));
  EXPECT_NE(file, ZQPlatformFile({.path = "/a/b.pdf", .name = "b.pdf", .bytes = bytes, .readStream = stream, .size = 4}));

  // The set relies on hash and equality agreeing: equal files with different hashes could both be
  // kept.
  std::unordered_set<ZQPlatformFile> set{file, copy};
  EXPECT_EQ(set.size(), 1u);
}

TEST(ZQPlatformFile, TextFormNamesEveryField) {
  const ZQPlatformFile byPath({.path = "/home/u/x.png", .name = "x.png", .bytes = nullptr, .readStream = nullptr, .size = 0});
  EXPECT_EQ(byPath.toString(), "ZQPlatformFile(path: /home/u/x.png, name: x.png, bytes: null, readStream: null, size: 0)");

  // Round brackets give 12 zero bytes; braces would give the two bytes 12 and 0.
  auto bytes = std::make_shared<const ByteChunk>(ByteChunk(12, 0));
  auto stream = std::make_shared<const ByteStream>(readFileInChunks("/nowhere"));
  const ZQPlatformFile asData({.path = std::nullopt, .name = "", .bytes = bytes, .readStream = stream, .size = 12});
  // A missing path is printed as null, while an empty name leaves nothing between the colon and
  // the comma.
  EXPECT_EQ(asData.toString(), "ZQPlatformFile(path: null, name: , bytes: <12 bytes>, readStream: <stream>, size: 12)");
}

TEST(ZQPlatformFile, NameFromPath) {
  EXPECT_EQ(fileNameFromPath("/home/u/report.pdf"), "report.pdf");
  EXPECT_EQ(fileNameFromPath("report.pdf"), "report.pdf");
  // The name is what follows the last slash, so a path that ends in one has an empty name.
  EXPECT_EQ(fileNameFromPath("/home/u/"), "");
  EXPECT_EQ(fileNameFromPath(""), "");
}

class FileReadStreamTest : public PlatformTest {
 protected:
  struct Outcome {
    std::string content;
    std::vector<std::size_t> chunkSizes;
    std::vector<std::string> errors;
    bool done = false;
  };

  // The callbacks keep a reference to out, which must live until the stream ends or is cancelled.
  // Callers may drop the returned subscription; delivery goes on without it.
  engine::async::StreamSubscription collect(const ByteStream& stream, Outcome& out) {
    return stream.listen(
        [&out](const ByteChunk& chunk) {
          out.content.append(chunk.begin(), chunk.end());
          out.chunkSizes.push_back(chunk.size());
        },
        [&out](std::exception_ptr e) {
          try {
            std::rethrow_exception(e);
          } catch (const std::system_error& error) {
            // Turns the one expected error into a fixed word, so the tests don't depend on the
            // system's message. Other system errors keep their own text and so fail the comparison
            // visibly.
            out.errors.push_back(error.code() == std::errc::no_such_file_or_directory ? "missing" : error.what());
          }
        },
        [&out] { out.done = true; });
  }
};

TEST_F(FileReadStreamTest, ReadsLazilyInChunksOnePerTurn) {
  std::string content(25, 'x');
  // 25 different letters, a to y, so lost, repeated or swapped chunks would change the content.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
  const auto path = writeFile("data.bin", content);
  auto stream = readFileInChunks(path, 10);

  std::filesystem::remove(path);  // nothing is opened before a listener comes
  Outcome out;
  collect(stream, out);
  scheduler_.runUntilIdle();
  EXPECT_EQ(out.errors, std::vector<std::string>{"missing"});
  // The end is reported after an error as well, so a listener that waits for it isn't left
  // hanging.
  EXPECT_TRUE(out.done);

  writeFile("data.bin", content);
  Outcome second;
  collect(stream, second);  // each listener reads afresh
  scheduler_.flushMicrotasks();
  EXPECT_TRUE(second.chunkSizes.empty());  // the first chunk comes on a later turn
  scheduler_.runUntilIdle();
  EXPECT_EQ(second.content, content);
  // 25 bytes in chunks of 10 leave a last chunk of 5.
  EXPECT_EQ(second.chunkSizes, (std::vector<std::size_t>{10, 10, 5}));
  EXPECT_TRUE(second.errors.empty());
  EXPECT_TRUE(second.done);
}

// 20 bytes give two full chunks and no empty third one; an empty file gives no chunk at all. Both
// still report the end.
TEST_F(FileReadStreamTest, ExactMultipleAndEmptyFiles) {
  Outcome exact;
  collect(readFileInChunks(writeFile("twenty", std::string(20, 'z')), 10), exact);
  Outcome empty;
  collect(readFileInChunks(writeFile("empty", ""), 10), empty);
  scheduler_.runUntilIdle();
  EXPECT_EQ(exact.chunkSizes, (std::vector<std::size_t>{10, 10}));
  EXPECT_TRUE(exact.done);
  EXPECT_TRUE(empty.chunkSizes.empty());
  EXPECT_TRUE(empty.done);
}

TEST_F(FileReadStreamTest, PauseStopsReadingAndCancelEndsIt) {
  const auto path = writeFile("data.bin", std::string(50, 'q'));
  Outcome paused;
  // Declared before listen() because the callback uses it. The assignment is complete by the time
  // the first chunk arrives on a later turn.
  engine::async::StreamSubscription subscription;
  subscription = readFileInChunks(path, 10).listen(
      [&](const ByteChunk& chunk) {
        paused.content.append(chunk.begin(), chunk.end());
        // The size is exactly 10 only after the first chunk, then 20, 30 and so on, so the stream
        // pauses once and runs to its end after the resume.
        if (paused.content.size() == 10) subscription.pause();
      },
      {}, [&] { paused.done = true; });
  // Leaves 100 ms of virtual time in which a stream that ignored the pause would deliver more.
  scheduler_.advance(engine::async::Millis(100));
  EXPECT_EQ(paused.content.size(), 10u);
  EXPECT_TRUE(subscription.isPaused());
  subscription.resume();
  scheduler_.runUntilIdle();
  EXPECT_EQ(paused.content.size(), 50u);
  EXPECT_TRUE(paused.done);

  Outcome cancelled;
  engine::async::StreamSubscription second;
  second = readFileInChunks(path, 10).listen([&](const ByteChunk& chunk) {
    cancelled.chunkSizes.push_back(chunk.size());
    // Cancels from inside the delivery of the first chunk: the other 40 bytes and the end must not
    // arrive.
    second.cancel();
  }, {}, [&] { cancelled.done = true; });
  scheduler_.runUntilIdle();
  EXPECT_EQ(cancelled.chunkSizes.size(), 1u);
  EXPECT_FALSE(cancelled.done);
  // No timer is left, so the reading has really stopped and isn't just hidden from the listener.
  EXPECT_EQ(scheduler_.pendingTimers(), 0u);
}

}  // namespace
}  // namespace tavrix
