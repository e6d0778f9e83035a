/*
 * Replaces the stored settings or value, then notifies, so that listeners already read the new
 * state.
 */
#include "applications/gallery/models/zq_test_settings_model.h"

namespace tavrix {

void ZQTestSettingsModel::setSettings(JsonObjectPtr settings) {
  // Null becomes a new empty object, so a null argument is not stored.
  settings_ = settings ? std::move(settings) : JsonObjectV2::create();
  notifyListeners();
}

void ZQTestSettingsModel::setValue(Value value) {
  value_ = std::move(value);
  notifyListeners();
}

}  // namespace tavrix
