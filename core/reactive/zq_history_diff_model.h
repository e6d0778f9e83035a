#pragma once

// The differences between two versions of a record: a JSON array of JSON
// Patch operations (objects with at least "op" and "path"), or nothing.
// Every assignment notifies; nothing is notified after dispose().

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/reactive/zq_change_notifier.h"

namespace tavrix {

class ZQHistoryDiffModel : public ZQChangeNotifier {
 public:
  ZQHistoryDiffModel();
  ~ZQHistoryDiffModel() override;

  // The list of operations, or nullptr when there is none.
  const nlohmann::ordered_json* diff() const { return diff_.get(); }
  // Stores the list (a null JSON value clears it) and notifies.
  void setDiff(const nlohmann::ordered_json& diff);
  void clearDiff();

  void notifyListeners() override;
  void dispose() override;

 private:
  std::unique_ptr<nlohmann::ordered_json> diff_;
  bool disposed_ = false;
};

}  // namespace tavrix
