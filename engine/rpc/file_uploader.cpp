#include "engine/rpc/file_uploader.h"

#include "engine/async/scheduler.h"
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
    completer.complete(result);
  }

  static void onWrote(SoupMessage*, guint chunk, gpointer self) {
    auto* upload = static_cast<Upload*>(self);
    upload->sent += chunk;
    if (!upload->progress) return;
    std::uint64_t total = upload->data.size();
    upload->scheduler->runCallback(
        [&] { upload->progress(uploadPercentage(upload->sent, total), upload->sent, total); });
  }

  static void onDone(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::shared_ptr<Upload>> holder(static_cast<std::shared_ptr<Upload>*>(data));
    auto upload = *holder;
    GError* error = nullptr;
    GBytes* answer = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
    bool ok = !error && upload->message && soup_message_get_status(upload->message) == SOUP_STATUS_OK;
    if (answer) g_bytes_unref(answer);
    if (error) g_error_free(error);
    upload->scheduler->runCallback([&] { upload->finish(ok); });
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

  GBytes* body = g_bytes_new(upload->data.data(), upload->data.size());
  soup_message_set_request_body_from_bytes(upload->message, nullptr, body);
  g_bytes_unref(body);
  SoupMessageHeaders* headers = soup_message_get_request_headers(upload->message);
  char length[24];
  auto end = std::to_chars(length, length + sizeof length, upload->data.size()).ptr;
  soup_message_headers_replace(headers, "Content-Length", std::string(length, end).c_str());
  soup_message_headers_replace(headers, "Content-Type", "application/octet-stream");
  soup_message_headers_replace(headers, "Accept", "*/*");
  soup_message_headers_replace(headers, "Connection", "Keep-Alive");
  soup_message_headers_replace(headers, "authorization", auth ? auth->c_str() : "");
  g_signal_connect(upload->message, "wrote-body-data", G_CALLBACK(&Upload::onWrote), upload.get());

  soup_session_send_and_read_async(upload->session, upload->message, G_PRIORITY_DEFAULT, nullptr, &Upload::onDone,
                                   new std::shared_ptr<Upload>(upload));
}

// Whether the upload goes to the service's own scheme, host and port: only
// there may the authorization key travel.
bool sameOrigin(const std::string& service, const std::string& target) {
  GUri* a = g_uri_parse(service.c_str(), G_URI_FLAGS_NONE, nullptr);
  GUri* b = g_uri_parse(target.c_str(), G_URI_FLAGS_NONE, nullptr);
  bool same = false;
  if (a && b) {
    auto port = [](GUri* uri) {
      int p = g_uri_get_port(uri);
      if (p > 0) return p;
      const char* scheme = g_uri_get_scheme(uri);
      return g_ascii_strcasecmp(scheme, "https") == 0 ? 443 : 80;
    };
    const char* hostA = g_uri_get_host(a);
    const char* hostB = g_uri_get_host(b);
    same = g_ascii_strcasecmp(g_uri_get_scheme(a), g_uri_get_scheme(b)) == 0 && hostA && hostB &&
           g_ascii_strcasecmp(hostA, hostB) == 0 && port(a) == port(b);
  }
  if (a) g_uri_unref(a);
  if (b) g_uri_unref(b);
  return same;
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
  if (uploaded_) {
    return async::Future<bool>::error(std::logic_error("Data has already been uploaded using this FileUploader."));
  }
  uploaded_ = true;
  if (description_.type == UploadType::multipart) {
    return async::Future<bool>::error(UploadNotImplementedError("Multipart upload is not implemented yet."));
  }
  auto upload = std::make_shared<Upload>();
  upload->data = std::move(data);
  upload->progress = std::move(progress);
  upload->scheduler = &async::Scheduler::current();
  auto future = upload->completer.future();
  std::string url = description_.url;
  auto keys = client.authenticationKeyManager();
  if (keys && sameOrigin(client.host(), url)) {
    authorizationHeader(keys)
        .then([upload, url](const std::optional<std::string>& auth) { send(upload, url, auth); })
        .catchError([upload](std::exception_ptr) { upload->finish(false); });
  } else {
    send(upload, url, std::nullopt);
  }
  return future;
}

}  // namespace engine::rpc
