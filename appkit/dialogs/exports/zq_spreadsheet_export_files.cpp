/*
 * Drives the spreadsheet export of files or users: keeps the options, derives the footer counts
 * from them, and runs the single export the dialog allows. The constructor fills in default
 * options, and optionsChanged() takes edits and recounts the columns. exportNow() gathers ids,
 * fields and header rows, calls the persister for the kind, downloads the result and closes with
 * an answer, while cancel() closes without calling the service. Both set processing_, which
 * nothing here sets back, so whichever comes first shuts out the other.
 */
#include "appkit/dialogs/exports/zq_spreadsheet_export_files.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "core/values/date_time.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& filesExportLog() { return engine::log::Logger::get("ZQSpreadsheetExportDialog"); }

// Keeps empty parts, so the number of parts is the number of separators plus one: "a__b" gives
// "a", "" and "b", and an empty name gives one empty part. createExportHeaders() relies on this
// when it asks for exactly five parts.
std::vector<std::string> split(const std::string& name, char separator) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t hit; (hit = name.find(separator, at)) != std::string::npos; at = hit + 1) {
    parts.push_back(name.substr(at, hit - at));
  }
  parts.push_back(name.substr(at));
  return parts;
}

// The child map under the key, or none.
ValueMapPtr childOf(const ValueMapPtr& map, const std::string& key) {
  // The child may be held as a plain map or as a JSON object. An empty child counts as none, as
  // does a value of another type, so callers need just the null check.
  if (!map) return nullptr;
  const Value child = map->get(key);
  ValueMapPtr found;
  if (child.isMap()) found = child.asMap();
  if (child.isJsonObject() && child.asJsonObject()) found = child.asJsonObject()->toMap();
  return found && !found->empty() ? found : nullptr;
}

}  // namespace

ZQSpreadsheetExportFiles::ZQSpreadsheetExportFiles(ZQExportServices services, ZQSpreadsheetExportFilesSources sources,
                                                   ZQSpreadsheetExportFilesParams params,
                                                   std::function<void(const std::string&)> close)
    : ZQExportModel(std::move(services), std::move(close)),
      sources_(std::move(sources)),
      params_(std::move(params)),
      options_(IDatabaseObject::forClass<TavrixDummyRecord>(EntityClass::TavrixDummyRecord)) {
  ZQTracerMixin::trace(filesExportLog());
  // The options must be in place before the count is taken, because updateMaximumColumnCount()
  // reads "selected" through option().
  options_->setField("filtered", Value(false));
  options_->setField("selected", Value(false));
  options_->setField("fileExtension", Value("tsv"));
  updateMaximumColumnCount();
}

// The names here are the keys under which the constructor and optionsChanged() keep the values, so
// a renamed option has to change in all of these places.
std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQSpreadsheetExportFiles::definitions() {
  using Field = ZQExportOptions::Field;
  return {ZQExportOptions::definition(Field{.name = "filtered", .sortKey = "Z01", .inputType = "CheckBox",
                                            .valueType = "bool", .english = "Filtered list contents",
                                            .dutch = "Gefilterde lijst inhoud"}),
          ZQExportOptions::definition(Field{.name = "selected", .sortKey = "Z02", .inputType = "CheckBox",
                                            .valueType = "bool", .english = "Selected fields only",
                                            .dutch = "Geselecteerde velden"}),
          ZQExportOptions::formatDefinition("HTML")};
}

// Takes over just the values of the expected type. A missing option, or an empty file extension,
// leaves the earlier choice standing. The count is renewed before changed(), so that whoever is
// told reads a footer that fits the new options.
void ZQSpreadsheetExportFiles::optionsChanged(const IDatabaseObject& data) {
  for (const char* name : {"filtered", "selected"}) {
    const Value v = data.getField(name);
    if (v.isBool()) options_->setField(name, v);
  }
  const Value extension = data.getField("fileExtension");
  if (extension.isString() && !extension.asString().empty()) options_->setField("fileExtension", extension);
  updateMaximumColumnCount();
  filesExportLog().finest("maximumColumnCount: " + std::to_string(maximumColumnCount_));
  changed();
}

