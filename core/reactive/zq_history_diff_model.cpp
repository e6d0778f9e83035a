/*
 * Owns a copy of the diff and notifies on each set or clear, even if nothing changed.
 */
#include "core/reactive/zq_history_diff_model.h"

#include <nlohmann/json.hpp>

namespace tavrix {

// Defined here because deleting the diff needs the complete JSON type, which the header only
// forward-declares.
ZQHistoryDiffModel::ZQHistoryDiffModel() = default;
ZQHistoryDiffModel::~ZQHistoryDiffModel() = default;

void ZQHistoryDiffModel::setDiff(const nlohmann::ordered_json& diff) {
  // Replacing the copy invalidates pointers taken from diff() earlier. An empty array is kept, not
  // treated as null.
  diff_ = diff.is_null() ? nullptr : std::make_unique<nlohmann::ordered_json>(diff);
  notifyListeners();
}

void ZQHistoryDiffModel::clearDiff() {
  diff_.reset();
  notifyListeners();
}

void ZQHistoryDiffModel::notifyListeners() {
  if (disposed_) return;
  ZQChangeNotifier::notifyListeners();
}

void ZQHistoryDiffModel::dispose() {
  disposed_ = true;
  ZQChangeNotifier::dispose();
}

}  // namespace tavrix
