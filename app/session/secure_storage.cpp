#include "app/session/secure_storage.h"

#include <gio/gio.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <libsecret/secret.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/async/lifetime_guard.h"
#include "engine/async/loop_reply.h"
#include "engine/async/timer.h"
#include "engine/async/worker_queue.h"
#include "engine/log/logger.h"
#include "engine/rpc/json_reading.h"

namespace tavrix {

using engine::async::Completer;
using engine::async::Future;
using engine::async::LoopReply;
using TextMap = std::map<std::string, std::string>;

namespace {

const engine::log::Logger& secureStorageLogger() { return engine::log::Logger::get("SecureStorage"); }

class SecureStorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string gerrorText(GError* error) { return error != nullptr ? error->message : "unknown error"; }

// ---- the owner-only file -------------------------------------------------

// The folder of the file, when it exists, is the owner's only: a folder left
// with wider rights is narrowed.
void narrowFolder(const std::string& path) {
  gchar* dir = g_path_get_dirname(path.c_str());
  if (g_file_test(dir, G_FILE_TEST_IS_DIR)) g_chmod(dir, 0700);
  g_free(dir);
}

// Reads the file: a JSON object of texts. A missing file holds nothing; a file
// that cannot be read as such an object holds nothing readable either (the
// next change replaces it).
TextMap readFile(const std::string& path) {
  narrowFolder(path);
  gchar* contents = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(path.c_str(), &contents, &length, &error)) {
    const bool missing = error->domain == G_FILE_ERROR && error->code == G_FILE_ERROR_NOENT;
    const std::string text = gerrorText(error);
    g_error_free(error);
    if (missing) return {};
    throw SecureStorageError("cannot read " + path + ": " + text);
  }
  TextMap values;
  auto json = engine::rpc::parseJson<nlohmann::json>(std::string_view(contents, length), false);
  g_free(contents);
  if (json.is_object()) {
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (it.value().is_string()) values.emplace(it.key(), it.value().get<std::string>());
    }
  }
  return values;
}

// Writes the whole file anew: a new file of mode 0600 renamed over the old
// one, in a folder of mode 0700.
void writeFile(const std::string& path, const TextMap& values) {
  gchar* dir = g_path_get_dirname(path.c_str());
  const int made = g_mkdir_with_parents(dir, 0700);
  g_free(dir);
  if (made != 0) throw SecureStorageError("cannot create the folder of " + path);
  narrowFolder(path);
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values) json[key] = value;
  const std::string text = json.dump();
  GError* error = nullptr;
  if (!g_file_set_contents_full(path.c_str(), text.data(), static_cast<gssize>(text.size()),
                                G_FILE_SET_CONTENTS_CONSISTENT, 0600, &error)) {
    const std::string message = gerrorText(error);
    g_error_free(error);
    throw SecureStorageError("cannot write " + path + ": " + message);
  }
  // A file that existed before with wider rights is narrowed as well.
  g_chmod(path.c_str(), 0600);
}

// Removes the file once its values are elsewhere; a missing file is no failure.
void removeFile(const std::string& path) {
  if (g_unlink(path.c_str()) != 0 && errno != ENOENT) throw SecureStorageError("cannot remove " + path);
}

// The file work: one worker, in call order.
engine::async::WorkerQueue& fileWork() {
  static engine::async::WorkerQueue queue;
  return queue;
}

// ---- the secret service ----------------------------------------------------

const SecretSchema* schema() {
  static const SecretSchema kSchema = [] {
    SecretSchema s{};
    s.name = "net.tavrix.Session";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0].name = "name";
    s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    return s;
  }();
  return &kSchema;
}

std::exception_ptr secretFailure(GError* error) {
  return std::make_exception_ptr(SecureStorageError("secret service: " + gerrorText(error)));
}

// cancellable: a time-out may cancel the look-up.
Future<std::optional<std::string>> secretLookup(const std::string& key, GCancellable* cancellable = nullptr) {
  LoopReply<std::optional<std::string>> reply;
  auto future = reply.future();
  secret_password_lookup(
      schema(), cancellable,
      [](GObject*, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<std::optional<std::string>>::adopt(data);
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_finish(result, &error);
        if (error != nullptr) {
          reply.completeError(secretFailure(error));
          g_error_free(error);
        } else if (secret == nullptr) {
          reply.complete(std::nullopt);
        } else {
          reply.complete(std::string(secret));
          secret_password_free(secret);
        }
      },
      std::move(reply).release(), "name", key.c_str(), nullptr);
  return future;
}

