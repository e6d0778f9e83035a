#pragma once

// The links under which the service delivers a stored file, its thumbnail,
// its preview pages or a font file. Callers fetch the links themselves.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/async/future.h"

namespace tavrix {

class Client;
enum class TavrixFileStorageEnum : std::int32_t;

using LinkFuture = engine::async::Future<std::optional<std::string>>;

struct FileDownloadService {
  static LinkFuture request(Client& client, std::int64_t customerId, std::int64_t fileId, std::int64_t version);
};
struct ThumbnailDownloadService {
  static LinkFuture request(Client& client, std::int64_t customerId, std::int64_t fileId, std::int64_t version);
};
// The first page, persistent storage.
struct PreviewDownloadService {
  static LinkFuture request(Client& client, std::int64_t customerId, std::int64_t fileId, std::int64_t version);
};
struct PreviewsDownloadService {
  static LinkFuture request(Client& client, std::int64_t customerId, std::int64_t fileId, std::int64_t index,
                            TavrixFileStorageEnum storage, std::int64_t version);
};
struct FontDownloadService {
  static LinkFuture request(Client& client, std::int64_t customerId, std::int64_t fileId);
};

}  // namespace tavrix
