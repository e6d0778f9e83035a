/*
 * Decides which drags are accepted and turns dropped items into ZQPlatformFile values. A drop runs
 * as a coroutine over the items: each is read as a file URI if it has one, otherwise as data of
 * the first known kind it offers, and the collected files go to the host in one call. The
 * callbacks, the model and the disposed flag live in a shared State, which a running drop keeps
 * alive after the controller is gone. Code that touches the model checks the flag first, because
 * disposing resets the model to null.
 */
#include "core/drag_and_drop/zq_drag_and_drop_controller.h"

#include <glib.h>

#include <charconv>
#include <stdexcept>
#include <utility>

#include "engine/async/stream.h"
#include "engine/log/logger.h"

namespace tavrix {

using engine::async::Completer;
using engine::async::Future;

namespace detail {

void ZQDragAndDropModel::setDragOver(bool value) {
  if (dragOver_ == value) return;
  dragOver_ = value;
  notifyListeners();
}

}  // namespace detail

// Shared by the controller and its running drops. The flag is how a drop that resumes late learns
// that nobody may be called any more.
struct ZQDragAndDropController::State {
  ZQDragAndDropCallbacks callbacks;
  std::shared_ptr<detail::ZQDragAndDropModel> model = std::make_shared<detail::ZQDragAndDropModel>();
  bool disposed = false;
};

namespace {

const engine::log::Logger& dragAndDropControllerLogger() { return engine::log::Logger::get("ZQDragAndDrop"); }

// The local path that a file URI names ("file:///a/My%20File.pdf" -> "/a/My File.pdf").
// A URI of another scheme, or of a file on another host, names no local file.
std::string pathFromFileUri(const std::string& uri) {
  GError* error = nullptr;
  gchar* host = nullptr;
  gchar* path = g_filename_from_uri(uri.c_str(), &host, &error);
  const bool otherHost = host != nullptr && std::string_view(host) != "localhost";
  g_free(host);
  if (path == nullptr || otherHost) {
    // There are two ways to get here: GLib refused the URI and set the error, or the conversion
    // worked but the host is another one and the error is still null.
    std::string message = error != nullptr ? error->message : "not a file on this machine";
    if (error != nullptr) g_error_free(error);
    g_free(path);
    throw std::invalid_argument("Cannot use " + uri + " as a file path: " + message);
  }
  std::string result(path);
  g_free(path);
  return result;
}

// Turns the reader's callback into a future. The lambda's copy of the completer serves the same
// future as the local one, so the answer may come after this function has returned; a second
// answer is ignored.
Future<std::optional<std::string>> readDroppedUri(DropDataReader& reader) {
  if (!reader.canProvideFileUri()) return Future<std::optional<std::string>>::value(std::nullopt);
  Completer<std::optional<std::string>> completer;
  reader.getFileUri([completer](std::optional<std::string> uri) mutable {
    if (!completer.isCompleted()) completer.complete(std::move(uri));
  });
  return completer.future();
}

// Starts reading the item's content as a file of that kind; nothing when the
// reader cannot start. The outcome counts only while it is still pending.
std::optional<Future<std::shared_ptr<DroppedFile>>> readDroppedDataFile(DropDataReader& reader,
                                                                        const DropFileFormat& format) {
  Completer<std::shared_ptr<DroppedFile>> completer;
  const bool started = reader.getFile(
      format,
      [completer](std::shared_ptr<DroppedFile> file) mutable {
        if (!completer.isCompleted()) completer.complete(std::move(file));
      },
      [completer](std::exception_ptr error) mutable {
        if (!completer.isCompleted()) completer.completeError(std::move(error));
      });
  // The reader has called neither callback in this case, so the future would never complete and
  // must not be handed out.
  if (!started) return std::nullopt;
  return completer.future();
}

// 24 characters hold any 64-bit count, which has at most 20 digits, so the error code needs no
// check. No null is written, hence the string is built from the range.
std::string countText(std::size_t n) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
  return std::string(buffer, end);
}

}  // namespace

ZQDragAndDropController::ZQDragAndDropController(ZQDragAndDropCallbacks callbacks)
    : state_(std::make_shared<State>()) {
  state_->callbacks = std::move(callbacks);
}

ZQDragAndDropController::~ZQDragAndDropController() { dispose(); }

const std::shared_ptr<detail::ZQDragAndDropModel>& ZQDragAndDropController::model() const { return state_->model; }

// Can be called again without effect, as happens when the destructor follows an explicit call.
void ZQDragAndDropController::dispose() {
  if (state_->disposed) return;
  state_->disposed = true;
  if (state_->model) state_->model->dispose();
  state_->model.reset();
}

