#pragma once

// The media tab of the DNA key tabs ("ff"): the file records of the media
// folder that the service keeps for one record, as tiles, with a menu to
// upload into the folder, download the selected files and delete the first
// of them, and per tile the file's record viewer and content viewer.
//
// The page is built of three parts that other parts of the system make: the
// record list, the upload dialog and the yes/no dialog. They are reached
// through ZQMetadataTabMediaParts, which the owners register when the
// library is loaded; until then plain stand-ins serve:
//
//   ZQMetadataTabMediaParts::setRecordList([](const ZQMediaRecordListParams& p) { return ZQRecordList::make(...); });
//   ZQMetadataTabMediaParts::setUploadDialog([](BuildContext& c, const ZQFileUploadDialogParams& p) { ... });
//   ZQMetadataTabMediaParts::setYesNoDialog([](BuildContext& c, const ZQYesNoDialogParams& p) { ... });
//
// What the page decides and does (its menu, downloads, deletion, the
// viewers' launch) lives in ZQMetadataTabMediaActions, tested without a
// screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "core/reactive/zq_component_tags.h"
#include "core/services/upload_service.h"
#include "core/types/view_type.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "metadata/zq_metadata_dialogs.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

class Client;
class EventBus;
class FilesStore;
class TavrixFile;
class TavrixFolder;
class TavrixText;
class ZQApplicationsStore;
class ZQUserInfoModel;
template <class R>
class ZQListFilteringModel;

// What the media tab asks of the record list.
struct ZQMediaRecordListParams {
  std::shared_ptr<FilesStore> store{};
  // The records listed: the children of this folder.
  std::int64_t parentId = 0;
  ViewType viewType = ViewType::tile;
  std::vector<std::string> fields{"name"};
  // The filter state that the page provides to the list.
  std::shared_ptr<ZQListFilteringModel<TavrixFile>> filtering{};
  // The label under the list: "3 Files".
  std::function<std::string(std::size_t count)> countLabel{};
  std::function<void(std::int64_t id)> onItemInfo{};
  std::function<void(std::int64_t id, const std::string& a, const std::string& b)> onItemContent{};
  std::function<void(const std::vector<std::int64_t>& selected)> onSelectionChanged{};
};

// The upload dialog for a folder: a storage and the allowed extensions
// (empty: any).
struct ZQFileUploadDialogParams {
  std::int64_t folderId = 0;
  TavrixFileStorageEnum storage = TavrixFileStorageEnum::persistent;
  std::vector<std::string> allowedExtensions{};
  // Awaited after each file's outcome has been logged (none: nothing).
  std::function<engine::async::Future<void>(const UploadResponse&)> onUpload{};
};

class ZQMetadataTabMediaParts {
 public:
  using RecordList = std::function<engine::view::ViewPtr(const ZQMediaRecordListParams&)>;
  // Each completes with what its dialog gave when it closed ("yes", "no").
  using UploadDialog =
      std::function<engine::async::Future<std::string>(engine::view::BuildContext&, const ZQFileUploadDialogParams&)>;
  // The yes/no question of ZQMetadataDialogs.
  using YesNoDialog = ZQMetadataDialogs::YesNo;

  static void setRecordList(RecordList list);
  static void setUploadDialog(UploadDialog dialog);
  static void setYesNoDialog(YesNoDialog dialog);
  // The registered parts, else the stand-ins.
  static const RecordList& recordList();
  static const UploadDialog& uploadDialog();
  static const YesNoDialog& yesNoDialog();
};

// What the page needs of the session.
struct ZQMetadataTabMediaServices {
  std::shared_ptr<Client> client{};
  std::shared_ptr<EventBus> bus{};
  std::shared_ptr<ZQUserInfoModel> user{};
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<ZQApplicationsStore> applications{};
};

class ZQMetadataTabMediaActions {
 public:
  enum class Option { upload = 1, download = 2, remove = 3 };
  // Asks the user a yes/no question (title, text) and gives the answer.
  using Ask = std::function<engine::async::Future<std::string>(const std::string& title, const std::string& text)>;

  // texts: kept for the actions' life (TavrixText::of gives such a catalogue).
  ZQMetadataTabMediaActions(ZQMetadataTabMediaServices services, std::shared_ptr<TavrixFolder> folder,
                            const TavrixText& texts);

  // The menu's options: upload unless read-only, download with a selection,
  // delete with a selection unless read-only.
  static std::vector<Option> menuOptions(bool readOnly, bool hasSelection);
  static std::string optionLabel(Option option, const TavrixText& texts);

  // One selected file: its temporary copy; more: one packed copy of all of
  // them, below the media folder; written into the downloads folder.
  engine::async::Future<void> download(std::vector<std::int64_t> selection, std::string locale);
  // Asks whether to delete the first selected file, and does unless it is
  // locked.
  engine::async::Future<void> deleteFirst(std::vector<std::int64_t> selection, Ask ask);
  // Opens the file (held by the files store) in the application of the tag.
  void launch(std::int64_t fileId, const std::string& tag);

  // The effective customer and user.
  std::int64_t customerId() const;
  std::int64_t userId() const;
  // Ends every operation under way: none resumes.
  void dispose() { guard_.dispose(); }

 private:
  void error(std::string_view text) const;

  ZQMetadataTabMediaServices services_;
  std::shared_ptr<TavrixFolder> folder_;
  const TavrixText& texts_;
  engine::async::LifetimeGuard guard_;
};

struct ZQMetadataTabMediaParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<TavrixFolder> folder{};
  std::string recordViewerTag = tags::kFileRecordViewerApp;
  std::string contentViewerTag = tags::kFileContentViewerApp;
  bool readOnly = false;
};

class ZQMetadataTabMedia final
    : public engine::view::ParamsView<ZQMetadataTabMedia, ZQMetadataTabMediaParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
