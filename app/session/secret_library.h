#pragma once

#include <libsecret/secret.h>

#include "engine/loading/library_calls.h"

namespace tavrix {

// The secret store library's calls that the session's storage makes, the
// library opened once a secret service is found on the session bus
// (engine/loading/library_calls.h): a desktop without one, or a process
// without a session bus, never loads it nor its cryptography.
struct SecretLibrary {
  decltype(&secret_password_lookupv) lookup = nullptr;
  decltype(&secret_password_lookup_finish) lookupFinish = nullptr;
  decltype(&secret_password_storev) store = nullptr;
  decltype(&secret_password_store_finish) storeFinish = nullptr;
  decltype(&secret_password_clearv) clear = nullptr;
  decltype(&secret_password_clear_finish) clearFinish = nullptr;
  // Wipes the secret's memory before it frees it.
  decltype(&secret_password_free) free = nullptr;
};

// The library's calls, or null where it cannot be opened (logged once).
inline const SecretLibrary* secretLibrary() {
  static const SecretLibrary* const loaded = engine::loading::loadCalls<SecretLibrary>(
      "libsecret-1.so.0", "The session is kept in an owner-only file",
      [](engine::loading::CallBinder& bind, SecretLibrary& calls) {
        bind("secret_password_lookupv", calls.lookup);
        bind("secret_password_lookup_finish", calls.lookupFinish);
        bind("secret_password_storev", calls.store);
        bind("secret_password_store_finish", calls.storeFinish);
        bind("secret_password_clearv", calls.clear);
        bind("secret_password_clear_finish", calls.clearFinish);
        bind("secret_password_free", calls.free);
      });
  return loaded;
}

}  // namespace tavrix
