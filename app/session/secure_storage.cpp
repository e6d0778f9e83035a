#include "app/session/secure_storage.h"

#include <gio/gio.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

#include "app/session/secret_library.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/loop_reply.h"
#include "engine/async/timer.h"
#include "engine/async/worker_queue.h"
#include "engine/loading/first_frame_hold.h"
#include "engine/log/logger.h"
#include "engine/rpc/gobject_ref.h"
#include "engine/rpc/json_reading.h"
#include "engine/rpc/live_objects.h"

namespace tavrix {

using engine::async::Completer;
using engine::async::Future;
using engine::async::LoopReply;
using TextMap = std::map<std::string, std::string>;
using NameSet = std::set<std::string>;

namespace {

const engine::log::Logger& secureStorageLogger() { return engine::log::Logger::get("SecureStorage"); }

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

// Writes a file anew: a new file of mode 0600 renamed over the old one, in a
// folder of mode 0700.
void writeText(const std::string& path, const std::string& text) {
  gchar* dir = g_path_get_dirname(path.c_str());
  const int made = g_mkdir_with_parents(dir, 0700);
  g_free(dir);
  if (made != 0) throw SecureStorageError("cannot create the folder of " + path);
  narrowFolder(path);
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

void writeFile(const std::string& path, const TextMap& values) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values) json[key] = value;
  writeText(path, json.dump());
}

// The list of the names that the secret service holds, beside the file: a
// JSON array of names, never a value. A missing list names nothing; one that
// cannot be read as such an array names nothing readable (the next change
// replaces it).
NameSet readNames(const std::string& path) {
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return {};
  NameSet names;
  auto json = engine::rpc::parseJson<nlohmann::json>(std::string_view(contents, length), false);
  g_free(contents);
  if (json.is_array()) {
    for (const auto& name : json) {
      if (name.is_string()) names.insert(name.get<std::string>());
    }
  }
  return names;
}

// Writes the list anew, or removes it once it names nothing.
void writeNames(const std::string& path, const NameSet& names) {
  if (names.empty()) {
    if (g_unlink(path.c_str()) != 0 && errno != ENOENT) throw SecureStorageError("cannot remove " + path);
    return;
  }
  writeText(path, nlohmann::json(names).dump());
}

// "<folder>/session.json" keeps its list as "<folder>/session.names".
std::string namesPathOf(const std::string& filePath) {
  const auto dot = filePath.rfind('.');
  const auto slash = filePath.rfind('/');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? filePath.substr(0, dot) : filePath) + ".names";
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

// The attributes of one of the storage's items (its one attribute, the
// name) as the secret store takes them; the texts are borrowed.
class Attributes {
 public:
  explicit Attributes(const std::string& key) : table_(g_hash_table_new(g_str_hash, g_str_equal)) {
    g_hash_table_insert(table_, const_cast<char*>("name"), const_cast<char*>(key.c_str()));
  }
  ~Attributes() { g_hash_table_unref(table_); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  GHashTable* get() const { return table_; }

 private:
  GHashTable* table_;
};

// The secret store library, opened on its first call; a call fails when it
// cannot be.
const SecretLibrary& secretCalls() {
  const SecretLibrary* calls = secretLibrary();
  if (calls == nullptr) throw SecureStorageError("secret service: the secret store library cannot be opened");
  return *calls;
}

// cancellable: a time-out may cancel the look-up.
Future<std::optional<std::string>> secretLookup(const std::string& key, GCancellable* cancellable = nullptr) {
  const SecretLibrary& calls = secretCalls();
  LoopReply<std::optional<std::string>> reply;
  auto future = reply.future();
  calls.lookup(
      schema(), Attributes(key).get(), cancellable,
      [](GObject*, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<std::optional<std::string>>::adopt(data);
        GError* error = nullptr;
        gchar* secret = secretCalls().lookupFinish(result, &error);
        if (error != nullptr) {
          reply.completeError(secretFailure(error));
          g_error_free(error);
        } else if (secret == nullptr) {
          reply.complete(std::nullopt);
        } else {
          reply.complete(std::string(secret));
          secretCalls().free(secret);
        }
      },
      std::move(reply).release());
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

// ---- the session bus, asked through GIO ------------------------------------

// The answer of a method of the bus itself ("NameHasOwner", ...).
Future<GVariant*> askBus(GDBusConnection* bus, const char* method, GVariant* parameters, const char* answerType,
                         GCancellable* cancellable) {
  LoopReply<GVariant*> reply;
  auto answer = reply.future();
  g_dbus_connection_call(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method, parameters,
      G_VARIANT_TYPE(answerType), G_DBUS_CALL_FLAGS_NONE, -1, cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<GVariant*>::adopt(data);
        GError* error = nullptr;
        GVariant* value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        if (value != nullptr) {
          reply.complete(value);
        } else {
          reply.completeError(secretFailure(error));
          g_error_free(error);
        }
      },
      std::move(reply).release());
  return answer;
}

// The process's session bus, or none where it has none: every start of a
// process without a bus asks, so that this is an answer, not an error (which
// would unwind through the start's frames).
Future<GDBusConnection*> sessionBus(GCancellable* cancellable) {
  LoopReply<GDBusConnection*> reply;
  auto bus = reply.future();
  g_bus_get(
      G_BUS_TYPE_SESSION, cancellable,
      [](GObject*, GAsyncResult* result, gpointer data) {
        auto reply = LoopReply<GDBusConnection*>::adopt(data);
        GError* error = nullptr;
        GDBusConnection* connection = g_bus_get_finish(result, &error);
        if (error != nullptr) g_error_free(error);
        reply.complete(connection);
      },
      std::move(reply).release());
  return bus;
}

constexpr const char* kSecretServiceName = "org.freedesktop.secrets";

// Whether the session bus has a secret service, or can start one. Asked of
// the bus itself, over the connection that the application holds already,
// so that a process without a bus or a desktop without a secret service
// does not load the secret store library at all. A process without a
// bus has none.
Future<bool> secretServiceOnBus(GCancellable* cancellable) {
  auto connecting = sessionBus(cancellable);
  const std::unique_ptr<GDBusConnection, void (*)(gpointer)> bus(co_await connecting, g_object_unref);
  if (!bus) co_return false;
  auto owning = askBus(bus.get(), "NameHasOwner", g_variant_new("(s)", kSecretServiceName), "(b)", cancellable);
  GVariant* owned = co_await owning;
  gboolean hasOwner = FALSE;
  g_variant_get(owned, "(b)", &hasOwner);
  g_variant_unref(owned);
  if (hasOwner) co_return true;
  auto listing = askBus(bus.get(), "ListActivatableNames", nullptr, "(as)", cancellable);
  GVariant* names = co_await listing;
  GVariantIter* iter = nullptr;
  g_variant_get(names, "(as)", &iter);
  bool found = false;
  for (const gchar* name = nullptr; !found && g_variant_iter_next(iter, "&s", &name);) {
    found = g_strcmp0(name, kSecretServiceName) == 0;
  }
  g_variant_iter_free(iter);
  g_variant_unref(names);
  co_return found;
}

// What the work gives, cancelled when it has not ended within the time.
template <class T, class Work>
Future<T> withinTime(engine::async::Millis timeout, const engine::rpc::detail::GRef<GCancellable>& cancellable, Work work) {
  auto timer = engine::async::Timer::run(timeout, [cancellable] { g_cancellable_cancel(cancellable.get()); });
  Future<T> outcome = [&] {
    try {
      return work(cancellable.get());
    } catch (...) {
      return Future<T>::error(std::current_exception());
    }
  }();
  return outcome.whenComplete([timer]() mutable { timer.cancel(); });
}

class DesktopSecretService final : public SecretService {
 public:
  // The question whether a secret service answers ends with its owner: what
  // waits for the first frame holds no reference to it.
  ~DesktopSecretService() override { g_cancellable_cancel(asking_->get()); }

