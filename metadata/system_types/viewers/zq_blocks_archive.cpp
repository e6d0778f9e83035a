/*
 * Has the service make the archive of a record's template and writes it to the downloads folder,
 * in a coroutine that turns a failure into an error pop-up.
 */
#include "metadata/system_types/viewers/zq_blocks_archive.h"

#include "core/events/app_events.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "core/services/file_io.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/error_text.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

std::string ZQBlocksArchive::archiveName(std::string_view fileName) {
  // Only the last dot counts: ".profile" has it at 0 and becomes ".zip".
  const std::size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot)) + ".zip";
}

// Both arguments are held by value, as they are used again after the coroutine suspends.
engine::async::Future<void> ZQBlocksArchive::download(Services services, std::shared_ptr<IDatabaseObject> record) {
  const std::string failed(services.texts->failed());
  if (!record->parentId || !record->id) {
    services.bus->fire(PopupNotificationEvent(failed, "parentId or id is null", ErrorSeverity::error));
    co_return;
  }
  const std::string name = archiveName(record->name);
  // Counted up only after the id check, whose early return has no matching decrement.
  if (services.busy) services.busy->increment();
  services.bus->fire(
      PopupNotificationEvent(std::string(services.texts->creatingArchiveLabel()), name, ErrorSeverity::info));
  try {
    auto making = services.client->tavrixPdflibBlocks.toArchive(record->customerId, *record->parentId, *record->id);
    ByteData archive = co_await making;
    if (archive.size() > 0) {
      co_await FileIo::instance().writeBinaryToDownloadFolderWithNotification(*archive.bytes, name);
    }
  } catch (...) {
    services.bus->fire(
        PopupNotificationEvent(failed, engine::async::errorText(std::current_exception()), ErrorSeverity::error));
  }
  // Reached after success and failure alike, since the catch takes every exception; otherwise the
  // viewer's label would stay unclickable.
  if (services.busy) services.busy->decrement();
}

}  // namespace tavrix
