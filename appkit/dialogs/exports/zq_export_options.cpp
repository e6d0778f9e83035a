/*
 * Supplies the life cycle of an export model and the helpers around a run. The model announces
 * changes until it is disposed and gives its answer at most once, at once or after a delay. The
 * helpers build the option fields, name the file, download it and report failures, taking what
 * they need from the services passed in and keeping no state of their own.
 */
#include "appkit/dialogs/exports/zq_export_options.h"

#include <chrono>
#include <utility>

#include "core/formatters/date_time_extension.h"
#include "core/json/json_blob.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/services/file_io.h"
#include "core/translations/tavrix_text.h"
#include "core/values/date_time.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/scaffold/applications/zq_applications_store.h"

namespace tavrix {

ZQExportModel::ZQExportModel(ZQExportServices services, std::function<void(const std::string&)> close)
    : services_(std::move(services)), close_(std::move(close)) {}

// Runs this class's dispose even if the owner never called it; after an earlier call it does
// nothing.
ZQExportModel::~ZQExportModel() { dispose(); }

void ZQExportModel::dispose() {
  if (disposed_) return;
  // The flag is set first, so closeWith and changed are already silent while the guard and the
  // notifier are taken down.
  disposed_ = true;
  guard_.dispose();
  ChangeNotifier::dispose();
}

void ZQExportModel::closeWith(const std::string& answer) {
  if (closed_ || disposed_) return;
  // Set before listeners and callback run, so a call that comes back in here returns at once and
  // listeners already see closed() as true.
  closed_ = true;
  changed();
  if (close_) close_(answer);
}

void ZQExportModel::closeLater(const std::string& answer) {
  // The delayed step goes through the guard because the model may be disposed in the meantime. If
  // closeWith ran first, its answer stands and this one is dropped.
  engine::async::Future<void>::delayed(std::chrono::milliseconds(kCloseDelay))
      .then(guard_.bind([this, answer] { closeWith(answer); }));
}

void ZQExportModel::changed() {
  if (!disposed_) notifyListeners();
}

std::shared_ptr<TavrixMetadataDefinition> ZQExportOptions::definition(const Field& field) {
  auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  d->name = field.name;
  d->sortKey = field.sortKey;
  d->inputType = field.inputType;
  d->valueType = field.valueType;
  d->active = true;
  d->label = JsonBlob::fromMap(Value::map({{"en_US", Value(field.english)}, {"nl_NL", Value(field.dutch)}}));
  // Settings that are not a map, such as the default of Field, are replaced by the plain ones.
  d->settings = JsonBlob::fromMap(field.settings.isMap() ? field.settings : plainSettings());
  return d;
}

std::shared_ptr<TavrixMetadataDefinition> ZQExportOptions::formatDefinition(const std::string& htmlLabel) {
  return definition(Field{.name = "fileExtension",
                          .sortKey = "Z03",
                          .inputType = "ComboBox",
                          .valueType = "String",
                          .english = "Spreadsheet",
                          .dutch = "Spreadsheet",
                          .settings = spreadsheets(htmlLabel)});
}

Value ZQExportOptions::plainSettings() {
  return Value::map({{"batchEditable", Value(false)}, {"emptyAllowed", Value(false)}});
}

Value ZQExportOptions::spreadsheets(const std::string& htmlLabel) {
  // The English label is left null on purpose of the look-up, which falls back to the Dutch one;
  // no option is marked selected, as defaultValue makes the choice.
  auto option = [](const char* sortKey, const char* value, const std::string& label) {
    return Value::map({{"sortKey", Value(sortKey)},
                       {"value", Value(value)},
                       {"label", Value::map({{"en_US", Value()}, {"nl_NL", Value(label)}})},
                       {"active", Value(true)},
                       {"selected", Value(false)},
                       {"key", Value("")}});
  };
  return Value::map({{"batchEditable", Value(false)},
                     {"emptyAllowed", Value(false)},
                     {"defaultValue", Value("tsv")},
                     {"objects", Value::list({option("0", "tsv", "Generic (tsv)"), option("1", "html", htmlLabel),
                                              option("2", "ods", "OpenDocument (ods)"),
                                              option("3", "xlsx", "MS Excel (xlsx)")})}});
}

std::string ZQExportOptions::filename(const std::optional<std::string>& customer, const std::string& kind,
                                      const DateTime& now, const std::string& extension) {
  // A missing and an empty customer are treated alike: kind "files" with extension "ods" gives
  // "default_files_<time>.ods".
  const std::string name = customer && !customer->empty() ? *customer : "default";
  return name + "_" + kind + "_" + DateTimeExtension::toPathSuitableString(now) + "." + extension;
}

engine::async::Future<void> ZQExportOptions::download(const ZQExportServices& services,
                                                      const TavrixStorageDescriptionResult& result,
                                                      std::optional<std::string> name) {
  // Without an active application the id is empty and the download still goes ahead.
  const std::string applicationId =
      services.applications && services.applications->activeId() ? *services.applications->activeId() : "";
  const TavrixText& texts = *services.texts;
  // Client and texts are dereferenced unchecked, so both must be set. Services and result are
  // references, so the caller has to keep them alive until the future completes.
  co_await FileIo::instance().writeUploadToDownloadFolder(services.client->http(), applicationId, texts, result,
                                                          std::move(name));
}

void ZQExportOptions::report(const ZQExportServices& services, std::exception_ptr failure) {
  if (services.reportError) {
    services.reportError(failure);
  } else {
    ZQErrorHandlingMixin::doReportErrorResult(failure);
  }
}

DateTime ZQExportOptions::now(const ZQExportServices& services) {
  return services.clock ? services.clock() : DateTime::now();
}

}  // namespace tavrix
