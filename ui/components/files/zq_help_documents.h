#pragma once

// The help documents of one area of the system: the files of the folder
// "Help/<area>", where <area> is the name of the area's top folder. Found
// through the folders and files stores (which load what they lack), listed
// without inactive files and those the user may not see, in the records'
// sort order, each labelled with its name up to the last ".".
//
// A chosen document opens in the content viewer slide-out of its kind
// beside the active application: the viewer tag is the prefix, "-", the
// kind of the extension ("pdf", "markdown", ...; empty for an extension
// without one) and "-slideout".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class FilesStore;
class FoldersStore;
class TavrixFile;
class TavrixText;

struct ZQHelpDocument {
  std::int64_t id = 0;
  std::string label;
  bool operator==(const ZQHelpDocument&) const = default;
};

struct ZQHelpDocumentsFound {
  // The area's help folder; 0 when there is none.
  std::int64_t helpFolderId = 0;
  std::vector<ZQHelpDocument> documents;
};

namespace ZQHelpDocuments {
// Nothing (folder 0, no documents) when the area has no top folder, or
// there is no top folder "Help" or no area folder inside it.
engine::async::Future<ZQHelpDocumentsFound> find(std::shared_ptr<FoldersStore> folders, std::shared_ptr<FilesStore> files,
                                                 std::string area,
                                                 std::function<bool(const TavrixFile&)> visibleToUser);
std::string label(const std::string& fileName);
std::string viewerTag(const std::string& prefix, const std::string& fileName);
// The message when the document's stored file is gone.
std::string missingText(const std::string& fileName, const TavrixText& texts);
}  // namespace ZQHelpDocuments

}  // namespace tavrix
