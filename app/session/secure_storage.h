#pragma once

// Where the session's secrets live: the desktop's secret service when one
// answers, else a file that only the owner may read (mode 0600, in a folder of
// mode 0700, replaced atomically on every change). The choice is made once,
// by a look-up in the secret service with a short time-out before the first
// operation; operations run one after the other in call order. Values are
// never logged.

#include <memory>
#include <string>

#include "app/session/key_value_storage.h"
#include "engine/async/scheduler.h"

namespace tavrix {

struct SecureStorageOptions {
  // The fallback file; empty: defaultFilePath().
  std::string filePath{};
  // False: the file alone (tests, and machines without a session bus).
  bool trySecretService = true;
  // How long the first look-up in the secret service may take.
  engine::async::Millis secretServiceTimeout{3000};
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

  engine::async::Future<std::optional<std::string>> getText(std::string key) override;
  engine::async::Future<void> setText(std::string key, std::string value) override;
  engine::async::Future<std::optional<std::int64_t>> getInt(std::string key) override;
  engine::async::Future<void> setInt(std::string key, std::int64_t value) override;
  engine::async::Future<void> remove(std::string key) override;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tavrix
