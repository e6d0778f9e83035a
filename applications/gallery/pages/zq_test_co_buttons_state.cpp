/*
 * Keeps the buttons page's disabled flag and makes the sample data for its workflow button. The
 * check box reports through ON_Enabled, which traces the value before storing it, and the page
 * reads the flag back on its next build. The style list and the samples do not depend on the flag.
 */
#include "applications/gallery/pages/zq_test_co_buttons_state.h"

#include <array>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {
// The order is the blocks' order from left to right. The array has static storage, so the span
// that styles() returns stays valid after the call.
constexpr std::array kGalleryButtonStyles = {ZQButtonStyle::filled, ZQButtonStyle::outlined, ZQButtonStyle::icon};
}  // namespace

const engine::log::Logger& ZQTestCoButtonsState::logger() {
  // Looked up on the first call and kept as a reference for later ones.
  static const engine::log::Logger& logger = engine::log::Logger::get("ZQTestCoButtons");
  return logger;
}

void ZQTestCoButtonsState::ON_Enabled(std::optional<bool> value) {
  // The three cases are traced apart, so a missing value can be told from false in the log.
  ZQTracerMixin::trace(logger(), value ? (*value ? "true" : "false") : "null");
  disabled_ = value.value_or(disabled_);
}

std::span<const ZQButtonStyle> ZQTestCoButtonsState::styles() { return kGalleryButtonStyles; }

std::shared_ptr<TavrixFile> ZQTestCoButtonsState::sampleFile() {
  auto file = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  file->name = "TalvoMerisk";
  return file;
}

std::shared_ptr<TavrixMetadataDefinition> ZQTestCoButtonsState::sampleDefinition() {
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  definition->name = "workflow";
  definition->description = "Workflow";
  // One text per language code, turned into JSON text before it goes into the blob.
  JsonObjectV2 label;
  label.set("nl_NL", Value("Werkstroom"));
  label.set("en_US", Value("Workflow"));
  definition->label = JsonBlob::fromString(label.toString());
  definition->inputType = "TextInput";
  definition->valueType = "String";
  definition->inputValidation = JsonBlob::create();
  definition->settings = JsonBlob::create();
  return definition;
}

}  // namespace tavrix
