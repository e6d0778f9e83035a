#pragma once

#include <optional>
#include <string>

namespace tavrix {

// The local directories of the desktop client, resolved once per run: the
// temporary, home, documents, downloads and fonts directories and the program's
// own directory. The documents and downloads folders are the ones the
// desktop's user-dirs.dirs names, else those of the home folder. Missing user
// folders are created; each path is logged.
class ZQPaths {
 public:
  // The one instance of the run, made at first use. When making it fails, the
  // failure reaches the caller and the next call tries again.
  static const ZQPaths& instance();

  // Resolves the directories now (HOME and the working directory as they are).
  // Throws when a user folder cannot be created or the program's directory is missing.
  ZQPaths();

  const std::string& tmp() const { return *tmp_; }
  const std::string& home() const { return *home_; }
  const std::string& documents() const { return *documents_; }
  const std::string& downloads() const { return *downloads_; }
  const std::string& fonts() const { return *fonts_; }
  const std::string& executable() const { return *executable_; }

 private:
  void ensureInitialized();
  static void assignOnce(std::optional<std::string>& field, std::string value);

  std::optional<std::string> tmp_;
  std::optional<std::string> home_;
  std::optional<std::string> documents_;
  std::optional<std::string> downloads_;
  std::optional<std::string> fonts_;
  std::optional<std::string> executable_;
};

}  // namespace tavrix
