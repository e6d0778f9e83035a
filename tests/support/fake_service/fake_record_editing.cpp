/*
 * Answers calls about previews, stored files, renderings and history from maps in memory, backed
 * by the record store and, when given, the storage. Previews and stored files are keyed by storage
 * number, 0 for persistent and 1 for volatile, together with the file id. toVolatilePDF links
 * several handlers: it fills the volatile previews that the preview calls read and the rendering
 * that createFromVolatileFileId hands out. Several handlers also note their call in a shared list.
 * The handlers keep a pointer to the object, so it has to outlive their use.
 */
#include "tests/support/fake_service/fake_record_editing.h"

#include <cairo.h>

#include <algorithm>

#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// An integer is used as it is, text starting with "volatile" means 1, and anything else, null
// included, means 0. A missing argument throws.
int storageOf(const CallRequest& r) {
  const Json& storage = r.arguments.at("storageId");
  if (storage.is_number_integer()) return storage.get<int>();
  return storage.is_string() && storage.get<std::string>().starts_with("volatile") ? 1 : 0;
}

// Cairo delivers the PNG in several pieces, in order, so each is added to the string behind
// closure.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string FakeRecordEditing::pagePicture(int width, int height, std::uint32_t rgb, int number) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Splits 0xRRGGBB into channels from 0 to 1: 0x2196F3 gives 33, 150 and 243, each divided by
  // 255.
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  cairo_rectangle(cr, width * 0.1, height * 0.08, width * 0.8, height * 0.3);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
  for (int line = 0; line < 8; ++line) {
    // Every third bar, here the third and the sixth, is shorter, like the end of a paragraph. The
    // bars collect in one path that is filled once after the loop.
    cairo_rectangle(cr, width * 0.1, height * (0.45 + line * 0.05), width * (line % 3 == 2 ? 0.5 : 0.8), height * 0.015);
  }
  cairo_fill(cr);
  // The page number as that many dots (no fonts in the fake service).
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  for (int dot = 0; dot < number; ++dot) {
    // The first dot sits at 45 % of the width and each next one 6 % further right, so from the
    // eleventh on the centres lie outside the picture.
    cairo_arc(cr, width * (0.45 + dot * 0.06), height * 0.9, width * 0.015, 0, 6.2832);
    cairo_fill(cr);
  }
  // This releases only the context; the surface has to stay until the PNG is written.
  cairo_destroy(cr);
  std::string png;
  cairo_surface_write_to_png_stream(surface, &append, &png);
  cairo_surface_destroy(surface);
  return png;
}

const std::vector<std::string>* FakeRecordEditing::pagesOf(int storage, std::int64_t fileId) const {
  // An entry set here wins over the storage's previews, even when its list is empty. Those are
  // consulted for storage 0 only, and null means that no entry exists. The result points into a
  // map and must not be kept across changes to it.
  if (auto own = previews.find({storage, fileId}); own != previews.end()) return &own->second;
  if (storage != 0 || !storage_) return nullptr;
  auto drawn = storage_->previews.find(fileId);
  return drawn == storage_->previews.end() ? nullptr : &drawn->second;
}

