/*
 * Copies or moves a batch of files into a target folder, one after another, and settles name
 * clashes on the way. run() walks the record ids; processFile() looks for a clash and may ask the
 * user, act() carries out the answer, and placed() finishes each copy and, in move mode, deletes
 * the source. A failed copy is reported and the run goes on, while cancel_ ends the loop between
 * files. remembered_ carries the last answer from file to file. The run closes itself through a
 * stop event; the record locks are given back once, on disposal or destruction.
 */
#include "appkit/slideouts/zq_file_copy_to_run.h"

#include "appkit/dialogs/zq_file_overwrite_dialog_model.h"

#include "appkit/slideouts/zq_record_editor_round.h"
#include "core/events/app_events.h"
#include "core/mixins/root_context.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& copyToLog() { return engine::log::Logger::get("ZQFileCopyToSlideout"); }

std::string modeName(CopyMoveMode mode) {
  switch (mode) {
    case CopyMoveMode::copy: return "copy";
    case CopyMoveMode::move: return "move";
    default: return "unknown";
  }
}

}  // namespace

// The match is exact, so "Copy" gives unknown, as does an empty name.
CopyMoveMode copyMoveModeByName(const std::string& name) {
  if (name == "copy") return CopyMoveMode::copy;
  if (name == "move") return CopyMoveMode::move;
  return CopyMoveMode::unknown;
}

// A null info is replaced by an empty one, because close() dereferences it without a test.
ZQFileCopyToRun::ZQFileCopyToRun(ZQFileCopyToServices services, ZQApplicationInfoPtr info,
                                 std::vector<std::int64_t> recordIds, CopyMoveMode mode)
    : services_(std::move(services)),
      info_(info ? std::move(info) : ZQApplicationInfo::make({})),
      recordIds_(std::move(recordIds)),
      mode_(mode) {
  // The starting folder is the parent of the first file, which stands for the whole batch. The
  // empty test has to come before front(). When the stores, the file or its parent folder cannot
  // be found, the three folder ids keep their initial values.
  if (recordIds_.empty() || !services_.session.files || !services_.session.folders) return;
  auto first = services_.session.files->findById(recordIds_.front());
  if (!first || !first->parentId) return;
  if (auto parent = services_.session.folders->findById(*first->parentId); parent && parent->id) {
    source_ = target_ = browsed_ = *parent->id;
  }
}

// Covers a run destroyed without dispose(). After a dispose(), released_ keeps the locks from
// being released again.
ZQFileCopyToRun::~ZQFileCopyToRun() {
  guard_.dispose();
  releaseLocks();
}

// Every mode other than copy, unknown included, gets the move texts. One file has a text of its
// own; 0 takes the numbered form.
std::string ZQFileCopyToRun::caption(CopyMoveMode mode, std::size_t count, const TavrixText& texts) {
  const std::string n = std::to_string(count);
  if (mode == CopyMoveMode::copy) {
    if (count == 1) return std::string(texts.copyOneFile());
    return texts.copyFilesLabel(n);
  }
  if (count == 1) return std::string(texts.moveOneFile());
  return texts.moveFilesLabel(n);
}

// Shares the overwrite dialog model's rule, so a numbered name has the same form in both places.
std::string ZQFileCopyToRun::numberedName(const std::string& name, int n) {
  return ZQFileOverwriteDialogModel::candidateName(name, n);
}

// 0 stands for a missing user as well as for a user without a customer.
std::int64_t ZQFileCopyToRun::customerId() const {
  return services_.session.user ? services_.session.user->customerId().value_or(0) : 0;
}

void ZQFileCopyToRun::setTarget(std::int64_t folderId) {
  // target_ is read anew for each file and after waits, so a change during the run would spread
  // the batch over two folders.
  if (processing_) return;
  target_ = folderId;
  notifyListeners();
}

void ZQFileCopyToRun::setBrowsed(std::int64_t folderId) {
  // Negative ids become 0, so -1 browses folder 0. Browsing does not touch target_ and is allowed
  // during a run.
  browsed_ = folderId < 0 ? 0 : folderId;
  notifyListeners();
}

void ZQFileCopyToRun::cancel() {
  if (!processing_) {
    close();
    return;
  }
  // Only raises the flag. The file in hand is finished first, then run() leaves its loop and
  // closes.
  cancel_ = true;
  notifyListeners();
}

