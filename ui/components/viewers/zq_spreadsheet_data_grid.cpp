#include "ui/components/viewers/zq_spreadsheet_data_grid.h"

#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/table_view.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"

namespace tavrix {

namespace ev = engine::view;

ZQSpreadsheetSamples::ZQSpreadsheetSamples(ZQSampleRows rows) : rows_(std::move(rows)), headerRows_(headerRowCount(rows_)) {
  for (const auto& row : rows_) columns_ = std::max(columns_, row.size());
}

std::size_t ZQSpreadsheetSamples::headerRowCount(const ZQSampleRows& rows) {
  if (rows.empty()) return 0;
  std::size_t count = 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].empty() && rows[i].front().find('@') != std::string::npos) count = i + 1;
  }
  return count;
}

std::size_t ZQSpreadsheetSamples::rowCount() const { return rows_.size() - headerRows_; }

std::string ZQSpreadsheetSamples::text(std::size_t row, std::size_t column) const {
  return column < rows_[row].size() ? rows_[row][column] : std::string();
}

ev::TableColumn ZQSpreadsheetSamples::column(std::size_t column) const {
  return {.title = headerRows_ > 0 ? text(headerRows_ - 1, column) : std::string(), .width = 140};
}

std::string ZQSpreadsheetSamples::cellText(std::size_t row, std::size_t column) const {
  return text(headerRows_ + row, column);
}

std::vector<ev::TableBand> ZQSpreadsheetSamples::bands(std::size_t level) const {
  std::vector<ev::TableBand> bands;
  for (std::size_t c = 0; c < columns_; ++c) bands.push_back({.first = c, .count = 1, .title = text(level, c)});
  return bands;
}

engine::async::Future<ZQSampleRows> ZQSpreadsheetSampleLoader::load(std::shared_ptr<Client> client,
                                                                     std::int64_t customerId, std::int64_t userId,
                                                                     std::int64_t fileId, std::int64_t rows) {
  auto copying = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixStorageDescriptionResult>>(
      [client, customerId, userId, fileId] { return client->tavrixTempFile.createFromFileId(customerId, userId, fileId); },
      {.description = "Create temporary file from fileId " + std::to_string(fileId)});
  const auto copy = co_await copying;
  if (!copy || !*copy) co_return ZQSampleRows{};
  auto description = *copy;
  auto reading = ZQClientCallMixin::doClientCall<ZQSampleRows>(
      [client, customerId, description, rows] {
        return client->tavrixSpreadsheetProcessor.getRowSamples(customerId, description, rows);
      },
      {.description = "Get row samples for fileId " + std::to_string(fileId)});
  const auto answer = co_await reading;
  co_return answer.value_or(ZQSampleRows{});
}

namespace {

class ZQSpreadsheetDataGridState final : public ev::State<ZQSpreadsheetDataGrid> {
 public:
  void initState() override {
    postFrameCallback([this] {
      client_ = context().maybeRead<Client>();
      user_ = context().maybeRead<ZQUserInfoModel>();
      files_ = context().maybeRead<FilesStore>();
      engine::async::scheduleMicrotask(guard().bind([this] { update(); }));
    });
  }

  void didUpdateView(const ZQSpreadsheetDataGrid& old) override {
    if (view().params.fileId != old.params.fileId && client_) {
      engine::async::scheduleMicrotask(guard().bind([this] { update(); }));
    }
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    if (loading_) {
      return ev::Center(material::ZQCircularProgressIndicator::make(
          {.color = ev::Color::rgb(0x198754), .size = 24, .strokeWidth = 4}));
    }
    if (samples_) return ev::TableView({.model = samples_, .frozenLeading = 0});
    const bool nl = TavrixText::of(context).language() == TextLanguage::nl;
    return ev::Center(ev::Text(nl ? "Leeg" : "Empty"));
  }

 private:
  engine::async::Future<void> update() {
    const auto fileId = view().params.fileId;
    const auto rows = view().params.rows;
    setState([this] { loading_ = true; });
    if (!fileId || !client_ || !user_ || !files_ || !files_->findById(*fileId)) {
      setState([this] { loading_ = false; });
      co_return;
    }
    auto loading = ZQSpreadsheetSampleLoader::load(client_, user_->customerId().value_or(0), user_->userId().value_or(0),
                                                   *fileId, rows);
    auto samples = co_await guard().bind(loading);
    // A later file's load has started meanwhile: its result is the one shown.
    if (view().params.fileId != fileId) co_return;
    setState([this, &samples] {
      loading_ = false;
      samples_ = std::make_shared<ZQSpreadsheetSamples>(std::move(samples));
    });
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FilesStore> files_;
  bool loading_ = false;
  std::shared_ptr<ZQSpreadsheetSamples> samples_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQSpreadsheetDataGrid::createState() const {
  return std::make_unique<ZQSpreadsheetDataGridState>();
}

}  // namespace tavrix
