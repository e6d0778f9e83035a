#pragma once

// What a drop target sees of the items of a drag: the platform's format names
// of each item and, once dropped, a reader of its data. The GTK back end
// implements the reader; tests use fakes.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drag_and_drop/drop_file_formats.h"
#include "core/platform/zq_platform_file.h"
#include "engine/async/future.h"

namespace tavrix {

// The platform name of the file-URI value format: a URI naming a local file.
inline constexpr std::string_view kFileUriFormat = "text/uri-list";

// A file that a drag source hands over as data.
class DroppedFile {
 public:
  virtual ~DroppedFile() = default;
  virtual std::optional<std::string> fileName() const = 0;
  virtual std::optional<std::int64_t> fileSize() const = 0;
  // All of the file's bytes.
  virtual engine::async::Future<ByteChunk> readAll() = 0;
  virtual void close() = 0;
};

// Reads the data of one dropped item.
class DropDataReader {
 public:
  virtual ~DropDataReader() = default;

  // Whether the item offers the file URI (kFileUriFormat).
  virtual bool canProvideFileUri() const = 0;
  // Gives the item's file URI through the callback; nothing when it has none.
  virtual void getFileUri(std::function<void(std::optional<std::string>)> callback) = 0;

  // Whether the item offers its content as a file of this kind.
  virtual bool canProvideFile(const DropFileFormat& format) const = 0;
  // Starts reading the content as a file of this kind: onFile or onError is
  // called once the source answers. Returns false, and calls neither, when
  // the kind cannot be provided.
  virtual bool getFile(const DropFileFormat& format, std::function<void(std::shared_ptr<DroppedFile>)> onFile,
                       std::function<void(std::exception_ptr)> onError) = 0;
};

struct DropItem {
  std::vector<std::string> platformFormats{};
  std::shared_ptr<DropDataReader> reader = nullptr;  // present on drop only, and not for every item
};

enum class DropOperation { none, copy };

}  // namespace tavrix