ea::Future<void> ZQFileCopyToRun::run(const TavrixText& texts) {
  if (!canRun()) co_return;
  processing_ = true;
  index_ = 0;
  notifyListeners();
  auto fetching = services_.session.files->fetch(Value(target_));
  // A failed fetch is passed over: the clash test asks the service itself.
  co_await ea::outcomeOf(guard_, fetching);
  // Strictly one file at a time: the answer given for one decides the next, and a file must see
  // the names that earlier ones took in the target.
  while (index_ < recordIds_.size() && !cancel_) {
    const std::int64_t id = recordIds_[index_];
    copyToLog().finest(modeName(mode_) + " " + std::to_string(id));
    auto processing = processFile(id, texts);
    // The result is dropped on purpose: false means this file was not placed, and only cancel_
    // stops the others.
    co_await guard_.bind(processing);
    ++index_;
    notifyListeners();
    // No pause after the last file or once cancelled, so the slide-out closes without delay.
    if (index_ < recordIds_.size() && !cancel_) {
      auto pause = ea::Future<void>::delayed(ea::Millis(kPause));
      co_await guard_.bind(pause);
    }
  }
  copyToLog().finest("ready");
  processing_ = false;
  notifyListeners();
  close();
}

// Turns a failure into a report and an empty result, so callers test instead of catching. Where T
// is itself optional the levels differ: in processFile an empty outer value means the lookup
// failed, an empty inner one that the name is free.
template <class T>
ea::Future<std::optional<T>> ZQFileCopyToRun::attempt(ea::Future<T> call, const TavrixText& texts) {
  auto outcome = co_await ea::outcomeOf(guard_, call);
  if (!outcome.failed()) co_return std::move(outcome).value();
  report(outcome.failure(), texts);
  co_return std::nullopt;
}

ea::Future<bool> ZQFileCopyToRun::processFile(std::int64_t id, const TavrixText& texts) {
  auto file = services_.session.files->findById(id);
  // A file that is not cached is passed over.
  if (!file) co_return true;
  auto finding =
      attempt(services_.session.client->tavrixFilePersister.findByName(customerId(), target_, file->name), texts);
  auto found = co_await guard_.bind(finding);
  if (!found) co_return false;
  if (!*found) {
    copyToLog().finest("just " + modeName(mode_));
    auto copying = copyUnderName(file, std::nullopt, texts);
    co_return co_await guard_.bind(copying);
  }
  // An answer given for all files is applied without asking again. Passing no answer tells act()
  // that there is no typed name for this file.
  if (remembered_.all) {
    auto acting = act(file, std::nullopt, texts);
    co_return co_await guard_.bind(acting);
  }
  copyToLog().finest("overwrite dialog");
  std::optional<ZQFileOverwriteDialogPayload> answer;
  if (services_.ask) {
    asking_ = true;
    notifyListeners();
    auto asking = attempt(services_.ask(ZQFileOverwriteDialogPayload{}.copyWith(file, source_, target_),
                                        static_cast<int>(recordIds_.size())),
                          texts);
    // A question that fails and one closed without an answer both leave answer empty, and both
    // become a cancel below.
    if (auto answered = co_await guard_.bind(asking)) answer = std::move(*answered);
    asking_ = false;
    // A question closed without an answer stops the run: nothing more is
    // changed without the user's say.
    if (!answer) answer = ZQFileOverwriteDialogPayload{.cancel = true};
    copyToLog().finest("FILEOVERWRITE DIALOG RETURNED " + answer->toString());
  }
  // Without the question the remembered answer holds: a numbered name,
  // never an overwrite.
  if (answer) {
    remembered_ = *answer;
    notifyListeners();
  }
  auto acting = act(file, answer, texts);
  co_return co_await guard_.bind(acting);
}

// Acts on remembered_; answer only supplies a typed name. The order of the tests is the
// precedence: cancel, skip, rename, overwrite. With none of them set the file is left alone and
// counts as done.
ea::Future<bool> ZQFileCopyToRun::act(std::shared_ptr<TavrixFile> file, std::optional<ZQFileOverwriteDialogPayload> answer,
                                      const TavrixText& texts) {
  if (remembered_.cancel) {
    copyToLog().finest("cancel operation");
    cancel_ = true;
    notifyListeners();
    co_return false;
  }
  if (remembered_.skip) {
    copyToLog().finest("skip file");
    co_return true;
  }
  if (remembered_.rename) {
    copyToLog().finest("rename file");
    std::optional<std::string> name;
    // With "all" set, one typed name would go to each clashing file, so numbered names are used
    // instead, already for the file that was asked about.
    if (answer && !remembered_.all && !answer->targetName.empty()) {
      // A typed name is used as it stands.
      name = answer->targetName;
    } else {
      auto probing = attempt(freeNumberedName(file, texts), texts);
      name = co_await guard_.bind(probing);
      if (!name) co_return false;
      copyToLog().finest(modeName(mode_) + " file to suggested name");
    }
    auto copying = copyUnderName(file, name, texts);
    co_return co_await guard_.bind(copying);
  }
  if (remembered_.overwrite) {
    copyToLog().finest("overwrite file");
    auto overwriting = overwrite(file, texts);
    co_return co_await guard_.bind(overwriting);
  }
  co_return true;
}