FakeRecordEditing::FakeRecordEditing(FakeService& service, FakeRecordStore& records, FakeStorage* storage)
    : service_(service), records_(records), storage_(storage) {
  service_.handle("tavrixFilePersister", "getPreviewCountById", [this](const CallRequest& r) -> Json {
    const auto* pages = pagesOf(storageOf(r), r.intArgument("fileId"));
    return static_cast<std::int64_t>(pages ? pages->size() : 0);
  });
  service_.handle("tavrixStorage", "getPreviewLink", [this](const CallRequest& r) -> Json {
    const int storage = storageOf(r);
    const std::int64_t fileId = r.intArgument("fileId");
    const std::int64_t index = r.intArgument("index");
    const auto* pages = pagesOf(storage, fileId);
    // The index is checked while still signed; a cast to size_t would turn -1 into a huge number.
    if (!pages || index < 0 || index >= static_cast<std::int64_t>(pages->size())) return nullptr;
    const std::string path = "/previews/" + std::to_string(storage) + "/" + std::to_string(fileId) + "/" +
                             std::to_string(index) + ".png";
    service_.serveBody(path, (*pages)[static_cast<std::size_t>(index)]);
    return service_.address() + path.substr(1) + "?page=" + std::to_string(index);
  });
  service_.handle("tavrixStorage", "existsById", [this](const CallRequest& r) -> Json {
    const int storage = storageOf(r);
    const std::int64_t fileId = r.intArgument("fileId");
    // Entries in stored count for either storage, while the storage's own files count only for
    // storage 0.
    if (stored.contains({storage, fileId})) return true;
    return storage == 0 && storage_ && storage_->files.contains(storage_->filePath(r.intArgument("customerId"), fileId));
  });
  // The record, and its own file when that is asked for (the stored file
  // of the storage counts as well).
  service_.handle("tavrixFilePersister", "existsById", [this](const CallRequest& r) -> Json {
    const std::int64_t id = r.intArgument("id");
    // An entry in stored settles the answer before the customer or the record is looked at.
    if (stored.contains({0, id})) return true;
    if (!storage_) return false;
    const std::int64_t customerId = r.intArgument("customerId");
    const bool record = std::ranges::any_of(records_.records("TavrixFile"), [&](const Json& file) {
      return file.value("id", std::int64_t{0}) == id && file.value("customerId", std::int64_t{0}) == customerId;
    });
    if (!record) return false;
    // Without the argument the file is required too; only an explicit false makes the record alone
    // enough.
    return !r.arguments.value("withPhysicalFile", true) || storage_->files.contains(storage_->filePath(customerId, id));
  });
  service_.handle("tavrixFilePersister", "syncFieldsById", [this](const CallRequest& r) -> Json {
    calls.push_back("syncFieldsById " + std::to_string(r.intArgument("id")));
    return nullptr;
  });
  service_.handle("tavrixPdflibBlocks", "toVolatilePDF", [this](const CallRequest& r) -> Json {
    const Json& file = r.arguments.at("file");
    const std::int64_t id = file.value("id", std::int64_t{0});
    calls.push_back("toVolatilePDF " + std::to_string(id));
    auto persistent = previews.find({0, id});
    std::vector<std::string> pages;
    // The volatile rendering gets as many pages as the file has persistent previews in this
    // object's map, or one page when there is no entry.
    const std::size_t count = persistent == previews.end() ? 1 : persistent->second.size();
    for (std::size_t i = 0; i < count; ++i) pages.push_back(pagePicture(420, 594, 0x2196F3, static_cast<int>(i + 1)));
    previews[{1, id}] = std::move(pages);
    renderings_[id] = "%PDF-1.4\n% volatile rendering of " + file.value("name", std::string()) + "\n%%EOF\n";
    // Sent after the pages and the rendering are in place, so a client that reacts at once already
    // finds the new ones.
    service_.pushNotification("tavrixEntityNotifier", Json{{"__className__", "TavrixPreviewChanged"},
                                                           {"id", id},
                                                           {"version", file.value("version", std::int64_t{0})},
                                                           {"customerId", file.value("customerId", std::int64_t{0})},
                                                           {"className", "TavrixFile"}});
    return true;
  });
  // The volatile rendering of a file as a temporary file; none before one
  // was rendered.
  service_.handle("tavrixTempFile", "createFromVolatileFileId", [this](const CallRequest& r) -> Json {
    const std::int64_t id = r.intArgument("fileId");
    calls.push_back("createFromVolatileFileId " + std::to_string(id));
    auto rendering = renderings_.find(id);
    auto record = records_.find("TavrixFile", id);
    // Needs the storage, an earlier rendering and the file's record, whose current name the
    // temporary file takes.
    if (!storage_ || rendering == renderings_.end() || !record) return nullptr;
    return storage_->temporaryFile(r.intArgument("customerId"), r.intArgument("userId"),
                                   record->value("name", std::string("file")), rendering->second);
  });
  service_.handle("tavrixRabbitMq", "getConsumerCount", [this](const CallRequest& r) -> Json {
    auto it = consumers.find(r.textArgument("queueName"));
    return it == consumers.end() ? std::int64_t{0} : it->second;
  });
  service_.handle("tavrixLettrix", "update", [this](const CallRequest& r) -> Json {
    calls.push_back("lettrix " + std::to_string(r.arguments.at("file").value("id", std::int64_t{0})));
    return nullptr;
  });
  service_.handle("tavrixLettrix", "toPDF", [this](const CallRequest& r) -> Json {
    const std::int64_t fileId = r.intArgument("fileId");
    calls.push_back("pdf " + std::to_string(fileId));
    // Kept as it arrived, object or text, and replaced by the next call for the same file.
    pdfTokens[fileId] = r.arguments.at("pdflibTokens");
    return true;
  });
  // Both history handlers hold their own copy of this lambda, as the local one ends with the
  // constructor. Ids are compared as JSON values, so a parent id of "5" does not match 5.
  auto historyOf = [this](const CallRequest& r) {
    std::vector<Json> found;
    for (const auto& history : records_.records("TavrixHistory")) {
      if (history.value("parentId", Json(nullptr)) == r.arguments.at("parentId") &&
          history.value("customerId", Json(nullptr)) == r.arguments.at("customerId")) {
        found.push_back(history);
      }
    }
    // Newest first.
    std::sort(found.begin(), found.end(), [](const Json& a, const Json& b) { return a["id"] > b["id"]; });
    return found;
  };
  service_.handle("tavrixHistoryPersister", "getCountByParentId", [historyOf](const CallRequest& r) -> Json {
    // Counts the same list that findIdsByParentId returns, so the two agree as long as the records
    // do not change in between.
    return static_cast<std::int64_t>(historyOf(r).size());
  });
  service_.handle("tavrixHistoryPersister", "findIdsByParentId", [historyOf](const CallRequest& r) -> Json {
    Json ids = Json::array();
    for (const auto& history : historyOf(r)) ids.push_back(history["id"]);
    return ids;
  });
}

}  // namespace tavrix::fake
