/*
 * Turns each request into one call of the client's tavrixStorage and returns that call's future
 * unchanged, so failures are not handled here. Whoever awaits the future has to deal with an empty
 * optional as well as with a failed call, as ZQDynamicFont::init does.
 */
#include "core/services/download_services.h"

#include "protocol/client/client.h"
#include "protocol/records/tavrix_file_storage_enum.h"

namespace tavrix {

LinkFuture FileDownloadService::request(Client& client, std::int64_t customerId, std::int64_t fileId,
                                        std::int64_t version) {
  return client.tavrixStorage.getFileLink(client.host(), customerId, fileId, version);
}

LinkFuture ThumbnailDownloadService::request(Client& client, std::int64_t customerId, std::int64_t fileId,
                                             std::int64_t version) {
  return client.tavrixStorage.getThumbnailLink(client.host(), customerId, fileId, version);
}

LinkFuture PreviewDownloadService::request(Client& client, std::int64_t customerId, std::int64_t fileId,
                                           std::int64_t version) {
  return client.tavrixStorage.getPreviewLink(client.host(), TavrixFileStorageEnum::persistent, customerId, fileId,
                                             version, 0);
}

LinkFuture PreviewsDownloadService::request(Client& client, std::int64_t customerId, std::int64_t fileId,
                                            std::int64_t index, TavrixFileStorageEnum storage, std::int64_t version) {
  // getPreviewLink takes version before index, the reverse of the parameters above. Both are
  // 64-bit integers, so swapping them would still compile and ask for a different page.
  return client.tavrixStorage.getPreviewLink(client.host(), storage, customerId, fileId, version, index);
}

LinkFuture FontDownloadService::request(Client& client, std::int64_t customerId, std::int64_t fileId) {
  return client.tavrixStorage.getFontLink(client.host(), customerId, fileId);
}

}  // namespace tavrix
