/*
 * Turns a raw link value into readable text, from the cached stores where possible and otherwise
 * through an asynchronous request. resolve() keeps the raw value first, then either finishes
 * within the same call or leaves ask() to finish later. Both routes build the text with text() and
 * end in resolved(), which updates the value, the cache and the listeners in that order. The
 * lifetime guard ties a pending request to the model.
 */
#include "metadata/input_types/viewers/zq_dna_link_model.h"

#include <algorithm>

#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/values/record_ids.h"
#include "metadata/input_types/viewers/zq_link_path_model.h"
#include "metadata/input_types/viewers/zq_metadata_viewer.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_file_stack_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

ZQDnaLinkModel::ZQDnaLinkModel(ZQDnaLinkServices services, bool nameOnly)
    : services_(std::move(services)), nameOnly_(nameOnly) {}

// Covers a model that is destroyed without a dispose() call while a request is pending.
ZQDnaLinkModel::~ZQDnaLinkModel() { guard_.dispose(); }

// The guard goes first, so that no late answer reaches a notifier that is already disposed.
void ZQDnaLinkModel::dispose() {
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

std::int64_t ZQDnaLinkModel::linkedId(std::string_view rawValue) {
  if (isDnaLink(rawValue)) {
    try {
      return recordIdFromDnaLink(rawValue);
    } catch (const std::exception&) {
      // A malformed DNA link counts as no link; it is not tried again as an integer.
      return 0;
    }
  }
  return viewer_values::parseInteger(rawValue).value_or(0);
}

std::optional<ZQDnaLinkModel::FolderChain> ZQDnaLinkModel::cachedFolderChain(const FoldersStore& folders,
                                                                            std::int64_t folderId) {
  FolderChain chain;
  chain.reserve(8);
  // Climbs from the folder to the top. If folder 5 has parent 2 and folder 2 has none, the chain
  // is 5, 2 and is reversed to 2, 5 at the end. A starting id of 0 is looked up like any other and
  // does not mean an empty chain.
  for (std::int64_t id = folderId;;) {
    // A parent met again: the cached parents form a loop.
    if (std::any_of(chain.begin(), chain.end(), [id](const auto& folder) { return folder->id == id; })) {
      return std::nullopt;
    }
    auto folder = folders.findById(id);
    if (!folder) return std::nullopt;
    chain.push_back(folder);
    const std::int64_t parent = folder->parentId.value_or(0);
    if (parent == 0) break;
    id = parent;
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// With folder "DNA", file "0412.json" and a null branch field the text is "DNA/0412.json, --";
// without folders the leading path and slash are left out.
std::string ZQDnaLinkModel::text(const TavrixFile& file, const FolderChain& folders, std::string_view branchField,
                                 bool nameOnly) {
  if (nameOnly) return file.name;
  std::string text;
  text.reserve(64);
  for (const auto& folder : folders) {
    if (!text.empty()) text += '/';
    text += folder->name;
  }
  if (!text.empty()) text += '/';
  const Value branch = file.getField(branchField);
  text += file.name;
  text += ", ";
  text += branch.isNull() ? std::string("--") : branch.toString();
  return text;
}

void ZQDnaLinkModel::resolve(std::shared_ptr<IDatabaseObject> shownRecord, std::string rawValue) {
  value_ = std::move(rawValue);
  active_ = true;
  const std::int64_t id = linkedId(value_);
  if (id > 0) {
    auto file = services_.files ? services_.files->findById(id) : nullptr;
    // Set before the folders are tried, so an inactive file is flagged even when its path has to
    // come from the service.
    if (file && !file->active) active_ = false;
    if (file && services_.folders) {
      if (auto chain = cachedFolderChain(*services_.folders, file->parentId.value_or(0))) {
        resolved(*shownRecord, text(*file, *chain, services_.branchField, nameOnly_));
        return;
      }
    }
    // The returned future is not kept; ask() reports its own failures.
    if (services_.client) ask(std::move(shownRecord), id);
  }
  // Reached when the stores gave no text: listeners show the raw value, for good if nothing is
  // linked.
  notifyListeners();
}

// The record is taken by value so that the coroutine keeps it alive while it waits.
engine::async::Future<void> ZQDnaLinkModel::ask(std::shared_ptr<IDatabaseObject> shownRecord, std::int64_t id) {
  std::shared_ptr<TavrixFileStackResult> stack;
  try {
    // Always the effective customer: DNA records are the customer's shops.
    const std::int64_t customerId = services_.user ? services_.user->customerId().value_or(0) : 0;
    auto asking = services_.client->tavrixFilePersister.getFileStack(customerId, id);
    stack = co_await guard_.bind(asking);
  } catch (...) {
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    co_return;
  }
  // Without a file there is no text to build, so the raw value stays and no further notification
  // is sent.
  if (!stack || !stack->file) co_return;
  resolved(*shownRecord, text(*stack->file, stack->folders, services_.branchField, nameOnly_));
}

void ZQDnaLinkModel::resolved(const IDatabaseObject& shownRecord, std::string text) {
  value_ = std::move(text);
  // A record without an id is not cached, because cacheKey() would turn the missing id into 0 and
  // give such records of one class the same key.
  if (services_.cache && shownRecord.id) services_.cache->set(ZQLinkPathModel::cacheKey(shownRecord), Value(value_));
  notifyListeners();
}

}  // namespace tavrix
