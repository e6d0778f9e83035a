#pragma once

// What the service answers the record editors beside the persisters: the
// preview pages of a file in each storage (their count and a link per page,
// served as PNG pictures), whether a file exists in a storage, the volatile
// rendering of a print template (which counts as new volatile pages and
// announces TavrixPreviewChanged), the field synchronisation after a save,
// the consumers of a message queue, the service's rebuild of a Lettrix
// template and the history records of a file (counted and listed by their
// parent, newest first). With the storage, a volatile rendering can be
// fetched as a temporary file for the downloads folder, and the persistent
// preview pages and stored files of the storage count as well (these
// handlers take the place of the storage's own).

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fake_service/fake_service.h"

namespace tavrix::fake {

class FakeRecordStore;
class FakeStorage;

class FakeRecordEditing {
 public:
  FakeRecordEditing(FakeService& service, FakeRecordStore& records, FakeStorage* storage = nullptr);
  FakeRecordEditing(const FakeRecordEditing&) = delete;
  FakeRecordEditing& operator=(const FakeRecordEditing&) = delete;

  // Storage 0: persistent, 1: volatile.
  using Where = std::pair<int, std::int64_t>;
  // The preview pages (PNG bytes) of a file in a storage.
  std::map<Where, std::vector<std::string>> previews;
  // The files whose own file exists in a storage.
  std::set<Where> stored;
  // Consumers of each queue (none: 0).
  std::map<std::string, std::int64_t> consumers;
  // The calls of these endpoints as "method id", in order.
  std::vector<std::string> calls;

  // A page picture of w by h pixels in the colour, with its number as dots.
  static std::string pagePicture(int width, int height, std::uint32_t rgb, int number);

 private:
  // The pages of a file in a storage: its own, else (persistent storage)
  // those the storage drew from a stored PDF.
  const std::vector<std::string>* pagesOf(int storage, std::int64_t fileId) const;

  FakeService& service_;
  FakeRecordStore& records_;
  FakeStorage* storage_;
  // The volatile renderings of the files, by id.
  std::map<std::int64_t, std::string> renderings_;
};

}  // namespace tavrix::fake
