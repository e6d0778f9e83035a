#pragma once

// The validation report of a form: the JSON map of the validation result
// that the service returned, or nothing. Every assignment notifies, also of
// the same map; nothing is notified after dispose().

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/reactive/zq_change_notifier.h"

namespace tavrix {

class ZQValidationReportModel : public ZQChangeNotifier {
 public:
  ZQValidationReportModel();
  ~ZQValidationReportModel() override;

  // The report, or nullptr when there is none.
  const nlohmann::ordered_json* report() const { return report_.get(); }
  // Stores the report (a null JSON value clears it) and notifies.
  void setReport(const nlohmann::ordered_json& report);
  void clearReport();

  void notifyListeners() override;
  void dispose() override;

 private:
  std::unique_ptr<nlohmann::ordered_json> report_;
  bool disposed_ = false;
};

}  // namespace tavrix
