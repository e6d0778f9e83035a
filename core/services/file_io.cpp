#include "core/services/file_io.h"

#include <gio/gio.h>
#include <glib/gstdio.h>
#include <libsoup/soup.h>
#include <nlohmann/json.hpp>

#include "app/text/tavrix_text.h"
#include "core/events/app_events.h"
#include "core/extensions/number_extension.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_status_message_mixin.h"
#include "core/paths/zq_paths.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/rpc/json_reading.h"
#include "protocol/messages/tavrix_storage_description_result.h"

namespace tavrix {

namespace {

const engine::log::Logger& logger() { return engine::log::Logger::get("FileIo"); }

constexpr const char* kStatusName = "download-progress";

void announce(EventBus* bus, bool dutch, const std::optional<std::string>& path, const std::string& fileName) {
  if (!bus) return;
  if (path) {
    bus->fire(PopupNotificationEvent(dutch ? "Bestand is opgeslagen" : "File saved", "file:/" + *path,
                                     ErrorSeverity::info));
  } else {
    bus->fire(PopupNotificationEvent((dutch ? "Kan bestand niet opslaan als " : "Could not save file as ") + fileName,
                                     "", ErrorSeverity::error));
  }
}

// Writes the bytes to a new file of a free name in the folder.
engine::async::Future<std::string> writeNewFile(const std::string& directory, const std::string& fileName,
                                                std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
  engine::async::Completer<std::string> done;
  g_mkdir_with_parents(directory.c_str(), 0700);
  const std::string path = FileIo::freePath(directory, FileIo::safeFileName(fileName));
  GFile* file = g_file_new_for_path(path.c_str());
  struct Pending {
    engine::async::Completer<std::string> done;
    std::string path;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  };
  auto* pending = new Pending{done, path, bytes};
  // G_FILE_CREATE_NONE with create semantics: g_file_replace_contents would
  // overwrite, so the file is created exclusively.
  g_file_create_async(
      file, G_FILE_CREATE_PRIVATE, G_PRIORITY_DEFAULT, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* p = static_cast<Pending*>(data);
        GError* error = nullptr;
        GFileOutputStream* out = g_file_create_finish(G_FILE(source), result, &error);
        if (!out) {
          p->done.completeError(std::runtime_error(error ? error->message : "could not create file"));
          if (error) g_error_free(error);
          delete p;
          return;
        }
        g_output_stream_write_all_async(
            G_OUTPUT_STREAM(out), p->bytes->data(), p->bytes->size(), G_PRIORITY_DEFAULT, nullptr,
            [](GObject* stream, GAsyncResult* res, gpointer d) {
              auto* q = static_cast<Pending*>(d);
              GError* err = nullptr;
              gboolean ok = g_output_stream_write_all_finish(G_OUTPUT_STREAM(stream), res, nullptr, &err);
              g_output_stream_close(G_OUTPUT_STREAM(stream), nullptr, nullptr);
              g_object_unref(stream);
              if (ok) {
                q->done.complete(q->path);
              } else {
                g_unlink(q->path.c_str());
                q->done.completeError(std::runtime_error(err ? err->message : "could not write file"));
              }
              if (err) g_error_free(err);
              delete q;
            },
            p);
      },
      pending);
  g_object_unref(file);
  return done.future();
}

// One download into a temporary file, renamed when complete.
struct Download {
  engine::async::Completer<bool> done;
  SoupSession* session = nullptr;
  SoupMessage* message = nullptr;
  GInputStream* in = nullptr;
  GOutputStream* out = nullptr;
  std::string tempPath;
  std::int64_t received = 0;
  std::int64_t total = -1;
  std::function<void(std::int64_t, std::int64_t)> progress;
  std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(64 * 1024);

  void finish(bool ok, const std::string& error) {
    if (in) g_input_stream_close(in, nullptr, nullptr);
    if (out) g_output_stream_close(out, nullptr, nullptr);
    if (!ok) {
      if (!tempPath.empty()) g_unlink(tempPath.c_str());
      ZQTracerMixin::error(logger(), error);
    }
    if (in) g_object_unref(in);
    if (out) g_object_unref(out);
    if (message) g_object_unref(message);
    if (session) {
      soup_session_abort(session);
      g_object_unref(session);
    }
    auto completer = done;
    delete this;
    completer.complete(ok);
  }

