#pragma once

// What the file system application is opened with: the payload that tells it
// which part of the folder tree to show and how, the component tags of the
// slide-outs and applications its commands open, the names of the file
// list's filter slots, and the application's caption.
//
//   auto payload = ZQFileSystemAppParameters::fromText(info->payload);
//   if (!payload->path().empty()) ...   // only the named root folder's files

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_object_v2.h"
#include "core/models/shared/app_helpers.h"
#include "core/reactive/zq_component_tags.h"
#include "core/types/view_type.h"

namespace tavrix {

class TavrixText;
class ZQCustomerConfiguration;


// The four filter slots of the file list.
enum class ZQFileSystemFilterType { recordids, simple, sheet, regio };
// "ZQFileSystemFilterType.regio"
std::string toString(ZQFileSystemFilterType type);
// The slot of the list filtering model (1 to 4) that holds the filter;
// the region filter is in slot 3.
int filterSlotOf(ZQFileSystemFilterType type);

class ZQFileSystemAppParameters final : public JsonObjectV2 {
 public:
  using JsonObjectV2::JsonObjectV2;
  ZQFileSystemAppParameters() = default;

  // The entries of the object; text that is no JSON object gives none.
  static std::shared_ptr<ZQFileSystemAppParameters> fromText(std::string_view text);
  static std::shared_ptr<ZQFileSystemAppParameters> fromMap(const JsonObjectV2& object);

  // The name of a root folder: when not empty only its files are shown.
  std::string path() const { return getString("path", ""); }
  bool readOnly() const { return getBoolean("readOnly", false); }
  // When not empty, only the files with these ids are listed.
  std::vector<std::int64_t> recordIds() const { return getIntegers("recordIds"); }
  // Columns after "name".
  std::vector<std::string> fields() const { return getStrings("fields"); }
  std::string viewtypeName() const { return getString("viewtype", ""); }
  // The named view type; the table for an empty or unknown name.
  ViewType viewtype() const;
};

// The tags the commands launch. Each may hold a rule list instead of a plain
// tag (see folderDependentComponent); the defaults are plain tags.
struct ZQFileSystemAppTags {
  std::string batchMetadataConnectorSlideoutTag = tags::kBatchMetadataConnectorSlideout;
  std::string batchRecordEditorSlideoutTag = tags::kBatchRecordEditorSlideout;
  std::string batchUserConnectorSlideoutTag = tags::kBatchUserConnectorSlideout;
  std::string batchUserGroupConnectorSlideoutTag = tags::kBatchUserGroupConnectorSlideout;
  std::string fileContentViewerTag = "zq-file-content-viewer";
  std::string fileCopyToSlideoutTag = tags::kFileCopyToSlideout;
  std::string fileRecordEditorSlideoutTag = tags::kFileRecordEditorSlideout;
  std::string fileRecordViewerSlideoutTag = tags::kFileRecordViewerSlideout;
  std::string folderCopyToSlideoutTag = "zq-folder-copy-to-slideout";
  std::string folderRecordEditorSlideoutTag = tags::kFolderRecordEditorSlideout;
  std::string folderRecordViewerSlideoutTag = tags::kFolderRecordViewerSlideout;
  std::string jsonImportAppTag = tags::kJsonImportApp;
  std::string spreadsheetImportSlideoutTag = tags::kSpreadsheetImportSlideout;
  std::string metadataConnectorSlideoutTag = tags::kMetadataConnectorSlideout;
  std::string userConnectorSlideoutTag = tags::kUserConnectorSlideout;
  std::string userGroupConnectorSlideoutTag = tags::kUserGroupConnectorSlideout;
  std::string lettrixDefinitionReplaceSlideoutTag = tags::kLettrixDefinitionReplaceSlideout;
};

// The caption of the application for its payload: "Imagebank", "Shop DNA",
// "Shop DNA (read only)" or "Files and folders" (in the language of texts).
std::string fileSystemAppCaption(const ZQFileSystemAppParameters& payload, const ZQCustomerConfiguration& configuration,
                                 const TavrixText& texts);

// The tag that a tag option gives in the folder the user is in: a plain tag
// as it stands; a rule list ("tag,name[=1]:target,...") by its last part
// whose folder name is in the folder stack (or is the current folder's, any
// case) and whose level holds for the stack's depth.
std::string folderDependentComponent(const std::string& option, const std::vector<std::string>& folderStackNames,
                                     const std::optional<std::string>& currentFolderName);

}  // namespace tavrix
