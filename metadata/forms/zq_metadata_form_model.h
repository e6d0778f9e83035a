#pragma once

// The model of a settings form: the settings as last read from the form and
// the input-validation fragment last derived from them. Setting either
// notifies unless it is the very object already held (a newly read object
// always notifies). The form's debug panels listen to it.

#include <memory>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/value.h"

namespace tavrix {

class ZQMetadataFormModel final : public ZQChangeNotifier {
 public:
  ZQMetadataFormModel();

  const JsonObjectPtr& settings() const { return settings_; }
  void setSettings(JsonObjectPtr settings);
  const JsonObjectPtr& validation() const { return validation_; }
  void setValidation(JsonObjectPtr validation);

 private:
  JsonObjectPtr settings_;
  JsonObjectPtr validation_;
};

}  // namespace tavrix
