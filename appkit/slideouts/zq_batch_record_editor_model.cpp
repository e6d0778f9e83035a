/*
 * Drives a batch edit of one metadata field from loading to saving. Set-up fetches the records
 * into the store and intersects their definition ids into the list of fields on offer; choosing a
 * field then fills a dummy record with the batch's most common value. Validate and save share one
 * change test, which writes the entered value into a copy of a record and drops the copy when the
 * field stays the same. The flags busy_ and validated_ steer the order: validation must come
 * first, input that changes a value withdraws it, and save refuses to run without it. The
 * asynchronous steps wait through guard_, so that disposing the model cuts them off before they
 * touch its state again.
 */
#include "appkit/slideouts/zq_batch_record_editor_model.h"

#include <algorithm>
#include <stdexcept>

#include "appkit/slideouts/zq_batch_texts.h"
#include "appkit/slideouts/zq_record_editor_round.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_validation_summary.h"
#include "core/events/app_events.h"
#include "core/json/json_blob.h"
#include "core/mixins/root_context.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/record_store.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "core/types/not_implemented_exception.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_card.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_history.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "protocol/records/tavrix_user_setting.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& batchLog() { return engine::log::Logger::get("ZQBatchRecordEditorSlideout"); }

// An empty report means that the record passed; the callers must hand in a result that is not
// null.
bool fails(const TavrixValidationResult& result) { return !result.report.empty(); }

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again: "a--b" with "--" to a line break gives two lines, "a" and "b". The pattern must
// not be empty, since an empty one is found at every position.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The cast to the concrete class is unchecked. It holds because callValidate picks R by
// entityClass_, so the records of the batch must really be of that class.
template <class R, class P>
ea::Future<std::shared_ptr<TavrixValidationResult>> validateWith(P& persister, const std::shared_ptr<IDatabaseObject>& r,
                                                                 const std::string& locale) {
  return persister.validate(std::static_pointer_cast<R>(r), locale);
}

// Counterpart of validateWith for update calls that take the record alone; the same unchecked cast
// applies.
template <class R, class P>
ea::Future<bool> updateWith(P& persister, const std::shared_ptr<IDatabaseObject>& r) {
  return persister.update(std::static_pointer_cast<R>(r));
}

}  // namespace

ZQBatchRecordEditorModel::ZQBatchRecordEditorModel(ZQBatchRecordEditorServices services, ZQApplicationInfoPtr info,
                                                   std::shared_ptr<ZQBatchRecordEditorParameters> parameters)
    : services_(std::move(services)),
      info_(info ? std::move(info) : ZQApplicationInfo::make({})),
      parameters_(parameters ? std::move(parameters) : std::make_shared<ZQBatchRecordEditorParameters>()),
      entityClass_(parameters_->entityClass()),
      report_(ZQValidationSummary::emptyReport()) {
  // Throws out of the constructor when the class has no store, so the other methods use
  // services_.store without a null test.
  requireStore(services_.store);
  recordIds_ = parameters_->recordIds();
  // Names that no longer resolve to a definition, or whose definition this user may not batch
  // edit, are dropped here. When none is left, applySettings falls back to offering all fields.
  for (const auto& name : parameters_->fields()) {
    auto definition = services_.session.definitions->findByName(name);
    if (definition && isBatchEditable(*definition)) fieldNames_.push_back(name);
  }
  // selected_ and dummy_ are filled before anything can ask for them: hasSelection and
  // updatedDummy dereference them without a test.
  selected_ = newPlaceholder();
  dummy_ = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
}

ZQBatchRecordEditorModel::~ZQBatchRecordEditorModel() {
  // The guard goes first, so that no waiting step resumes on a model that is being destroyed.
  // After an earlier dispose the lock release does nothing, because released_ is already set.
  guard_.dispose();
  releaseLocks();
}

void ZQBatchRecordEditorModel::requireStore(const std::shared_ptr<RecordStoreBase>& store) {
  if (!store) throw NotImplementedException("Not implemented");
}

// ---- Set-up ----

