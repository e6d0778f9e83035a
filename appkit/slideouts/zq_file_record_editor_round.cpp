/*
 * Runs the editing rounds of one file record: opening, validating, saving, cancelling, live
 * refreshing and downloading. Awaited service calls go through guard_, so dispose() or the
 * destructor can end a suspended coroutine with DisposedError, which the catch blocks here pass on
 * untouched. A field change travels through valueChanged() into the check methods and then, for
 * some users, into a debounced refresh. The refresh renders the edited record, and the preview
 * pages load when the service's message or a timer says so. The footer's busy state links these
 * paths, so a path that sets it must also lead to setBusy(false), directly or through the previews
 * listener.
 */
#include "appkit/slideouts/zq_file_record_editor_round.h"

#include <algorithm>

#include "appkit/slideouts/zq_file_preview_pages.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/slideouts/zq_validation_summary.h"
#include "core/events/app_events.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/models/shared/app_helpers.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/services/file_io.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_preview_changed.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& logger() { return engine::log::Logger::get("ZQFileRecordEditorSlideout"); }

// An empty optional equals none of the literals, so a record without a file type is no template.
bool isTemplateType(const std::optional<std::string>& type) {
  return type == "lettrix" || type == "blocks" || type == "imposition";
}

// Gives the name of the field that holds the region, which is "regio" when there is no customer
// configuration.
std::string regionField(const ZQRecordEditorServices& services) {
  return services.customerConfiguration ? services.customerConfiguration->metaDnaRegio() : "regio";
}

}  // namespace

// The payload must not be null, because it is cloned before anything else. The round edits the
// clone, so the caller's object keeps its values. file() can be used in the body because the base
// class already holds the record by then.
ZQFileRecordEditorRound::ZQFileRecordEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                                                 std::shared_ptr<TavrixFile> payload, ZQFileRecordEditorVariant variant)
    : ZQRecordEditorRound(std::move(services), std::move(info), payload->clone(), "TavrixFile"), variant_(variant) {
  previews_ = std::make_unique<ZQFilePreviewPages>(*services_.session.client, services_.session.files, services_.session.definitions);
  // A notification from the preview pages is what normally ends the busy state of a refresh;
  // runRefresh() itself leaves it on after a successful rendering.
  previews_->addListener([this] {
    setBusy(false);
  });
  parent_ = ZQSlideoutRecords::parentWithContext(*services_.session.folders, file()->parentId);
}

ZQFileRecordEditorRound::~ZQFileRecordEditorRound() {
  // Disposing the guard comes first, so that no bound coroutine or timer callback goes on with a
  // round that is being destroyed.
  guard_.dispose();
  previewChanged_.cancel();
}

// The static cast relies on every record given to setRecord() being a TavrixFile.
std::shared_ptr<TavrixFile> ZQFileRecordEditorRound::file() const {
  return std::static_pointer_cast<TavrixFile>(record());
}

bool ZQFileRecordEditorRound::hasPreviews() const {
  return variant_ == ZQFileRecordEditorVariant::file && FileTypesHelper::hasValidFileType(*record()) &&
         file()->fileType == "blocks";
}

// The future of findRoot() can be dropped because that method reports its own failures, while
// loadPreviews() hands its failures on and needs reportOnError().
void ZQFileRecordEditorRound::start() {
  if (services_.hasLabelDocuments) findRoot();
  previewChanged_ = services_.session.bus->on<ServiceMessageEvent<TavrixPreviewChanged>>().listen(
      [this](const std::shared_ptr<const ServiceMessageEvent<TavrixPreviewChanged>>& event) {
        // The bus carries messages for other records too. A record that had no id when the editor
        // opened matches none of them.
        if (!originalEntity()->id || event->message->id != *originalEntity()->id) return;
        logger().finest("preview changed");
        // The awaited message has come, so the fallback timer of runRefresh() is stopped;
        // otherwise the pages would be loaded a second time.
        previewTimer_.cancel();
        loadPreviews();
      });
  ZQErrorHandlingMixin::reportOnError(loadPreviews());
}

