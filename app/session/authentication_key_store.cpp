/*
 * Keeps one key in memory in front of an asynchronous storage, with memory leading: put and remove
 * change it at once and then return the storage's own write. The state is shared with a pending
 * load, which can therefore end after the store itself is gone.
 */
#include "app/session/authentication_key_store.h"

#include <utility>

#include "app/session/key_value_storage.h"
#include "app/session/secure_storage.h"
#include "app/session/session_keys.h"

namespace tavrix {

using engine::async::Future;

struct AuthenticationKeyStore::State {
  std::string runMode;
  std::shared_ptr<KeyValueStorage> storage;
  bool loaded = false;
  std::optional<std::string> key;
  // Counts the changes made through put() and remove(): a load that started
  // before one of them must not overwrite it.
  unsigned changes = 0;
};

AuthenticationKeyStore::AuthenticationKeyStore(std::string runMode, std::shared_ptr<KeyValueStorage> storage)
    : state_(std::make_shared<State>()) {
  state_->runMode = std::move(runMode);
  state_->storage = storage ? std::move(storage) : SecureStorage::shared();
}

AuthenticationKeyStore::~AuthenticationKeyStore() = default;

std::string AuthenticationKeyStore::keyName(const std::string& runMode) {
  return std::string(session_keys::kPrefix) + "_authentication_key_" + runMode;
}

Future<std::optional<std::string>> AuthenticationKeyStore::get() {
  auto state = state_;
  // An absent key is remembered too: once loaded, an empty answer causes no second read.
  if (state->loaded) return Future<std::optional<std::string>>::value(state->key);
  const unsigned changes = state->changes;
  return state->storage->getText(keyName(state->runMode)).then([state, changes](const std::optional<std::string>& key) {
    // If get starts at count 0 and put raises it to 1 before the storage answers, the old text is
    // dropped and the caller receives the key from put.
    if (!state->loaded && state->changes == changes) {
      state->key = key;
      state->loaded = true;
    }
    return state->key;
  });
}

Future<void> AuthenticationKeyStore::put(std::string key) {
  // Copied, not moved, since the storage still needs the text below.
  state_->key = key;
  state_->loaded = true;
  ++state_->changes;
  return state_->storage->setText(keyName(state_->runMode), std::move(key));
}

Future<void> AuthenticationKeyStore::remove() {
  state_->key.reset();
  // Loaded without a key means known to be absent, so get does not fetch the old key again.
  state_->loaded = true;
  ++state_->changes;
  return state_->storage->remove(keyName(state_->runMode));
}

bool AuthenticationKeyStore::loaded() const { return state_->loaded; }
const std::string& AuthenticationKeyStore::runMode() const { return state_->runMode; }
const std::shared_ptr<KeyValueStorage>& AuthenticationKeyStore::storage() const { return state_->storage; }

}  // namespace tavrix