ea::Future<void> ZQBatchRecordEditorModel::start(const TavrixText& texts) {
  // The flag is set before the first wait, so a second call made while the fetches are still
  // running also returns at once.
  if (started_) co_return;
  started_ = true;
  // The root folder of the first record, for the uniform editor's form.
  std::int64_t rootOf = recordIds_.empty() ? 0 : recordIds_.front();
  std::vector<ea::Future<ModelPtr>> fetches;
  // The fetches are all started before the first wait; their results are not used directly,
  // because records() reads the models back from the store by id.
  for (auto id : recordIds_) fetches.push_back(services_.store->fetchModelById(Value(id)));
  auto fetching = ea::waitAll(std::move(fetches));
  // A failed fetch does not end the set-up. It only skips the log line, and collect goes on with
  // the records the store holds.
  const auto answers = co_await ea::outcomeOf(guard_, fetching);
  // Records that did not come are left out.
  if (!answers.failed()) batchLog().info(std::to_string(answers.value().size()) + " GenericPersister CALLS READY");
  collect(texts);
  // The folder lookup needs a folder id. A file is not a folder, so its parent's id takes the
  // place of its own; a file without a parent gives 0. Other classes are looked up by the record's
  // own id.
  if (auto first = std::dynamic_pointer_cast<IDatabaseObject>(services_.store->findModelById(rootOf));
      first && first->klass() == EntityClass::TavrixFile) {
    rootOf = first->parentId.value_or(0);
  }
  // The definitions are already collected and announced at this point, so a session without
  // folders, or a failed lookup, only leaves the root folder name empty.
  if (!services_.session.folders) co_return;
  auto finding = services_.session.folders->findRootForId(rootOf);
  const auto found = co_await ea::outcomeOf(guard_, finding);
  if (found.failed()) co_return;
  const auto& root = found.value();
  rootFolder_ = root ? root->name : "";
  notifyListeners();
}

void ZQBatchRecordEditorModel::collect(const TavrixText& texts) {
  std::vector<std::vector<std::int64_t>> lists;
  // A record without a definition list counts as an empty list, which empties the intersection:
  // one such record leaves the batch with no field to edit.
  for (const auto& record : records()) lists.push_back(record->metadataDefinitionIds.value_or(std::vector<std::int64_t>{}));
  std::vector<Definition> found;
  for (auto id : intersect(lists)) {
    auto definition = services_.session.definitions->findById(id);
    if (definition && isBatchEditable(*definition)) found.push_back(definition);
  }
  // The order is by UTF-16 code units, not by the user's locale, and definitions with equal names
  // keep the order of the first record's ids.
  std::stable_sort(found.begin(), found.end(),
                   [](const Definition& a, const Definition& b) { return text::compareUtf16(a->name, b->name) < 0; });
  definitions_ = std::move(found);
  // The selection may point at a definition that is no longer on offer, so it is reset together
  // with the list.
  selected_ = newPlaceholder();
  dummy_ = updatedDummy("");
  inputError_ = definitions_.empty() ? std::string(ZQBatchTexts(texts).noBatchEditableDefinitions()) : "";
  notifyListeners();
}

// Starts from the first list and strikes out what each further list lacks. For {3, 5, 7}, {7, 3}
// and {3, 9} the common ids go from 3, 5, 7 to 3, 7 and end as 3. No lists at all give an empty
// result, and an id that is doubled in the first list stays doubled.
std::vector<std::int64_t> ZQBatchRecordEditorModel::intersect(const std::vector<std::vector<std::int64_t>>& lists) {
  if (lists.empty()) return {};
  std::vector<std::int64_t> common = lists.front();
  for (std::size_t i = 1; i < lists.size(); ++i) {
    const auto& other = lists[i];
    std::erase_if(common, [&other](std::int64_t id) { return std::find(other.begin(), other.end(), id) == other.end(); });
  }
  return common;
}

bool ZQBatchRecordEditorModel::isBatchEditable(const TavrixMetadataDefinition& definition) const {
  if (!definition.active) return false;
  if (!definition.settings || definition.settings->isEmpty()) return false;
  if (definition.inputType == "ParallelReviewers" || !definition.batchEditable) return false;
  const auto groups = definition.userGroupIds.value_or(std::vector<std::int64_t>{});
  // A definition without groups is open to everyone, and without user information the group test
  // is left out. Only when both are present does the user model decide.
  if (groups.empty() || !services_.session.user) return true;
  std::vector<ZQUserInfoModel::GroupRef> refs;
  for (auto id : groups) refs.emplace_back(Value(id));
  return services_.session.user->isValidForUserGroups(refs, true);
}

// Missing settings mean all fields in uniform mode. Another mode text than "uniform" gives unique,
// and another fields text than "all" gives selected, unless fieldNames_ is empty, since that list
// would then offer nothing. Unlike the toggles, this does not call onSettingsChanged.
void ZQBatchRecordEditorModel::applySettings(const JsonObjectV2& settings) {
  const std::string fields = settings.getString("fields", "all");
  const std::string mode = settings.getString("mode", "uniform");
  fieldsMode_ = fields == "all" || fieldNames_.empty() ? ZQBatchRecordEditorFields::all : ZQBatchRecordEditorFields::selected;
  editorMode_ = mode == "uniform" ? ZQBatchRecordEditorMode::uniform : ZQBatchRecordEditorMode::unique;
  notifyListeners();
}

