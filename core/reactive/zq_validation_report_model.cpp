/*
 * Owns a copy of the latest report and notifies on every change until disposed.
 */
#include "core/reactive/zq_validation_report_model.h"

#include <nlohmann/json.hpp>

namespace tavrix {

// Defined here because the header only forward-declares the JSON type, which unique_ptr needs
// complete to delete.
ZQValidationReportModel::ZQValidationReportModel() = default;
ZQValidationReportModel::~ZQValidationReportModel() = default;

void ZQValidationReportModel::setReport(const nlohmann::ordered_json& report) {
  report_ = report.is_null() ? nullptr : std::make_unique<nlohmann::ordered_json>(report);
  notifyListeners();
}

void ZQValidationReportModel::clearReport() {
  report_.reset();
  notifyListeners();
}

void ZQValidationReportModel::notifyListeners() {
  if (disposed_) return;
  ZQChangeNotifier::notifyListeners();
}

void ZQValidationReportModel::dispose() {
  // Set first, so that a notification during the base disposal is already dropped.
  disposed_ = true;
  ZQChangeNotifier::dispose();
}

}  // namespace tavrix
