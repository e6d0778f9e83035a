/*
 * Runs a record command as a chain of awaited steps: run checks the selection and, if asked, the
 * first record's lock, then lockAndAct locks, calls the command's own steps and releases the lock.
 * Each lock rests on a core from makeCore, which carries what its unlock needs. Locks handed to
 * launched components wait in a map that the closing listener empties as components stop. The lock
 * calls and the command's steps are awaited through outcomeOf, which turns a failure into a value,
 * so that the code after it can still clean up and report.
 */
#include "appkit/commands/zq_command_runner.h"

#include "appkit/commands/record_lock_core.h"
#include "core/events/app_events.h"
#include "core/labels/label_translations.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_locks_is_locked_result.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

using engine::async::Future;
using engine::async::outcomeOf;

namespace {
engine::log::Logger& runnerLog() { return engine::log::Logger::get("ZQCommandRunner"); }
}  // namespace

ZQCommandRunner::ZQCommandRunner(ZQCommandServices services, engine::async::LifetimeGuard& guard)
    : services_(std::move(services)), guard_(guard), handed_(std::make_shared<detail::HandedLocks>()) {}

void ZQCommandRunner::listenForClosing() {
  // run calls this each time; only the first call with a bus subscribes, as a second listener
  // would be redundant.
  if (listening_ || !services_.bus) return;
  listening_ = true;
  // A member: it ends with the runner. It holds the handed locks, not the runner.
  closing_ = services_.bus->on<ZQApplicationStoppedEvent>().listen(
      [handed = handed_](const std::shared_ptr<const ZQApplicationStoppedEvent>& event) {
        if (!event->info) return;
        auto it = handed->find(event->info->componentId);
        if (it == handed->end()) return;
        // The cores leave the map before any unlock starts, so another stop event for the same
        // component finds no entry. One component can hold several locks; all of them go back.
        auto cores = std::move(it->second);
        handed->erase(it);
        for (auto& core : cores) core->unlockQuietly();
      });
}

// The components launched keep their records; they give them back themselves.
ZQCommandRunner::~ZQCommandRunner() { closing_.cancel(); }

std::int64_t ZQCommandRunner::customerId() const {
  return services_.user ? services_.user->customerId().value_or(0) : 0;
}

std::optional<std::int64_t> ZQCommandRunner::actingUserId() const {
  return services_.user ? services_.user->userId() : std::nullopt;
}

void ZQCommandRunner::busy(bool on) const {
  if (services_.busy) services_.busy(on);
}

void ZQCommandRunner::reportError(std::exception_ptr failure) const {
  if (services_.reportError) {
    services_.reportError(failure);
  } else {
    ZQErrorHandlingMixin::doReportErrorResult(failure);
  }
}

void ZQCommandRunner::sayError(const std::string& text) const {
  if (services_.bus) services_.bus->fire(SimpleErrorEvent(text));
}

void ZQCommandRunner::sayOk(const std::string& text) const {
  if (services_.bus) services_.bus->fire(SimpleOkEvent(text));
}

Future<void> ZQCommandRunner::giveBack(ZQRecordLock& lock, std::exception_ptr failure) {
  // The release comes first, so the user reads of the failure after the records were given back.
  auto releasing = lock.release();
  co_await guard_.bind(releasing);
  reportError(failure);
}

Future<void> ZQCommandRunner::endWith(ZQRecordLock& lock, Future<void> call) {
  // A failed call must not end this coroutine, since the records still have to go back.
  const auto done = co_await outcomeOf(guard_, call);
  if (done.failed()) {
    auto givingBack = giveBack(lock, done.failure());
    co_await guard_.bind(givingBack);
    co_return;
  }
  // The call has ended the records, so there is nothing left to unlock.
  lock.dismiss();
}

Future<bool> ZQCommandRunner::confirm(ZQCommandQuestion question) {
  if (!services_.ask) co_return false;
  auto asking = services_.ask(question);
  const std::string answer = co_await guard_.bind(asking);
  runnerLog().finest("YESNO DIALOG RETURNED " + answer);
  co_return answer == "yes";
}

bool ZQCommandRunner::checkNotEmpty(const std::vector<std::int64_t>& ids, const TavrixText& texts) const {
  if (!ids.empty()) return true;
  sayError(std::string(texts.selectSomethingFirst()));
  return false;
}