JsonObjectPtr ZQBatchRecordEditorModel::settings() const {
  auto out = JsonObjectV2::create();
  out->set("fields", Value(fieldsMode_ == ZQBatchRecordEditorFields::all ? "all" : "selected"));
  out->set("mode", Value(editorMode_ == ZQBatchRecordEditorMode::uniform ? "uniform" : "unique"));
  return out;
}

// ---- What the screen shows ----

std::vector<ZQBatchRecordEditorModel::Record> ZQBatchRecordEditorModel::records() const {
  // Ids that the store does not hold are skipped, so the result can be shorter than recordIds_ and
  // the positions of the two need not match.
  std::vector<Record> out;
  out.reserve(recordIds_.size());
  for (auto id : recordIds_) {
    if (auto record = std::dynamic_pointer_cast<IDatabaseObject>(services_.store->findModelById(id))) {
      out.push_back(std::move(record));
    }
  }
  return out;
}

std::vector<ZQBatchRecordEditorModel::Definition> ZQBatchRecordEditorModel::offeredDefinitions() const {
  std::vector<Definition> out;
  for (const auto& definition : definitions_) {
    // The saved field names narrow the list first and the search filter narrows what remains; an
    // unset filter lets everything through.
    if (fieldsMode_ == ZQBatchRecordEditorFields::selected &&
        std::find(fieldNames_.begin(), fieldNames_.end(), definition->name) == fieldNames_.end()) {
      continue;
    }
    if (search_ && !search_(*definition)) continue;
    out.push_back(definition);
  }
  return out;
}

// The placeholder has no id, so it never counts as a selection, and neither does a definition with
// an id below 1.
bool ZQBatchRecordEditorModel::hasSelection() const { return selected_->id && *selected_->id >= 1; }

// The "Dummy" definition is made afresh on each call, so a caller that alters it does not affect
// the model.
ZQBatchRecordEditorModel::Definition ZQBatchRecordEditorModel::definitionForView() const {
  for (const auto& definition : definitions_) {
    if (definition->name == selected_->name && hasSelection()) return definition;
  }
  auto fallback = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  fallback->inputType = "Dummy";
  return fallback;
}

Value ZQBatchRecordEditorModel::newValue() const {
  // Nothing chosen gives an empty text, not null. With a field chosen the result can still be
  // null, namely when there is neither a uniform value nor a default.
  if (!hasSelection()) return Value("");
  if (!value_.isNull()) return value_;
  return selected_->settings ? selected_->settings->getField("defaultValue") : Value();
}

bool ZQBatchRecordEditorModel::wasPasted(std::int64_t id) const {
  return std::find(pastedIds_.begin(), pastedIds_.end(), id) != pastedIds_.end();
}

bool ZQBatchRecordEditorModel::canSave() const {
  // validated_ alone is not enough: validate sets it before its calls are answered, so busy_
  // covers the time in between and the report covers an answer with errors.
  return validated_ && !busy_ && !ZQValidationSummary::hasErrors(report_.get()) && !definitions_.empty() &&
         hasSelection();
}

bool ZQBatchRecordEditorModel::showsPasteButton() const {
  static const std::vector<std::string> kPasteable{"CheckBox",     "ComboBox", "FloatInput",
                                                   "IntegerInput", "TextArea", "TextInput"};
  // A paste writes into the editors of the rows, so it needs unique mode, a chosen field and an
  // input type that is in the list above.
  return editorMode_ == ZQBatchRecordEditorMode::unique && hasSelection() &&
         std::find(kPasteable.begin(), kPasteable.end(), selected_->inputType) != kPasteable.end();
}

// This must match the keys under which the screen registers its editors. Definition "Status" with
// id 12 and record 40 give "Status_12_40"; because the definition is part of the key, editors of a
// formerly chosen field are not found.
std::string ZQBatchRecordEditorModel::editorKeyText(std::int64_t recordId) const {
  return selected_->name + "_" + std::to_string(selected_->id.value_or(0)) + "_" + std::to_string(recordId);
}

IMetadataEditorState* ZQBatchRecordEditorModel::editorOf(std::int64_t recordId) const {
  // Null has three causes: no lookup was set, no field is chosen, or the row's editor is not
  // shown. Callers must test for it.
  return editors_ && hasSelection() ? editors_(editorKeyText(recordId)) : nullptr;
}

// ---- Input ----

