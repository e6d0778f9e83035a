#pragma once

// The Lettrix formatter's work without a screen: for each file record of the
// payload in turn, load the file's Lettrix document into the canvas, let it
// reformat against the record, store the reformatted document, save the file
// record and ask the service for the file's PDF.
//
//   waiting (1 s) -> next record (100 ms) -> loading -> load ready (100 ms)
//     -> rendering -> reformat ready -> saving -> next record ... -> finished
//
// Every step ends. A record that cannot be formatted (not found, no canvas,
// an empty document, a failed read of its definition) is reported and passed
// over, and the run goes on; failed saves are reported and the next call
// still follows. After the last record the run closes the dialog, as it does
// at once without records and without a Close button, so a dialog without
// buttons never stays. Cancel empties the list: the record in hand is still
// finished, then the run closes.
//
// The canvas events travel on the run's own bus; the state listens to
// CanvasLoadReadyEvent and ReformatReadyEvent on it from start() until
// dispose(), which cancels everything the run bound.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/shared/app_helpers.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"

namespace tavrix {

class CanvasLoadReadyEvent;
class Client;
class EventBus;
class FilesStore;
class ILettrixCanvas;
class ReformatReadyEvent;
class TavrixFile;
class TavrixLettrixDefinition;
class ZQDatabaseObjectModel;
class ZQFontAvailabilityModel;

struct ZQLettrixFormatterServices {
  Client* client = nullptr;
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<ZQFontAvailabilityModel> fonts{};
  // The application's bus: a record that could not be formatted is announced
  // there as a SimpleErrorEvent.
  EventBus* bus = nullptr;
  // Reports a failed service call (the error-reporting mixin by default).
  std::function<void(std::exception_ptr)> reportError{};
  // The catalogue of the texts shown (kept for the whole run).
  const TavrixText* texts = &TavrixText::in(TextLanguage::en);
};

class ZQLettrixFormatterRun final : public engine::view::ChangeNotifier {
 public:
  enum class Step { waiting, nextRecord, loading, rendering, saving, finished };
  static constexpr int kStartDelay = 1000;
  static constexpr int kStepDelay = 100;

  // canvas: the canvas state, or none while no canvas is mounted. close:
  // pops the dialog with "yes" (called once).
  ZQLettrixFormatterRun(ZQLettrixFormatterServices services, LettrixFormatterDialogPayload payload,
                        std::function<ILettrixCanvas*()> canvas, std::function<void()> close);
  ~ZQLettrixFormatterRun() override;

  // Listens on the private bus and starts the first record after 1 second.
  void start();
  void cancel();
  // Close: the dialog goes at once.
  void closeNow();
  void dispose() override;

  const std::shared_ptr<EventBus>& bus() const { return bus_; }
  const std::shared_ptr<ZQDatabaseObjectModel>& recordModel() const { return recordModel_; }
  Step step() const { return step_; }
  const std::vector<std::int64_t>& recordIds() const { return recordIds_; }
  std::int64_t currentRecordId() const { return currentId_; }
  int doneCount() const { return done_; }
  int totalCount() const { return total_; }
  bool closed() const { return closed_; }

  bool showsCancel() const { return !recordIds_.empty() && payload_.withCloseButton; }
  bool showsClose() const { return recordIds_.empty() && payload_.withCloseButton; }
  bool showsProgress() const { return total_ > 1; }
  bool showsFooter() const { return showsProgress() || showsCancel() || showsClose(); }

  // Needed by the event bus's handler registration.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 private:
  void stateStart();
  void stateReady();
  void stateNextRecord();
  engine::async::Future<void> stateLoadRecord();
  void stateRendering();
  engine::async::Future<void> stateSaveRecord();
  void stateFinished();
  // The record in hand is passed over with a message; the run goes on.
  void stateError(const std::string& why);
  void EB_LoadReady(const CanvasLoadReadyEvent& event);
  void EB_ReformatReady(const ReformatReadyEvent& event);
  void after(int millis, void (ZQLettrixFormatterRun::*next)());
  void report(std::exception_ptr failure) const;
  void changed();

  ZQLettrixFormatterServices services_;
  LettrixFormatterDialogPayload payload_;
  std::function<ILettrixCanvas*()> canvas_;
  std::function<void()> close_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQDatabaseObjectModel> recordModel_;
  std::vector<std::int64_t> recordIds_;
  std::int64_t currentId_ = 0;
  std::shared_ptr<TavrixFile> currentFile_;
  std::shared_ptr<TavrixLettrixDefinition> currentDefinition_;
  int done_ = 0;
  int total_ = 0;
  Step step_ = Step::waiting;
  bool started_ = false;
  bool closed_ = false;
  bool disposed_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