ea::Future<void> ZQFileRecordEditorRound::loadPreviews() {
  if (variant_ == ZQFileRecordEditorVariant::email) {
    // No pages to load: the load ends at once, and with it a refresh's busy state.
    setBusy(false);
    return ea::Future<void>::value();
  }
  return previews_->load(file());
}

// Looks up the topmost folder, keeps its name for the visibility rules and decides on tabs. When
// no root is found, the name stays empty, withTabs_ stays false and onWithTabs is not called.
ea::Future<void> ZQFileRecordEditorRound::findRoot() {
  setBusy(true);
  try {
    auto finding = services_.session.folders->findRootForId(file()->parentId.value_or(0));
    auto root = co_await guard_.bind(finding);
    if (root) {
      rootFolderName_ = root->name;
      // Without providers only a root folder named "DNA" gives tabs. The names must match exactly,
      // including case.
      const auto tabFolders = services_.providers ? services_.providers->foldersForFilesWithTabs()
                                                  : std::vector<std::string>{"DNA"};
      withTabs_ = std::find(tabFolders.begin(), tabFolders.end(), root->name) != tabFolders.end();
      setRecord(file()->clone());
    }
    setBusy(false);
    // The host is told last, when the name, the tabs flag and the busy state are already settled,
    // so it can read them from its callback.
    if (root && onWithTabs) onWithTabs(withTabs_);
  } catch (const ea::DisposedError&) {
    // This handler must stand before the general one, which would report the disposal as an error
    // and call setBusy() on a round that has ended.
    throw;
  } catch (...) {
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    setBusy(false);
  }
}

ea::Future<std::shared_ptr<TavrixValidationResult>> ZQFileRecordEditorRound::callValidate(
    const std::shared_ptr<IDatabaseObject>& record) {
  return services_.session.client->tavrixFilePersister.validate(std::static_pointer_cast<TavrixFile>(record), locale());
}

// An id alone is not enough: a record whose id the files store does not know counts as not stored.
bool ZQFileRecordEditorRound::isStored(const IDatabaseObject& record) const {
  return record.id && services_.session.files->findById(*record.id) != nullptr;
}

void ZQFileRecordEditorRound::addOwnRules(TavrixValidationResult& report, bool onSave, const TavrixText& texts) {
  if (variant_ == ZQFileRecordEditorVariant::email) return;
  const auto& type = file()->fileType;
  // An "imposition" file has to meet the name rule only when it is saved; a plain validation lets
  // it through, while "lettrix" and "blocks" files are checked both times.
  const bool covered = type == "lettrix" || type == "blocks" || (onSave && type == "imposition");
  if (covered) ZQValidationSummary::applyPdfNameRule(report, file()->name, texts);
}

// Runs the customer's own validation, if there is one, and drops the record it returns, so only a
// failure of the future reaches the caller. runRefresh() uses it in the same way before rendering.
ea::Future<void> ZQFileRecordEditorRound::afterValidate() {
  if (!services_.providers || !services_.providers->validationProvider) return ea::Future<void>::value();
  return services_.providers->validationProvider->doValidate(*record()).then(
      [](const std::shared_ptr<IDatabaseObject>&) {});
}

// Updates a record the store already knows, then has its fields synchronised, and only then
// closes. Failures of either call are not caught here and go to the caller.
ea::Future<void> ZQFileRecordEditorRound::writeStored(const TavrixText& texts, bool editNext) {
  const bool email = variant_ == ZQFileRecordEditorVariant::email;
  auto updating = services_.session.client->tavrixFilePersister.update(file(), true);
  if (!co_await guard_.bind(updating)) {
    // The service kept the record as it was: the edits stay in the form.
    setBusy(false);
    services_.session.bus->fire(SimpleErrorEvent(ZQValidationSummary::notSaved(file()->name, texts)));
    // This path returns without closing the slide-out, so the round is ended by hand; a refresh
    // that was held back during the save is scheduled again here.
    roundEnded();
    co_return;
  }
  // The last argument tells the service whether the record has preview pages, which holds only for
  // "blocks" files outside the e-mail variant.
  auto syncing = services_.session.client->tavrixFilePersister.syncFieldsById(
      file()->customerId, file()->id.value_or(0), !email && hasPreviews());
  co_await guard_.bind(syncing);
  close();
  if (!email) requestEditNext(editNext);
}

