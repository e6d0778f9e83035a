/*
 * Holds one optional session id, filled by connect() and emptied by disconnect(), with listeners
 * told after each change.
 */
#include "ui/kit/trevano/zq_trevano_client_model.h"

#include "protocol/client/client.h"

namespace tavrix {

engine::async::Future<bool> ZQTrevanoClientModel::connect() {
  auto answer = client_.modules.trevano.trevano.authenticate();
  return answer.then(guard_.bind([this](const std::optional<std::string>& id) {
    // An answer without an id also replaces a session held before.
    sessionId_ = id;
    notifyListeners();
    return sessionId_.has_value();
  }));
}

void ZQTrevanoClientModel::disconnect() {
  sessionId_.reset();
  notifyListeners();
}

void ZQTrevanoClientModel::dispose() {
  sessionId_.reset();
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

}  // namespace tavrix
