#pragma once

// The archive the service makes of a print template file ("blocks"), saved
// into the user's downloads folder as the file's name with ".zip" in place
// of its extension. The busy model is busy while the archive is made, so
// that no second click starts another; every outcome is told in a pop-up
// notification.
//
//   ZQBlocksArchive::download({.client = client, .bus = bus, .busy = busy}, record);

#include <memory>
#include <string>
#include <string_view>

#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"

namespace tavrix {

class Client;
class EventBus;
class IDatabaseObject;
class ZQBusyModel;

class ZQBlocksArchive {
 public:
  struct Services {
    std::shared_ptr<Client> client{};
    std::shared_ptr<EventBus> bus{};
    std::shared_ptr<ZQBusyModel> busy{};
    // The catalogue of the texts told (kept for the whole run).
    const TavrixText* texts = &TavrixText::in(TextLanguage::en);
  };

  // "folder.ai.pdf" gives "folder.ai.zip", "README" gives "README.zip".
  static std::string archiveName(std::string_view fileName);
  static engine::async::Future<void> download(Services services, std::shared_ptr<IDatabaseObject> record);
};

}  // namespace tavrix
