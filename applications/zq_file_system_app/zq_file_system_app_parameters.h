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
  std::string batchMetadataConnectorSlideoutTag = "zq-batch-metadata-connector-slideout";
  std::string batchRecordEditorSlideoutTag = "zq-batch-record-editor-slideout";
  std::string batchUserConnectorSlideoutTag = "zq-batch-user-connector-slideout";
  std::string batchUserGroupConnectorSlideoutTag = "zq-batch-user-group-connector-slideout";
  std::string fileContentViewerTag = "zq-file-content-viewer";
  std::string fileCopyToSlideoutTag = "zq-file-copy-to-slideout";
  std::string fileRecordEditorSlideoutTag = "zq-file-record-editor-slideout";
  std::string fileRecordViewerSlideoutTag = "zq-file-record-viewer-slideout";
  std::string folderCopyToSlideoutTag = "zq-folder-copy-to-slideout";
  std::string folderRecordEditorSlideoutTag = "zq-folder-record-editor-slideout";
  std::string folderRecordViewerSlideoutTag = "zq-folder-record-viewer-slideout";
  std::string jsonImportAppTag = "zq-json-import-app";
  std::string spreadsheetImportSlideoutTag = "zq-spreadsheet-import-slideout";
  std::string metadataConnectorSlideoutTag = "zq-metadata-connector-slideout";
  std::string userConnectorSlideoutTag = "zq-user-connector-slideout";
  std::string userGroupConnectorSlideoutTag = "zq-user-group-connector-slideout";
  std::string lettrixDefinitionReplaceSlideoutTag = "zq-lettrix-definition-replace-slideout";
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