// Inserts the record and, except for the e-mail variant, leaves closing and the edit-next request
// to afterInsert().
ea::Future<void> ZQFileRecordEditorRound::writeNew(const TavrixText& texts, bool editNext) {
  auto inserting = services_.session.client->tavrixFilePersister.insert(file(), true);
  const std::int64_t newId = co_await guard_.bind(inserting);
  if (variant_ == ZQFileRecordEditorVariant::email) {
    close();
    co_return;
  }
  auto after = afterInsert(newId, editNext, texts);
  co_await guard_.bind(after);
}

// For a "lettrix" file, gets the PDF files built either on the server or in the formatter; other
// types go straight to closing. texts is held by reference across the awaits, so it has to outlive
// this coroutine.
ea::Future<void> ZQFileRecordEditorRound::afterInsert(std::int64_t newId, bool editNext, const TavrixText& texts) {
  if (file()->fileType == "lettrix") {
    // The record is stored by now: whatever fails from here on is reported
    // and the slide-out still closes, so that a second Save cannot insert
    // the same record again. A queue that cannot be asked counts as one
    // without a generator, and the formatter builds the PDF files.
    auto counting = services_.session.client->tavrixRabbitMq.getConsumerCount(kLettrixQueue);
    // outcomeOf() turns a failure into a value instead of an exception, which is what lets the
    // code run on to close() below.
    const auto counted = co_await ea::outcomeOf(guard_, counting);
    if (counted.failed()) ZQErrorHandlingMixin::doReportErrorResult(counted.failure());
    const std::int64_t consumers = counted.valueOr(0);
    const bool generator = services_.session.configuration && services_.session.configuration->lettrixGeneratorAvailable();
    // The server is used only when the generator is available and something listens on its queue.
    // With the generator available and 2 consumers the server rebuilds; with 0 consumers, or after
    // a failed count, the formatter opens.
    if (!generator || consumers == 0) {
      if (openFormatter) {
        auto formatting = openFormatter(newId);
        // The slide-out stays open until the formatter's future completes, whether it succeeds or
        // fails.
        const auto formatted = co_await ea::outcomeOf(guard_, formatting);
        if (formatted.failed()) ZQErrorHandlingMixin::doReportErrorResult(formatted.failure());
      }
    } else {
      if (auto stored = services_.session.files->findById(newId)) {
        // The rebuild is started but not awaited: the slide-out closes meanwhile, and a failure is
        // reported on its own.
        ZQErrorHandlingMixin::reportOnError(services_.session.client->tavrixLettrix.update(stored));
      }
      if (showMessage) showMessage(std::string(texts.rebuildingPdfFilesOnTheServer()));
    }
  }
  close();
  requestEditNext(editNext);
}

ea::Future<void> ZQFileRecordEditorRound::cancel() { return runCancel(); }

ea::Future<void> ZQFileRecordEditorRound::runCancel() {
  auto original = std::static_pointer_cast<TavrixFile>(originalEntity());
  // Writes back only when the version moved on since the editor opened; for equal versions or
  // files without previews, cancelling just closes.
  if (hasPreviews() && original->version != file()->version) {
    // The copy takes the original's fields but the current version. If the record was opened at
    // version 3 and now stands at 5, the old content is written as version 5, and originalEntity()
    // itself stays unchanged.
    auto restored = original->copyWith();
    restored->version = file()->version;
    try {
      // A missing, zero or negative id means there is no row to update, so the original is
      // inserted instead.
      if (restored->id && *restored->id > 0) {
        auto writing = services_.session.client->tavrixFilePersister.update(restored, true);
        co_await guard_.bind(writing);
      } else {
        auto writing = services_.session.client->tavrixFilePersister.insert(restored, true);
        co_await guard_.bind(writing);
      }
    } catch (const ea::DisposedError&) {
      throw;
    } catch (...) {
      // A failed write-back is reported but does not keep the slide-out open.
      ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    }
  }
  close();
}

