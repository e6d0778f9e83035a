/*
 * Opens two JSON fields of a record as editable models and decides what goes back at Save. The
 * constructor parses each field by itself, falls back to a fresh model where that fails, and
 * gathers the reasons into one document state. opened() keeps the text each model writes at that
 * moment, and changed() and writeInto() compare against those texts, not against the text in the
 * record. The order at Save is therefore writeInto() first, then saved(), which makes the written
 * state the new base.
 */
#include "imposition/models/zq_imposition_stored_template.h"

#include <optional>

#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "imposition/models/zq_filename_composer.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

namespace {

// The field's JSON object, none for a field without a text; throws with the
// reason for a text that is no JSON object.
std::shared_ptr<JsonObjectV2> storedObject(const IDatabaseObject& record, const char* field) {
  const Value stored = record.getField(field);
  if (stored.isNull() || (stored.isString() && stored.asString().empty())) return nullptr;
  // A field may already hold a decoded map; it is taken as it is, without the detour through a
  // text.
  if (stored.isMapLike()) return JsonObjectV2::fromMap(stored);
  if (!stored.isString()) throw std::runtime_error(std::string(field) + " holds " + stored.typeName() + ", not a JSON text");
  Value decoded;
  try {
    decoded = jsonDecode(stored.asString());
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(field) + " is no JSON: " + e.what());
  }
  if (!decoded.isMap()) throw std::runtime_error(std::string(field) + " holds " + decoded.typeName() + ", not an object");
  return JsonObjectV2::fromMap(decoded);
}

// What the panels read of a definition, so that a value they cannot show
// fails here and not in a panel.
void readAsPanelsDo(const ZQImpositionParametersModel& m) {
  (void)m.impositionTypeIcon(), (void)m.sheetPositionIcon(), (void)m.pagePositionIcon();
  (void)m.horizontalAnchorIcon(), (void)m.verticalAnchorIcon(), (void)m.anchorIcon();
  (void)m.fitboxOrientationIcon(), (void)m.fitboxFacingIcon(), (void)m.flowDirectionIcon();
  (void)m.flowStartIcon(), (void)m.sluglinesLocationIcon();
  (void)m.horizontalLines(), (void)m.verticalLines();
}

}  // namespace

ZQImpositionStoredTemplate::ZQImpositionStoredTemplate(const IDatabaseObject& record) {
  std::string unreadable;
  auto note = [&unreadable](const std::exception& e) {
    if (!unreadable.empty()) unreadable += "; ";
    unreadable += e.what();
  };
  // Each field has its own try, so that a broken definition does not keep a good composer from
  // being read. With both broken, the two reasons are joined by "; ".
  try {
    if (auto definition = storedObject(record, "_templateDefinition")) {
      // Set before the parsing, so that it stays true for a text that turns out to be unreadable.
      storedDefinition_ = true;
      // Held in a local until the trial read has passed: if that throws, parameters_ is still null
      // and gets the fresh model below.
      auto read = ZQImpositionParametersModel::fromJsonObject(*definition);
      readAsPanelsDo(*read);
      parameters_ = std::move(read);
    }
  } catch (const std::exception& e) {
    note(e);
  }
  try {
    if (auto composer = storedObject(record, "_filenameComposer")) {
      storedComposer_ = true;
      composer_ = ZQFilenameComposerModel::fromJsonObject(*composer);
    }
  } catch (const std::exception& e) {
    note(e);
  }
  // From here on neither model is null, which the text functions and the callers of parameters()
  // and composer() rely on.
  if (!parameters_) parameters_ = std::make_shared<ZQImpositionParametersModel>();
  if (!composer_) composer_ = std::make_shared<ZQFilenameComposerModel>();
  if (!unreadable.empty()) document_ = ZQStoredDocument::unreadable(unreadable);
  opened();
}

ZQImpositionStoredTemplate::~ZQImpositionStoredTemplate() = default;

std::string ZQImpositionStoredTemplate::definitionText() const { return parameters_->toJsonText(); }
std::string ZQImpositionStoredTemplate::composerText() const { return jsonEncode(Value(composer_->toJson())); }

void ZQImpositionStoredTemplate::opened() {
  openedDefinition_ = definitionText();
  openedComposer_ = composerText();
}

bool ZQImpositionStoredTemplate::changed() const {
  return document_.startedAnew() || definitionText() != openedDefinition_ || composerText() != openedComposer_;
}

void ZQImpositionStoredTemplate::startAnew() {
  if (document_.state() != ZQStoredDocument::State::unreadable) return;
  document_.startAnew();
  notifyListeners();
}

void ZQImpositionStoredTemplate::writeInto(IDatabaseObject& record) const {
  if (!document_.maySave()) return;
  const bool anew = document_.startedAnew();
  // A model that writes its opened text again is skipped, even if the record's own text is spaced
  // or ordered differently. Starting anew writes both fields, including the one that was readable.
  if (const std::string text = definitionText(); anew || !storedDefinition_ || text != openedDefinition_) {
    record.setField("_templateDefinition", Value(text));
  }
  if (const std::string text = composerText(); anew || !storedComposer_ || text != openedComposer_) {
    record.setField("_filenameComposer", Value(text));
  }
}

void ZQImpositionStoredTemplate::setPendingEdit(Field field, std::function<void()> apply) {
  pending_[field] = std::move(apply);
}

void ZQImpositionStoredTemplate::clearPendingEdit(Field field) { pending_.erase(field); }

void ZQImpositionStoredTemplate::takePendingEdits() {
  // The edits are moved out before they run, since an edit may set or clear a pending entry
  // itself, and that would change the map during the loop.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& [field, apply] : pending) {
    if (apply) apply();
  }
}

void ZQImpositionStoredTemplate::saved() {
  document_.saved();
  // Both fields count as stored now, so a later Save writes a field only when its text differs
  // from the one taken by opened() below.
  storedDefinition_ = storedComposer_ = true;
  opened();
  notifyListeners();
}

}  // namespace tavrix
