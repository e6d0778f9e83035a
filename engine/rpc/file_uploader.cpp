/*
 * Turns an upload description into a single HTTP POST of bytes or of a local file. The constructor
 * parses the description, so a malformed one throws before an uploader exists. Both public uploads
 * pass through claim(), which spends the uploader, and then share send(). Refusals come back as
 * failed futures, while a failed exchange resolves to false.
 */
#include "engine/rpc/file_uploader.h"

#include "engine/rpc/http_session.h"
#include "engine/rpc/json_reading.h"
#include "engine/rpc/rpc_client.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace engine::rpc {

namespace {

// A missing key passes as well as an explicit null.
bool isTextOrNull(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() || it->is_string();
}

// The address without its query, which may carry a signed token: what a
// failure may show of it.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

UploadDescription UploadDescription::parse(std::string_view text) {
  auto json = parseJson<nlohmann::json>(text, false);
  if (json.is_discarded() || !json.is_object()) throw UploadFormatError("Upload description is not a JSON object");
  UploadDescription description;
  auto type = json.find("type");
  // A "type" that is not a string compares unequal to both names and ends in the same exception as
  // a missing one.
  if (type != json.end() && *type == "binary") {
    description.type = UploadType::binary;
  } else if (type != json.end() && *type == "multipart") {
    description.type = UploadType::multipart;
  } else {
    throw UploadFormatError("Missing type, can be binary or multipart");
  }
  auto url = json.find("url");
  if (url == json.end() || !url->is_string()) throw UploadFormatError("The upload description's url is not a text");
  description.url = url->get<std::string>();
  // These members are checked for form only; the description keeps just the type and the url.
  if (description.type == UploadType::multipart) {
    if (!isTextOrNull(json, "field") || !isTextOrNull(json, "file-name")) {
      throw UploadFormatError("The upload description's field and file-name must be texts");
    }
    auto fields = json.find("request-fields");
    if (fields == json.end() || !fields->is_object()) {
      throw UploadFormatError("The upload description's request-fields must be an object");
    }
  }
  return description;
}

int uploadPercentage(std::uint64_t sent, std::uint64_t total) {
  // Avoids 0/0, whose NaN has no defined conversion to int.
  if (total == 0) return 100;
  // The cast drops the fraction: 2 of 3 bytes is 66.67 and gives 66.
  return static_cast<int>(static_cast<double>(sent) / static_cast<double>(total) * 100.0);
}

TavrixFileUploader::TavrixFileUploader(std::string_view description)
    : description_(UploadDescription::parse(description)) {}

async::Future<bool> TavrixFileUploader::upload(RpcClient& client, std::vector<std::uint8_t> data, Progress progress) {
  if (auto refused = claim()) return std::move(*refused);
  return send(client, std::string(data.begin(), data.end()), std::nullopt, std::move(progress));
}

async::Future<bool> TavrixFileUploader::uploadFile(RpcClient& client, const std::string& path, Progress progress) {
  if (auto refused = claim()) return std::move(*refused);
  return send(client, {}, path, std::move(progress));
}

std::optional<async::Future<bool>> TavrixFileUploader::claim() {
  if (uploaded_) {
    return async::Future<bool>::error(std::logic_error("Data has already been uploaded using this FileUploader."));
  }
  // Set before the type is looked at and never reset, so a multipart uploader reports "not
  // implemented" once and "already uploaded" from then on, and a failed upload cannot be retried
  // on the same object.
  uploaded_ = true;
  if (description_.type == UploadType::multipart) {
    return async::Future<bool>::error(UploadNotImplementedError("Multipart upload is not implemented yet."));
  }
  return std::nullopt;
}

async::Future<bool> TavrixFileUploader::send(RpcClient& client, std::string bytes, std::optional<std::string> path,
                                             Progress progress) {
  PostOptions options{
      .what = "the upload to " + withoutQuery(description_.url),
      .headers = {{"Accept", "*/*"}, {"Connection", "Keep-Alive"}},
      .alwaysSendAuthorization = true,
      .idle = async::Millis(kTimeoutSeconds * 1000),
  };
  // Calling an empty std::function throws, so the hook is installed only when there is a callback
  // to forward to.
  if (progress) {
    options.sent = [progress = std::move(progress)](std::uint64_t sent, std::uint64_t total) {
      progress(uploadPercentage(sent, total), sent, total);
    };
  }
  // The presence of path, not the content of bytes, picks the source, so an empty vector still
  // posts an empty body. Only the chosen branch runs, so options is moved from once.
  auto sending = path ? client.http().postFile(description_.url, std::move(*path), std::move(options))
                      : client.http().post(description_.url, std::move(bytes), std::move(options));
  // Transport problems never fail the upload: they give false.
  return sending.then([](const HttpAnswer& answer) { return answer.status == 200; })
      .catchError([](std::exception_ptr) { return false; });
}

}  // namespace engine::rpc