void ZQSpreadsheetExportFiles::updateMaximumColumnCount() {
  // The list's fields are counted as they stand, without the check for active definitions that
  // fieldsToRender() makes.
  if (option("selected")) {
    maximumColumnCount_ = static_cast<int>(params_.fields.size());
    return;
  }
  // countDefinitions() adds to the member, so it has to start from zero. The early returns below
  // then leave a count of 0 when a store, the folder or its id is missing, or when the folder is
  // not in the store.
  maximumColumnCount_ = 0;
  if (params_.kind == ZQSpreadsheetExportKind::users) {
    countDefinitions(sources_.users ? sources_.users->findAll() : std::vector<std::shared_ptr<IDatabaseObject>>{});
    return;
  }
  if (!params_.folder || !params_.folder->id || !sources_.folders || !sources_.files || !sources_.definitions) return;
  if (!sources_.folders->findById(*params_.folder->id)) return;
  std::vector<std::shared_ptr<IDatabaseObject>> files;
  for (auto& file : sources_.files->findByParentId(Value(*params_.folder->id))) files.push_back(file);
  countDefinitions(files);
}

// The distinct active definitions the records carry.
void ZQSpreadsheetExportFiles::countDefinitions(const std::vector<std::shared_ptr<IDatabaseObject>>& records) {
  if (!sources_.definitions) return;
  // The set counts a definition once however many records carry it. Records with the ids 1, 2 and
  // 2, 3 give 1, 2, 3, and if 3 is inactive or unknown the count grows by two. A record without a
  // list of ids adds nothing.
  std::set<std::int64_t> ids;
  for (const auto& record : records) {
    for (auto id : record->metadataDefinitionIds.value_or(std::vector<std::int64_t>{})) ids.insert(id);
  }
  for (auto id : ids) {
    auto definition = sources_.definitions->findById(id);
    if (definition && definition->active) ++maximumColumnCount_;
  }
}

// Returns a reference into params_, so it holds as long as this model does. The footer and the
// export both ask here and so agree on the rows.
const std::vector<std::int64_t>& ZQSpreadsheetExportFiles::exportIds() const {
  return option("filtered") ? params_.filteredRecordIds : params_.unfilteredRecordIds;
}

std::string ZQSpreadsheetExportFiles::footerText() const {
  const TavrixText& texts = *services_.texts;
  return texts.rowCount(static_cast<long long>(exportIds().size())) + ", " + texts.fieldCount(maximumColumnCount_);
}

std::vector<std::string> ZQSpreadsheetExportFiles::fieldsToRender() const {
  std::vector<std::string> fields{"name", "filiaalnaam", sources_.regionField};
  for (const auto& field : params_.fields) {
    // Compares with the three leading fields only, which keep their places in front. With region
    // field "r" and the list fields "size", "name", the result is "name", "filiaalnaam", "r",
    // "size". begin() is fetched anew each round because push_back may move the elements.
    if (std::find(fields.begin(), fields.begin() + 3, field) == fields.begin() + 3) fields.push_back(field);
  }
  // Runs last, so the leading three are dropped too when they have no active definition. Without a
  // definitions store nothing remains.
  std::erase_if(fields, [this](const std::string& name) {
    auto definition = sources_.definitions ? sources_.definitions->findByName(name) : nullptr;
    return !definition || !definition->active;
  });
  return fields;
}

ZQSpreadsheetExportFiles::HeaderRows ZQSpreadsheetExportFiles::createExportHeaders() const {
  HeaderRows rows{ValueMap::make(), ValueMap::make(), ValueMap::make()};
  // This first pass takes names that merely start with a prefix. The exact comparison of the first
  // part follows below.
  std::vector<std::string> names;
  if (sources_.definitions) {
    for (const auto& prefix : sources_.labelPrefixes) {
      for (const auto& definition : sources_.definitions->find()) {
        if (definition->active && definition->name.rfind(prefix, 0) == 0) names.push_back(definition->name);
      }
    }
  }
  const ValueMapPtr document = sources_.labels ? sources_.labels->toMap() : nullptr;
  // Without labels the three rows still go out, each as an empty map.
  if (!document || document->empty()) return rows;
  const auto& prefixes = sources_.labelPrefixes;
  for (const auto& name : names) {
    const auto part = split(name, '_');
    // A name counts when it has five parts and the first is a prefix. For "P_a_b_c_d" the rows get
    // the "_text" of a, of b under a, and of c under b; the fifth part is not looked up.
    if (part.size() != 5 || std::find(prefixes.begin(), prefixes.end(), part[0]) == prefixes.end()) continue;
    std::vector<std::string> texts;
    ValueMapPtr cursor = document;
    for (std::size_t level = 1; level <= 3 && cursor; ++level) {
      ValueMapPtr child = childOf(cursor, part[level]);
      // A region's entry may be named by the part and the prefix together.
      if (level == 1 && !child) child = childOf(document, part[1] + part[0]);
      // A missing child ends the loop through the cursor. If b is missing under a, row 0 has a
      // text for the name and rows 1 and 2 have no entry for it.
      cursor = child;
      if (cursor) {
        texts.push_back(cursor->get("_text").toString());
      } else {
        filesExportLog().finest("cursor does not contain key " + part[level] + " for " + name);
      }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) rows[i]->set(name, Value(texts[i]));
  }
  return rows;
}