  void readNext() {
    g_input_stream_read_async(
        in, buffer.data(), buffer.size(), G_PRIORITY_DEFAULT, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto* self = static_cast<Download*>(data);
          GError* error = nullptr;
          gssize n = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &error);
          if (n < 0) {
            std::string text = error ? error->message : "read failed";
            if (error) g_error_free(error);
            self->finish(false, text);
            return;
          }
          if (n == 0) {
            if (self->total >= 0 && self->received != self->total) {
              self->finish(false, "transfer ended early");
            } else {
              self->finish(true, "");
            }
            return;
          }
          gsize written = 0;
          if (!g_output_stream_write_all(self->out, self->buffer.data(), static_cast<gsize>(n), &written, nullptr,
                                         &error)) {
            std::string text = error ? error->message : "write failed";
            if (error) g_error_free(error);
            self->finish(false, text);
            return;
          }
          self->received += n;
          if (self->progress) self->progress(self->received, self->total);
          self->readNext();
        },
        this);
  }
};

engine::async::Future<bool> download(const std::string& url, const std::string& tempPath,
                                     std::function<void(std::int64_t, std::int64_t)> progress) {
  auto* d = new Download();
  d->tempPath = tempPath;
  d->progress = std::move(progress);
  auto future = d->done.future();
  d->message = url.empty() ? nullptr : soup_message_new("GET", url.c_str());
  if (!d->message) {
    d->tempPath.clear();
    d->finish(false, "Invalid address: \"" + url + "\"");
    return future;
  }
  d->session = soup_session_new();
  soup_session_send_async(
      d->session, d->message, G_PRIORITY_DEFAULT, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* self = static_cast<Download*>(data);
        GError* error = nullptr;
        self->in = soup_session_send_finish(SOUP_SESSION(source), result, &error);
        if (!self->in) {
          std::string text = error ? error->message : "transfer failed";
          if (error) g_error_free(error);
          self->tempPath.clear();
          self->finish(false, text);
          return;
        }
        const guint status = soup_message_get_status(self->message);
        if (status < 200 || status > 299) {
          self->tempPath.clear();
          self->finish(false, "HTTP status " + std::to_string(status));
          return;
        }
        goffset length = soup_message_headers_get_content_length(soup_message_get_response_headers(self->message));
        self->total = length > 0 ? length : -1;
        GFile* file = g_file_new_for_path(self->tempPath.c_str());
        GFileOutputStream* out = g_file_replace(file, nullptr, FALSE, G_FILE_CREATE_PRIVATE, nullptr, &error);
        g_object_unref(file);
        if (!out) {
          std::string text = error ? error->message : "cannot write";
          if (error) g_error_free(error);
          self->tempPath.clear();
          self->finish(false, text);
          return;
        }
        self->out = G_OUTPUT_STREAM(out);
        self->readNext();
      },
      d);
  return future;
}

}  // namespace

FileIo& FileIo::instance() {
  static FileIo* singleton = new FileIo();
  return *singleton;
}

std::string FileIo::downloadsDirectory() const {
  return downloads_ ? *downloads_ : ZQPaths::instance().downloads();
}

std::string FileIo::safeFileName(std::string_view name) {
  const auto cut = name.find_last_of("/\\");
  if (cut != std::string_view::npos) name = name.substr(cut + 1);
  std::string out;
  for (char c : name) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out.push_back(c);
  }
  if (out.empty() || out == "." || out == "..") return "download";
  return out;
}

std::string FileIo::freePath(const std::string& directory, const std::string& name) {
  std::string path = directory + "/" + name;
  if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return path;
  const auto dot = name.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = hasExtension ? name.substr(0, dot) : name;
  const std::string extension = hasExtension ? name.substr(dot) : "";
  for (int i = 1;; ++i) {
    path = directory + "/" + stem + " (" + std::to_string(i) + ")" + extension;
    if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return path;
  }
}

