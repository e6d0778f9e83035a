#pragma once

// The files spreadsheet export without a screen: the options (the filtered
// list or the whole one, only the list's fields or all, the format), the
// counts the footer shows, the fields and the three header rows sent to the
// service, the export call, the download of the produced file and the
// answer the dialog closes with: "yes" after the download, "no" after
// Cancel, and "no" after a failed export, which is reported.
//
// The users spreadsheet export of the users application is the same with
// the users of the customer (kind users): its column count is that of the
// definitions the cached users carry, its file is "<customer>_users_<time>",
// and it closes with "yes" after a failed export too.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/dialogs/exports/zq_export_options.h"
#include "core/values/value.h"
#include "engine/async/future.h"

namespace tavrix {

class FilesStore;
class FoldersStore;
class IDatabaseObject;
class JsonObjectV2;
class MetadataDefinitionsStore;
class TavrixDummyRecord;
class TavrixFolder;
class TavrixMetadataDefinition;
class UsersStore;

struct ZQSpreadsheetExportFilesSources {
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<FoldersStore> folders{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  // The customer's label documents and their prefixes.
  std::shared_ptr<JsonObjectV2> labels{};
  std::vector<std::string> labelPrefixes{};
  // The customer's DNA region field.
  std::string regionField{};
  // The users of the users export.
  std::shared_ptr<UsersStore> users{};
};

enum class ZQSpreadsheetExportKind { files, users };

struct ZQSpreadsheetExportFilesParams {
  ZQSpreadsheetExportKind kind = ZQSpreadsheetExportKind::files;
  std::shared_ptr<TavrixFolder> folder{};
  // The selection, or the filtered list when nothing is selected.
  std::vector<std::int64_t> filteredRecordIds{};
  std::vector<std::int64_t> unfilteredRecordIds{};
  // The fields the list shows.
  std::vector<std::string> fields{};
};

class ZQSpreadsheetExportFiles final : public ZQExportModel {
 public:
  using HeaderRows = std::array<ValueMapPtr, 3>;

  ZQSpreadsheetExportFiles(ZQExportServices services, ZQSpreadsheetExportFilesSources sources,
                           ZQSpreadsheetExportFilesParams params, std::function<void(const std::string&)> close);

  // "filtered" and "selected" (off), "fileExtension" ("tsv").
  const std::shared_ptr<TavrixDummyRecord>& options() const { return options_; }
  static std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions();
  void optionsChanged(const IDatabaseObject& data);

  // With "selected": the list's fields; else the distinct active
  // definitions the cached files of the folder name.
  int maximumColumnCount() const { return maximumColumnCount_; }
  void updateMaximumColumnCount();
  // The ids an export sends.
  const std::vector<std::int64_t>& exportIds() const;
  // "<n> Rows, <m> Fields".
  std::string footerText() const;
  // "name", "filiaalnaam", the region field, then the list's other fields,
  // each only while an active definition of that name exists.
  std::vector<std::string> fieldsToRender() const;
  HeaderRows createExportHeaders() const;

  bool processing() const { return processing_; }
  engine::async::Future<void> exportNow();
  void cancel();

  static std::string exportFilename(const std::optional<std::string>& customer, const std::string& folderName,
                                    const DateTime& now, const std::string& extension);
  // "Acme_users_2025-03-01_14-05-09-123456.xlsx"
  static std::string usersExportFilename(const std::optional<std::string>& customer, const DateTime& now,
                                         const std::string& extension);

 private:
  bool option(const char* name) const;
  void countDefinitions(const std::vector<std::shared_ptr<IDatabaseObject>>& records);
  std::string extension() const;

  ZQSpreadsheetExportFilesSources sources_;
  ZQSpreadsheetExportFilesParams params_;
  std::shared_ptr<TavrixDummyRecord> options_;
  int maximumColumnCount_ = 0;
  bool processing_ = false;
};

}  // namespace tavrix
