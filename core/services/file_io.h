#pragma once

// Saves files for the user in the downloads folder and announces each result
// as a pop-up notification with a link to the file.
//
// Names are reduced to a safe base name (no separators, never "." or ".."),
// the file always lands inside the downloads folder, and an existing file is
// never overwritten: a free name "name (1).ext" is taken instead. A download
// streams through the client's HTTP session (within the size limit of
// downloads) into a temporary file, renamed only after a complete, successful
// (2xx) transfer, so a failure leaves no partial file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/future.h"

namespace engine::rpc {
class HttpSession;
}

namespace tavrix {

class TavrixText;
class TavrixStorageDescriptionResult;

class FileIo {
 public:
  // The one shared object.
  static FileIo& instance();

  // The folder files go to; the user's downloads folder unless set.
  std::string downloadsDirectory() const;
  void setDownloadsDirectory(std::optional<std::string> directory) { downloads_ = std::move(directory); }

  // A safe base name: the part after the last separator, control characters
  // dropped; "", "." and ".." become "download".
  static std::string safeFileName(std::string_view name);
  // The longest name of a file the file systems take, in bytes.
  static constexpr std::size_t kNameMax = 255;
  // The stem, the numbering (" (2)" or "") and the extension (".pdf"), the
  // stem shortened (never inside a character) so that the name fits in
  // kNameMax bytes.
  static std::string fittedName(std::string_view stem, std::string_view numbering, std::string_view extension);
  // Takes the first free path of the folder for the name ("name.ext", then
  // "name (1).ext", ..., each fitted to kNameMax): take(path) claims a path atomically (it creates the
  // file or moves one there without replacing anything) and answers false
  // when a file of that path exists already, so that two writers of one name
  // never get the same path. Gives the path taken; a failure of take other
  // than an existing file is thrown on.
  static std::string takeFreePath(const std::string& directory, const std::string& name,
                                  const std::function<bool(const std::string& path)>& take);

  // Fetches the description's "url" through the session into the downloads
  // folder with progress in the status line of the application. Gives the
  // saved path, or nothing when the transfer failed (not saved, nothing left
  // behind).
  engine::async::Future<std::optional<std::string>> writeUploadToDownloadFolder(
      engine::rpc::HttpSession& http, const std::string& applicationId, const TavrixText& texts,
      const TavrixStorageDescriptionResult& description, std::optional<std::string> name = std::nullopt);

  engine::async::Future<std::string> writeStringToDownloadFolder(const std::string& content, const std::string& fileName);
  engine::async::Future<std::string> writeBinaryToDownloadFolder(std::vector<std::uint8_t> bytes,
                                                                  const std::string& fileName);
  engine::async::Future<void> writeStringToDownloadFolderWithNotification(const std::string& content,
                                                                          const std::string& fileName);
  engine::async::Future<void> writeBinaryToDownloadFolderWithNotification(std::vector<std::uint8_t> bytes,
                                                                          const std::string& fileName);

  // The status text of a download: "Download: 1.5 KB, 42%".
  static std::string downloadText(std::int64_t received, int percent);

 private:
  FileIo() = default;
  std::optional<std::string> downloads_;
};

}  // namespace tavrix
