#pragma once

// What the editor's Validate and Save do, without a screen. Both write the
// parameters' definition (compact JSON) and the composer's JSON into the
// held template record ("_templateDefinition", "_filenameComposer"; only
// the documents that changed, see ZQImpositionStoredTemplate), then
// validate a clone of it on the service in the current locale and let the
// customer's validation provider look at it. Neither runs while the stored
// documents cannot be read and the user has not started anew.
//
// - Validate announces the outcome ("All fields are valid", or the number
//   of invalid fields) and publishes the report to the forms, a clean one
//   too, so that fields an earlier report marked are cleared.
// - Save does the same with a report that has errors; with a clean one it
//   updates the record and closes the editor only when the service answers
//   true; false is announced as "not saved" and the editor stays open.
// - While either runs the round is busy: the buttons are disabled and a
//   second press starts nothing.
// - A service exception is announced by its localised text (Save adds the
//   service's message as detail); every other failure goes to the error
//   reporting (ZQErrorHandlingMixin).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"

namespace tavrix {

class Client;
class EventBus;
class TavrixFile;
class TavrixText;
class TavrixValidationResult;
class ValidationProvider;
class ZQDatabaseObjectModel;
class ZQImpositionStoredTemplate;
class ZQValidationReportModel;

struct ZQImpositionEditorServices {
  Client* client = nullptr;
  EventBus* bus = nullptr;
  std::shared_ptr<const ValidationProvider> validationProvider{};
  // The forms' report (the session's root one).
  std::shared_ptr<ZQValidationReportModel> reportModel{};
  // The application to stop when the editor closes, if one is active.
  std::function<std::optional<std::string>()> activeApplicationId{};
  std::function<std::string()> locale{};
  // Where a failure that is no service exception goes; none: the error
  // reporting (ZQErrorHandlingMixin::doReportErrorResult).
  std::function<void(std::exception_ptr)> reportFailure{};
};

class ZQImpositionEditorRound : public engine::view::ChangeNotifier {
 public:
  ZQImpositionEditorRound(ZQImpositionEditorServices services, std::shared_ptr<ZQDatabaseObjectModel> record,
                          std::shared_ptr<ZQImpositionStoredTemplate> stored);
  ~ZQImpositionEditorRound() override;

  bool busy() const { return busy_; }
  // Validate and Save may run: the stored documents were read, or are
  // replaced.
  bool maySave() const;
  // Something would be stored that is not: a document or a record field.
  bool unsaved() const;
  engine::async::Future<void> validate(const TavrixText& texts);
  engine::async::Future<void> save(const TavrixText& texts);
  // Stops the active application (Cancel, and a saved template).
  void close();
  void dispose() override;

  // Writes both fields into the held record and gives a clone of it.
  std::shared_ptr<TavrixFile> prepareRecord();

 private:
  engine::async::Future<void> run(const TavrixText& texts, bool saving);
  // The service's report, or none when the call failed (and was reported).
  engine::async::Future<std::shared_ptr<TavrixValidationResult>> validated(const std::shared_ptr<TavrixFile>& clone,
                                                                          const TavrixText& texts, bool saving);
  void announce(const TavrixValidationResult& report, const TavrixText& texts);
  // Hands the report to the forms, which show its errors at their fields.
  void publish(const TavrixValidationResult& report) const;
  void setBusy(bool busy);
  void reportOther(std::exception_ptr failure) const;

  ZQImpositionEditorServices services_;
  std::shared_ptr<ZQDatabaseObjectModel> record_;
  std::shared_ptr<ZQImpositionStoredTemplate> stored_;
  // The held record as it was opened, to tell its fields' changes.
  std::string openedRecord_;
  bool busy_ = false;
  // Last, so that it goes first.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
