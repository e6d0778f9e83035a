/*
 * Keeps the form of an order run, derives fields from the chosen sheets, and starts and follows
 * the run at the service. Changes come in through container1Changed(), which fills dependent
 * fields and reloads the columns of a changed sheet, or otherContainerChanged(), which just
 * rechecks completeness. Both run computeIncomplete(). process() sends parameters() and returns;
 * talkback() messages then carry the log, the progress and the end of the run. doDisable() and
 * doEnable() bracket the loading of a sheet and the run, and a silence timer ends a run that is no
 * longer heard from.
 */
#include "applications/shop/zq_simple_order_processor.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "applications/shop/zq_order_processor_columns.h"
#include "applications/shop/zq_shop_texts.h"
#include "core/json/json_object_v2.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "core/translations/tavrix_text.h"
#include "core/values/errors.h"
#include "core/values/record_ids.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_generic_progress_talkback.h"
#include "protocol/messages/tavrix_simple_order_processor_parameters.h"
#include "protocol/messages/tavrix_simple_order_processor_result.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

engine::log::Logger& processorLog() { return engine::log::Logger::get("ZQSimpleOrderProcessorApp"); }

// The fields that hold a chosen sheet column. They are blanked together when another sheet is
// picked, so no name from the old sheet reaches parameters().
const char* const kColumnFields[] = {"filiaalNaamColumn", "filiaalNummerColumn", "ritColumn",
                                     "volgnummerColumn",  "plaatsnaamColumn",    "straatColumn",
                                     "postcodeColumn",    "firstMediaColumn",    "lastMediaColumn"};

std::string lower(std::string text) {
  // The cast matters: std::tolower is undefined for negative char values, which bytes above 127
  // are where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool isSpreadsheet(const std::string& name) {
  const auto dot = name.rfind('.');
  const std::string extension = lower(dot == std::string::npos ? name : name.substr(dot + 1));
  return extension == "xlsx" || extension == "xlsm" || extension == "ods" || extension == "csv" || extension == "tsv";
}

}  // namespace

ZQSimpleOrderProcessor::ZQSimpleOrderProcessor(Setup setup)
    : setup_(std::move(setup)), form_(IDatabaseObject::forClass(EntityClass::TavrixDummyRecord)) {}

ZQSimpleOrderProcessor::~ZQSimpleOrderProcessor() = default;

