#pragma once

// What the service answers about the web shop: the folder tree below a
// folder, each node with the number of active files it holds itself, as the
// shop's drawer asks for it. The carts and their lines are the record
// store's.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

class FakeShop {
 public:
  FakeShop(FakeService& service, FakeRecordStore& records);
  FakeShop(const FakeShop&) = delete;
  FakeShop& operator=(const FakeShop&) = delete;

  // The tree below (and with) the folder: {"@rid", "name", "count", "children"}.
  Json folderTree(std::int64_t customerId, std::int64_t folderId) const;
  // The same tree's JSON text, as the JSON library writes it; empty when
  // there is none.
  std::string folderTreeText(std::int64_t customerId, std::int64_t folderId) const;


 private:
  // The customer's active files in those folders.
  std::vector<Json> filesIn(std::int64_t customerId, const Json& folderIds) const;

  FakeRecordStore& records_;
};

// A shop below the customer's "Shop" folder: groups of folders with files,
// with a price and an order button; the store kit's sets with a
// description and a least amount per file.
void seedShopDemo(FakeRecordStore& records, std::int64_t customerId);

// A picture of its name as the preview of every file below the customer's
// "Shop" folder (its tile shows it) and below its store kits' top folder
// "Koffers" (the trunk order shows the sets' files by them), and a PDF of it as the stored file of a
// file without one.
void seedShopPictures(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId);

// The same for every file below the customer's top-level folders of those
// names (a week's campaign items below "Campagnes", say): a picture of its
// name as its preview and a PDF of it as its stored file, where it has none.
void seedItemFiles(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                   std::initializer_list<std::string_view> rootFolders);

}  // namespace tavrix::fake
