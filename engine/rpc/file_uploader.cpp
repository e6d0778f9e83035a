#include "engine/rpc/file_uploader.h"

#include "engine/async/loop_reply.h"
#include "engine/rpc/authentication_key_manager.h"
#include "engine/rpc/json_reading.h"
#include "engine/rpc/rpc_client.h"

#include <libsoup/soup.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>
#include <optional>

namespace engine::rpc {

namespace {

bool isTextOrNull(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() || it->is_string();
}

// One upload in flight: its own session, closed before the result is given.
struct Upload {
  async::Completer<bool> completer;
  SoupSession* session = nullptr;
  SoupMessage* message = nullptr;
  std::vector<std::uint8_t> data;
  // A body read from a file while it is sent, instead of data.
  GInputStream* stream = nullptr;
  std::uint64_t total = 0;
  TavrixFileUploader::Progress progress;
  std::uint64_t sent = 0;
  async::Scheduler* scheduler = nullptr;

  void finish(bool result) {
    if (message) {
      g_signal_handlers_disconnect_by_data(message, this);
      g_object_unref(message);
      message = nullptr;
    }
    if (session) {
      soup_session_abort(session);
      g_object_unref(session);
      session = nullptr;
    }
    if (stream) {
      g_input_stream_close(stream, nullptr, nullptr);
      g_object_unref(stream);
      stream = nullptr;
    }
    completer.complete(result);
  }

  static void onWrote(SoupMessage*, guint chunk, gpointer self) {
    auto* upload = static_cast<Upload*>(self);
    upload->sent += chunk;
    if (!upload->progress) return;
    std::uint64_t total = upload->total;
    upload->scheduler->runCallback(
        [&] { upload->progress(uploadPercentage(upload->sent, total), upload->sent, total); });
  }

  // Whether the answer came with status 200.
  static void onDone(GObject* source, GAsyncResult* result, gpointer data) {
    auto reply = async::LoopReply<bool>::adopt(data);
    GError* error = nullptr;
    GBytes* answer = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
    SoupMessage* message = soup_session_get_async_result_message(SOUP_SESSION(source), result);
    reply.complete(!error && message && soup_message_get_status(message) == SOUP_STATUS_OK);
    if (answer) g_bytes_unref(answer);
    if (error) g_error_free(error);
  }
};

void send(const std::shared_ptr<Upload>& upload, const std::string& url, const std::optional<std::string>& auth) {
  upload->message = soup_message_new(SOUP_METHOD_POST, url.c_str());
  if (!upload->message) {
    upload->finish(false);
    return;
  }
  upload->session = soup_session_new();
  soup_session_set_timeout(upload->session, TavrixFileUploader::kTimeoutSeconds);

  if (upload->stream) {
    soup_message_set_request_body(upload->message, nullptr, upload->stream, static_cast<gssize>(upload->total));
  } else {
    GBytes* body = g_bytes_new(upload->data.data(), upload->data.size());
    soup_message_set_request_body_from_bytes(upload->message, nullptr, body);
    g_bytes_unref(body);
  }
  SoupMessageHeaders* headers = soup_message_get_request_headers(upload->message);
  char length[24];
  auto end = std::to_chars(length, length + sizeof length, upload->total).ptr;
  soup_message_headers_replace(headers, "Content-Length", std::string(length, end).c_str());
  soup_message_headers_replace(headers, "Content-Type", "application/octet-stream");
  soup_message_headers_replace(headers, "Accept", "*/*");
  soup_message_headers_replace(headers, "Connection", "Keep-Alive");
  soup_message_headers_replace(headers, "authorization", auth ? auth->c_str() : "");
  g_signal_connect(upload->message, "wrote-body-data", G_CALLBACK(&Upload::onWrote), upload.get());

  async::LoopReply<bool> reply;
  reply.future().then([upload](bool ok) { upload->finish(ok); });
  soup_session_send_and_read_async(upload->session, upload->message, G_PRIORITY_DEFAULT, nullptr, &Upload::onDone,
                                   std::move(reply).release());
}

}  // namespace

UploadDescription UploadDescription::parse(std::string_view text) {
  auto json = parseJson<nlohmann::json>(text, false);
  if (json.is_discarded() || !json.is_object()) throw UploadFormatError("Upload description is not a JSON object");
  UploadDescription description;
  auto type = json.find("type");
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
  if (total == 0) return 100;
  return static_cast<int>(static_cast<double>(sent) / static_cast<double>(total) * 100.0);
}

TavrixFileUploader::TavrixFileUploader(std::string_view description)
    : description_(UploadDescription::parse(description)) {}

async::Future<bool> TavrixFileUploader::upload(RpcClient& client, std::vector<std::uint8_t> data, Progress progress) {
  if (auto refused = claim()) return std::move(*refused);
  auto upload = std::make_shared<Upload>();
  upload->total = data.size();
  upload->data = std::move(data);
  return start(client, std::move(upload), std::move(progress));
}

async::Future<bool> TavrixFileUploader::uploadFile(RpcClient& client, const std::string& path, Progress progress) {
  if (auto refused = claim()) return std::move(*refused);
  auto upload = std::make_shared<Upload>();
  GFile* file = g_file_new_for_path(path.c_str());
  GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_SIZE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  GFileInputStream* stream = info ? g_file_read(file, nullptr, nullptr) : nullptr;
  if (info) {
    upload->total = static_cast<std::uint64_t>(g_file_info_get_size(info));
    g_object_unref(info);
  }
  g_object_unref(file);
  if (!stream) return async::Future<bool>::value(false);
  upload->stream = G_INPUT_STREAM(stream);
  return start(client, std::move(upload), std::move(progress));
}

std::optional<async::Future<bool>> TavrixFileUploader::claim() {
  if (uploaded_) {
    return async::Future<bool>::error(std::logic_error("Data has already been uploaded using this FileUploader."));
  }
  uploaded_ = true;
  if (description_.type == UploadType::multipart) {
    return async::Future<bool>::error(UploadNotImplementedError("Multipart upload is not implemented yet."));
  }
  return std::nullopt;
}

async::Future<bool> TavrixFileUploader::start(RpcClient& client, std::shared_ptr<void> pending, Progress progress) {
  auto upload = std::static_pointer_cast<Upload>(pending);
  upload->progress = std::move(progress);
  upload->scheduler = &async::Scheduler::current();
  auto future = upload->completer.future();
  std::string url = description_.url;
  auto keys = client.authenticationKeyManager();
  if (keys && client.http().isServiceOrigin(url)) {
    authorizationHeader(keys)
        .then([upload, url](const std::optional<std::string>& auth) { send(upload, url, auth); })
        .catchError([upload](std::exception_ptr) { upload->finish(false); });
  } else {
    send(upload, url, std::nullopt);
  }
  return future;
}

}  // namespace engine::rpc