bool ZQDragAndDropController::itemHasSupportedPlatformFormat(const DropItem& item) {
  for (const auto& name : item.platformFormats) {
    // Tests whether an index was found, not its value, so the kind at index 0 counts too.
    if (decodeDropFileFormat(name)) return true;
  }
  return false;
}

// One acceptable item is enough for the whole drag; an empty list gives none.
DropOperation ZQDragAndDropController::ON_DropOver(const std::vector<DropItem>& items) {
  for (const auto& item : items) {
    for (const auto& name : item.platformFormats) {
      if (name == kFileUriFormat) return DropOperation::copy;
    }
    if (itemHasSupportedPlatformFormat(item)) return DropOperation::copy;
  }
  return DropOperation::none;
}

void ZQDragAndDropController::ON_DropEnter() {
  if (state_->disposed) return;
  state_->model->setDragOver(true);
  if (state_->callbacks.onDragEntered) state_->callbacks.onDragEntered();
}

void ZQDragAndDropController::ON_DropLeave() {
  if (state_->disposed) return;
  state_->model->setDragOver(false);
  if (state_->callbacks.onDragExited) state_->callbacks.onDragExited();
}

// Hands over the shared state instead of this, so the drop can finish even if the controller is
// destroyed meanwhile.
Future<void> ZQDragAndDropController::ON_PerformDrop(std::vector<DropItem> items) {
  return performDrop(state_, std::move(items));
}

std::optional<DropFileFormat> ZQDragAndDropController::getSupportedDropFormat(const DropDataReader& reader) {
  for (const auto& format : knownDropFileFormats()) {
    if (reader.canProvideFile(format)) return format;
  }
  return std::nullopt;
}

// The reader is taken by value so that the coroutine keeps it alive across its waits. A URI wins
// over data; one that names no local file throws, which fails the drop without trying the data.
Future<std::optional<ZQPlatformFile>> ZQDragAndDropController::readDroppedFile(std::shared_ptr<DropDataReader> reader) {
  const auto uri = co_await readDroppedUri(*reader);
  if (uri) {
    const std::string path = pathFromFileUri(*uri);
    co_return ZQPlatformFile({.path = path, .name = nameFromPath(path), .size = 0});
  }

  const auto format = getSupportedDropFormat(*reader);
  if (!format) co_return std::nullopt;
  auto pending = readDroppedDataFile(*reader, *format);
  if (!pending) co_return std::nullopt;
  // An error reported by the source is thrown here and ends the whole drop.
  const std::shared_ptr<DroppedFile> file = co_await *pending;
  if (!file) co_return std::nullopt;

  const ByteChunk content = co_await file->readAll();
  file->close();
  // The same content is offered in two ways: as shared bytes, and as a stream that gives one chunk
  // and then ends.
  auto bytes = std::make_shared<const ByteChunk>(content);
  engine::async::StreamController<ByteChunk> oneChunk;
  oneChunk.add(*bytes);
  oneChunk.close();
  // A file given as data has no path. When the source tells no name or size, the name is empty and
  // the size is the number of bytes received, such as 2048 for 2048 bytes.
  co_return ZQPlatformFile({
      .path = std::nullopt,
      .name = file->fileName().value_or(""),
      .bytes = bytes,
      .readStream = std::make_shared<const ByteStream>(oneChunk.stream()),
      .size = file->fileSize().value_or(static_cast<std::int64_t>(bytes->size())),
  });
}

void ZQDragAndDropController::handleDropped(State& state, const std::vector<ZQPlatformFile>& files) {
  // The drop itself ends the "drag over" state here, without calling onDragExited.
  state.model->setDragOver(false);
  std::string names;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) names += ", ";
    names += files[i].name();
  }
  dragAndDropControllerLogger().info("Dropped " + countText(files.size()) + " file(s): " + names);
  if (state.callbacks.onDragDone) state.callbacks.onDragDone(files);
}

Future<void> ZQDragAndDropController::performDrop(std::shared_ptr<State> state, std::vector<DropItem> items) {
  std::vector<ZQPlatformFile> files;
  for (auto& item : items) {
    if (!item.reader) continue;
    auto file = co_await readDroppedFile(item.reader);
    if (file) files.push_back(std::move(*file));
  }
  // Checked after the last wait, since the controller may have been disposed during any of them.
  if (!state->disposed) handleDropped(*state, files);
}

std::string ZQDragAndDropController::nameFromPath(std::string_view path) { return fileNameFromPath(path); }

}  // namespace tavrix