ea::Future<std::string> ZQFileCopyToRun::freeNumberedName(std::shared_ptr<TavrixFile> file, const TavrixText& texts) {
  // Asks the service about one number at a time: with 1 and 2 taken, the name numbered 3 is
  // returned after three calls. Running out throws, which attempt() in act() reports before the
  // file is given up.
  for (int n = 1; n <= kMaxNumber; ++n) {
    const std::string candidate = numberedName(file->name, n);
    auto asking = services_.session.client->tavrixFilePersister.existsByName(file->customerId, target_, candidate, false);
    if (!co_await guard_.bind(asking)) co_return candidate;
  }
  // Every numbered name is taken: the file is not copied under one of them.
  throw std::runtime_error(texts.noFreeNameForThe(file->name));
}

ea::Future<std::int64_t> ZQFileCopyToRun::copyCall(std::shared_ptr<TavrixFile> file, std::optional<std::string> name) {
  auto copying = services_.session.client->tavrixFilePersister.copy(customerId(), *file->id, target_, name);
  auto copied = co_await guard_.bind(copying);
  // An empty result becomes an exception, so that placed() sees one kind of failure and never
  // removes the source after it.
  if (!copied) throw std::runtime_error("'" + file->name + "' was not copied");
  co_return *copied;
}

ea::Future<std::int64_t> ZQFileCopyToRun::overwriteCall(std::shared_ptr<TavrixFile> file) {
  auto& persister = services_.session.client->tavrixFilePersister;
  auto finding = persister.findByName(customerId(), target_, file->name);
  // Looked up before the copy is made; afterwards the same name could find the new copy.
  auto existing = co_await guard_.bind(finding);
  // The copy first: the file it replaces goes only once the copy exists.
  auto copying = copyCall(file, file->name);
  const std::int64_t copied = co_await guard_.bind(copying);
  // The comparison of ids keeps the fresh copy from being deleted if the service answers with the
  // id of the existing file. A failed delete throws, so in move mode the source stays as well.
  if (existing && existing->id && *existing->id != copied) {
    auto deleting = persister.deleteById(customerId(), *existing->id);
    co_await guard_.bind(deleting);
  }
  co_return copied;
}

// A move is a copy followed by a delete. The source goes only after the copying future has
// succeeded, which for an overwrite includes deleting the replaced file.
ea::Future<bool> ZQFileCopyToRun::placed(ea::Future<std::int64_t> copying, std::shared_ptr<TavrixFile> file,
                                         const TavrixText& texts) {
  auto trying = attempt(std::move(copying), texts);
  if (!co_await guard_.bind(trying)) co_return false;
  if (mode_ == CopyMoveMode::move) removeSource(*file);
  co_return true;
}

ea::Future<bool> ZQFileCopyToRun::copyUnderName(std::shared_ptr<TavrixFile> file, std::optional<std::string> name,
                                                const TavrixText& texts) {
  return placed(copyCall(file, std::move(name)), file, texts);
}

ea::Future<bool> ZQFileCopyToRun::overwrite(std::shared_ptr<TavrixFile> file, const TavrixText& texts) {
  return placed(overwriteCall(file), file, texts);
}

void ZQFileCopyToRun::removeSource(const TavrixFile& file) {
  // Not awaited by the next file; a failure leaves the source in place.
  auto deleting = services_.session.client->tavrixFilePersister.deleteById(customerId(), *file.id);
  ZQErrorHandlingMixin::reportOnError(deleting);
}

void ZQFileCopyToRun::report(std::exception_ptr failure, const TavrixText& texts) {
  ZQRecordEditorRound::reportFailure(*services_.session.bus, failure, texts);
}

void ZQFileCopyToRun::close() { services_.session.bus->fire(ZQApplicationStopEvent(info_->componentId)); }

void ZQFileCopyToRun::dispose() {
  guard_.dispose();
  releaseLocks();
  ChangeNotifier::dispose();
}

void ZQFileCopyToRun::releaseLocks() {
  if (released_) return;
  // Set before the call, so that dispose() followed by the destructor releases the locks once.
  released_ = true;
  // Every file of the launch, also those skipped or never reached.
  ZQRecordEditorRound::releaseLocks(services_.session.client, services_.session.user.get(), "TavrixFile", recordIds_, true);
}

}  // namespace tavrix
