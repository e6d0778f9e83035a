#pragma once

// The session's objects that the slide-outs' rounds and runs call and read:
// the client, the bus, the signed-in user and the stores. A slide-out reads
// them once when it starts (ZQSlideoutScope::session()); tests fill them in
// with their own fakes.

#include <memory>

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class FoldersStore;
class MetadataDefinitionsStore;
class ZQConfigurationModel;
class ZQUserInfoModel;

struct ZQSessionServices {
  Client* client = nullptr;
  EventBus* bus = nullptr;
  std::shared_ptr<ZQUserInfoModel> user{};
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<FoldersStore> folders{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  std::shared_ptr<ZQConfigurationModel> configuration{};
};

}  // namespace tavrix
