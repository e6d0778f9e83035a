/*
 * Formats the records strictly one at a time, as a chain of timers, coroutines and bus events.
 * stateNextRecord picks the front id, stateLoadRecord fetches its data and fires LoadAction, the
 * canvas's answers lead through stateRendering to stateSaveRecord, and stateReady starts the next
 * round. stateError joins the same loop, so a failed record does not stop the rest. recordIds_
 * holds what is left, step_ decides which canvas answers still count, and guard_ ties the pending
 * continuations to the run's life.
 */
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_run.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "appkit/dialogs/lettrix_formatter/zq_lettrix_canvas.h"
#include "core/events/app_events.h"
#include "core/json/json_blob.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/event_bus.h"
#include "core/services/font_loading.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/errors.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_lettrix_definition.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& formatterLog() { return engine::log::Logger::get("ZQLettrixFormatterDialog"); }

}  // namespace

// recordIds_ and total_ read payload_, not the moved-from parameter, so payload_ must stay
// declared before them. total_ keeps the starting count while recordIds_ shrinks.
ZQLettrixFormatterRun::ZQLettrixFormatterRun(ZQLettrixFormatterServices services, LettrixFormatterDialogPayload payload,
                                             std::function<ILettrixCanvas*()> canvas, std::function<void()> close)
    : services_(std::move(services)),
      payload_(std::move(payload)),
      canvas_(std::move(canvas)),
      close_(std::move(close)),
      bus_(std::make_shared<EventBus>()),
      recordModel_(std::make_shared<ZQDatabaseObjectModel>()),
      recordIds_(payload_.records),
      total_(static_cast<int>(payload_.records.size())) {}

// Repeats nothing when the owner has already disposed the run, since dispose() returns early the
// second time.
ZQLettrixFormatterRun::~ZQLettrixFormatterRun() { dispose(); }

void ZQLettrixFormatterRun::start() {
  if (started_ || disposed_) return;
  started_ = true;
  // Every event of the private bus goes to the trace.
  guard_.track(bus_->all().listen([](const EventPtr& event) {
    formatterLog().finest(std::string("EB_Debug ") + typeid(*event).name());
  }));
  // The handlers are in place before the first LoadAction can be fired, so no answer of the canvas
  // is missed.
  bus_->registerHandler(this, &ZQLettrixFormatterRun::EB_LoadReady);
  bus_->registerHandler(this, &ZQLettrixFormatterRun::EB_ReformatReady);
  if (services_.fonts) {
    for (const auto& font : services_.fonts->getAvailable()) formatterLog().info("font " + font);
  }
  ea::Future<void>::delayed(std::chrono::milliseconds(kStartDelay)).then(guard_.bind([this] {
    // With no records but a close button neither branch applies, and the dialog waits for the
    // user. The test uses total_, so a Cancel during the start delay still leads to stateStart,
    // which finds the list empty and lets the run finish.
    if (total_ > 0) {
      stateStart();
    } else if (!payload_.withCloseButton) {
      // Nothing to do and no button to leave by.
      stateFinished();
    }
  }));
}

void ZQLettrixFormatterRun::stateStart() {
  ZQTracerMixin::trace(formatterLog());
  if (recordIds_.empty()) {
    stateReady();
  } else {
    stateNextRecord();
  }
}

void ZQLettrixFormatterRun::stateReady() {
  ZQTracerMixin::trace(formatterLog());
  stateNextRecord();
}

void ZQLettrixFormatterRun::stateNextRecord() {
  ZQTracerMixin::trace(formatterLog());
  // Leaving the loading and rendering steps makes late canvas answers for the previous record fall
  // through the step checks.
  step_ = Step::nextRecord;
  if (recordIds_.empty()) {
    after(kStepDelay, &ZQLettrixFormatterRun::stateFinished);
    return;
  }
  // The id is only read here; stateSaveRecord or stateError removes it. Until then the list is not
  // empty and Cancel stays visible.
  currentId_ = recordIds_.front();
  ea::Future<void>::delayed(std::chrono::milliseconds(kStepDelay)).then(guard_.bind([this] { stateLoadRecord(); }));
}

