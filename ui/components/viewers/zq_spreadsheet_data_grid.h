#pragma once

// Sample rows of a spreadsheet file stored on the service, in the spreadsheet
// data grid (ui/datagrid/data_grid.h): the service copies the file to a
// temporary file and reads the sample rows from it as texts, which are read
// into the grid's text arena as they come. The leading rows up to the last
// row whose first cell holds "@" stay at the top as header rows (at least
// the first row does). Before its first load it shows "Empty"; while
// loading, a small green progress circle, which stays for no file (or the
// id 0) and for a file that the files store does not hold; a failed call
// shows no rows.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/datagrid/data_grid_rows.h"

namespace tavrix {

class Client;

// One more than the position of the last row whose first cell contains "@";
// at least 1 (0 without rows).
std::size_t spreadsheetHeaderRows(const DataGridRows& rows);

// The service's sample rows of a stored file: a temporary copy of the file
// ("Create temporary file from fileId <id>"), then its rows ("Get row
// samples for fileId <id>"), read from the answer's text without a tree. A
// failed call is reported by the call wrapper and gives no rows; so does a
// copy the service does not describe, and an answer that is no table of
// texts.
class ZQSpreadsheetSampleLoader {
 public:
  static engine::async::Future<std::shared_ptr<const DataGridRows>> load(std::shared_ptr<Client> client,
                                                                         std::int64_t customerId, std::int64_t userId,
                                                                         std::int64_t fileId, std::int64_t rows);
};

struct ZQSpreadsheetDataGridParams {
  engine::view::KeyPtr key{};
  std::optional<std::int64_t> fileId{};
  std::int64_t rows = 4096;
};

class ZQSpreadsheetDataGrid final
    : public engine::view::ParamsView<ZQSpreadsheetDataGrid, ZQSpreadsheetDataGridParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