std::string FileIo::downloadText(std::int64_t received, int percent) {
  return "Download: " + IntExtension::formatBytes(received) + ", " + std::to_string(percent) + "%";
}

engine::async::Future<std::optional<std::string>> FileIo::writeUploadToDownloadFolder(
    const std::string& applicationId, const TavrixText& texts, const TavrixStorageDescriptionResult& description,
    std::optional<std::string> name) {
  ZQTracerMixin::trace(logger());
  std::string url;
  try {
    auto data = engine::rpc::parseJson(description.uploadDescriptionData);
    if (data.is_object() && data.contains("url") && data["url"].is_string()) url = data["url"].get<std::string>();
  } catch (const std::exception&) {
  }
  const std::string fileName = safeFileName(name.value_or(description.name));
  const std::string directory = downloadsDirectory();
  g_mkdir_with_parents(directory.c_str(), 0700);
  const std::string tempPath = directory + "/." + fileName + ".part-" + std::to_string(g_random_int());
  auto bus = rootEventBus();
  const bool dutch = isDutch(&texts);
  const std::int64_t fileSize = description.fileSize;
  auto lastPercent = std::make_shared<int>(-1);
  auto progress = [bus, applicationId, fileSize, lastPercent](std::int64_t received, std::int64_t total) {
    if (total == -1) total = fileSize;
    if (total <= 0) return;
    const int percent = received == -1 ? -1 : static_cast<int>(received * 100 / total);
    if (percent == *lastPercent) return;
    *lastPercent = percent;
    if (!bus) return;
    if (received == -1 || percent == -1) {
      ZQStatusMessageMixin::statusMessageClear(*bus, applicationId, kStatusName);
    } else {
      ZQStatusMessageMixin::statusMessageUpdate(*bus, applicationId, downloadText(received, percent), kStatusName);
    }
  };
  engine::async::Future<bool> transfer = download(url, tempPath, progress);
  bool ok = co_await transfer;
  progress(-1, -1);
  std::optional<std::string> saved;
  if (ok) {
    const std::string target = freePath(directory, fileName);
    if (g_rename(tempPath.c_str(), target.c_str()) == 0) {
      saved = target;
    } else {
      g_unlink(tempPath.c_str());
      ZQTracerMixin::error(logger(), "could not move the download to " + target);
    }
  }
  announce(bus.get(), dutch, saved, fileName);
  co_return saved;
}

engine::async::Future<std::string> FileIo::writeStringToDownloadFolder(const std::string& content,
                                                                       const std::string& fileName) {
  ZQTracerMixin::trace(logger());
  return writeNewFile(downloadsDirectory(), fileName,
                      std::make_shared<const std::vector<std::uint8_t>>(content.begin(), content.end()));
}

engine::async::Future<std::string> FileIo::writeBinaryToDownloadFolder(std::vector<std::uint8_t> bytes,
                                                                       const std::string& fileName) {
  ZQTracerMixin::trace(logger());
  return writeNewFile(downloadsDirectory(), fileName,
                      std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
}

engine::async::Future<void> FileIo::writeStringToDownloadFolderWithNotification(const std::string& content,
                                                                               const std::string& fileName) {
  ZQTracerMixin::trace(logger());
  std::string path = co_await writeStringToDownloadFolder(content, fileName);
  announce(rootEventBus().get(), rootIsDutch(), path.empty() ? std::nullopt : std::optional(path), fileName);
}

engine::async::Future<void> FileIo::writeBinaryToDownloadFolderWithNotification(std::vector<std::uint8_t> bytes,
                                                                               const std::string& fileName) {
  ZQTracerMixin::trace(logger());
  engine::async::Future<std::string> written = writeBinaryToDownloadFolder(std::move(bytes), fileName);
  std::string path = co_await written;
  announce(rootEventBus().get(), rootIsDutch(), path.empty() ? std::nullopt : std::optional(path), fileName);
}

}  // namespace tavrix