// The end of a libsecret call that gives no value.
void finishSecretCall(LoopReply<void> reply, GError* error) {
  if (error != nullptr) {
    reply.completeError(secretFailure(error));
    g_error_free(error);
  } else {
    reply.complete();
  }
}

class DesktopSecretService final : public SecretService {
 public:
  Future<bool> answers(engine::async::Millis timeout) override {
    GCancellable* cancellable = g_cancellable_new();
    auto probe = secretLookup("probe", cancellable);
    auto timer = engine::async::Timer::run(timeout, [cancellable] { g_cancellable_cancel(cancellable); });
    return probe.then([](const std::optional<std::string>&) { return true; })
        .catchError([](std::exception_ptr) { return false; })
        .whenComplete([timer, cancellable]() mutable {
          timer.cancel();
          g_object_unref(cancellable);
        });
  }

  Future<std::optional<std::string>> lookup(std::string key) override { return secretLookup(key); }

  Future<void> store(std::string key, std::string value) override {
    LoopReply<void> reply;
    auto future = reply.future();
    const std::string label = "Tavrix session: " + key;
    secret_password_store(
        schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          GError* error = nullptr;
          secret_password_store_finish(result, &error);
          finishSecretCall(LoopReply<void>::adopt(data), error);
        },
        std::move(reply).release(), "name", key.c_str(), nullptr);
    return future;
  }

  Future<void> clear(std::string key) override {
    LoopReply<void> reply;
    auto future = reply.future();
    secret_password_clear(
        schema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          GError* error = nullptr;
          secret_password_clear_finish(result, &error);  // false without error: nothing was stored
          finishSecretCall(LoopReply<void>::adopt(data), error);
        },
        std::move(reply).release(), "name", key.c_str(), nullptr);
    return future;
  }
};

struct SharedStorage {
  std::mutex mutex;
  std::shared_ptr<SecureStorage> storage;
};

SharedStorage& sharedStorage() {
  static SharedStorage shared;
  return shared;
}

}  // namespace

// The storage's state and operations. What an operation does once its work
// comes back is bound to the guard: nothing of it runs once the storage is
// gone (a file write under way still finishes on its worker).
struct SecureStorage::State {
  SecureStorageOptions options;
  Backend backend = Backend::undecided;
  // The file's contents, read once before the first file operation.
  std::optional<TextMap> fileValues;
  // Completes when the last queued operation has finished, whatever its outcome.
  Future<void> tail = Future<void>::value();
  engine::async::LifetimeGuard guard;  // last

  // Queues an operation behind every operation queued before it.
  template <class T>
  Future<T> enqueue(std::function<Future<T>()> start) {
    Completer<void> finished;
    Future<void> previous = std::exchange(tail, finished.future());
    Completer<T> result;
    previous.whenComplete(guard.bind([this, start = std::move(start), result, finished]() mutable {
      Future<T> outcome = decide().then([start]() mutable { return start(); });
      outcome.whenComplete([finished]() mutable { finished.complete(); });
      result.completeWith(outcome);
    }));
    return result.future();
  }

  // Chooses the back end before the first operation.
  Future<void> decide() {
    if (backend != Backend::undecided) return Future<void>::value();
    if (!options.trySecretService) {
      backend = Backend::file;
      return Future<void>::value();
    }
    return secrets().answers(options.secretServiceTimeout).then(guard.bind([this](bool answers) {
      if (!answers) {
        secureStorageLogger().info("No secret service answers; the session is kept in an owner-only file");
        backend = Backend::file;
        return Future<void>::value();
      }
      backend = Backend::secretService;
      return moveFileIn();
    }));
  }

  SecretService& secrets() {
    if (!options.secretService) options.secretService = SecretService::desktop();
    return *options.secretService;
  }