  // The bus is asked at once; the secret service itself, with its library,
  // once the first frame is painted, unless that frame waits for what the
  // secret service holds (a session can be stored): then at once as well.
  Future<bool> answers(engine::async::Millis timeout) override {
    std::weak_ptr<const Asking> asking = asking_;
    return withinTime<bool>(timeout, *asking_, [](GCancellable* cancellable) { return secretServiceOnBus(cancellable); })
        .then([timeout, asking](bool onBus) {
          if (!onBus) return Future<bool>::value(false);
          auto mayAsk = engine::loading::firstFrameContentHeld() ? Future<void>::value()
                                                                 : engine::loading::afterFirstFrame();
          return mayAsk.then([timeout, asking] {
            const auto held = asking.lock();
            if (!held || g_cancellable_is_cancelled(held->get())) return Future<bool>::value(false);
            return withinTime<std::optional<std::string>>(
                       timeout, *held, [](GCancellable* cancellable) { return secretLookup("probe", cancellable); })
                .then([](const std::optional<std::string>&) { return true; });
          });
        })
        .catchError([](std::exception_ptr) { return false; });
  }

  Future<std::optional<std::string>> lookup(std::string key) override { return secretLookup(key); }

  Future<void> store(std::string key, std::string value) override {
    const SecretLibrary& calls = secretCalls();
    LoopReply<void> reply;
    auto future = reply.future();
    const std::string label = "Tavrix session: " + key;
    calls.store(
        schema(), Attributes(key).get(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          GError* error = nullptr;
          secretCalls().storeFinish(result, &error);
          finishSecretCall(LoopReply<void>::adopt(data), error);
        },
        std::move(reply).release());
    return future;
  }

