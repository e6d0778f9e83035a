#pragma once

// Where the session's secrets live: the desktop's secret service when one
// answers, else a file that only the owner may read (mode 0600, in a folder of
// mode 0700 -- a wider folder is narrowed -- replaced atomically on every
// change). The choice is made once, by a look-up in the secret service with a
// short time-out before the first operation; when the secret service answers,
// a file left from an earlier run without it is moved into the secret service
// and removed. While the secret service holds values, a list of their names
// (never a value) lies beside the file ("session.names" beside
// "session.json"), so that the start can tell without the bus whether
// anything is stored (knownEmpty()). Operations run one after the other in
// call order. Values are never logged.

#include <memory>
#include <stdexcept>
#include <string>

#include "app/session/key_value_storage.h"
#include "engine/async/scheduler.h"

namespace tavrix {

// The desktop's secret service, as the storage uses it: texts by name.
class SecretService {
 public:
  virtual ~SecretService() = default;
  // Whether a secret service answers within the time (a look-up of a name).
  virtual engine::async::Future<bool> answers(engine::async::Millis timeout) = 0;
  virtual engine::async::Future<std::optional<std::string>> lookup(std::string key) = 0;
  virtual engine::async::Future<void> store(std::string key, std::string value) = 0;
  // Removing a name that holds nothing is no failure.
  virtual engine::async::Future<void> clear(std::string key) = 0;

  // The desktop's own, over its session bus.
  static std::shared_ptr<SecretService> desktop();
};

// The session's place on this computer cannot be read or written (a folder
// where its file belongs, a folder of another owner, no secret store).
class SecureStorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SecureStorageOptions {
  // The fallback file; empty: defaultFilePath().
  std::string filePath{};
  // False: the file alone (tests, and machines without a session bus).
  bool trySecretService = true;
  // How long the first look-up in the secret service may take.
  engine::async::Millis secretServiceTimeout{3000};
  // The secret service to ask; none: the desktop's.
  std::shared_ptr<SecretService> secretService{};
};

class SecureStorage final : public KeyValueStorage {
 public:
  enum class Backend { undecided, secretService, file };

  explicit SecureStorage(SecureStorageOptions options = {});
  ~SecureStorage() override;

  // "<user data folder>/tavrix/session.json".
  static std::string defaultFilePath();
  // The storage that the application uses (made with the default options on
  // first use unless another was installed).
  static std::shared_ptr<SecureStorage> shared();
  static void setShared(std::shared_ptr<SecureStorage> storage);

  Backend backend() const;
  const std::string& filePath() const;

  // Neither the file nor the list of the secret service's names is there.
  bool knownEmpty() const override;

  engine::async::Future<std::optional<std::string>> getText(std::string key) override;
  engine::async::Future<void> setText(std::string key, std::string value) override;
  engine::async::Future<std::optional<std::int64_t>> getInt(std::string key) override;
  engine::async::Future<void> setInt(std::string key, std::int64_t value) override;
  engine::async::Future<void> remove(std::string key) override;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tavrix