ea::Future<void> ZQLettrixFormatterRun::stateLoadRecord() {
  ZQTracerMixin::trace(formatterLog());
  step_ = Step::loading;
  const std::int64_t id = currentId_;
  std::shared_ptr<TavrixFile> file;
  std::shared_ptr<TavrixLettrixDefinition> definition;
  bool failed = false;
  if (!services_.files || !services_.client) {
    stateError(std::string(services_.texts->notSignedIn()));
    co_return;
  }
  try {
    auto fetching = services_.files->fetchById(Value(id));
    co_await guard_.bind(fetching);
  } catch (...) {
    // The store's miss below says what is wrong.
  }
  // The record is read from the store whether or not the fetch succeeded, so one that is already
  // cached survives a failed fetch. The clone keeps the run's later work off the store's own
  // object.
  if (auto cached = services_.files->findById(id)) file = cached->clone();
  if (!file) {
    stateError(services_.texts->fileNotFound(std::to_string(id)));
    co_return;
  }
  // Counts the record as soon as its file is found, before it is formatted: with three records the
  // progress shows 1 of 3 while the first is in work.
  ++done_;
  currentFile_ = file;
  // Must precede LoadAction, because the canvas reformats against the record in this model.
  recordModel_->setRecord(*file);
  changed();
  try {
    auto finding = services_.client->tavrixLettrixDefinitionPersister.findById(file->customerId, file->id.value_or(0));
    auto found = co_await guard_.bind(finding);
    if (found) definition = found->clone();
  } catch (...) {
    report(std::current_exception());
    failed = true;
  }
  // A failed read is an error, while a read that finds no definition is not: the run then goes on
  // with an empty document.
  if (failed) {
    stateError(services_.texts->couldNotReadTheTemplate(std::to_string(id)));
    co_return;
  }
  currentDefinition_ = definition;
  if (canvas_() == nullptr) {
    // Nothing would answer the load.
    stateError(services_.texts->noCanvasToFormatFile(std::to_string(id)));
    co_return;
  }
  ValueMapPtr document = definition && definition->definition ? definition->definition->toMap() : nullptr;
  if (!document) document = ValueMap::make();
  // Fired from a microtask, so the canvas's handlers run after this coroutine has ended and not
  // inside it.
  ea::scheduleMicrotask(guard_.bind([this, document] { bus_->fire(LoadAction(document)); }));
}

void ZQLettrixFormatterRun::EB_LoadReady(const CanvasLoadReadyEvent&) {
  ZQTracerMixin::trace(formatterLog());
  if (step_ != Step::loading) return;
  // Set before the delay, so a second load answer arriving meanwhile is ignored and cannot start a
  // second rendering.
  step_ = Step::rendering;
  after(kStepDelay, &ZQLettrixFormatterRun::stateRendering);
}

void ZQLettrixFormatterRun::stateRendering() {
  ZQTracerMixin::trace(formatterLog());
  // The canvas may keep the ready callback for long; the weak pointer stops it from keeping the
  // bus alive.
  std::weak_ptr<EventBus> bus = bus_;
  bus_->fire(ReformatAction(guard_.bind([bus] {
    if (auto b = bus.lock()) b->fire(ReformatReadyEvent());
  })));
}

void ZQLettrixFormatterRun::EB_ReformatReady(const ReformatReadyEvent&) {
  if (step_ != Step::rendering) return;
  // The canvas can be unmounted between its load and this answer, so it is looked up again.
  if (canvas_() == nullptr) {
    stateError(services_.texts->noCanvasToFormatFile(std::to_string(currentId_)));
    return;
  }
  ZQTracerMixin::trace(formatterLog(), "reformat ready");
  stateSaveRecord();
}

