#pragma once

// The two spreadsheet export dialogs of the file system application, each a
// modal dialog over a half black barrier that a click does not close, whose
// future completes with "yes" after the download and "no" after Cancel or a
// failed export:
//
// - ZQDnaHistoryExportDialog ("Select history export options"): a date range
//   and a format for the change history of the selected shop records; the
//   service reports its progress, which the dialog shows, and hands over the
//   file at the end (ZQDnaHistoryExport).
// - ZQSpreadsheetExportFilesDialog ("Select export options"): the files of a
//   folder, filtered or all, with the list's fields or all
//   (ZQSpreadsheetExportFiles); or the users of the customer
//   (ZQSpreadsheetExportUsersDialog).
//
//   ZQDnaHistoryExportDialog::show(context, {.recordIds = ids})
//       .then(guard().bind([](const std::string& answer) { ... }));

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class TavrixFolder;

struct ZQDnaHistoryExportDialogParams {
  engine::view::KeyPtr key{};
  std::vector<std::int64_t> recordIds{};
};

class ZQDnaHistoryExportDialog final
    : public engine::view::ParamsView<ZQDnaHistoryExportDialog, ZQDnaHistoryExportDialogParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::async::Future<std::string> show(engine::view::BuildContext& context,
                                                 ZQDnaHistoryExportDialogParams params);
};

struct ZQSpreadsheetExportFilesDialogParams {
  engine::view::KeyPtr key{};
  // The users of the customer instead of the files of a folder.
  bool users = false;
  std::shared_ptr<TavrixFolder> folder{};
  std::vector<std::int64_t> filteredRecordIds{};
  std::vector<std::int64_t> unfilteredRecordIds{};
  std::vector<std::string> fields{};
};

class ZQSpreadsheetExportFilesDialog final
    : public engine::view::ParamsView<ZQSpreadsheetExportFilesDialog, ZQSpreadsheetExportFilesDialogParams,
                                      engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
  static engine::async::Future<std::string> show(engine::view::BuildContext& context,
                                                 ZQSpreadsheetExportFilesDialogParams params);
};

// The users application's spreadsheet export: the files export's dialog
// over the users of the customer; "yes" once the export has ended.
struct ZQSpreadsheetExportUsersDialogParams {
  // The selection, or the filtered list when nothing is selected.
  std::vector<std::int64_t> filteredRecordIds{};
  std::vector<std::int64_t> unfilteredRecordIds{};
  std::vector<std::string> fields{};
};

namespace ZQSpreadsheetExportUsersDialog {
engine::async::Future<std::string> show(engine::view::BuildContext& context, ZQSpreadsheetExportUsersDialogParams params);
}  // namespace ZQSpreadsheetExportUsersDialog

}  // namespace tavrix