ea::Future<std::optional<std::string>> ZQFileRecordEditorRound::downloadVolatile(const TavrixText& texts,
                                                                               std::string applicationId) {
  return runDownload(texts, std::move(applicationId));
}

ea::Future<std::optional<std::string>> ZQFileRecordEditorRound::runDownload(const TavrixText& texts,
                                                                          std::string applicationId) {
  const auto& user = services_.session.user;
  // Holding the pointer keeps this record for the error message below, even if setRecord()
  // replaces the edited one during the await.
  const auto record = file();
  // The customer comes from the signed-in user, and from the record only when there is no user. A
  // missing id is sent as 0.
  auto creating = services_.session.client->tavrixTempFile.createFromVolatileFileId(
      user ? user->customerId().value_or(0) : record->customerId, user ? user->userId().value_or(0) : 0,
      record->id.value_or(0));
  const auto created = co_await ea::outcomeOf(guard_, creating);
  if (created.failed()) {
    ZQErrorHandlingMixin::doReportErrorResult(created.failure());
    co_return std::nullopt;
  }
  const auto& answer = created.value();
  // An empty answer is not a failed call: it means the physical file is missing, so the user gets
  // a message naming the record, and the caller gets nothing.
  if (!answer) {
    services_.session.bus->fire(SimpleErrorEvent(texts.physicalFileNamedDoesNotExist(record->name)));
    co_return std::nullopt;
  }
  const std::string name = volatileDownloadName(answer->name, DateTime::now().toLocal());
  auto writing = FileIo::instance().writeUploadToDownloadFolder(services_.session.client->http(), applicationId, texts,
                                                                *answer, name);
  // A failure while writing is not caught here; it reaches the caller through the returned future.
  co_return co_await guard_.bind(writing);
}

std::string ZQFileRecordEditorRound::volatileDownloadName(const std::string& name, const DateTime& at) {
  // Only the last dot splits the name, so "flyer.v2.pdf" has the stem "flyer.v2" and the extension
  // "pdf".
  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
  // Pads to two digits, so 7 becomes "07" and 14 stays "14".
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  std::string year = std::to_string(at.year());
  while (year.size() < 4) year.insert(year.begin(), '0');
  return stem + "-" + year + "-" + two(at.month()) + "-" + two(at.day()) + " " + two(at.hour()) + ":" +
         two(at.minute()) + ":" + two(at.second()) + "." + extension;
}

// Decides whether a field change starts a refresh. Nobody signed in means no refresh, and managers
// never get one. In the file variant the type must be one of the template types as well.
bool ZQFileRecordEditorRound::refreshesOnChange() const {
  const auto& user = services_.session.user;
  if (!user) return false;
  if (variant_ == ZQFileRecordEditorVariant::email) return user->isRootUser() && !user->isManager();
  return user->isNotImpersonatingCustomer() && !user->isManager() && isTemplateType(file()->fileType);
}

void ZQFileRecordEditorRound::valueChanged(const std::string& fieldName, const TavrixText& texts) {
  // The base class handles the change first; the checks below then compare the form with the
  // record and may replace it.
  ZQRecordEditorRound::valueChanged(fieldName, texts);
  // An exception in one check skips the checks after it but is only logged, so the refresh below
  // is still scheduled.
  try {
    checkActiveChanged(fieldName);
    checkNameChanged(fieldName);
    checkRegionChanged(fieldName);
    // Visibility comes last because it reads record(), which the checks before it may just have
    // replaced.
    checkVisibility(fieldName);
  } catch (const std::exception& e) {
    logger().finest(e.what());
  }
  if (refreshesOnChange()) {
    // Only the address is kept, for the timer and for roundEnded(), so the texts object must live
    // until the delayed refresh has run.
    refreshTexts_ = &texts;
    scheduleRefresh();
  }
}

