#pragma once

// The application's images of image elements: the previews the service
// renders for stored files (by file id), the trim box, media box and page
// count of PDF files, whether a file is a PDF, and the file picker. Every
// request is made for the user's effective customer. A picture link gets
// the session's authorisation only when it is one of the service's own
// (the HTTP session's rule), never when it names another host. An image id
// that is no file id ("default") is the fallback picture without a call.

#include <functional>
#include <memory>

#include "editor/lettrix/providers/lettrix_providers.h"

namespace tavrix {
class Client;
class IStoreUserInfo;
}  // namespace tavrix

namespace tavrix::lettrix {

class ZQLettrixImageProvider final : public LettrixImageProvider {
 public:
  // Set once, before the first call.
  void setClient(std::shared_ptr<Client> client) { client_ = std::move(client); }
  void setUserInfoModel(std::shared_ptr<IStoreUserInfo> user) { user_ = std::move(user); }

  engine::async::Future<std::optional<LettrixImage>> getImage(const Value& imageId, std::int64_t pageIndex,
                                                              std::int64_t pageCount) override;
  engine::async::Future<std::optional<LettrixBoxMm>> getTrimbox(const Value& imageId, std::int64_t pageIndex) override;
  engine::async::Future<std::optional<LettrixBoxMm>> getMediabox(const Value& imageId, std::int64_t pageIndex) override;
  engine::async::Future<std::optional<std::int64_t>> getPageCount(const Value& imageId) override;
  engine::async::Future<std::optional<bool>> getImageIsPdf(const Value& imageId) override;
  engine::async::Future<std::optional<Value>> browseImage(BuildContext& context, const Value& imageId) override;
  std::string exportReference(const ElementModel& element) const override { return serviceFileReference(element); }

  // The fallback picture ("assets/images/camera_off.png").
  static LettrixImage fallbackImage();
  // What the cache-busting stamp of a link is taken from (the clock by default).
  std::function<std::int64_t()> now;

 private:
  std::int64_t customerId() const;
  engine::async::Future<std::optional<LettrixImage>> loadServiceImage(std::int64_t fileId, std::int64_t pageIndex,
                                                                      std::int64_t pageCount);

  std::shared_ptr<Client> client_;
  std::shared_ptr<IStoreUserInfo> user_;
};

}  // namespace tavrix::lettrix
