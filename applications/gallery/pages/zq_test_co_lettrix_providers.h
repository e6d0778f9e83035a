#pragma once

// The template editor page's three sample providers: previews of the
// service's files as pictures, an interpolation that fills one fixed
// placeholder, and rendering hooks that run the editor's demonstration of
// transparent placeholders.

#include <memory>

#include "editor/lettrix/providers/lettrix_providers.h"

namespace tavrix {
class Client;
class IStoreUserInfo;
}  // namespace tavrix

namespace tavrix::lettrix {
class ZQLettrixImageProvider;
}

namespace tavrix {

class ZQTestLettrixImageProvider final : public lettrix::LettrixImageProvider {
 public:
  ZQTestLettrixImageProvider();
  ~ZQTestLettrixImageProvider() override;
  // Set once, when the page starts.
  void setClient(std::shared_ptr<Client> client);
  void setUserInfoModel(std::shared_ptr<IStoreUserInfo> user);

  // The service's preview of a file id (of the page asked when the file has
  // several), fetched by the session, which sends its authorisation to the
  // service's own links only; the fallback picture for any other id and for
  // a picture that does not load.
  engine::async::Future<std::optional<lettrix::LettrixImage>> getImage(const Value& imageId, std::int64_t pageIndex,
                                                                       std::int64_t pageCount) override;
  // Every image is one page of no PDF, with empty boxes.
  engine::async::Future<std::optional<lettrix::LettrixBoxMm>> getTrimbox(const Value& imageId,
                                                                         std::int64_t pageIndex) override;
  engine::async::Future<std::optional<lettrix::LettrixBoxMm>> getMediabox(const Value& imageId,
                                                                          std::int64_t pageIndex) override;
  engine::async::Future<std::optional<std::int64_t>> getPageCount(const Value& imageId) override;
  engine::async::Future<std::optional<bool>> getImageIsPdf(const Value& imageId) override;
  // The file picker opened at the file (at none for a text id); the chosen
  // file, or on Cancel the id it was opened with.
  engine::async::Future<std::optional<Value>> browseImage(lettrix::BuildContext& context, const Value& imageId) override;
  // The picker's file id of an image id: 0 for a text.
  static std::int64_t browsedFileId(const Value& imageId);

 private:
  std::shared_ptr<lettrix::ZQLettrixImageProvider> service_;
};

class ZQTestLettrixInterpolationProvider final : public lettrix::LettrixInterpolationProvider {
 public:
  // Every "{name}" becomes "INTERPOLATED"; nothing else changes.
  std::string doInterpolate(lettrix::BuildContext& context, const std::string& text, const ValueMap& data) override;
  static std::string interpolated(std::string text);
};

class ZQTestLettrixScriptingProvider final : public lettrix::LettrixScriptingProvider {
 public:
  void onBeforeRender(lettrix::BuildContext& context, lettrix::CanvasModel& canvasModel) override;
  void onAfterRender(lettrix::BuildContext& context, lettrix::CanvasModel& canvasModel) override;
};

}  // namespace tavrix