void ZQFileRecordEditorRound::scheduleRefresh() {
  // The newly armed timer takes over any refresh that was still owed.
  refreshOwed_ = false;
  refreshTimer_ = ea::Timer::run(ea::Millis(kRefreshDebounce), guard_.bind([this] {
    // A round that runs meanwhile takes the footer; the refresh follows it.
    if (busy()) {
      // Nothing retries by itself after this; roundEnded() sees the flag and arms the timer again.
      refreshOwed_ = true;
      return;
    }
    refresh(*refreshTexts_);
  }));
}

// The user's Validate or Save goes first: a change's pending refresh would
// otherwise take the footer away between the press and the answer.
void ZQFileRecordEditorRound::roundStarted() {
  // With no refresh pending there is nothing to hold back, and refreshOwed_ keeps the value it
  // had.
  if (!refreshTimer_.isActive()) return;
  refreshTimer_.cancel();
  refreshOwed_ = true;
}

void ZQFileRecordEditorRound::roundEnded() {
  // An owed refresh waits the full debounce again instead of starting at once.
  if (refreshOwed_ && refreshTexts_) scheduleRefresh();
}

void ZQFileRecordEditorRound::checkActiveChanged(const std::string& fieldName) {
  if (fieldName != "active" || !form().mounted || !form().mounted()) return;
  auto* editor = form().editor ? form().editor("active") : nullptr;
  // When the editor already agrees with the record there is nothing to take over, and the
  // listeners are not disturbed.
  if (!editor || editor->getValue() == Value(record()->active)) return;
  setRecord(form().fetchData());
  notifyListeners();
}

// Keeps the sort key in step with a changed name. It needs the name, region and sort key editors
// together and does nothing if one is absent.
void ZQFileRecordEditorRound::checkNameChanged(const std::string& fieldName) {
  if (!services_.hasLabelDocuments || fieldName != "name" || !form().editor) return;
  auto* name = form().editor("name");
  auto* region = form().editor(regionField(services_));
  auto* sortKey = form().editor("sortKey");
  if (!name || !region || !sortKey || name->getValue().toString() == record()->name) return;
  // Only the name is put in upper case: "Flyer" with region "be" gives "FLYERbe". The value goes
  // into the editor, not yet into the record.
  sortKey->setValue(Value(text::toUpper(name->getValue().toString()) + region->getValue().toString()));
}

// Swaps the metadata fields of the old region for those of the new one and rebuilds the sort key.
// The old region is read from the record and the new one from the editor.
void ZQFileRecordEditorRound::checkRegionChanged(const std::string& fieldName) {
  const std::string field = regionField(services_);
  if (!services_.hasLabelDocuments || fieldName != field || !form().editor || !form().fetchData) return;
  auto* region = form().editor(field);
  if (!region) return;
  const std::string oldRegion = record()->getField(field, Value("")).toString();
  const std::string newRegion = region->getValue().toString();
  if (newRegion == oldRegion) return;
  // The form's record is the edited one, a cleared field included (a merge
  // would keep the value it held).
  auto merged = std::dynamic_pointer_cast<TavrixFile>(form().fetchData());
  if (!merged) return;
  std::vector<std::int64_t> oldIds, newIds;
  for (const auto& definition : services_.session.definitions->find()) {
    if (!definition->id) continue;
    // The underscore ends the prefix, so region "BE" takes "BE_title" but not "BEL_title". The
    // test for an empty region is needed because the prefix would otherwise be a bare "_",
    // matching every name that starts with one.
    if (!oldRegion.empty() && definition->name.starts_with(oldRegion + "_")) oldIds.push_back(*definition->id);
    if (!newRegion.empty() && definition->name.starts_with(newRegion + "_")) newIds.push_back(*definition->id);
  }
  auto ids = merged->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  // Old ids go out before new ones are appended, and ids of neither region keep their order: {1,
  // 7, 8} with old {7, 8} and new {9} becomes {1, 9}.
  std::erase_if(ids, [&](std::int64_t id) { return std::find(oldIds.begin(), oldIds.end(), id) != oldIds.end(); });
  ids.insert(ids.end(), newIds.begin(), newIds.end());
  merged->metadataDefinitionIds = std::move(ids);
  merged->sortKey = text::toUpper(merged->name) + merged->getField(field, Value("")).toString();
  // From here on record() holds the new region, so the next change is compared with that one.
  setRecord(merged);
}