  Future<void> clear(std::string key) override {
    const SecretLibrary& calls = secretCalls();
    LoopReply<void> reply;
    auto future = reply.future();
    calls.clear(
        schema(), Attributes(key).get(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          GError* error = nullptr;
          secretCalls().clearFinish(result, &error);  // false without error: nothing was stored
          finishSecretCall(LoopReply<void>::adopt(data), error);
        },
        std::move(reply).release());
    return future;
  }

 private:
  using Asking = engine::rpc::detail::GRef<GCancellable>;
  std::shared_ptr<const Asking> asking_ = std::make_shared<const Asking>(engine::rpc::tracked(g_cancellable_new()));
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
  // The names that the secret service holds for the storage, as the list
  // beside the file keeps them; read once before the first secret operation.
  std::optional<NameSet> secretNames;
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
          for (const auto& [key, value] : values) stored.push_back(storeSecret(key, value));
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

  std::string namesPath() const { return namesPathOf(options.filePath); }

  Future<void> loadNames() {
    if (secretNames) return Future<void>::value();
    return fileWork().run([path = namesPath()] { return readNames(path); })
        .then(guard.bind([this](const NameSet& names) {
          if (!secretNames) secretNames = names;
        }));
  }

  // The list takes the name of a value that the secret service holds (also
  // one stored by a run that kept no list), and drops it once it holds none.
  // A list that cannot be written changes nothing for the values: only the
  // next start's choice of its first frame may not wait for their reading.
  Future<void> noteName(const std::string& key, bool held) {
    return loadNames().then(guard.bind([this, key, held] {
      if (secretNames->contains(key) == held) return Future<void>::value();
      if (held) {
        secretNames->insert(key);
      } else {
        secretNames->erase(key);
      }
      return fileWork()
          .run([path = namesPath(), names = *secretNames] { writeNames(path, names); })
          .catchError([](std::exception_ptr error) {
            try {
              std::rethrow_exception(error);
            } catch (const std::exception& e) {
              secureStorageLogger().warning(std::string("The list of the session's names cannot be written: ") +
                                            e.what());
            } catch (...) {
            }
          });
    }));
  }

  // The name is listed before its value is stored: a list that could be
  // written misses no value that the secret service holds.
  Future<void> storeSecret(const std::string& key, const std::string& value) {
    return noteName(key, true).then(guard.bind([this, key, value] { return secrets().store(key, value); }));
  }

  Future<std::optional<std::string>> read(const std::string& key) {
    if (backend == Backend::secretService) {
      return secrets().lookup(key).then(guard.bind([this, key](const std::optional<std::string>& value) {
        return noteName(key, value.has_value()).then([value] { return value; });
      }));
    }
    return loadFile().then(guard.bind([this, key]() -> std::optional<std::string> {
      auto it = fileValues->find(key);
      if (it == fileValues->end()) return std::nullopt;
      return it->second;
    }));
  }

  Future<void> write(const std::string& key, const std::string& value) {
    if (backend == Backend::secretService) return storeSecret(key, value);
    return loadFile().then(guard.bind([this, key, value] {
      TextMap values = *fileValues;
      values[key] = value;
      return saveFile(std::move(values));
    }));
  }

  Future<void> erase(const std::string& key) {
    if (backend == Backend::secretService) {
      return secrets().clear(key).then(guard.bind([this, key] { return noteName(key, false); }));
    }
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

// Two look-ups of a file in the user's own data folder, no reading: cheap
// enough for the loop at the start, which must not wait for the bus.
bool SecureStorage::knownEmpty() const {
  const std::string& path = filePath();
  return !g_file_test(path.c_str(), G_FILE_TEST_EXISTS) && !g_file_test(namesPathOf(path).c_str(), G_FILE_TEST_EXISTS);
}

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
