/*
 * Loads a stored file's sample rows and shows them in a grid. The state fetches its client, user
 * and files store after the first frame, then runs update, which calls the loader and keeps the
 * result in samples_. The loader makes two service calls in turn, the second on the temporary copy
 * that the first describes, and turns a failure of either into a grid without rows. build chooses
 * what to show from loading_ and samples_ alone.
 */
#include "ui/components/viewers/zq_spreadsheet_data_grid.h"

#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "ui/datagrid/data_grid.h"
#include "ui/kit/material/zq_circular_progress_indicator.h"

namespace tavrix {

namespace ev = engine::view;

std::size_t spreadsheetHeaderRows(const DataGridRows& rows) {
  if (rows.rowCount() == 0) return 0;
  std::size_t count = 1;
  // Goes through all rows, as a later "@" moves the border down: with "@" in the first cells of
  // rows 0 and 2 the count ends at 3, and row 1 between them is a header row too.
  for (std::size_t i = 0; i < rows.rowCount(); ++i) {
    if (rows.cell(i, 0).find('@') != std::string_view::npos) count = i + 1;
  }
  return count;
}

engine::async::Future<std::shared_ptr<const DataGridRows>> ZQSpreadsheetSampleLoader::load(
    std::shared_ptr<Client> client, std::int64_t customerId, std::int64_t userId, std::int64_t fileId,
    std::int64_t rows) {
  auto none = std::make_shared<const DataGridRows>();
  auto copying = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixStorageDescriptionResult>>(
      [client, customerId, userId, fileId] { return client->tavrixTempFile.createFromFileId(customerId, userId, fileId); },
      {.description = "Create temporary file from fileId " + std::to_string(fileId)});
  const auto copy = co_await copying;
  // Two cases: the call gave no answer, or it gave one that holds a null description.
  if (!copy || !*copy) co_return none;
  auto description = *copy;
  auto reading = ZQClientCallMixin::doClientCall<std::string>(
      [client, customerId, description, rows] {
        return client->tavrixSpreadsheetProcessor.getRowSamplesText(customerId, description, rows);
      },
      {.description = "Get row samples for fileId " + std::to_string(fileId)});
  const auto answer = co_await reading;
  if (!answer) co_return none;
  try {
    co_return std::make_shared<const DataGridRows>(DataGridRows::read(*answer));
  } catch (const std::invalid_argument& e) {
    engine::log::Logger::get("ZQSpreadsheetDataGrid").warning(std::string("Unreadable row samples: ") + e.what());
    co_return none;
  }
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
    // Without a client the callback of initState has not run yet; the update it schedules reads
    // the file id of that moment, so an earlier change needs no load of its own.
    if (view().params.fileId != old.params.fileId && client_) {
      engine::async::scheduleMicrotask(guard().bind([this] { update(); }));
    }
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    // Asked before samples_, which still holds the previous file's rows while the next file loads.
    if (loading_) {
      return ev::Center(material::ZQCircularProgressIndicator::make(
          {.color = ev::Color::rgb(0x198754), .size = 24, .strokeWidth = 4}));
    }
    if (samples_) {
      // A failed call: no rows.
      if (samples_->rowCount() == 0) return ev::Empty();
      return DataGrid::make({.rows = samples_, .frozenTopRows = spreadsheetHeaderRows(*samples_)});
    }
    const TavrixText& texts = TavrixText::of(context);
    return ev::Center(ev::Text(std::string(texts.empty())));
  }

 private:
  engine::async::Future<void> update() {
    // Copied before the wait below, because the view's parameters may be others by the time the
    // rows arrive.
    const auto fileId = view().params.fileId;
    const auto rows = view().params.rows;
    // Set ahead of the check below, which returns without clearing it; that is what keeps the
    // indicator up.
    setState([this] { loading_ = true; });
    // No file yet (the id 0 included), or one that the files store does not
    // hold: the progress indicator stays.
    if (!fileId || !client_ || !user_ || !files_ || !files_->findById(*fileId)) co_return;
    auto loading = ZQSpreadsheetSampleLoader::load(client_, user_->customerId().value_or(0), user_->userId().value_or(0),
                                                   *fileId, rows);
    auto samples = co_await guard().bind(loading);
    // A later file's load has started meanwhile: its result is the one shown.
    if (view().params.fileId != fileId) co_return;
    setState([this, &samples] {
      loading_ = false;
      samples_ = std::move(samples);
    });
  }

  std::shared_ptr<Client> client_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FilesStore> files_;
  bool loading_ = false;
  std::shared_ptr<const DataGridRows> samples_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQSpreadsheetDataGrid::createState() const {
  return std::make_unique<ZQSpreadsheetDataGridState>();
}

}  // namespace tavrix
