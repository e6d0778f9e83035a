#pragma once

// Applications that open one file record in a tab of their own, on the
// pattern of the content viewer application: the record viewer
// ("zq-file-record-viewer-app", the file record viewer slide-out beside an
// empty body) and the shop DNA editor ("zq-file-record-editor-user-dna-app",
// the file record editor in place of the body), which releases the record's
// lock on the service when it closes, while a user is signed in and
// connected. Both host the record slide-outs of the registry.

#include <cstdint>
#include <memory>

#include "core/values/value.h"
#include "engine/view/view.h"
#include "ui/scaffold/applications/zq_application_component_mixin.h"

namespace tavrix {

class Client;
class FilesStore;
class TavrixFile;
class ZQUserInfoModel;

class ZQFileRecordViewerApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQFileRecordViewerApp(engine::view::KeyPtr key, ValueMapPtr parameters);
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
  std::shared_ptr<TavrixFile> payload(const FilesStore* store) const;
  const ValueMapPtr parameters;
};

class ZQFileRecordEditorUserDnaApp final : public engine::view::StatefulView, public ZQApplicationComponentMixin {
 public:
  ZQFileRecordEditorUserDnaApp(engine::view::KeyPtr key, ValueMapPtr parameters);
  static engine::view::ViewPtr fromMap(const engine::view::KeyPtr& key, const ValueMapPtr& parameters);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  ZQCaptionFunction caption(engine::view::BuildContext& context) const override;
  std::shared_ptr<TavrixFile> payload(const FilesStore* store) const;
  const ValueMapPtr parameters;
};

// The release of an editor application's lock: unlock of "TavrixFile" for
// the effective customer, the record and the acting user (the impersonated
// user, else the signed-in one), sent only while a user is signed in and
// the connection stands. The answer is neither awaited nor reported.
void zqReleaseRecordLock(Client& client, const ZQUserInfoModel& user, std::int64_t recordId);

}  // namespace tavrix
