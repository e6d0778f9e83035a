/*
 * Decides the visibility of shop record fields from a fixed table that pairs each switch field
 * with the prefix of the fields it governs. The source and target queries tell which fields act as
 * switches and which depend on one, and the calculation reads the governing switch from the record
 * or, failing that, from its definition's default. All three share the same shop record test and
 * table, so they agree on which fields are involved. Fields without a switch are left to the base
 * class.
 */
#include "editions/qo/qo_visibility_provider.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/json/json_blob.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

struct QoSwitch {
  std::string field;
  std::string prefix;
};

// Built on first use and kept for the rest of the program, so pointers to its strings stay valid.
// A new entry needs a prefix that doesn't overlap another, since the first match wins.
const std::array<QoSwitch, 5>& qoSwitches() {
  static const std::array<QoSwitch, 5> switches = {{
      {"dna_sm_a4kaarthouders_aanwezig", "dna_sm_a4kaarthouders_"},
      {"dna_sm_plafondborden_aanwezig", "dna_sm_plafondborden_"},
      {"dna_sm_plafondflappen_aanwezig", "dna_sm_plafondflappen_"},
      {"dna_sm_stoepborden_aanwezig", "dna_sm_stoepborden_"},
      {"dna_tr_transport_actief", "dna_tr_transport_"},
  }};
  return switches;
}

const engine::log::Logger& qoVisibilityLog() { return engine::log::Logger::get("QoVisibilityProvider"); }

// A file record shown under the shop records' folder.
bool isShopRecord(const IDatabaseObject& record, const std::string& folderName) {
  return folderName == "DNA" && record.klass() == EntityClass::TavrixFile;
}

}  // namespace

QoVisibilityProvider::QoVisibilityProvider(std::shared_ptr<MetadataDefinitionsStore> definitions)
    : definitions_(std::move(definitions)) {
  ZQTracerMixin::trace(qoVisibilityLog());
}

bool QoVisibilityProvider::isSwitch(const std::string& fieldName) {
  for (const auto& s : qoSwitches()) {
    if (s.field == fieldName) return true;
  }
  return false;
}

// Switches are ruled out first because they begin with their own prefix:
// "dna_sm_stoepborden_aanwezig" starts with "dna_sm_stoepborden_". Without this test a switch that
// is off would hide itself and could not be turned on again.
const std::string* QoVisibilityProvider::switchOf(const std::string& fieldName) {
  if (isSwitch(fieldName)) return nullptr;
  for (const auto& s : qoSwitches()) {
    if (fieldName.starts_with(s.prefix)) return &s.field;
  }
  return nullptr;
}

bool QoVisibilityProvider::isVisibilitySource(const std::string& fieldName, const IDatabaseObject& record,
                                              const std::string& folderName) const {
  // The trace is limited to the shop folder, so queries for other folders leave no entry.
  if (folderName == "DNA") ZQTracerMixin::trace(qoVisibilityLog(), fieldName + ", " + folderName);
  return isShopRecord(record, folderName) && isSwitch(fieldName);
}

bool QoVisibilityProvider::isVisibilityTarget(const std::string& fieldName, const IDatabaseObject& record,
                                              const std::string& folderName,
                                              const ZQCustomerConfiguration&) const {
  if (folderName == "DNA") ZQTracerMixin::trace(qoVisibilityLog(), fieldName + ", " + folderName);
  return isShopRecord(record, folderName) && switchOf(fieldName) != nullptr;
}

// A boolean on the record decides, so a stored false wins over a default of true. A value of
// another type counts as missing and leads to the definition's default, which must itself be a
// boolean true to turn the switch on.
bool QoVisibilityProvider::switchValue(const std::string& switchField, const IDatabaseObject& record) const {
  const Value value = record.getField(switchField);
  if (value.isBool()) return value.asBool();
  auto definition = definitions_ ? definitions_->findByName(switchField) : nullptr;
  if (!definition || !definition->settings) return false;
  const Value fallback = definition->settings->getField("defaultValue");
  return fallback.isBool() && fallback.asBool();
}

// The result is the opposite of the switch: with "dna_tr_transport_actief" false, a field
// beginning with "dna_tr_transport_" gives true and is hidden. The switch settles the matter alone
// here, and the base rule is not asked as well.
bool QoVisibilityProvider::doCalculateHidden(const std::string& fieldName, const IDatabaseObject& record,
                                             const std::string& folderName,
                                             std::optional<std::int64_t> effectiveUserId,
                                             const ZQCustomerConfiguration& configuration,
                                             ZQMetadataContainerMode mode) const {
  ZQTracerMixin::trace(qoVisibilityLog(), fieldName + ", " + folderName);
  if (isShopRecord(record, folderName)) {
    if (const std::string* governing = switchOf(fieldName)) return !switchValue(*governing, record);
  }
  return VisibilityProvider::doCalculateHidden(fieldName, record, folderName, effectiveUserId, configuration, mode);
}

}  // namespace tavrix
