/*
 * Turns a stored link value into readable text made of folder path, file name and shop name.
 * resolve reads the record id, tries to build the whole folder chain from the stores, and asks the
 * service only when that fails. Both ways end in compose, so the text has the same form whichever
 * supplied the data.
 */
#include "ui/components/folders/zq_file_symlink_resolver.h"

#include <limits>
#include <set>

#include "core/extensions/string_extension.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/values/record_ids.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_file_stack_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;

std::optional<std::int64_t> ZQFileSymlinkResolver::recordIdOf(std::string_view value) {
  std::int64_t id = 0;
  if (isDnaLink(value)) {
    try {
      id = recordIdFromDnaLink(value);
    } catch (...) {
      return std::nullopt;
    }
  } else {
    const auto read = parseIntStrict(value, 1, std::numeric_limits<std::int64_t>::max());
    if (!read) return std::nullopt;
    id = *read;
  }
  // Needed for the link branch; the plain number was already limited to 1 and above, so "0" has
  // returned by now.
  if (id <= 0) return std::nullopt;
  return id;
}

// Gives the complete chain or nothing. With a file in folder 12, and 12 inside top folder 3, the
// walk meets 12 and then 3; inserting at the front yields 3, 12, the order compose expects.
std::optional<ZQFileSymlinkResolver::Stack> ZQFileSymlinkResolver::cachedStack(std::int64_t fileId,
                                                                               const FilesStore& files,
                                                                               const FoldersStore& folders) {
  Stack stack;
  stack.file = files.findById(fileId);
  if (!stack.file) return std::nullopt;
  std::optional<std::int64_t> parent = stack.file->parentId;
  std::set<std::int64_t> passed;
  while (parent && *parent > 0) {
    // A parent met twice means a cycle, which would otherwise keep this loop running.
    if (!passed.insert(*parent).second) return std::nullopt;
    auto folder = folders.findById(*parent);
    if (!folder) return std::nullopt;
    stack.folders.insert(stack.folders.begin(), folder);
    parent = folder->parentId;
  }
  return stack;
}

// Needs a non-null file. Folders Shops and North with plan.pdf and no shop name give
// "Shops/North/plan.pdf, --"; without folders the text starts at the file name.
std::string ZQFileSymlinkResolver::compose(const Stack& stack, const std::string& shopNameField) {
  std::string out;
  for (const auto& folder : stack.folders) {
    if (!out.empty()) out += "/";
    out += folder->name;
  }
  if (!out.empty()) out += "/";
  const Value shop = stack.file->getField(shopNameField);
  std::string shopName = shop.isNull() ? "" : shop.toString();
  if (shopName.empty()) shopName = "--";
  return out + stack.file->name + ", " + shopName;
}

// The stores must be non-null, while the client is used only when the cached chain is incomplete.
// An unreadable value, a failed call and an answer without a file all give an empty result, but
// only the failed call is reported.
Future<std::optional<std::string>> ZQFileSymlinkResolver::resolve(std::string value, std::shared_ptr<Client> client,
                                                                  std::int64_t customerId,
                                                                  std::shared_ptr<FilesStore> files,
                                                                  std::shared_ptr<FoldersStore> folders,
                                                                  std::string shopNameField) {
  const auto id = recordIdOf(value);
  if (!id) co_return std::nullopt;
  if (auto cached = cachedStack(*id, *files, *folders)) co_return compose(*cached, shopNameField);
  std::shared_ptr<TavrixFileStackResult> result;
  try {
    auto asking = client->tavrixFilePersister.getFileStack(customerId, *id);
    result = co_await asking;
  } catch (...) {
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    co_return std::nullopt;
  }
  if (!result || !result->file) co_return std::nullopt;
  co_return compose({.file = result->file, .folders = result->folders}, shopNameField);
}

}  // namespace tavrix
