#pragma once

// The text of a file's stored content, as the text viewers fetch it: the
// service's download link for the version, read through the client's one
// HTTP session (the authorization key goes only to the service's own
// origin), waiting at most 30 seconds for each piece, only a 2xx answer
// counting, and decoded as UTF-8 with U+FFFD for every ill-formed sequence.
// A missing link fails as an empty address does.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class Client;

class ZQTextContentDownload {
 public:
  static constexpr std::chrono::milliseconds kReceiveTimeout{30000};

  static engine::async::Future<std::string> download(Client& client, std::int64_t customerId, std::int64_t fileId,
                                                     std::int64_t version);
  // The same content's bytes as they came, not yet decoded (for the
  // plain-text viewer, which decodes them as it cuts them into rows).
  static engine::async::Future<std::string> downloadBytes(Client& client, std::int64_t customerId,
                                                          std::int64_t fileId, std::int64_t version);
  // The bytes of a link (a picture, a preview page), with the same rules.
  static engine::async::Future<std::vector<std::uint8_t>> fetch(Client& client, std::string link,
                                                                std::function<void(double share)> progress = nullptr);
};

}  // namespace tavrix
