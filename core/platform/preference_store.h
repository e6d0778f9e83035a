#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrix {

// The store is missing or its file cannot be read or written.
class PreferenceStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// This user's local key-value preferences: texts and booleans, kept in a key
// file that only the owner may read. Every operation reads the file afresh, so
// two running instances see each other's values; every change replaces the
// file atomically (a new file renamed over the old one), so a crash never
// leaves half a file behind.
class PreferenceStore {
 public:
  explicit PreferenceStore(std::string filePath);

  // "<user configuration folder>/tavrix/preferences.conf".
  static std::string defaultPath();

  // The store that the application uses: the one at defaultPath() unless
  // another was installed. Null when no store is available.
  static std::shared_ptr<PreferenceStore> shared();
  static void setShared(std::shared_ptr<PreferenceStore> store);

  const std::string& path() const { return path_; }

  // The value stored under key as that kind; nothing when the key holds none
  // or a value of the other kind.
  std::optional<std::string> getString(std::string_view key) const;
  std::optional<bool> getBool(std::string_view key) const;

  // Stores a value under key, replacing a value of either kind.
  void setString(std::string_view key, std::string_view value);
  void setBool(std::string_view key, bool value);
  // Removes the value under key, of either kind; a missing key changes nothing.
  void remove(std::string_view key);

 private:
  std::string path_;
};

}  // namespace tavrix
