#pragma once

// What the two spreadsheet export dialogs share: the session's objects they
// work with, the options form's made-up metadata definitions (the options
// are a TavrixDummyRecord edited in a metadata container), the spreadsheet
// formats, the download of the produced file and the export file name
// "<customer>_<kind>_<local time, path-safe>.<extension>".

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/translations/tavrix_text.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"

namespace tavrix {

class Client;
class DateTime;
class EventBus;
class TavrixMetadataDefinition;
class TavrixStorageDescriptionResult;
class ZQApplicationsStore;
class ZQUserInfoModel;

struct ZQExportServices {
  Client* client = nullptr;
  EventBus* bus = nullptr;
  std::shared_ptr<ZQUserInfoModel> user{};
  std::shared_ptr<ZQApplicationsStore> applications{};
  // The locale of the date and number formatting ("nl_NL").
  std::function<std::string()> locale{};
  // The catalogue of the texts shown (kept for the whole run).
  const TavrixText* texts = &TavrixText::in(TextLanguage::en);
  // Reports a failure (the error-reporting mixin by default).
  std::function<void(std::exception_ptr)> reportError{};
  // The current time (DateTime::now by default).
  std::function<DateTime()> clock{};
};

// What both exports' models are: a change notifier that closes its dialog
// once, with "yes" or "no", and then stays quiet.
class ZQExportModel : public engine::view::ChangeNotifier {
 public:
  static constexpr int kCloseDelay = 500;
  ~ZQExportModel() override;
  bool closed() const { return closed_; }
  // Stops everything bound to the model.
  void dispose() override;
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 protected:
  ZQExportModel(ZQExportServices services, std::function<void(const std::string&)> close);
  // Closes the dialog with the answer (once; nothing after dispose).
  void closeWith(const std::string& answer);
  // The same, half a second later (the Cancel button's look first).
  void closeLater(const std::string& answer);
  void changed();
  bool disposed() const { return disposed_; }

  ZQExportServices services_;

 private:
  std::function<void(const std::string&)> close_;
  bool closed_ = false;
  bool disposed_ = false;

 protected:
  // Declared last: disposed first.
  engine::async::LifetimeGuard guard_;
};

namespace ZQExportOptions {

struct Field {
  std::string name;
  std::string sortKey;
  std::string inputType;
  std::string valueType;
  std::string english;
  std::string dutch;
  Value settings{};
};
// A definition of the options form, not stored on the service.
std::shared_ptr<TavrixMetadataDefinition> definition(const Field& field);

// The format choice "fileExtension" (sort key "Z03"): "tsv" by default,
// then html, ods and xlsx, each labelled in Dutch only (the look-up falls
// back to it).
std::shared_ptr<TavrixMetadataDefinition> formatDefinition(const std::string& htmlLabel);
Value spreadsheets(const std::string& htmlLabel);
// "batchEditable" and "emptyAllowed" off.
Value plainSettings();

// "<customer>_<kind>_<time>.<extension>"; "default" without a customer.
std::string filename(const std::optional<std::string>& customer, const std::string& kind, const DateTime& now,
                     const std::string& extension);

// Downloads the produced file into the downloads folder, with its progress
// in the status line of the active application; completes when the transfer
// is over (FileIo reports its outcome).
engine::async::Future<void> download(const ZQExportServices& services, const TavrixStorageDescriptionResult& result,
                                     std::optional<std::string> name = std::nullopt);

void report(const ZQExportServices& services, std::exception_ptr failure);
DateTime now(const ZQExportServices& services);

}  // namespace ZQExportOptions

}  // namespace tavrix