ea::Future<void> ZQLettrixFormatterRun::stateSaveRecord() {
  ZQTracerMixin::trace(formatterLog());
  step_ = Step::saving;
  // Removes every entry with this id, so a record listed twice is formatted once: {11, 12, 11}
  // becomes {12}. For the last record the buttons change from Cancel to Close while it is still
  // being saved.
  std::erase(recordIds_, currentId_);
  changed();
  // This raw pointer is used only before the first co_await, since the canvas may be gone when the
  // coroutine resumes.
  auto* canvas = canvas_();
  ValueMapPtr document = canvas ? canvas->toMap() : nullptr;
  if (!document || document->empty()) {
    stateError(services_.texts->emptyDocumentForFile(std::to_string(currentId_)));
    co_return;
  }
  // Without a definition there is nothing to update, and the run moves straight on to the next
  // record.
  if (currentDefinition_) {
    auto definition = currentDefinition_;
    auto file = currentFile_;
    Value tokens;
    try {
      // The export comes before the definition is changed or sent, so a failure here leaves the
      // stored template as it was.
      tokens = canvas->toPdflib(services_.fonts ? services_.fonts->getAvailable() : std::vector<std::string>{});
    } catch (const std::exception& error) {
      // A document without its token tree is neither stored nor sent, and
      // the run goes on.
      formatterLog().warning(error.what());
      const auto& texts = *services_.texts;
      const std::string id = std::to_string(currentId_);
      stateError(dynamic_cast<const RangeError*>(&error) ? texts.templateNumberTooLarge(id) : texts.templateNotExported(id));
      co_return;
    }
    definition->definition = JsonBlob::fromMap(Value(document));
    Client& client = *services_.client;
    // Each call waits for the one before; a failure is reported and the
    // next call still follows.
    try {
      auto updating = client.tavrixLettrixDefinitionPersister.update(definition);
      co_await guard_.bind(updating);
    } catch (...) {
      report(std::current_exception());
    }
    try {
      auto updating = client.tavrixFilePersister.update(file, true);
      co_await guard_.bind(updating);
    } catch (...) {
      report(std::current_exception());
    }
    try {
      // The PDF is requested last, after both updates have been tried, and from the tokens
      // exported above. Tokens that are not a map are replaced by an empty one.
      auto rendering = client.tavrixLettrix.toPDF(file->customerId, file->parentId.value_or(0), file->id.value_or(0),
                                                  JsonBlob::fromMap(tokens.isMap() ? tokens : Value(ValueMap::make())));
      co_await guard_.bind(rendering);
    } catch (...) {
      report(std::current_exception());
    }
  }
  stateReady();
}

void ZQLettrixFormatterRun::stateFinished() {
  ZQTracerMixin::trace(formatterLog());
  step_ = Step::finished;
  closeNow();
}

void ZQLettrixFormatterRun::stateError(const std::string& why) {
  ZQTracerMixin::trace(formatterLog(), why);
  // The id must go before stateReady runs, or the next round would pick the same record again
  // without end.
  std::erase(recordIds_, currentId_);
  if (services_.bus) services_.bus->fire(SimpleErrorEvent(why));
  changed();
  stateReady();
}

void ZQLettrixFormatterRun::cancel() {
  ZQTracerMixin::trace(formatterLog());
  // Nothing in progress is interrupted; the next stateNextRecord finds the list empty and
  // finishes.
  recordIds_.clear();
  changed();
}

void ZQLettrixFormatterRun::closeNow() {
  if (closed_ || disposed_) return;
  // Set before close_ is called, so the Close button and the end of the run together pop the
  // dialog only once.
  closed_ = true;
  changed();
  if (close_) close_();
}

void ZQLettrixFormatterRun::dispose() {
  if (disposed_) return;
  // The order matters: the flag silences changed(), then the guard cancels pending continuations
  // before the bus and record model they use are disposed. The notifier itself goes last.
  disposed_ = true;
  guard_.dispose();
  bus_->unregisterHandler(this, &ZQLettrixFormatterRun::EB_LoadReady);
  bus_->unregisterHandler(this, &ZQLettrixFormatterRun::EB_ReformatReady);
  bus_->dispose();
  recordModel_->dispose();
  ChangeNotifier::dispose();
}

void ZQLettrixFormatterRun::after(int millis, void (ZQLettrixFormatterRun::*next)()) {
  // The callback holds a plain this, which the guard makes usable by dropping the call once the
  // run is disposed.
  ea::Future<void>::delayed(std::chrono::milliseconds(millis)).then(guard_.bind([this, next] { (this->*next)(); }));
}

void ZQLettrixFormatterRun::report(std::exception_ptr failure) const {
  if (services_.reportError) {
    services_.reportError(failure);
  } else {
    ZQErrorHandlingMixin::doReportErrorResult(failure);
  }
}

void ZQLettrixFormatterRun::changed() {
  if (!disposed_) notifyListeners();
}

}  // namespace tavrix