ZQBatchRecordEditorModel::Definition ZQBatchRecordEditorModel::newPlaceholder() const {
  // Stands in for "nothing chosen", so that selected_ is never null and its name and input type
  // can be read without a test.
  auto placeholder = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  placeholder->id = std::nullopt;
  placeholder->name = "";
  placeholder->label = JsonBlob::fromMap(Value::map({{"en_US", Value("--")}, {"nl_NL", Value("--")}}));
  return placeholder;
}

void ZQBatchRecordEditorModel::clearValidation() {
  validated_ = false;
  validationResults_.clear();
}

void ZQBatchRecordEditorModel::setSearch(std::function<bool(const TavrixMetadataDefinition&)> filter) {
  batchLog().finest("filter on: " + std::string(filter ? "a text" : "none"));
  search_ = std::move(filter);
  // The chosen field might not pass the new filter, so the choice is dropped along with its
  // validation.
  selected_ = newPlaceholder();
  clearValidation();
  notifyListeners();
}

void ZQBatchRecordEditorModel::chooseField(const std::string& name) {
  Definition chosen;
  for (const auto& definition : definitions_) {
    if (definition->name == name) {
      chosen = definition;
      break;
    }
  }
  // An unknown name is treated as clearing the choice, not as an error.
  selected_ = chosen ? chosen : newPlaceholder();
  value_ = Value();
  clearValidation();
  report_ = ZQValidationSummary::emptyReport();
  // The dummy is rebuilt before value_ is read from it: updatedDummy works out the most common
  // value, which then becomes the starting value of the uniform editor.
  dummy_ = updatedDummy(chosen ? name : "");
  value_ = chosen ? dummy_->getField(name) : Value();
  notifyListeners();
}

void ZQBatchRecordEditorModel::toggleFieldsMode() {
  value_ = Value();
  report_ = ZQValidationSummary::emptyReport();
  selected_ = newPlaceholder();
  clearValidation();
  // A fresh dummy also drops the values of the fields chosen before, which updatedDummy would
  // otherwise carry along in its copy.
  dummy_ = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
  fieldsMode_ = fieldsMode_ == ZQBatchRecordEditorFields::all ? ZQBatchRecordEditorFields::selected
                                                              : ZQBatchRecordEditorFields::all;
  notifyListeners();
  if (onSettingsChanged) onSettingsChanged();
}

void ZQBatchRecordEditorModel::toggleEditorMode() {
  report_ = ZQValidationSummary::emptyReport();
  clearValidation();
  editorMode_ = editorMode_ == ZQBatchRecordEditorMode::uniform ? ZQBatchRecordEditorMode::unique
                                                                : ZQBatchRecordEditorMode::uniform;
  // The chosen field survives the switch, so the dummy has to show a value for the new mode: the
  // uniform value when going to uniform, the dummy's own when going to unique, and the
  // definition's default when that is null.
  if (hasSelection()) {
    Value value = editorMode_ == ZQBatchRecordEditorMode::uniform ? value_ : dummy_->getField(selected_->name);
    if (value.isNull() && selected_->settings) value = selected_->settings->getField("defaultValue");
    // dummyRecord() hands out the shared pointer, so the change goes into a copy and a holder of
    // the former dummy does not see it alter.
    dummy_ = ZQSlideoutRecords::copyOf(*dummy_);
    dummy_->setField(selected_->name, value);
  }
  notifyListeners();
  if (onSettingsChanged) onSettingsChanged();
}

void ZQBatchRecordEditorModel::setUniformValue(const Value& value) {
  // An editor that reports the value it already had must not withdraw a validation, hence the
  // return on an equal value. In unique mode the values live in the rows' editors and this one is
  // ignored.
  if (editorMode_ != ZQBatchRecordEditorMode::uniform || value == value_) return;
  value_ = value;
  // A validation holds for the values it saw.
  clearValidation();
  notifyListeners();
}

void ZQBatchRecordEditorModel::recordValueEdited() {
  // Without a validation to withdraw nothing on the model changes, so typing on does not notify at
  // each edit.
  if (!validated_) return;
  clearValidation();
  notifyListeners();
}