  // Moves the values of a file left from a run without the secret service
  // into it, then removes the file. A failure leaves the file for the next
  // start and does not fail the operation that waited for the choice.
  Future<void> moveFileIn() {
    return fileWork()
        .run([path = options.filePath] { return readFile(path); })
        .then(guard.bind([this](const TextMap& values) {
          if (values.empty() && !g_file_test(options.filePath.c_str(), G_FILE_TEST_EXISTS)) {
            return Future<void>::value();
          }
          std::vector<Future<void>> stored;
          for (const auto& [key, value] : values) stored.push_back(secrets().store(key, value));
          return engine::async::waitAll(std::move(stored)).then([path = options.filePath] {
            return fileWork().run([path] { removeFile(path); });
          });
        }))
        .then([] { secureStorageLogger().info("The session file of an earlier run was moved into the secret service"); })
        .catchError([](std::exception_ptr error) {
          try {
            std::rethrow_exception(error);
          } catch (const std::exception& e) {
            secureStorageLogger().warning(std::string("The session file could not be moved into the secret service: ") +
                             e.what());
          } catch (...) {
          }
        });
  }

  Future<void> loadFile() {
    if (fileValues) return Future<void>::value();
    return fileWork().run([path = options.filePath] { return readFile(path); })
        .then(guard.bind([this](const TextMap& values) {
          if (!fileValues) fileValues = values;
        }));
  }

  // Writes the changed values; memory takes them only once they are in the file.
  Future<void> saveFile(TextMap values) {
    return fileWork().run([path = options.filePath, values] { writeFile(path, values); })
        .then(guard.bind([this, values]() mutable { fileValues = std::move(values); }));
  }

  Future<std::optional<std::string>> read(const std::string& key) {
    if (backend == Backend::secretService) return secrets().lookup(key);
    return loadFile().then(guard.bind([this, key]() -> std::optional<std::string> {
      auto it = fileValues->find(key);
      if (it == fileValues->end()) return std::nullopt;
      return it->second;
    }));
  }

  Future<void> write(const std::string& key, const std::string& value) {
    if (backend == Backend::secretService) return secrets().store(key, value);
    return loadFile().then(guard.bind([this, key, value] {
      TextMap values = *fileValues;
      values[key] = value;
      return saveFile(std::move(values));
    }));
  }

  Future<void> erase(const std::string& key) {
    if (backend == Backend::secretService) return secrets().clear(key);
    return loadFile().then(guard.bind([this, key] {
      if (!fileValues->contains(key)) return Future<void>::value();
      TextMap values = *fileValues;
      values.erase(key);
      return saveFile(std::move(values));
    }));
  }
};

std::shared_ptr<SecretService> SecretService::desktop() { return std::make_shared<DesktopSecretService>(); }

SecureStorage::SecureStorage(SecureStorageOptions options) : state_(std::make_unique<State>()) {
  if (options.filePath.empty()) options.filePath = defaultFilePath();
  state_->options = std::move(options);
}

SecureStorage::~SecureStorage() = default;

std::string SecureStorage::defaultFilePath() {
  gchar* path = g_build_filename(g_get_user_data_dir(), "tavrix", "session.json", nullptr);
  std::string result(path);
  g_free(path);
  return result;
}

std::shared_ptr<SecureStorage> SecureStorage::shared() {
  auto& shared = sharedStorage();
  std::lock_guard lock(shared.mutex);
  if (!shared.storage) shared.storage = std::make_shared<SecureStorage>();
  return shared.storage;
}

void SecureStorage::setShared(std::shared_ptr<SecureStorage> storage) {
  auto& shared = sharedStorage();
  std::lock_guard lock(shared.mutex);
  shared.storage = std::move(storage);
}

SecureStorage::Backend SecureStorage::backend() const { return state_->backend; }
const std::string& SecureStorage::filePath() const { return state_->options.filePath; }

// An operation starts from the queue only while the storage lives (enqueue).
Future<std::optional<std::string>> SecureStorage::getText(std::string key) {
  return state_->enqueue<std::optional<std::string>>(
      [state = state_.get(), key = std::move(key)] { return state->read(key); });
}

Future<void> SecureStorage::setText(std::string key, std::string value) {
  return state_->enqueue<void>(
      [state = state_.get(), key = std::move(key), value = std::move(value)] { return state->write(key, value); });
}

Future<std::optional<std::int64_t>> SecureStorage::getInt(std::string key) {
  return getText(std::move(key)).then([](const std::optional<std::string>& text) { return parseInt(text); });
}

Future<void> SecureStorage::setInt(std::string key, std::int64_t value) {
  return setText(std::move(key), formatInt(value));
}

Future<void> SecureStorage::remove(std::string key) {
  return state_->enqueue<void>([state = state_.get(), key = std::move(key)] { return state->erase(key); });
}

}  // namespace tavrix
