/*
 * Reads and writes preferences by loading the whole key file for every operation and, after a
 * change, writing all of it back. A value's kind is the group it stands in, so each setter takes
 * the name out of the other group before it stores. Names pass through the same encoding on reads
 * and writes. Apart from that, one mutex-guarded slot holds the store that the application shares,
 * filled on first request unless something was installed earlier.
 */
#include "core/platform/preference_store.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <mutex>
#include <utility>

namespace tavrix {
namespace {

// The group names are part of the file's format; values saved under a former name would no longer
// be found.
constexpr const char* kTextGroup = "strings";
constexpr const char* kFlagGroup = "booleans";

struct KeyFileDeleter {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileDeleter>;

// Frees the error on every way out, including a throw, which copies the message first. GLib wants
// a null error on entry, so each call gets a fresh holder.
struct ErrorHolder {
  GError* error = nullptr;
  ~ErrorHolder() {
    if (error != nullptr) g_error_free(error);
  }
  std::string message() const { return error != nullptr ? error->message : "unknown error"; }
};

// Keys are chosen by callers; letters, digits, ".", "_" and "-" stay as they
// are, every other byte becomes %XX so that no key can break the file's syntax.
std::string encodeKey(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(key.size());
  // unsigned char keeps bytes from 0x80 up positive, so both table indexes below stay within 0 to
  // 15. A space (0x20) gives "%20".
  for (unsigned char c : key) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
        c == '-') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  // No other key can give a lone "%", because "%" itself becomes "%25".
  if (out.empty()) out = "%";  // the empty key
  return out;
}

KeyFilePtr load(const std::string& path) {
  KeyFilePtr file(g_key_file_new());
  ErrorHolder error;
  if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_KEEP_COMMENTS, &error.error)) {
    // Before the first save there is no file, which reads as an empty store.
    if (error.error->domain == G_FILE_ERROR && error.error->code == G_FILE_ERROR_NOENT) return file;
    if (error.error->domain == G_KEY_FILE_ERROR) {
      // A file that is no key file holds nothing readable; the next change replaces it.
      return KeyFilePtr(g_key_file_new());
    }
    // Other failures, such as denied access, must not pass for an empty store, or the next setter
    // would replace values that are still there.
    throw PreferenceStoreError("cannot read preferences " + path + ": " + error.message());
  }
  return file;
}

void save(const std::string& path, GKeyFile* file) {
  gchar* dir = g_path_get_dirname(path.c_str());
  const int made = g_mkdir_with_parents(dir, 0700);
  g_free(dir);
  if (made != 0) throw PreferenceStoreError("cannot create the folder of " + path);

  gsize length = 0;
  gchar* data = g_key_file_to_data(file, &length, nullptr);
  ErrorHolder error;
  const gboolean written =
      g_file_set_contents_full(path.c_str(), data, static_cast<gssize>(length), G_FILE_SET_CONTENTS_CONSISTENT, 0600,
                               &error.error);
  // Freed before the check, since the throw would skip it.
  g_free(data);
  if (!written) throw PreferenceStoreError("cannot write preferences " + path + ": " + error.message());
}

// installed tells "nothing chosen yet" from "null was installed": after setShared(nullptr),
// shared() answers null and does not build the default store.
struct SharedStore {
  std::mutex mutex;
  bool installed = false;
  std::shared_ptr<PreferenceStore> store;
};

SharedStore& sharedStore() {
  static SharedStore shared;
  return shared;
}

}  // namespace

PreferenceStore::PreferenceStore(std::string filePath) : path_(std::move(filePath)) {}

std::string PreferenceStore::defaultPath() {
  gchar* path = g_build_filename(g_get_user_config_dir(), "tavrix", "preferences.conf", nullptr);
  std::string result(path);
  g_free(path);
  return result;
}

std::shared_ptr<PreferenceStore> PreferenceStore::shared() {
  auto& shared = sharedStore();
  std::lock_guard lock(shared.mutex);
  if (!shared.installed) {
    shared.store = std::make_shared<PreferenceStore>(defaultPath());
    shared.installed = true;
  }
  return shared.store;
}

void PreferenceStore::setShared(std::shared_ptr<PreferenceStore> store) {
  auto& shared = sharedStore();
  std::lock_guard lock(shared.mutex);
  shared.store = std::move(store);
  shared.installed = true;
}

std::optional<std::string> PreferenceStore::getString(std::string_view key) const {
  auto file = load(path_);
  const std::string name = encodeKey(key);
  gchar* value = g_key_file_get_string(file.get(), kTextGroup, name.c_str(), nullptr);
  if (value == nullptr) return std::nullopt;
  std::string result(value);
  g_free(value);
  return result;
}

std::optional<bool> PreferenceStore::getBool(std::string_view key) const {
  auto file = load(path_);
  const std::string name = encodeKey(key);
  ErrorHolder error;
  const gboolean value = g_key_file_get_boolean(file.get(), kFlagGroup, name.c_str(), &error.error);
  // A failed lookup returns FALSE just like a stored false; only the error tells them apart.
  if (error.error != nullptr) return std::nullopt;
  return value != FALSE;
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  auto file = load(path_);
  const std::string name = encodeKey(key);
  g_key_file_remove_key(file.get(), kFlagGroup, name.c_str(), nullptr);
  g_key_file_set_string(file.get(), kTextGroup, name.c_str(), std::string(value).c_str());
  save(path_, file.get());
}

void PreferenceStore::setBool(std::string_view key, bool value) {
  auto file = load(path_);
  const std::string name = encodeKey(key);
  g_key_file_remove_key(file.get(), kTextGroup, name.c_str(), nullptr);
  g_key_file_set_boolean(file.get(), kFlagGroup, name.c_str(), value ? TRUE : FALSE);
  save(path_, file.get());
}

void PreferenceStore::remove(std::string_view key) {
  auto file = load(path_);
  const std::string name = encodeKey(key);
  // Both removals run before the test; joined directly by ||, the second would be skipped after a
  // hit in the first. Without a hit nothing is saved, so no file is created either.
  const bool hadText = g_key_file_remove_key(file.get(), kTextGroup, name.c_str(), nullptr) != FALSE;
  const bool hadFlag = g_key_file_remove_key(file.get(), kFlagGroup, name.c_str(), nullptr) != FALSE;
  if (hadText || hadFlag) save(path_, file.get());
}

}  // namespace tavrix