ZQBatchRecordEditorModel::Record ZQBatchRecordEditorModel::updatedDummy(const std::string& name) const {
  // Works on a copy of the current dummy and leaves dummy_ itself to the caller to replace.
  auto clone = ZQSlideoutRecords::copyOf(*dummy_);
  auto definition = name.empty() ? nullptr : services_.session.definitions->findByName(name);
  if (!definition) {
    // The list is made present even when it is empty, so that a reader of the dummy finds a value
    // there.
    if (!clone->metadataDefinitionIds) clone->metadataDefinitionIds = std::vector<std::int64_t>{};
    return clone;
  }
  clone->metadataDefinitionIds = std::vector<std::int64_t>{definition->id.value_or(0)};
  // The value most records hold; the first met wins a tie.
  std::vector<std::pair<Value, int>> counts;
  // Counts equal values in the order in which they are met; null is counted like any other value.
  // The pairs are searched one by one, so only equality is needed, not an order or a hash.
  for (const auto& record : records()) {
    Value value = record->getField(name);
    auto it = std::find_if(counts.begin(), counts.end(), [&value](const auto& c) { return c.first == value; });
    if (it == counts.end()) {
      counts.emplace_back(std::move(value), 1);
    } else {
      ++it->second;
    }
  }
  // Without records of the batch the field holds no value.
  Value common;
  int best = 0;
  for (const auto& [value, count] : counts) {
    // Strictly greater is what lets the first value win a tie: for A, B, B, A both counts are 2,
    // and B does not displace A.
    if (count > best) {
      best = count;
      common = value;
    }
  }
  clone->setField(name, common);
  return clone;
}

// ---- The change test ----

ZQBatchRecordEditorModel::Record ZQBatchRecordEditorModel::setRecordFieldValue(const Record& record) const {
  // Null stands for "nothing to send" in each case here: no field chosen, no editor for the row,
  // or a field that stays the same. The record is written in place, so callers pass a copy and
  // never the store's own record.
  if (!hasSelection()) return nullptr;
  const std::string& name = selected_->name;
  const Value before = record->getField(name);
  Value entered;
  if (editorMode_ == ZQBatchRecordEditorMode::unique) {
    // The record must have an id, as the row's editor is found by it.
    auto* editor = editorOf(*record->id);
    // A row whose editor is not shown keeps its value.
    if (!editor) return nullptr;
    entered = editor->getValue();
  } else {
    entered = value_;
  }
  // The value type goes along only when the definition names one. The field is then read back for
  // the comparison, so what counts is the value as the record holds it and not as it was entered.
  record->setField(name, entered, selected_->valueType.empty() ? std::nullopt : std::optional(selected_->valueType));
  return record->getField(name) == before ? nullptr : record;
}

ZQBatchRecordEditorModel::Record ZQBatchRecordEditorModel::reducedForValidation(const IDatabaseObject& record) const {
  auto copy = ZQSlideoutRecords::copyOf(record);
  auto ids = copy->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  const auto chosen = selected_->id.value_or(0);
  // Only the chosen id can stay. A record that does not carry it ends with an empty list; the id
  // is not added.
  std::erase_if(ids, [chosen](std::int64_t id) { return id != chosen; });
  copy->metadataDefinitionIds = std::move(ids);
  return copy;
}

std::vector<ZQBatchRecordEditorModel::Record> ZQBatchRecordEditorModel::changedValidationCopies() const {
  std::vector<Record> out;
  for (const auto& record : records()) {
    // The record is reduced before the value is set, and as the reduction makes a copy, the
    // store's record is left alone.
    if (auto changed = setRecordFieldValue(reducedForValidation(*record))) out.push_back(std::move(changed));
  }
  return out;
}

// ---- Validate ----

void ZQBatchRecordEditorModel::setProcessTotal(int total) {
  processTotal_ = total;
  processed_ = 0;
}

ea::Future<void> ZQBatchRecordEditorModel::validate(const TavrixText& texts) {
  if (!canValidate()) co_return;
  busy_ = true;
  // Set before the first wait and not again after it. A value edited while the calls are running
  // clears the flag, and a good answer then does not bring it back, so the new value needs a
  // validation of its own.
  validated_ = true;
  // Results of an earlier run must not outlive the start of a new one.
  validationResults_.clear();
  setProcessTotal(static_cast<int>(changedValidationCopies().size()));
  notifyListeners();
  try {
    auto pause = ea::Future<void>::delayed(ea::Millis(kValidateDelay));
    co_await guard_.bind(pause);
    auto validating = validateAll(texts, true);
    if (co_await guard_.bind(validating)) {
      // Only the good outcome is handled here. When validateAll answers false, reportInvalid has
      // already cleared busy_ and put the failing report in place.
      busy_ = false;
      report_ = ZQValidationSummary::emptyReport();
      notifyListeners();
      services_.session.bus->fire(SimpleOkEvent(std::string(ZQBatchTexts(texts).validated())));
    }
  } catch (const ea::DisposedError&) {
    // The model has been disposed, so its state and listeners must not be touched: the failure is
    // passed on and not reported.
    throw;
  } catch (...) {
    // The flag was set in advance, and a call that failed has validated nothing.
    validated_ = false;
    reportFailure(std::current_exception(), texts);
  }
}