ea::Future<void> ZQSpreadsheetExportFiles::exportNow() {
  ZQTracerMixin::trace(filesExportLog());
  // The flag is set before the first co_await, so a second call made while the service is working
  // returns here.
  if (processing_ || closed()) co_return;
  processing_ = true;
  changed();
  const auto& user = services_.user;
  std::vector<JsonBlobPtr> headers;
  for (const auto& row : createExportHeaders()) headers.push_back(JsonBlob::fromMap(Value(row)));
  std::shared_ptr<TavrixStorageDescriptionResult> result;
  bool failed = false;
  try {
    const bool users = params_.kind == ZQSpreadsheetExportKind::users;
    const auto customerId = user ? user->customerId().value_or(0) : 0;
    // An empty list is sent when "selected" is off.
    const auto fields = option("selected") ? fieldsToRender() : std::vector<std::string>{};
    const std::string locale = services_.locale ? services_.locale() : std::string("en_US");
    auto exporting =
        users ? services_.client->tavrixUserPersister.export_(customerId, exportIds(), extension(), headers, fields, locale)
              : services_.client->tavrixFilePersister.export_(customerId, exportIds(), extension(), headers, fields,
                                                              locale);
    result = co_await guard_.bind(exporting);
    // Thrown inside the try, so an empty answer is reported and closes the dialog just as a failed
    // call does.
    if (!result) throw std::runtime_error("The export gave no file");
    // The file name takes its time here, after the service has answered, not when the export was
    // started.
    auto downloading = ZQExportOptions::download(
        services_, *result,
        params_.kind == ZQSpreadsheetExportKind::users
            ? usersExportFilename(user ? user->customerName() : std::nullopt, ZQExportOptions::now(services_), extension())
            : exportFilename(user ? user->customerName() : std::nullopt, params_.folder ? params_.folder->name : "",
                       ZQExportOptions::now(services_), extension()));
    co_await guard_.bind(downloading);
  } catch (...) {
    // The error is kept as a flag, so that success and failure both reach the one closeWith()
    // below.
    ZQExportOptions::report(services_, std::current_exception());
    failed = true;
  }
  ZQTracerMixin::trace(filesExportLog(), "export ready");
  // The users export says "yes" once it has ended, however it ended.
  closeWith(failed && params_.kind == ZQSpreadsheetExportKind::files ? "no" : "yes");
}

void ZQSpreadsheetExportFiles::cancel() {
  ZQTracerMixin::trace(filesExportLog());
  // A running export cannot be cancelled. Setting the flag also keeps an export from starting
  // between this call and the close.
  if (processing_ || closed()) return;
  processing_ = true;
  changed();
  closeLater("no");
}

std::string ZQSpreadsheetExportFiles::exportFilename(const std::optional<std::string>& customer,
                                                     const std::string& folderName, const DateTime& now,
                                                     const std::string& extension) {
  // Without a folder exportNow() passes an empty name, and the middle part is then just "files_".
  return ZQExportOptions::filename(customer, "files_" + folderName, now, extension);
}

std::string ZQSpreadsheetExportFiles::usersExportFilename(const std::optional<std::string>& customer,
                                                          const DateTime& now, const std::string& extension) {
  // As the administration's JSON exports: a customer's name may hold
  // separators and blanks.
  return StringExtension::toSafeFilename(ZQExportOptions::filename(customer, "users", now, extension));
}

// A missing value, or one that is not a bool, counts as off.
bool ZQSpreadsheetExportFiles::option(const char* name) const {
  const Value v = options_->getField(name);
  return v.isBool() && v.asBool();
}

// Falls back to the constructor's default, so the service and the file name get a non-empty
// extension.
std::string ZQSpreadsheetExportFiles::extension() const {
  const Value v = options_->getField("fileExtension");
  return v.isString() && !v.asString().empty() ? v.asString() : std::string("tsv");
}

}  // namespace tavrix