void ZQSimpleOrderProcessor::dispose() {
  // The timer stops first, so giveUp() cannot run against a disposed object.
  silence_.cancel();
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

std::int64_t ZQSimpleOrderProcessor::customerId() const {
  return setup_.user ? setup_.user->customerId().value_or(0) : 0;
}

void ZQSimpleOrderProcessor::report(std::exception_ptr failure) const {
  if (setup_.reportError) {
    setup_.reportError(failure);
  } else {
    ZQErrorHandlingMixin::doReportErrorResult(failure);
  }
}

// ---- The form ----

Value ZQSimpleOrderProcessor::value(const std::string& key) const { return form_->getField(key); }

std::string ZQSimpleOrderProcessor::text(const std::string& key) const {
  const Value v = value(key);
  // A missing field or another type reads as empty text, so callers need no type check.
  return v.isString() ? v.asString() : std::string();
}

bool ZQSimpleOrderProcessor::flag(const std::string& key) const {
  const Value v = value(key);
  return v.isBool() && v.asBool();
}

bool ZQSimpleOrderProcessor::holdsRecordId(const std::string& key) const { return isRecordId(value(key)); }

// Changes the form without telling listeners; the caller has to notify once its fields agree.
void ZQSimpleOrderProcessor::setValue(const std::string& key, Value v) { form_->setField(key, v); }

// ---- Templates and choices ----

void ZQSimpleOrderProcessor::setTemplates(Templates templates) {
  templates_ = std::move(templates);
  notifyListeners();
}

ea::Future<void> ZQSimpleOrderProcessor::loadTemplates() {
  if (!setup_.client) co_return;
  if (setup_.folders && setup_.files) {
    if (auto folder = setup_.folders->findByName(kImpositionFolder)) {
      // The fetched files are not used here; isOneUpTemplate() and impositionTemplate() later look
      // up the linked file in the same store.
      auto fetching = setup_.files->fetch(Value(folder->id.value_or(0)));
      co_await guard_.bind(fetching);
    }
  }
  auto asking = setup_.client->tavrixSimpleOrderProcessor.getImpositionTemplates(customerId());
  const auto answer = co_await ea::outcomeOf(guard_, asking);
  // Unanswered, the view keeps showing its progress; the failure is reported.
  if (answer.failed()) {
    report(answer.failure());
    co_return;
  }
  Templates templates;
  for (const auto& [name, definition] : answer.value()) {
    // One unreadable definition costs that template alone: it is logged and left out, and the loop
    // goes on.
    try {
      templates.emplace_back(name, ZQImpositionParametersModel::fromJsonObject(*JsonObjectV2::fromJsonString(definition)));
    } catch (...) {
      processorLog().warning("template " + name + " has no readable definition");
    }
  }
  setTemplates(std::move(templates));
}

Value ZQSimpleOrderProcessor::templateChoices() const {
  std::vector<Value> objects{Value(orderProcessorChoice("", "--", "").toMap())};
  for (const auto& [name, model] : templates_) objects.push_back(Value(orderProcessorChoice(name, name, "").toMap()));
  return Value::map({{"objects", Value::list(std::move(objects))}});
}

Value ZQSimpleOrderProcessor::columnChoices(const std::string& key) const {
  std::vector<Value> objects;
  for (const auto& c : columns_) objects.push_back(Value(c.toMap()));
  return Value::map({{"defaultValue", Value(text(key))}, {"objects", Value::list(std::move(objects))}});
}

bool ZQSimpleOrderProcessor::isOneUpTemplate() const {
  std::shared_ptr<ZQImpositionParametersModel> chosen;
  const auto named = [&](const std::string& name) -> std::shared_ptr<ZQImpositionParametersModel> {
    for (const auto& [n, model] : templates_) {
      if (n == name) return model;
    }
    return nullptr;
  };
  // A linked file goes before the template chosen by name, which is tried when the link leads to
  // no known template.
  if (holdsRecordId("templateLink") && setup_.files) {
    if (auto file = setup_.files->findById(toRecordId(value("templateLink")))) chosen = named(file->name);
  }
  if (!chosen) chosen = named(text("template"));
  if (!chosen) return false;
  // A missing row or column count is taken as 1: 1 by nothing gives 1 and is one-up, 2 by nothing
  // gives 2 and is not.
  const auto count = [](const Value& v) { return v.isNum() ? v.asNum() : 1.0; };
  return count(chosen->rows()) * count(chosen->columns()) == 1.0;
}

// ---- Changes ----

ea::Future<void> ZQSimpleOrderProcessor::container1Changed(std::string changedField) {
  // A change here outdates the finished run and the last refusal, so both go before the rest is
  // worked out.
  finished_ = false;
  refusal_.reset();
  setValue("spreadsheetValidationErrors", Value(ValueMap::make()));
  // doNotSort overrules sortByStackHeight, and filialenInSeparateOutputFiles brings
  // noodpakkettenInSeparateOutputFiles with it, whatever was set there.
  if (flag("doNotSort")) setValue("sortByStackHeight", Value(false));
  if (flag("filialenInSeparateOutputFiles")) setValue("noodpakkettenInSeparateOutputFiles", Value(true));
  if (holdsRecordId("templateLink") && setup_.files) {
    auto fetching = setup_.files->fetchById(value("templateLink"));
    auto file = co_await guard_.bind(fetching);
    // The name check keeps repeated changes from adding the same file twice.
    if (file && std::none_of(templates_.begin(), templates_.end(), [&](const auto& t) { return t.first == file->name; })) {
      // A file without a definition counts as one-up (rows and columns missing).
      std::shared_ptr<ZQImpositionParametersModel> model;
      try {
        // The definition may be stored as JSON text or as a map; another type counts as an empty
        // map.
        const Value definition = file->getField("_templateDefinition");
        auto object = definition.isString() ? JsonObjectV2::fromJsonString(definition.asString())
                                            : JsonObjectV2::fromMap(definition.isMap() ? definition : Value(ValueMap::make()));
        model = ZQImpositionParametersModel::fromJsonObject(*object);
      } catch (...) {
        model = ZQImpositionParametersModel::fromJsonObject(*JsonObjectV2::create());
      }
      templates_.emplace_back(file->name, std::move(model));
    }
  }
  updateNoodpakkettenFolderFromSpreadsheet();
  updateSpreadsheetFolderFromNoodpakketten();
  updateMediaFolder();
  updateOrdernummer();
  // Runs after the derived fields are set, because completeness depends on media_folder.
  validate();
  // Columns are read again just when their own sheet changed, as updateSpreadsheetColumns() blanks
  // the columns the user chose.
  if (changedField == "spreadsheetId") {
    updateSpreadsheetColumns();
  } else if (changedField == "noodpakkettenId") {
    auto loading = updateNoodpakkettenColumns();
    co_await guard_.bind(loading);
  }
  processorLog().finest("ZQSimpleOrderProcessorApp " + form_->toString());
}

void ZQSimpleOrderProcessor::otherContainerChanged() {
  // A typed order number or a chosen column changes nothing else that is
  // shown: the view is told only when Process or the download changes, so
  // that the field being typed in keeps the keyboard.
  const bool wasFinished = std::exchange(finished_, false);
  const bool wasIncomplete = incomplete_;
  incomplete_ = computeIncomplete();
  if (wasFinished || wasIncomplete != incomplete_) notifyListeners();
  processorLog().finest("ZQSimpleOrderProcessorApp " + form_->toString());
}

bool ZQSimpleOrderProcessor::computeIncomplete() const {
  // Either sheet is enough. A template may be missing when filialenInSeparateOutputFiles is set,
  // but a media folder is needed in each case.
  const bool noSheet = !holdsRecordId("spreadsheetId") && !holdsRecordId("noodpakkettenId");
  const bool noMedia = !holdsRecordId("media_folder");
  const bool noTemplate =
      text("template").empty() && !holdsRecordId("templateLink") && !flag("filialenInSeparateOutputFiles");
  return noSheet || noMedia || noTemplate;
}

void ZQSimpleOrderProcessor::validate() {
  incomplete_ = computeIncomplete();
  notifyListeners();
}

std::shared_ptr<TavrixValidationResult> ZQSimpleOrderProcessor::validationErrors(const ZQShopTexts& texts) const {
  std::vector<std::shared_ptr<TavrixValidationError>> report;
  if (refusal_) {
    std::string_view message;
    switch (refusal_->kind) {
      case SheetRefusal::notASpreadsheet: message = texts.notASpreadsheet(); break;
      case SheetRefusal::cannotBeRead: message = texts.spreadsheetCannotBeRead(); break;
      case SheetRefusal::hasNoColumns: message = texts.spreadsheetHasNoColumns(); break;
    }
    // The path names the form field, as in "/spreadsheetId". Without a refusal the report is
    // empty.
    report.push_back(TavrixValidationError::create({.instancePath = "/" + refusal_->field, .message = std::string(message)}));
  }
  return TavrixValidationResult::create({.report = std::move(report)});
}

// ---- Derived values ----

void ZQSimpleOrderProcessor::updateNoodpakkettenFolderFromSpreadsheet() {
  // Acts when the spreadsheet is the one sheet chosen, and copies its parent folder to
  // noodpakketten_folder; the next method does the reverse.
  if (!holdsRecordId("spreadsheetId") || holdsRecordId("noodpakkettenId") || !setup_.files) return;
  if (auto file = setup_.files->findById(toRecordId(value("spreadsheetId")))) {
    setValue("noodpakketten_folder", Value(file->parentId.value_or(0)));
  }
}

void ZQSimpleOrderProcessor::updateSpreadsheetFolderFromNoodpakketten() {
  if (!holdsRecordId("noodpakkettenId") || holdsRecordId("spreadsheetId") || !setup_.files) return;
  if (auto file = setup_.files->findById(toRecordId(value("noodpakkettenId")))) {
    setValue("spreadsheet_folder", Value(file->parentId.value_or(0)));
  }
}

std::shared_ptr<IDatabaseObject> ZQSimpleOrderProcessor::sourceFile() const {
  if (!setup_.files) return nullptr;
  // The spreadsheet goes before noodpakkettenId when both are set. The lookup reads the store, so
  // a file not held there gives null.
  const char* key = holdsRecordId("spreadsheetId") ? "spreadsheetId" : holdsRecordId("noodpakkettenId") ? "noodpakkettenId" : nullptr;
  if (!key) return nullptr;
  return setup_.files->findById(toRecordId(value(key)));
}

void ZQSimpleOrderProcessor::updateMediaFolder() {
  if (holdsRecordId("media_folder")) return;
  auto file = sourceFile();
  if (!file || !setup_.folders) return;
  const std::int64_t folder = file->parentId.value_or(0);
  const auto children = setup_.folders->findByParentId(Value(folder));
  // A sheet in folder 5 with the single subfolder 8 gives 8; with no subfolder or several it gives
  // 5. A folder already chosen is kept.
  if (children.size() == 1) {
    setValue("media_folder", Value(children.front()->id.value_or(folder)));
  } else {
    setValue("media_folder", Value(folder));
  }
}

void ZQSimpleOrderProcessor::updateOrdernummer() {
  // A number already filled in is kept; otherwise the name of the folder that holds the sheet is
  // used.
  if (!text("ordernummer").empty()) return;
  auto file = sourceFile();
  if (!file || !setup_.folders || !file->parentId) return;
  if (auto folder = setup_.folders->findById(*file->parentId)) setValue("ordernummer", Value(folder->name));
}

ZQShopTexts ZQSimpleOrderProcessor::texts() const {
  // Built anew on each call, so a change of language takes effect with the next text.
  return ZQShopTexts(setup_.language ? setup_.language() : TextLanguage::en);
}

void ZQSimpleOrderProcessor::refuseSheet(const std::string& field, SheetRefusal kind) {
  // The kind is kept next to the finished JSON, so validationErrors() can word the same refusal in
  // another language later.
  refusal_ = Refusal{field, kind};
  setValue("spreadsheetValidationErrors", Value(validationErrors(texts())->toJson()));
}

ea::Future<void> ZQSimpleOrderProcessor::updateSpreadsheetColumns() {
  // Everything read from the former sheet goes before the first co_await, so nothing of it shows
  // while the new one loads.
  columns_.clear();
  for (const char* field : kColumnFields) setValue(field, Value(std::string()));
  refusal_.reset();
  setValue("spreadsheetValidationErrors", Value(ValueMap::make()));
  setValue("spreadsheetEntity", Value(ValueMap::make()));
  doDisable();
  try {
    std::shared_ptr<TavrixFile> file;
    if (holdsRecordId("spreadsheetId") && setup_.files) {
      auto fetching = setup_.files->fetchById(value("spreadsheetId"));
      file = co_await guard_.bind(fetching);
    }
    if (file && isSpreadsheet(file->name)) {
      setValue("spreadsheetEntity", Value(file->toJson()));
      auto loading = loadColumns();
      co_await guard_.bind(loading);
      // Tried again because the first attempt may have run before the store held this file.
      updateOrdernummer();
    } else if (file) {
      refuseSheet("spreadsheetId", SheetRefusal::notASpreadsheet);
    }
  } catch (const ea::DisposedError&) {
    // After disposal nothing may be touched, so this leaves without reaching doEnable(). Other
    // failures are reported and still end the busy state.
    throw;
  } catch (...) {
    report(std::current_exception());
  }
  doEnable();
}

ea::Future<void> ZQSimpleOrderProcessor::loadColumns() {
  if (!holdsRecordId("spreadsheetId") || !setup_.client) co_return;
  const std::int64_t userId = setup_.user ? setup_.user->userId().value_or(0) : 0;
  // The service reads a temporary copy of the file, so the copy has to exist before the columns
  // are asked for.
  auto copying = setup_.client->tavrixTempFile.createFromFileId(customerId(), userId, toRecordId(value("spreadsheetId")));
  const auto copy = co_await ea::outcomeOf(guard_, copying);
  if (copy.failed()) {
    report(copy.failure());
    co_return;
  }
  if (!copy.value()) co_return;
  auto reading = setup_.client->tavrixSpreadsheetProcessor.getColumns(customerId(), copy.value());
  const auto columns = co_await ea::outcomeOf(guard_, reading);
  // An answer of another shape (the service could not read the sheet) and
  // a sheet without columns are said at the field; a failed call is
  // reported.
  std::optional<SheetRefusal> refused;
  if (columns.failed()) {
    // A stored exception shows its type only when rethrown, which is why the two cases are split
    // by catch.
    try {
      std::rethrow_exception(columns.failure());
    } catch (const TypeError& odd) {
      processorLog().warning(std::string("columns: ") + odd.what());
      refused = SheetRefusal::cannotBeRead;
    } catch (...) {
      report(columns.failure());
      co_return;
    }
  } else if (std::none_of(columns.value().begin(), columns.value().end(), [](const std::string& c) { return !c.empty(); })) {
    // Reached for an empty list and for one of blank names such as ["", ""]; one filled name is
    // enough to go on.
    refused = SheetRefusal::hasNoColumns;
  }
  if (refused) {
    refuseSheet("spreadsheetId", *refused);
    notifyListeners();
    co_return;
  }
  setColumnTexts(columns.value());
}

void ZQSimpleOrderProcessor::setColumnTexts(const std::vector<std::string>& texts) {
  auto columns = orderProcessorColumns(texts);
  columns_ = std::move(columns.choices);
  // The defaults are set before listeners hear of the new columns, so choices and selected values
  // match.
  for (const auto& [field, text] : columns.defaults) setValue(field, Value(text));
  notifyListeners();
}

ea::Future<void> ZQSimpleOrderProcessor::updateNoodpakkettenColumns() {
  doDisable();
  refusal_.reset();
  setValue("spreadsheetValidationErrors", Value(ValueMap::make()));
  setValue("noodpakkettenEntity", Value(ValueMap::make()));
  try {
    std::shared_ptr<TavrixFile> file;
    if (holdsRecordId("noodpakkettenId") && setup_.files) {
      auto fetching = setup_.files->fetchById(value("noodpakkettenId"));
      file = co_await guard_.bind(fetching);
    }
    if (file && isSpreadsheet(file->name)) {
      // Unlike the spreadsheet, this sheet just has its entity stored: its columns are not read
      // and columns_ stays as it was.
      setValue("noodpakkettenEntity", Value(file->toJson()));
      updateOrdernummer();
    } else if (file) {
      refuseSheet("noodpakkettenId", SheetRefusal::notASpreadsheet);
    }
  } catch (const ea::DisposedError&) {
    throw;
  } catch (...) {
    report(std::current_exception());
  }
  doEnable();
}

// ---- The run ----

void ZQSimpleOrderProcessor::doDisable() {
  busy_ = true;
  // A new run or sheet load withdraws the finished state of the previous run.
  finished_ = false;
  notifyListeners();
}

void ZQSimpleOrderProcessor::doEnable() {
  // Stopping the timer here keeps giveUp() from firing after a run has ended; progress_ goes back
  // to -1.
  silence_.cancel();
  busy_ = false;
  progress_ = -1;
  creatingOutput_ = false;
  notifyListeners();
}

std::string ZQSimpleOrderProcessor::impositionTemplate() const {
  std::string out = text("template");
  // A linked file decides first: text is sent as it is, a map is turned into JSON, and otherwise
  // the template field's text is returned.
  if (holdsRecordId("templateLink") && setup_.files) {
    if (auto file = setup_.files->findById(toRecordId(value("templateLink")))) {
      const Value definition = file->getField("_templateDefinition");
      if (definition.isString()) return definition.asString();
      if (definition.isMap()) return JsonObjectV2::fromMap(definition)->toString();
      return out;
    }
  }
  for (const auto& [name, model] : templates_) {
    if (name == out) return model->toJsonText();
  }
  // A name without a loaded template is sent unchanged.
  return out;
}

std::shared_ptr<TavrixSimpleOrderProcessorParameters> ZQSimpleOrderProcessor::parameters() const {
  const auto id = [&](const char* key) -> std::int64_t {
    const Value v = value(key);
    // An unset id becomes 0, and a fraction is cut off: 12.0 gives 12.
    return v.isNum() ? static_cast<std::int64_t>(v.asNum()) : 0;
  };
  return TavrixSimpleOrderProcessorParameters::create(
      {.customerId = customerId(),
       .spreadsheetFileId = id("spreadsheetId"),
       .noodpakkettenFileId = id("noodpakkettenId"),
       .mediaFolderId = id("media_folder"),
       .ordernummer = text("ordernummer"),
       .impositionTemplate = impositionTemplate(),
       .filiaalNaamColumn = text("filiaalNaamColumn"),
       .filiaalNummerColumn = text("filiaalNummerColumn"),
       .firstMediaColumn = text("firstMediaColumn"),
       .lastMediaColumn = text("lastMediaColumn"),
       .volgnummerColumn = text("volgnummerColumn"),
       .straatColumn = text("straatColumn"),
       .plaatsnaamColumn = text("plaatsnaamColumn"),
       .postcodeColumn = text("postcodeColumn"),
       .ritColumn = text("ritColumn"),
       .filialenInSeparateOutputFiles = flag("filialenInSeparateOutputFiles"),
       .noodpakkettenInSeparateOutputFiles = flag("noodpakkettenInSeparateOutputFiles"),
       .sortByStackHeight = flag("sortByStackHeight"),
       .doNotSort = flag("doNotSort"),
       .dryRun = flag("dryRun"),
       .tightMatch = flag("tightMatch"),
       .outJetpress = false,
       .outNexpress = false,
       .locale = setup_.locale ? setup_.locale() : std::string("en_US"),
       .talkbackAddress = setup_.talkbackAddress});
}

ea::Future<void> ZQSimpleOrderProcessor::process() {
  doDisable();
  if (setup_.log) {
    // Cleared before the run starts, so the lines of the earlier run are gone before the new ones
    // come in.
    auto clearing = setup_.log->actions().clear.call();
    co_await guard_.bind(clearing);
  }
  if (!setup_.client) co_return;
  auto running = setup_.client->tavrixSimpleOrderProcessor.doProcess(parameters());
  // talkback() restarts this limit with each message for this address while busy_ is set, so it
  // measures silence and not the length of the run.
  silence_ = ea::Timer::run(setup_.silence, guard_.bind([this] { giveUp(); }));
  // Not awaited: the run ends with the service's ready talkback. A run that
  // cannot start ends here, with its failure in the log.
  running.then(guard_.bind([this](const std::shared_ptr<TavrixSimpleOrderProcessorResult>&) {}))
      .catchError(guard_.bind([this](std::exception_ptr failure) {
        silence_.cancel();
        report(failure);
        doEnable();
      }));
}

void ZQSimpleOrderProcessor::giveUp() {
  // Whole minutes, rounded down: a limit of 150 seconds is told as 2.
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(setup_.silence).count();
  processorLog().warning("no talkback for " + std::to_string(setup_.silence.count()) + " ms: the run is given up");
  if (setup_.log) {
    setup_.log->actions().add.call(
        ZQLogInfo(std::string(texts().processingGivenUp(std::to_string(minutes))), {.severity = ErrorSeverity::error}));
  }
  doEnable();
}

ea::Future<void> ZQSimpleOrderProcessor::talkback(const TavrixGenericProgressTalkback& message) {
  // Messages for another address are dropped before they touch the timer or the log.
  if (message.talkbackAddress != setup_.talkbackAddress) co_return;
  // The service still works on the run: its time limit starts anew.
  if (busy_) silence_ = ea::Timer::run(setup_.silence, guard_.bind([this] { giveUp(); }));
  // Copied before the first co_await: message is a reference, and its object may be gone when the
  // coroutine resumes.
  const std::optional<std::string> text = message.message;
  const std::optional<std::int64_t> percent = message.percent;
  if (message.ready.value_or(false)) {
    // Stopped before the folder lookup, so giveUp() cannot strike a finished run while that is
    // pending.
    silence_.cancel();
    finished_ = true;
    if (setup_.client && holdsRecordId("media_folder")) {
      auto finding = setup_.client->tavrixFolderPersister.findByName(customerId(), toRecordId(value("media_folder")),
                                                                     "output");
      const auto found = co_await ea::outcomeOf(guard_, finding);
      if (!found.failed() && found.value()) outputFolderId_ = found.value()->id.value_or(0);
    }
    // Comes after the lookup, so listeners told by it find a located outputFolderId_ already set;
    // finished_ stays true, since doDisable() is what clears it.
    doEnable();
  }
  if (text) {
    // Percentages count once this phrase has been seen: 40 before it leaves progress_ at -1, 40
    // after it is shown. doEnable() resets the flag.
    if (!creatingOutput_) creatingOutput_ = text->find("Creating output files") != std::string::npos;
    if (setup_.log) {
      auto adding = setup_.log->actions().add.call(ZQLogInfo(*text));
      co_await guard_.bind(adding);
    }
  }
  if (percent && creatingOutput_) progress_ = static_cast<int>(*percent);
  notifyListeners();
}

ea::Future<void> ZQSimpleOrderProcessor::clear() {
  // A new record drops the derived fields too, so updateMediaFolder() and updateOrdernummer(),
  // which keep filled values, can work them out afresh.
  form_ = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
  refusal_.reset();
  notifyListeners();
  if (setup_.log) {
    auto clearing = setup_.log->actions().clear.call();
    co_await guard_.bind(clearing);
  }
}

}  // namespace tavrix
