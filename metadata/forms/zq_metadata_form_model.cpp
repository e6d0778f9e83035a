/*
 * Holds two shared JSON objects, both empty rather than null from construction; a setter compares
 * pointers, not content, and stores before it notifies, so listeners read the new object.
 */
#include "metadata/forms/zq_metadata_form_model.h"

#include "core/json/json_object_v2.h"

namespace tavrix {

ZQMetadataFormModel::ZQMetadataFormModel() : settings_(JsonObjectV2::create()), validation_(JsonObjectV2::create()) {}

void ZQMetadataFormModel::setSettings(JsonObjectPtr settings) {
  if (settings == settings_) return;
  settings_ = std::move(settings);
  notifyListeners();
}

void ZQMetadataFormModel::setValidation(JsonObjectPtr validation) {
  if (validation == validation_) return;
  validation_ = std::move(validation);
  notifyListeners();
}

}  // namespace tavrix
