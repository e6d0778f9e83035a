#pragma once

// The preview pages of a file that the service renders, as the file record
// editor shows them: how many there are, the link of each page's picture,
// a generation that grows with every completed load (appended to each link
// as "&cacheBuster=", so that the pictures are fetched again after a load
// and come from the cache otherwise), the storage read (persistent until
// the editor renders the edited record into volatile storage, then volatile
// for good) and the paging model whose current page is the page shown.
//
// The source of the pages is the record itself, unless one of its "FileLink"
// fields is marked "useAsItemThumbnail" and holds a file: then that file,
// for a template record only while the record's own file does not exist in
// the storage read.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "protocol/records/tavrix_file_storage_enum.h"

namespace tavrix {

class Client;
class FilesStore;
class MetadataDefinitionsStore;
class TavrixFile;
class ZQPagingModel;

class ZQFilePreviewPages final : public engine::view::ChangeNotifier {
 public:
  ZQFilePreviewPages(Client& client, std::shared_ptr<FilesStore> files,
                     std::shared_ptr<MetadataDefinitionsStore> definitions);
  ~ZQFilePreviewPages() override;

  // Loads the count and the links of the record's pages; failures of the
  // count or of a link leave the links cleared and the count unchanged.
  engine::async::Future<void> load(std::shared_ptr<TavrixFile> record);

  int count() const { return count_; }
  int generation() const { return generation_; }
  TavrixFileStorageEnum storage() const { return storage_; }
  void useVolatileStorage() { storage_ = TavrixFileStorageEnum::volatile_; }
  // The page's picture address with the cache-buster, or none for a page
  // without link (shown as the camera-off picture).
  std::optional<std::string> pageAddress(int index) const;
  const std::map<int, std::string>& links() const { return links_; }
  // "<name> [<page from 1>/<count>]".
  std::string title(const std::string& name, int index) const;
  ZQPagingModel& paging() const { return *paging_; }
  const std::shared_ptr<ZQPagingModel>& pagingModel() const { return paging_; }

  void dispose() override;

 private:
  engine::async::Future<std::shared_ptr<TavrixFile>> source(std::shared_ptr<TavrixFile> record);
  engine::async::Future<void> run(std::shared_ptr<TavrixFile> record);

  Client& client_;
  std::shared_ptr<FilesStore> files_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<ZQPagingModel> paging_;
  std::map<int, std::string> links_;
  int count_ = 0;
  int generation_ = 0;
  TavrixFileStorageEnum storage_ = TavrixFileStorageEnum::persistent;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
