#pragma once

// Turns a link to a file (a DNA link "#dna:<id>;" or a record id as text)
// into the line the file link label shows: the folder names from the top
// down, the file's name and the shop name recorded on it,
// "Campagnes/Week 12/4711, Bakery Centre". Cached records are used when the
// file and its whole folder chain are cached; otherwise the service gives the
// file's stack. The walk up the cached parents keeps a set of the folders it
// passed, so a cycle of parent ids ends (and counts as no cached stack).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class Client;
class FilesStore;
class FoldersStore;
class TavrixFile;
class TavrixFolder;

class ZQFileSymlinkResolver {
 public:
  struct Stack {
    std::shared_ptr<TavrixFile> file;
    std::vector<std::shared_ptr<TavrixFolder>> folders;  // from the top down
  };

  // The record id the value names: a DNA link's, else the value read as a
  // whole number; none when it is no record id.
  static std::optional<std::int64_t> recordIdOf(std::string_view value);
  // The file and its folders from the caches; none when a piece is missing
  // or the parents run in a cycle.
  static std::optional<Stack> cachedStack(std::int64_t fileId, const FilesStore& files, const FoldersStore& folders);
  // "a/b/name, shop": each folder's name after a "/" once something is
  // written (an empty name still gets its "/"), then "/", the file's name,
  // ", " and the shop-name field ("--" when the file has none).
  static std::string compose(const Stack& stack, const std::string& shopNameField);

  // The composed line, or none when the value names no file the caches or
  // the service know. A failed call is reported as an error event.
  static engine::async::Future<std::optional<std::string>> resolve(std::string value, std::shared_ptr<Client> client,
                                                                   std::int64_t customerId,
                                                                   std::shared_ptr<FilesStore> files,
                                                                   std::shared_ptr<FoldersStore> folders,
                                                                   std::string shopNameField);
};

}  // namespace tavrix
