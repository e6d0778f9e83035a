/*
 * Decides which file's rendered pages stand for a record, then asks the service for their number
 * and for one link per page. A load awaits source first and then fills the links, the paging
 * model, the count and the generation, from which titles and addresses are made. Listeners are
 * told at the end of a load, failed or not. Each await goes through guard_, so that a disposal
 * ends the load with DisposedError before it touches the object again.
 */
#include "appkit/slideouts/zq_file_preview_pages.h"

#include "core/json/json_blob.h"
#include "core/values/record_ids.h"
#include "core/models/lists/zq_paging_model.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& previewLogger() { return engine::log::Logger::get("ZQFileRecordEditorSlideout"); }

// A record without a type compares unequal to all three names and so is no template.
bool previewsOfTemplate(const std::optional<std::string>& type) {
  return type == "lettrix" || type == "blocks" || type == "imposition";
}

}  // namespace

ZQFilePreviewPages::ZQFilePreviewPages(Client& client, std::shared_ptr<FilesStore> files,
                                       std::shared_ptr<MetadataDefinitionsStore> definitions)
    : client_(client),
      files_(std::move(files)),
      definitions_(std::move(definitions)),
      paging_(std::make_shared<ZQPagingModel>(3)) {}

ZQFilePreviewPages::~ZQFilePreviewPages() { guard_.dispose(); }

void ZQFilePreviewPages::dispose() {
  // The guard goes before the paging model, so that no pending load can write to a disposed model.
  guard_.dispose();
  paging_->dispose();
  ChangeNotifier::dispose();
}

std::optional<std::string> ZQFilePreviewPages::pageAddress(int index) const {
  auto it = links_.find(index);
  if (it == links_.end() || it->second.empty()) return std::nullopt;
  // The number is joined with "&", so the link must already carry a query: "p?x=1" at generation 2
  // becomes "p?x=1&cacheBuster=2".
  return it->second + "&cacheBuster=" + std::to_string(generation_);
}

std::string ZQFilePreviewPages::title(const std::string& name, int index) const {
  return name + " [" + std::to_string(index + 1) + "/" + std::to_string(count_) + "]";
}

ea::Future<void> ZQFilePreviewPages::load(std::shared_ptr<TavrixFile> record) { return run(std::move(record)); }

ea::Future<std::shared_ptr<TavrixFile>> ZQFilePreviewPages::source(std::shared_ptr<TavrixFile> record) {
  std::shared_ptr<TavrixMetadataDefinition> thumbnailField;
  for (auto id : record->metadataDefinitionIds.value_or(std::vector<std::int64_t>{})) {
    auto definition = definitions_->findById(id);
    if (!definition || definition->inputType != "FileLink" || !definition->settings) continue;
    // The first marked field decides. If its value is null the record itself is used, and later
    // marked fields are not tried.
    if ((*definition->settings)["useAsItemThumbnail"] == Value(true)) {
      thumbnailField = definition;
      break;
    }
  }
  if (!thumbnailField) co_return record;
  const Value value = record->getField(thumbnailField->name);
  if (value.isNull()) co_return record;
  // Fetched first, so that the lookup in the store below can find the file.
  auto fetching = files_->fetchById(value);
  co_await guard_.bind(fetching);
  auto linked = files_->findById(toRecordId(value));
  if (!linked) co_return record;
  if (!previewsOfTemplate(record->fileType)) co_return linked;
  auto asking = client_.tavrixStorage.existsById(storage_, record->customerId, record->id.value_or(0));
  const bool exists = co_await guard_.bind(asking);
  co_return exists ? record : linked;
}

ea::Future<void> ZQFilePreviewPages::run(std::shared_ptr<TavrixFile> record) {
  std::shared_ptr<TavrixFile> from = record;
  try {
    auto finding = source(record);
    from = co_await guard_.bind(finding);
    if (previewLogger().isLoggable(engine::log::Level::FINEST)) {
      auto own = client_.tavrixFilePersister.getPathFragment(record->customerId, record->id.value_or(0));
      previewLogger().finest(co_await guard_.bind(own));
      auto other = client_.tavrixFilePersister.getPathFragment(from->customerId, from->id.value_or(0));
      previewLogger().finest(co_await guard_.bind(other));
    }
  } catch (const ea::DisposedError&) {
    throw;
  } catch (...) {
    // Here the links and the count of the previous load are still in place, unlike after a failure
    // further down.
    notifyListeners();
    co_return;
  }
  try {
    auto counting = client_.tavrixFilePersister.getPreviewCountById(from->customerId, from->id.value_or(0),
                                                                     storage_);
    const auto count = co_await guard_.bind(counting);
    links_.clear();
    if (count == 0) previewLogger().finest("no previews available");
    for (int i = 0; i < count; ++i) {
      auto linking = client_.tavrixStorage.getPreviewLink(client_.host(), storage_, from->customerId,
                                                          from->id.value_or(0), from->version, i);
      auto link = co_await guard_.bind(linking);
      // A page without a link is stored as empty text, which pageAddress turns into none.
      links_[i] = link.value_or("");
      previewLogger().finest(links_[i]);
    }
    // The page indexes serve as ids, and one is taken at a time, so that each page of the model is
    // one preview: a count of 3 gives 0, 1, 2.
    ZQPagingModel::Ids ids;
    for (int i = 0; i < count; ++i) ids.push_back(i);
    paging_->setTake(1);
    paging_->setData(ids, ids, ids);
    count_ = static_cast<int>(count);
    ++generation_;
  } catch (const ea::DisposedError&) {
    throw;
  } catch (...) {
    // If the link of page 2 fails, those of pages 0 and 1 are already stored; they are dropped so
    // that no half-filled set is shown.
    links_.clear();
  }
  notifyListeners();
}

}  // namespace tavrix
