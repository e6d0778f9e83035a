#pragma once

// The text of a link to a DNA record (a shop's file record): its folder path,
// its name, ", " and its branch name ("DNA/0412.json, Utrecht Centrum"), or
// its name alone in the table view of a list of links. The path is built
// from the file store and the folder store when they hold the file and
// every folder above it; only otherwise is the service asked.
//
// The model belongs to the state of the viewer that shows the link: it
// keeps the text (the raw value until the link is resolved), whether the
// linked file is known to be inactive, notifies when either changes, and
// writes the text into the shared cache under the shown record's key. An
// answer that comes after dispose is dropped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class FilesStore;
class FoldersStore;
class IDatabaseObject;
class SimpleCaching;
class TavrixFile;
class TavrixFolder;
class ZQUserInfoModel;

struct ZQDnaLinkServices {
  std::shared_ptr<Client> client{};
  std::shared_ptr<SimpleCaching> cache{};
  std::shared_ptr<ZQUserInfoModel> user{};
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<FoldersStore> folders{};
  // The file field that holds a DNA file's branch name.
  std::string branchField = "filiaalnaam";
};

class ZQDnaLinkModel final : public ZQChangeNotifier {
 public:
  using FolderChain = std::vector<std::shared_ptr<TavrixFolder>>;

  // nameOnly: the text is the linked file's name alone.
  ZQDnaLinkModel(ZQDnaLinkServices services, bool nameOnly);
  ~ZQDnaLinkModel() override;

  // Shows the raw value, then resolves the link it holds (a record id or
  // "#dna:<id>;"): at once from the stores when they can, else when the
  // service answers. Nothing is asked for a value that links nothing.
  void resolve(std::shared_ptr<IDatabaseObject> shownRecord, std::string rawValue);
  const std::string& value() const { return value_; }
  // False when the stores hold the linked file and it is inactive.
  bool active() const { return active_; }

  // The id a value links: the id of a DNA link, else the value read as an
  // integer; 0 for none.
  static std::int64_t linkedId(std::string_view rawValue);
  // The cached folders from the top down to the folder of the id; none when
  // one of them is not cached or the parents form a loop.
  static std::optional<FolderChain> cachedFolderChain(const FoldersStore& folders, std::int64_t folderId);
  static std::string text(const TavrixFile& file, const FolderChain& folders, std::string_view branchField,
                          bool nameOnly);

  void dispose() override;

 private:
  engine::async::Future<void> ask(std::shared_ptr<IDatabaseObject> shownRecord, std::int64_t id);
  void resolved(const IDatabaseObject& shownRecord, std::string text);

  ZQDnaLinkServices services_;
  bool nameOnly_;
  std::string value_;
  bool active_ = true;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
