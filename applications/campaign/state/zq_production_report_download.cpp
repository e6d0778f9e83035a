/*
 * Prepares a campaign model for one year and week, then hands it to the export. download() raises
 * the busy count and starts run(), which sets the year, then the week, and lowers the count before
 * the export begins; from then on busy() follows the model alone. The model's changes are passed
 * on to this object's listeners.
 */
#include "applications/campaign/state/zq_production_report_download.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "applications/campaign/state/zq_campaign_model.h"
#include "core/models/record_stores/folders_store.h"
#include "core/values/value.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;

ZQProductionReportDownload::ZQProductionReportDownload(std::shared_ptr<ZQCampaignModel> model,
                                                       ZQProductionReportServices services, std::int64_t yearFolderId,
                                                       std::int64_t weekFolderId)
    : model_(std::move(model)), services_(std::move(services)), yearFolderId_(yearFolderId), weekFolderId_(weekFolderId) {
  modelListener_ = model_->addListener(guard_.bind([this] { notifyListeners(); }));
}
ZQProductionReportDownload::~ZQProductionReportDownload() { dispose(); }

// The guard goes first, so that bound callbacks and waits end before the model they use is
// disposed. The early return lets the destructor follow an explicit dispose().
void ZQProductionReportDownload::dispose() {
  if (disposed()) return;
  guard_.dispose();
  model_->removeListener(modelListener_);
  model_->dispose();
  ZQChangeNotifier::dispose();
}

bool ZQProductionReportDownload::busy() const { return busy_ > 0 || model_->isBusy(); }

ea::Future<void> ZQProductionReportDownload::download() {
  // A second tap while busy gets a finished future and starts nothing.
  if (busy()) return ea::Future<void>::value();
  ++busy_;
  notifyListeners();
  return run();
}

ea::Future<void> ZQProductionReportDownload::run() {
  std::exception_ptr failure;
  try {
    auto readingYear = services_.folders->fetchById(Value(yearFolderId_));
    auto year = co_await guard_.bind(readingYear);
    if (!year) throw std::runtime_error("No campaign year " + std::to_string(yearFolderId_));
    auto settingYear = model_->setYearFolder(year);
    co_await guard_.bind(settingYear);
    auto readingWeek = services_.folders->fetchById(Value(weekFolderId_));
    auto week = co_await guard_.bind(readingWeek);
    if (!week) throw std::runtime_error("No campaign week " + std::to_string(weekFolderId_));
    // Setting the week finds (or makes) its data folder, where the archive lives.
    auto settingWeek = model_->setWeekFolder(week);
    co_await guard_.bind(settingWeek);
  } catch (const ea::DisposedError&) {
    // The object is already disposed here, so the count and the listeners are left untouched.
    throw;
  } catch (...) {
    // Kept for later, so that the count is lowered in one place for success and failure alike.
    failure = std::current_exception();
  }
  --busy_;
  notifyListeners();
  if (failure) {
    engine::log::Logger::get("ZQProductionReportDownload").warning("The week could not be read: " + ea::errorText(failure));
    if (services_.report) services_.report(failure);
    co_return;
  }
  auto exporting = services_.exportReport(model_);
  co_await guard_.bind(exporting);
}

}  // namespace tavrix
