/*
 * Looks up an area's help folder step by step, each step using the id found before it, then turns
 * the folder's files into labelled entries; the other functions build the viewer tag and the error
 * text for a chosen one. A missing folder ends the search with an empty result, not an error.
 */
#include "ui/components/files/zq_help_documents.h"

#include <algorithm>

#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/translations/tavrix_text.h"
#include "core/values/value.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;

ea::Future<ZQHelpDocumentsFound> ZQHelpDocuments::find(std::shared_ptr<FoldersStore> folders,
                                                       std::shared_ptr<FilesStore> files, std::string area,
                                                       std::function<bool(const TavrixFile&)> visibleToUser) {
  if (!folders || !files || !folders->findByName(area)) co_return ZQHelpDocumentsFound{};
  auto help = folders->findByName("Help");
  if (!help || !help->id) co_return ZQHelpDocumentsFound{};
  // Awaited before the search inside Help, which takes its answer from the store at once.
  co_await folders->fetch(*help->id);
  auto areaHelp = folders->findByName(area, *help->id);
  if (!areaHelp || !areaHelp->id) co_return ZQHelpDocumentsFound{};

  ZQHelpDocumentsFound found{.helpFolderId = *areaHelp->id, .documents = {}};
  co_await files->fetch(Value(found.helpFolderId));
  auto cached = files->findByParentId(Value(found.helpFolderId));
  // Filters a local list; an empty visibleToUser lets each active file through.
  std::erase_if(cached, [&](const std::shared_ptr<TavrixFile>& file) {
    return !file->active || (visibleToUser && !visibleToUser(*file));
  });
  std::stable_sort(cached.begin(), cached.end(),
                   [](const auto& a, const auto& b) { return a->sortString() < b->sortString(); });
  for (const auto& file : cached) found.documents.push_back({.id = file->id.value_or(0), .label = label(file->name)});
  co_return found;
}

// "guide.v2.pdf" becomes "guide.v2", and ".pdf" gives an empty label.
std::string ZQHelpDocuments::label(const std::string& fileName) {
  const auto dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

// Prefix "viewer" with "guide.pdf" gives "viewer-pdf-slideout"; an extension without a kind leaves
// two hyphens, "viewer--slideout".
std::string ZQHelpDocuments::viewerTag(const std::string& prefix, const std::string& fileName) {
  const auto dot = fileName.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
  return prefix + "-" + FilesWithPreview::getMappedType(extension) + "-slideout";
}

std::string ZQHelpDocuments::missingText(const std::string& fileName, const TavrixText& texts) {
  return texts.physicalFileNamedDoesNotExist(fileName);
}

}  // namespace tavrix