void ZQFileRecordEditorRound::checkVisibility(const std::string& fieldName) {
  const auto& providers = services_.providers;
  if (!providers || !providers->hasOwnVisibilityProvider() || !form().updateVisibilityTargets) return;
  // rootFolderName_ is empty until findRoot() has found the folder, so an early change is judged
  // without it.
  if (providers->visibilityProvider->isVisibilitySource(fieldName, *record(), rootFolderName_)) {
    form().updateVisibilityTargets();
  }
}

ea::Future<void> ZQFileRecordEditorRound::refresh(const TavrixText& texts) { return runRefresh(texts); }

// Validates the form's record, renders it into volatile storage and arranges for the pages to be
// loaded afterwards. It does nothing while another round is busy.
ea::Future<void> ZQFileRecordEditorRound::runRefresh(const TavrixText& texts) {
  if (busy()) co_return;
  // Has to precede every later load, since the pages shown after a refresh come from the volatile
  // rendering.
  previews_->useVolatileStorage();
  if (!collect()) co_return;
  auto stored = originalEntity()->id ? services_.session.files->findById(*originalEntity()->id) : nullptr;
  if (!stored) {
    // A record that was never saved has nothing to render, and no message
    // will come to end the busy state: the footer is given back at once.
    setBusy(false);
    co_return;
  }
  // What is rendered is the record as the form holds it, every change and
  // every cleared field included.
  auto merged = std::static_pointer_cast<TavrixFile>(copyModel(*record()));
  try {
    auto validating = services_.session.client->tavrixFilePersister.validate(file(), locale());
    // The validation report is not used here; only a call that fails stops the rendering.
    co_await guard_.bind(validating);
    auto customerRule = afterValidate();
    co_await guard_.bind(customerRule);
    const auto customer = services_.session.user ? services_.session.user->customerId().value_or(0) : 0;
    auto rendering = services_.session.client->tavrixPdflibBlocks.toVolatilePDF(customer, file()->parentId.value_or(0), merged);
    co_await guard_.bind(rendering);
  } catch (const ea::DisposedError&) {
    throw;
  } catch (...) {
    failed(std::current_exception(), texts);
    // Returning here leaves previewTimer_ unset, so no pages are loaded for a rendering that
    // failed.
    co_return;
  }
  // A volatile edit loads its pages after a short 250 ms pause. Otherwise the timer is a 10-second
  // fallback that the preview-changed listener in start() cancels.
  if (variant_ == ZQFileRecordEditorVariant::file && applicationInfo()->volatileEdit) {
    previewTimer_ = ea::Timer::run(ea::Millis(kPreviewDebounce), guard_.bind([this] { loadPreviews(); }));
  } else {
    // The service's message ends the busy state; a lost one must not keep
    // the footer off for good.
    previewTimer_ = ea::Timer::run(ea::Millis(kPreviewWait), guard_.bind([this] { loadPreviews(); }));
  }
}

// The timers and the subscription stop before the previews are disposed, because their callbacks
// call loadPreviews(), which uses them. The base class goes last.
void ZQFileRecordEditorRound::dispose() {
  refreshTimer_.cancel();
  previewTimer_.cancel();
  previewChanged_.cancel();
  previews_->dispose();
  ZQRecordEditorRound::dispose();
}

}  // namespace tavrix
