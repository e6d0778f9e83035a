#pragma once

// The steps every record editor slide-out takes with its record, without a
// screen: collect the form into the record (busy), wait 500 ms so that the
// busy state shows, validate on the service in the current language, then
// insert or update, and close by firing ZQApplicationStopEvent with the
// slide-out's id; a report with errors is shown beside the fields and
// announced, and the record is not written. The file, e-mail and folder
// editors derive from it and fill in what their service calls and rules are.
//
// The slide-out's state owns its round, hands it the form (the metadata
// container, through ZQRecordEditorForm) and rebuilds whenever the round
// notifies. Disposing the round releases the record's lock on the service,
// but only while a user is signed in and connected.
//
//   round_ = std::make_unique<ZQFolderRecordEditorRound>(services, info, folder);
//   round_->setForm(form);
//   round_->addListener([this] { setState(); });
//   ...ZQSaveButton::make({.onPressed = [this] { round_->save(texts); }, .disabled = !round_->canSave()})

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/slideouts/zq_session_services.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class IDatabaseObject;
class IMetadataEditorState;
class TavrixText;
class TavrixValidationResult;
class ZQCustomerConfiguration;
class ZQMetadataCallbackProviders;
class ZQUserInfoModel;

// The shared objects of the session that an editor round works with.
struct ZQRecordEditorServices {
  ZQSessionServices session{};
  std::shared_ptr<const ZQMetadataCallbackProviders> providers{};
  std::shared_ptr<const ZQCustomerConfiguration> customerConfiguration{};
  // The application holds the customer's label documents.
  bool hasLabelDocuments = false;
  // The locale the service validates in ("en_US", "nl_NL").
  std::function<std::string()> locale{};
};

// The form a round reads: the metadata container while it is shown.
struct ZQRecordEditorForm {
  // The container has a state.
  std::function<bool()> mounted{};
  // The record with every editor's value written in.
  std::function<std::shared_ptr<IDatabaseObject>()> fetchData{};
  // The editor of a field, or none.
  std::function<IMetadataEditorState*(const std::string& name)> editor{};
  // Recomputes which fields the visibility rules hide.
  std::function<void()> updateVisibilityTargets{};
  // The fields whose editors show input that gives no value of the field.
  std::function<std::vector<std::string>()> unreadFields{};
};

class ZQRecordEditorRound : public engine::view::ChangeNotifier {
 public:
  static constexpr int kCollectDelay = 500;

  ZQRecordEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                      std::shared_ptr<IDatabaseObject> record, std::string className);
  ~ZQRecordEditorRound() override;

  void setForm(ZQRecordEditorForm form) { form_ = std::move(form); }

  const std::shared_ptr<IDatabaseObject>& record() const { return record_; }
  const std::shared_ptr<IDatabaseObject>& originalEntity() const { return original_; }
  const std::shared_ptr<const TavrixValidationResult>& report() const { return report_; }
  const ZQApplicationInfoPtr& applicationInfo() const { return info_; }
  bool busy() const { return busy_; }
  bool changed() const { return changed_; }
  bool hasErrors() const;
  // Save is offered: a field changed, nothing runs and the report is clean.
  bool canSave() const { return changed_ && !busy_ && !hasErrors(); }

  // The users and user groups chosen in their rows; written into the record
  // at every collection of the form, which does not carry them.
  void setUserIds(std::vector<std::int64_t> ids);
  void setUserGroupIds(std::vector<std::int64_t> ids);

  // Validate: collect, 500 ms, validate, show and announce the report.
  engine::async::Future<void> validate(const TavrixText& texts);
  // Save: collect, 500 ms, then the update branch for a record the store
  // holds and the insert branch for any other; editNext asks the record list
  // for the next record after a successful write.
  engine::async::Future<void> save(const TavrixText& texts, bool editNext = false);
  // Cancel: close without writing (the file editor may write back first).
  virtual engine::async::Future<void> cancel();
  // Next: close and ask for the next record.
  void next();
  // A field changed in the form.
  virtual void valueChanged(const std::string& fieldName, const TavrixText& texts);

  // Stops everything bound to the round and releases the lock (once).
  virtual void dispose() override;

  // Fires ZQApplicationStopEvent with the slide-out's id.
  void close();

  // Releases the lock of the record (0 for a record without id) for the
  // effective customer and user, only while a user is signed in and
  // connected; a failure goes to the error reporting when reportFailure.
  static void releaseLock(const ZQSessionServices& services, const std::string& className,
                          std::int64_t recordId, bool reportFailure);
  // The same for several records at once (the batch editor, copy-to, the
  // template replacement): one unlockMultiple call.
  static void releaseLocks(Client* client, const ZQUserInfoModel* user, const std::string& className,
                           const std::vector<std::int64_t>& recordIds, bool reportFailure);
  // Reports a failed call on the bus: the localised text of a service
  // exception as SimpleErrorEvent (its message as detail when withDetail),
  // the text of any other error as SimpleErrorEvent; nothing for a disposal.
  static void reportFailure(EventBus& bus, std::exception_ptr failure, const TavrixText& texts,
                            bool withDetail = false);
  // Fires RequestEditNextEvent when the description asks for edit-next,
  // editNext is set and the record has an id.
  void requestEditNext(bool editNext);

 protected:
  // ---- What the editors fill in ----
  virtual engine::async::Future<std::shared_ptr<TavrixValidationResult>> callValidate(
      const std::shared_ptr<IDatabaseObject>& record) = 0;
  virtual bool isStored(const IDatabaseObject& record) const = 0;
  // After a clean validation of a stored record.
  virtual engine::async::Future<void> writeStored(const TavrixText& texts, bool editNext) = 0;
  // After a clean validation of a new record.
  virtual engine::async::Future<void> writeNew(const TavrixText& texts, bool editNext) = 0;
  // The editor's own rules, added to the service's report (save or validate).
  virtual void addOwnRules(TavrixValidationResult& report, bool onSave, const TavrixText& texts) {}
  // Run after the service's validation on Validate (the customer's rule).
  virtual engine::async::Future<void> afterValidate() { return engine::async::Future<void>::value(); }
  // Whether a validation failure carries the service's message as detail.
  virtual bool failureDetailOnInsert() const { return false; }
  // Whether the announcement of a report names the errors of fields that
  // the slide-out does not show (a record's own field without a definition),
  // and whether it shows a field: by default, the form has its editor.
  virtual bool namesUnshownFields() const { return false; }
  virtual bool fieldShown(const std::string& field) const;
  // Whether a failed release of the lock is reported.
  virtual bool reportsUnlockFailure() const { return true; }
  // A validate or save round starts (the form is collected), or it ended
  // with the slide-out still open: the file editor holds its automatic
  // refresh back in between.
  virtual void roundStarted() {}
  virtual void roundEnded() {}

  // Collects the form: busy, the container's data with the chosen ids.
  // False (and nothing done) while the form is not shown.
  bool collect();
  // Clears busy and reports a service failure: the localised text of a
  // service exception as SimpleErrorEvent, anything else only clears busy.
  void failed(std::exception_ptr failure, const TavrixText& texts, bool withDetail = false);
  void setBusy(bool busy);
  // The end of a write: a failed call clears busy and goes to the error
  // reporting, an update answered false clears busy and tells that the
  // record was not saved (the edits stay in the form); otherwise the editor
  // closes.
  engine::async::Future<void> closeAfterUpdate(engine::async::Future<bool> updating, const TavrixText& texts);
  engine::async::Future<void> closeAfterInsert(engine::async::Future<std::int64_t> inserting);
  void setReport(std::shared_ptr<const TavrixValidationResult> report);
  // The report is shown and announced.
  void showReport(const std::shared_ptr<TavrixValidationResult>& report, const TavrixText& texts);
  void setRecord(std::shared_ptr<IDatabaseObject> record) { record_ = std::move(record); }
  void markChanged() { changed_ = true; }
  std::string locale() const;
  const ZQRecordEditorForm& form() const { return form_; }

  ZQRecordEditorServices services_;

 private:
  engine::async::Future<void> runValidate(const TavrixText& texts);
  engine::async::Future<void> runSave(const TavrixText& texts, bool editNext);
  // With a field whose editor shows input that gives no value of the field
  // (which a save would drop): the refusal at that field, and true.
  bool refusedForUnreadInput(const TavrixText& texts);
  void releaseLock();

  ZQApplicationInfoPtr info_;
  std::shared_ptr<IDatabaseObject> record_;
  std::shared_ptr<IDatabaseObject> original_;
  std::string className_;
  std::shared_ptr<const TavrixValidationResult> report_;
  std::optional<std::vector<std::int64_t>> userIds_, userGroupIds_;
  ZQRecordEditorForm form_;
  bool busy_ = false;
  bool changed_ = false;
  bool released_ = false;

 protected:
  // Last, so that it goes first.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