Future<bool> ZQCommandRunner::checkNotLocked(std::string className, std::int64_t firstId, const TavrixText& given) {
  // given is a reference that may end during the wait below; the lasting catalogue can still be
  // read after it.
  const TavrixText& texts = TavrixText::lasting(given);
  auto asking = services_.client->tavrixEntityLocks.isLocked(customerId(), className, firstId);
  const auto outcome = co_await outcomeOf(guard_, asking);
  // Unanswered, the command does not go on; the service's message says why.
  if (outcome.failed()) {
    reportError(outcome.failure());
    co_return false;
  }
  // An empty answer counts as not locked: the command goes on.
  const bool locked = outcome.value() && outcome.value()->locked;
  if (locked) sayError(std::string(texts.itemIsLocked()));
  co_return !locked;
}

std::shared_ptr<detail::RecordLockCore> ZQCommandRunner::makeCore(std::string className,
                                                                  std::vector<std::int64_t> ids, bool single) {
  auto core = std::make_shared<detail::RecordLockCore>();
  core->client = services_.client;
  core->user = services_.user;
  core->className = std::move(className);
  core->ids = std::move(ids);
  core->single = single;
  // The customer and the acting user are fixed now. If the impersonation changes while the lock is
  // held, the core still names those it was made for.
  core->customerId = customerId();
  core->userId = actingUserId();
  // A weak pointer, because the map holds cores: a strong one would form a cycle, and neither
  // would be freed.
  core->handed = handed_;
  return core;
}

Future<void> ZQCommandRunner::run(ZQCommandRequest request, const TavrixText& given) {
  const TavrixText& texts = TavrixText::lasting(given);
  listenForClosing();
  // Must come before the lock check and lockAndAct, which both call ids.front(), undefined on an
  // empty vector.
  if (!checkNotEmpty(request.ids, texts)) co_return;
  if (request.checkLocked) {
    auto checking = checkNotLocked(request.className, request.ids.front(), texts);
    if (!co_await guard_.bind(checking)) co_return;
  }
  // request is moved away here and must not be read afterwards. The language goes by value, and
  // lockAndAct finds its catalogue from it.
  auto acting = lockAndAct(std::move(request), texts.language());
  co_await guard_.bind(acting);
}

Future<void> ZQCommandRunner::lockAndAct(ZQCommandRequest request, TextLanguage language) {
  const TavrixText& texts = TavrixText::in(language);
  auto& locks = services_.client->tavrixEntityLocks;
  ZQRecordLock lock;
  bool failed = false;
  // For the ids {7, 9}, first locks only 7 and all locks both. With none, lock stays empty and the
  // steps run all the same.
  if (request.lock == ZQLockMode::first) {
    const std::int64_t id = request.ids.front();
    // Made before the call, so that an owner gone meanwhile gives it back.
    lock = ZQRecordLock(makeCore(request.className, {id}, true));
    auto locking = locks.lock(customerId(), request.className, id, actingUserId());
    const auto locked = co_await outcomeOf(guard_, locking);
    if (locked.failed()) {
      // Nothing was taken: the service's message says why, nothing opens.
      lock.dismiss();
      reportError(locked.failure());
      co_return;
    }
    // Refused: the record is someone else's, so there is nothing to give back.
    if (!locked.value()) {
      lock.dismiss();
      sayError(std::string(texts.notAllRecordsCouldBeLocked()));
      co_return;
    }
  } else if (request.lock == ZQLockMode::all) {
    // The core gets its own copy of the ids, so what goes back matches what was asked for here.
    lock = ZQRecordLock(makeCore(request.className, request.ids, false));
    auto locking = locks.lockMultiple(customerId(), request.className, request.ids, actingUserId());
    const auto locked = co_await outcomeOf(guard_, locking);
    // A lock the service refuses counts as a failed one.
    failed = locked.failed() || !locked.value();
  }
  if (!failed) {
    // Steps that throw before they return a future fail like steps that fail later.
    Future<void> acting = Future<void>::value();
    try {
      // act receives a reference to the local lock, and it may be a coroutine lambda whose
      // captures live in request. Both stay in this frame until the steps have ended, so neither
      // may be moved out or reset before the wait below.
      if (request.act) acting = request.act(lock);
    } catch (...) {
      acting = Future<void>::error(std::current_exception());
    }
    const auto acted = co_await outcomeOf(guard_, acting);
    if (acted.failed()) {
      // Without a lock the failure itself is reported. With one it is only noted in failed: the
      // records go back first, and the locking text is shown in place of the failure's own
      // message.
      if (request.lock == ZQLockMode::none) {
        reportError(acted.failure());
        co_return;
      }
      failed = true;
    }
  }
  // Ended without handing the records on: they go back.
  auto releasing = lock.release();
  co_await guard_.bind(releasing);
  // Reached by a failed lock of several and by failed steps under a lock; a failed or refused
  // single lock has already returned above with its own message.
  if (failed) sayError(std::string(texts.notAllRecordsCouldBeLocked()));
}

}  // namespace tavrix
