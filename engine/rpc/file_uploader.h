#pragma once

// Sends the bytes of one file to the place that the service named for it in
// an upload description {"type": "binary" | "multipart", "url", "field",
// "file-name", "request-fields"}. One uploader serves one upload.

#include "engine/async/future.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::rpc {

class RpcClient;

// The description text does not have the required form.
class UploadFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A description kind that is recognised but not offered.
class UploadNotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

enum class UploadType { binary, multipart };

struct UploadDescription {
  UploadType type = UploadType::binary;
  std::string url;

  // Throws UploadFormatError for a text that is not a JSON object, a "type"
  // other than "binary" and "multipart" ("Missing type, can be binary or
  // multipart"), a "url" that is not text, and (multipart) a "field" or
  // "file-name" that is neither text nor null or "request-fields" that is not
  // an object.
  static UploadDescription parse(std::string_view text);
};

// The percentage of sent in total, truncated; 100 for an empty body.
int uploadPercentage(std::uint64_t sent, std::uint64_t total);

class TavrixFileUploader {
 public:
  // (percentage, bytes sent, total bytes)
  using Progress = std::function<void(int percentage, std::uint64_t sent, std::uint64_t total)>;

  explicit TavrixFileUploader(std::string_view description);

  // Sends the bytes: true when the answer's status is 200, false for any other
  // answer, a time-out or a failed exchange. Fails when called a second time
  // ("Data has already been uploaded using this FileUploader.") and for the
  // multipart type ("Multipart upload is not implemented yet."). The upload
  // goes through the client's HTTP session, which adds the key when the
  // address is the service's own; its time-out is the uploader's.
  async::Future<bool> upload(RpcClient& client, std::vector<std::uint8_t> data, Progress progress = nullptr);
  // The same with the body read from the local file while it is sent, so a
  // large file is never held in memory. A file that cannot be opened gives
  // false without a request.
  async::Future<bool> uploadFile(RpcClient& client, const std::string& path, Progress progress = nullptr);

  const UploadDescription& description() const { return description_; }

  // The longest wait for connecting, sending and receiving: the upload fails
  // when nothing moved for this long.
  static constexpr int kTimeoutSeconds = 30;

 private:
  // Marks the uploader used; the refusal when it was, or cannot send.
  std::optional<async::Future<bool>> claim();
  // The bytes, or the file at path.
  async::Future<bool> send(RpcClient& client, std::string bytes, std::optional<std::string> path, Progress progress);

  UploadDescription description_;
  bool uploaded_ = false;
};

}  // namespace engine::rpc
