#pragma once

// The one opening of every command over records (drawer, toolbar and row
// commands of the applications): the selection must not be empty ("Select
// something first"), its first record must not be locked ("Item is
// locked"), then the records are locked on the service for the acting user
// (the impersonated user, else the signed-in one) and the command's own
// steps run with the lock in hand. They may ask a question (ask) and show
// the owner busy (busy); they end by handing the lock on to what they
// launched, dismissing it, or letting it go back.
//
// Rules: a refused lock (the service answers false) counts as a failure
// and says "Not all records could be locked"; a failed lock of several or
// failed steps give back exactly the ids locked, whatever the selection does
// meanwhile, and say so too; a refused single lock gives nothing back (it
// is another's), a failed one says the service's message; neither opens
// anything. A step that reports its own failure gives the lock back with
// giveBack. Every wait goes through the owner's LifetimeGuard, so nothing
// runs after the owner is gone, and the locks of an ended command go back.
// Declare the runner before the owner's guard.
//
//   auto act = [this](ZQRecordLock& lock) -> Future<void> {
//     auto asking = runner_.confirm(question);  // name the future, then await it
//     if (!co_await guard_.bind(asking)) co_return;  // "no": the lock goes back
//     launch(info);
//     lock.handTo(info->componentId);                // given back when it closes
//   };
//   return runner_.run({.className = "TavrixFile", .ids = selection, .act = act}, texts);

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/commands/zq_record_lock.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {

class Client;
class EventBus;
class TavrixText;
class ZQUserInfoModel;
enum class TextLanguage;

// How a question's icon reads: in the dialog's own colour, as a step
// forward (green) or as a dangerous one (red).
enum class ZQQuestionTone { plain, go, danger };

// A question answered "yes" or anything else.
struct ZQCommandQuestion {
  std::string title;
  std::string text;
  // A line under the question, and a warning under that (empty: none).
  std::string detail{};
  std::string warning{};
  material::ZQIcons icon = material::ZQIcons::edit;
  ZQQuestionTone tone = ZQQuestionTone::plain;
  double width = 640;
  // A text the dialog offers to save (a report).
  std::string exportText{};
};

struct ZQCommandServices {
  Client* client = nullptr;
  std::shared_ptr<EventBus> bus;
  std::shared_ptr<ZQUserInfoModel> user;
  // Reports a failure to the user (by default the error-reporting mixin).
  std::function<void(std::exception_ptr)> reportError{};
  // The question hook: completes with the answer (without one: "no").
  std::function<engine::async::Future<std::string>(const ZQCommandQuestion&)> ask{};
  // The busy hook: the owner shows itself busy or not.
  std::function<void(bool)> busy{};
};

// What a command locks: nothing, the first record (lock) or all (lockMultiple).
enum class ZQLockMode { none, first, all };

struct ZQCommandRequest {
  std::string className;
  // The selection when the command starts; taken once.
  std::vector<std::int64_t> ids;
  // Refuse when the first record is locked by anyone.
  bool checkLocked = true;
  ZQLockMode lock = ZQLockMode::all;
  // The command's own steps with the lock in hand (an empty lock for none).
  std::function<engine::async::Future<void>(ZQRecordLock&)> act{};
};

class ZQCommandRunner {
 public:
  ZQCommandRunner(ZQCommandServices services, engine::async::LifetimeGuard& guard);
  ~ZQCommandRunner();
  ZQCommandRunner(const ZQCommandRunner&) = delete;
  ZQCommandRunner& operator=(const ZQCommandRunner&) = delete;

  // Checks, locks, acts and reports as the top of this file says.
  engine::async::Future<void> run(ZQCommandRequest request, const TavrixText& texts);

  // The single checks, for commands that only need them.
  bool checkNotEmpty(const std::vector<std::int64_t>& ids, const TavrixText& texts) const;
  engine::async::Future<bool> checkNotLocked(std::string className, std::int64_t firstId, const TavrixText& texts);

  // A step failed after the lock: the records go back, then the failure is
  // reported (the report of the error-reporting mixin, not the locking text).
  engine::async::Future<void> giveBack(ZQRecordLock& lock, std::exception_ptr failure);

  // A call that ends the records (a deletion): the lock ends with it; a
  // failed call gives the records back and is reported.
  engine::async::Future<void> endWith(ZQRecordLock& lock, engine::async::Future<void> call);

  // Asks through the question hook; true for "yes".
  engine::async::Future<bool> confirm(ZQCommandQuestion question);
  void busy(bool on) const;
  void reportError(std::exception_ptr failure) const;
  // A SimpleErrorEvent or a SimpleOkEvent with the text.
  void sayError(const std::string& text) const;
  void sayOk(const std::string& text) const;

  std::int64_t customerId() const;
  std::optional<std::int64_t> actingUserId() const;
  const ZQCommandServices& services() const { return services_; }

 private:
  std::shared_ptr<detail::RecordLockCore> makeCore(std::string className, std::vector<std::int64_t> ids,
                                                   bool single);
  void listenForClosing();
  engine::async::Future<void> lockAndAct(ZQCommandRequest request, TextLanguage language);

  ZQCommandServices services_;
  engine::async::LifetimeGuard& guard_;
  // The locks handed to launched components, by the component's id.
  std::shared_ptr<std::map<std::string, std::vector<std::shared_ptr<detail::RecordLockCore>>>> handed_;
  engine::async::StreamSubscription closing_;
  bool listening_ = false;
};

}  // namespace tavrix
