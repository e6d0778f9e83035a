/*
 * Fetches a stock figure and its label for one file record and tells listeners when they change. A
 * fetch empties both fields and starts the request, which fills them and notifies once the service
 * answers; a failed or empty answer leaves them empty.
 */
#include "metadata/input_types/viewers/zq_stock_item_model.h"

#include "core/mixins/zq_error_handling_mixin.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_stock_item_history_fetch_result.h"

namespace tavrix {

ZQStockItemModel::ZQStockItemModel(std::shared_ptr<Client> client) : client_(std::move(client)) {}

ZQStockItemModel::~ZQStockItemModel() { guard_.dispose(); }

void ZQStockItemModel::dispose() {
  // The guard goes first, so that no late answer reaches a notifier that is already disposed.
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

void ZQStockItemModel::fetch(std::int64_t customerId, std::int64_t fileId, std::string name) {
  const bool had = label_ || value_;
  label_.reset();
  value_.reset();
  if (had) notifyListeners();
  if (client_) ask(customerId, fileId, std::move(name));
}

engine::async::Future<void> ZQStockItemModel::ask(std::int64_t customerId, std::int64_t fileId, std::string name) {
  std::shared_ptr<TavrixStockItemHistoryFetchResult> result;
  try {
    auto asking = client_->tavrixStockItemHistoryPersister.find(customerId, fileId, name);
    result = co_await guard_.bind(asking);
  } catch (...) {
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    co_return;
  }
  if (!result) co_return;
  // An answer without a label stores a null Value, so label() still differs from the state before
  // an answer.
  label_ = result->label ? Value(result->label) : Value();
  value_ = std::to_string(result->value);
  notifyListeners();
}

}  // namespace tavrix
