#pragma once

// Sample rows of a spreadsheet file stored on the service, in a drawn
// table: the service copies the file to a temporary file and reads the
// sample rows from it as texts. The leading rows up to the last row whose
// first cell holds "@" stay at the top as header rows (at least the first
// row does). While loading, a small green progress circle; a file that the
// files store does not hold, or no file, shows "Empty"; a failed call shows
// no rows.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/params_view.h"
#include "engine/view/table_model.h"
#include "engine/view/view.h"

namespace tavrix {

class Client;

using ZQSampleRows = std::vector<std::vector<std::string>>;

// The rows as a table: the last header row gives the column titles, the
// header rows above it a band each; the other rows are the body.
class ZQSpreadsheetSamples final : public engine::view::TableModel {
 public:
  explicit ZQSpreadsheetSamples(ZQSampleRows rows);

  // One more than the position of the last row whose first cell contains
  // "@"; at least 1 (0 without rows).
  static std::size_t headerRowCount(const ZQSampleRows& rows);

  std::size_t headerRows() const { return headerRows_; }
  std::size_t rowCount() const override;
  std::size_t columnCount() const override { return columns_; }
  engine::view::TableColumn column(std::size_t column) const override;
  std::string cellText(std::size_t row, std::size_t column) const override;
  std::size_t bandLevels() const override { return headerRows_ > 1 ? headerRows_ - 1 : 0; }
  std::vector<engine::view::TableBand> bands(std::size_t level) const override;

 private:
  std::string text(std::size_t row, std::size_t column) const;

  ZQSampleRows rows_;
  std::size_t headerRows_ = 0;
  std::size_t columns_ = 0;
};

// The service's sample rows of a stored file: a temporary copy of the file
// ("Create temporary file from fileId <id>"), then its rows ("Get row
// samples for fileId <id>"). A failed call is reported by the call wrapper
// and gives no rows; so does a copy the service does not describe.
class ZQSpreadsheetSampleLoader {
 public:
  static engine::async::Future<ZQSampleRows> load(std::shared_ptr<Client> client, std::int64_t customerId,
                                                  std::int64_t userId, std::int64_t fileId, std::int64_t rows);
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