ea::Future<bool> ZQBatchRecordEditorModel::validateAll(const TavrixText& texts, bool countFiles) {
  // A class without a validate call stops here, before any call.
  if (entityClass_ != EntityClass::TavrixCustomer && entityClass_ != EntityClass::TavrixFile &&
      entityClass_ != EntityClass::TavrixFolder && entityClass_ != EntityClass::TavrixImportDefinition &&
      entityClass_ != EntityClass::TavrixMetadataDefinition && entityClass_ != EntityClass::TavrixUser &&
      entityClass_ != EntityClass::TavrixUserGroup) {
    throw NotImplementedException("Not implemented");
  }
  std::vector<std::shared_ptr<TavrixValidationResult>> results;
  // The copies are taken once, before the first call, so an edit made during the run does not
  // alter what is sent. With no changed record the loop is empty and the validation passes.
  for (const auto& copy : changedValidationCopies()) {
    auto validating = callValidate(copy);
    auto result = co_await guard_.bind(validating);
    // An answer without a result is replaced by an empty report, so the loop below can dereference
    // each entry.
    results.push_back(result ? result : ZQValidationSummary::emptyReport());
    // Progress is counted for files only; for other classes processed_ stays at 0 during a
    // validation.
    if (countFiles && entityClass_ == EntityClass::TavrixFile) {
      ++processed_;
      notifyListeners();
    }
  }
  bool anyFailed = false;
  // The failures are reported after all calls are done, each with its own announcement. With two
  // failing records both are announced, and report_ ends up holding the second.
  for (const auto& result : results) {
    if (!fails(*result)) continue;
    anyFailed = true;
    reportInvalid(result, texts);
  }
  if (!anyFailed) validationResults_ = std::move(results);
  co_return !anyFailed;
}

ea::Future<std::shared_ptr<TavrixValidationResult>> ZQBatchRecordEditorModel::callValidate(const Record& record) {
  Client& c = *services_.session.client;
  const std::string locale = services_.locale ? services_.locale() : "en_US";
  // The cases must agree with the class test at the start of validateAll: a class added to only
  // one of the two still ends in the exception.
  switch (entityClass_) {
    case EntityClass::TavrixCustomer: return validateWith<TavrixCustomer>(c.tavrixCustomerPersister, record, locale);
    case EntityClass::TavrixFile: return validateWith<TavrixFile>(c.tavrixFilePersister, record, locale);
    case EntityClass::TavrixFolder: return validateWith<TavrixFolder>(c.tavrixFolderPersister, record, locale);
    case EntityClass::TavrixImportDefinition:
      return validateWith<TavrixImportDefinition>(c.tavrixImportDefinitionPersister, record, locale);
    case EntityClass::TavrixMetadataDefinition:
      return validateWith<TavrixMetadataDefinition>(c.tavrixMetadataDefinitionPersister, record, locale);
    case EntityClass::TavrixUser: return validateWith<TavrixUser>(c.tavrixUserPersister, record, locale);
    case EntityClass::TavrixUserGroup: return validateWith<TavrixUserGroup>(c.tavrixUserGroupPersister, record, locale);
    default: throw NotImplementedException("Not implemented");
  }
}

void ZQBatchRecordEditorModel::reportInvalid(const std::shared_ptr<TavrixValidationResult>& result,
                                             const TavrixText& texts) {
  // Busy is cleared and the report set before the listeners are told, so that they rebuild with
  // the final state; the announcement on the bus follows.
  busy_ = false;
  report_ = result;
  notifyListeners();
  ZQValidationSummary::announce(*services_.session.bus, *result, texts);
}

void ZQBatchRecordEditorModel::reportFailure(std::exception_ptr failure, const TavrixText& texts) {
  busy_ = false;
  notifyListeners();
  ZQRecordEditorRound::reportFailure(*services_.session.bus, failure, texts);
}

// ---- Save ----

