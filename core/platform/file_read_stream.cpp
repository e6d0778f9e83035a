#include "core/platform/file_read_stream.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/async/timer.h"

namespace tavrix {
namespace {

namespace async = engine::async;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

class FileReader final : public async::StreamSubscription::Impl, public std::enable_shared_from_this<FileReader> {
 public:
  FileReader(std::string path, std::size_t chunkSize, async::detail::Listener<ByteChunk> listener)
      : path_(std::move(path)), chunkSize_(chunkSize), out_(std::move(listener)) {}

  void start() { scheduleNext(); }

  void pause() override {
    if (!cancelled_) paused_ = true;
  }
  void resume() override {
    if (!paused_) return;
    paused_ = false;
    scheduleNext();
  }
  void cancel() override {
    if (cancelled_) return;
    cancelled_ = true;
    paused_ = false;
    next_.cancel();
    file_.reset();
  }
  bool isPaused() const override { return paused_; }
  bool isCancelled() const override { return cancelled_; }

 private:
  void scheduleNext() {
    if (paused_ || cancelled_ || next_.isActive()) return;
    next_ = async::Timer::run(async::Millis(0), [self = shared_from_this()] { self->step(); });
  }

  void step() {
    if (paused_ || cancelled_) return;
    if (!file_) {
      file_.reset(std::fopen(path_.c_str(), "rbe"));
      if (!file_) return fail(errno, "cannot open");
    }
    ByteChunk chunk(chunkSize_);
    const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), file_.get());
    if (read > 0) {
      chunk.resize(read);
      deliver([&] {
        if (out_.onData) out_.onData(chunk);
      });
    }
    if (cancelled_) return;
    if (read < chunkSize_) {
      if (std::ferror(file_.get())) return fail(EIO, "cannot read");
      if (std::feof(file_.get())) return end();
    }
    scheduleNext();
  }

  void fail(int error, const char* what) {
    auto failure = std::make_exception_ptr(std::system_error(error, std::generic_category(),
                                                             std::string(what) + " " + path_));
    deliver([&] {
      if (out_.onError) {
        out_.onError(failure);
      } else {
        async::detail::reportUncaughtError("file stream", failure);
      }
    });
    if (!cancelled_) end();
  }

  void end() {
    file_.reset();
    cancelled_ = true;  // ended: nothing more reaches the listener
    deliver([&] {
      if (out_.onDone) out_.onDone();
    });
  }

  template <class F>
  void deliver(F&& f) {
    try {
      f();
    } catch (...) {
      async::detail::reportUncaughtError("file stream listener", std::current_exception());
    }
  }

  std::string path_;
  std::size_t chunkSize_;
  async::detail::Listener<ByteChunk> out_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  async::Timer next_;
  bool paused_ = false;
  bool cancelled_ = false;
};

class FileReadSource final : public async::detail::StreamSource<ByteChunk> {
 public:
  FileReadSource(std::string path, std::size_t chunkSize) : path_(std::move(path)), chunkSize_(chunkSize) {}

  async::StreamSubscription listen(async::detail::Listener<ByteChunk> listener) override {
    auto reader = std::make_shared<FileReader>(path_, chunkSize_, std::move(listener));
    reader->start();
    return async::StreamSubscription(reader);
  }
  bool isBroadcast() const override { return false; }

 private:
  std::string path_;
  std::size_t chunkSize_;
};

}  // namespace

ByteStream readFileInChunks(std::string path, std::size_t chunkSize) {
  return ByteStream(std::make_shared<FileReadSource>(std::move(path), chunkSize == 0 ? 1 : chunkSize));
}

}  // namespace tavrix