ea::Future<void> ZQBatchRecordEditorModel::save(const TavrixText& texts) {
  if (!canSave()) co_return;
  busy_ = true;
  // The change test is run once in advance just to learn the total; the loop below runs it again
  // on full copies, which keep all of their definition ids.
  setProcessTotal(static_cast<int>(changedValidationCopies().size()));
  notifyListeners();
  std::vector<std::int64_t> templates;
  try {
    for (const auto& record : records()) {
      // The store's record keeps what the service holds: a copy is sent.
      auto changed = setRecordFieldValue(ZQSlideoutRecords::copyOf(*record));
      if (changed) {
        // The template is noted before its update is sent, but the list is used only after the
        // whole loop has succeeded, so a save that stops halfway launches no formatter.
        if (entityClass_ == EntityClass::TavrixFile && changed->getString("fileType") == "lettrix") {
          templates.push_back(*changed->id);
        }
        auto updating = callUpdate(changed);
        // An update answered false left the record as it was: the save
        // stops there as at a failing call.
        if (!co_await guard_.bind(updating)) {
          // Thrown inside the try block, so it takes the same way out as a failing call. If the
          // third of five records fails, the first two stay updated. The validation is kept, so
          // save can be started again.
          throw std::runtime_error(ZQValidationSummary::notSaved(changed->name, texts));
        }
      }
      ++processed_;
      notifyListeners();
    }
  } catch (const ea::DisposedError&) {
    throw;
  } catch (...) {
    // The records after the failing one are not sent; the slide-out stays.
    reportFailure(std::current_exception(), texts);
    co_return;
  }
  close();
  if (!templates.empty()) {
    auto launching = ea::Future<void>::value().then(guard_.bind([this, templates] { launchFormatter(templates); }));
    (void)launching;
  }
}

ea::Future<bool> ZQBatchRecordEditorModel::callUpdate(const Record& record) {
  Client& c = *services_.session.client;
  switch (entityClass_) {
    case EntityClass::TavrixCard: return updateWith<TavrixCard>(c.tavrixCardPersister, record);
    case EntityClass::TavrixCustomer: return updateWith<TavrixCustomer>(c.tavrixCustomerPersister, record);
    case EntityClass::TavrixFile:
      // The file call takes a second argument and therefore does not go through updateWith.
      return c.tavrixFilePersister.update(std::static_pointer_cast<TavrixFile>(record), false);
    case EntityClass::TavrixFolder: return updateWith<TavrixFolder>(c.tavrixFolderPersister, record);
    case EntityClass::TavrixHistory: return updateWith<TavrixHistory>(c.tavrixHistoryPersister, record);
    case EntityClass::TavrixImportDefinition:
      return updateWith<TavrixImportDefinition>(c.tavrixImportDefinitionPersister, record);
    case EntityClass::TavrixMetadataDefinition:
      return updateWith<TavrixMetadataDefinition>(c.tavrixMetadataDefinitionPersister, record);
    case EntityClass::TavrixUser: return updateWith<TavrixUser>(c.tavrixUserPersister, record);
    case EntityClass::TavrixUserGroup: return updateWith<TavrixUserGroup>(c.tavrixUserGroupPersister, record);
    case EntityClass::TavrixUserSetting: return updateWith<TavrixUserSetting>(c.tavrixUserSettingPersister, record);
    default: throw NotImplementedException("Not implemented");
  }
}

void ZQBatchRecordEditorModel::launchFormatter(const std::vector<std::int64_t>& ids) {
  // The launch function is optional; without it the save still counts as complete.
  if (!services_.launch) return;
  services_.launch(ZQApplicationInfo::make(
      {.componentId = services_.newUuid ? services_.newUuid() : std::string("formatter"),
       .componentTag = tags::kLettrixFormatterDialog,
       .payload = LettrixFormatterDialogPayload(info_->componentId, ids, true).toString(),
       .modal = true}));
}

// ---- Paste ----

ZQBatchRecordEditorModel::PasteOutcome ZQBatchRecordEditorModel::applyPaste(std::string_view text,
                                                                          const TavrixText& texts) {
  const ZQBatchTexts t(texts);
  PasteOutcome out;
  // Only reads the pasted text; the editors are written further down, after a match by record
  // name.
  const auto pasted = ZQBatchPaste::parse(text);
  const bool multiple = ZQBatchPaste::hasMultipleTabs(text);
  out.rowCount = pasted.rows().size();
  if (batchLog().isLoggable(engine::log::Level::FINEST)) {
    batchLog().finest(std::string(53, '-'));
    batchLog().finest(std::string("Has multiple columns: ") + (multiple ? "true" : "false"));
  }
  if (multiple) {
    out.infos.push_back(std::string(t.pastedMultipleColumns()));
  }
  // Without rows there is nothing to match, so the records are not listed one by one as missing;
  // rowCount stays 0, which tells paste to skip the validation.
  if (pasted.rows().empty()) {
    out.errors.push_back(std::string(t.nothingToDo()) + ".\n" + std::string(t.pasteExplanation()));
    return out;
  }
  // Goes by the records of the batch, not by the pasted rows: a record without a matching row
  // gives an error line, while a row that matches no record shows only in the final count. A
  // problem with one record does not stop the others.
  for (auto id : recordIds_) {
    auto* editor = editorOf(id);
    if (!editor) {
      out.errors.push_back(t.noEditorFor(std::to_string(id)));
      continue;
    }
    auto record = std::dynamic_pointer_cast<IDatabaseObject>(services_.store->findModelById(id));
    if (!record) {
      out.errors.push_back(t.noRecordFor(std::to_string(id)));
      continue;
    }
    const auto* row = pasted.find(record->name);
    if (!row) {
      out.errors.push_back(t.noTargetMatch(record->name));
      continue;
    }
    const std::string before = editor->getValue().toString();
    editor->setValue(Value(row->value));
    // The value is read back from the editor, so text that the editor turns into what it already
    // showed counts as unchanged. Such a record gets an info line but is not listed as pasted.
    const std::string after = editor->getValue().toString();
    if (before == after) {
      out.infos.push_back(t.pasteUnchanged(record->name, before, row->value));
    } else {
      out.infos.push_back(t.pasteChanged(record->name, before, after, row->value));
      out.pastedIds.push_back(id);
    }
  }
  return out;
}

ea::Future<void> ZQBatchRecordEditorModel::paste(ea::Future<std::string> clipboard, const TavrixText& texts) {
  if (busy_) co_return;
  busy_ = true;
  // The paste is about to overwrite the editors, so an earlier validation no longer covers their
  // values.
  clearValidation();
  notifyListeners();
  const auto text = co_await ea::outcomeOf(guard_, clipboard);
  if (text.failed()) {
    // A failed read ends the paste.
    reportFailure(text.failure(), texts);
    co_return;
  }
  PasteOutcome outcome = applyPaste(text.value(), texts);
  // The validation only serves to show errors early. Its answer is not used, a failing call is
  // reported, and the paste is completed in both cases.
  if (outcome.rowCount > 0) {
    auto validating = validateAll(texts, false);
    const auto validated = co_await ea::outcomeOf(guard_, validating);
    if (validated.failed()) ZQRecordEditorRound::reportFailure(*services_.session.bus, validated.failure(), texts);
    // What the paste gave is not validated by the paste.
    clearValidation();
  }
  const ZQBatchTexts t(texts);
  // Both counts can differ for good reasons: five rows of which three match and one of these
  // changes nothing give 2 out of 5.
  outcome.infos.push_back(t.pastedOutOf(std::to_string(outcome.pastedIds.size()), std::to_string(outcome.rowCount)));
  // Replaces the marks of the former paste, also with an empty list. A clipboard read that failed
  // returned earlier and leaves the old marks.
  pastedIds_ = outcome.pastedIds;
  busy_ = false;
  notifyListeners();
  const bool some = !outcome.pastedIds.empty();
  const bool errors = !outcome.errors.empty();
  // The title goes by whether anything was pasted, the kind of event below by whether there were
  // errors. A partly successful paste is thus titled as pasted but fired as an error event.
  std::string title(some ? t.dataPasted() : errors ? t.pastedDataEmpty() : t.pastedDataEmptyOrKnown());
  std::string message = title;
  for (const auto& line : outcome.errors) message += "\n" + line;
  for (const auto& line : outcome.infos) message += "\n" + line;
  // Runs on the assembled message, after the lines are joined, so that a "--" inside the texts
  // also becomes a line break.
  message = replaceAll(std::move(message), "--", "\n");
  if (errors) {
    services_.session.bus->fire(SimpleErrorEvent(message));
  } else {
    services_.session.bus->fire(SimpleInfoEvent(message));
  }
}

// ---- Closing ----

void ZQBatchRecordEditorModel::cancel() { close(); }

// Only asks for the stop by the component id; the model stays alive until its owner disposes it.
void ZQBatchRecordEditorModel::close() { services_.session.bus->fire(ZQApplicationStopEvent(info_->componentId)); }

void ZQBatchRecordEditorModel::dispose() {
  // The guard is disposed before the base class, so that no resumed step notifies through a
  // notifier that is already disposed.
  guard_.dispose();
  releaseLocks();
  ChangeNotifier::dispose();
}

void ZQBatchRecordEditorModel::releaseLocks() {
  if (released_) return;
  // Set before the call, so dispose followed by the destructor releases the locks once.
  released_ = true;
  ZQRecordEditorRound::releaseLocks(services_.session.client, services_.session.user.get(), parameters_->className(), recordIds_, false);
}

}  // namespace tavrix
