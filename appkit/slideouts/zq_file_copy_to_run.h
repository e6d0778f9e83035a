#pragma once

// Copying or moving files into a folder, one file after another, without a
// screen. The run starts from the folder of the first file (source, target
// and browsed folder), and is offered once the user picked a target other
// than the source. For a file whose name the target holds already the
// overwrite question is asked (unless its last answer holds for all): cancel
// ends the run after this file, skip leaves the file, rename copies it under
// the typed name (or, for all, under the first free numbered name), and
// overwrite copies it and only then removes the file it replaces. Moving
// removes the source once its copy exists. Every file ends, in success or
// failure; a failure is reported on the bus and the run goes on with the
// next file. When the run is over, or was cancelled, the slide-out closes;
// disposing the run releases the locks of every file it was given.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/dialogs/zq_file_overwrite_dialog_payload.h"
#include "appkit/slideouts/zq_session_services.h"
#include "core/models/shared/app_helpers.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class TavrixFile;
class TavrixText;

// The member of the name; unknown for any other.
CopyMoveMode copyMoveModeByName(const std::string& name);

struct ZQFileCopyToServices {
  ZQSessionServices session{};
  // Asks the overwrite question (the file, its folder and the target, the
  // decisions of the last answer) for an operation of fileCount files;
  // none: closed without an answer.
  std::function<engine::async::Future<std::optional<ZQFileOverwriteDialogPayload>>(ZQFileOverwriteDialogPayload question,
                                                                                  int fileCount)>
      ask{};
};

class ZQFileCopyToRun final : public engine::view::ChangeNotifier {
 public:
  static constexpr int kPause = 100;
  static constexpr int kMaxNumber = 255;

  ZQFileCopyToRun(ZQFileCopyToServices services, ZQApplicationInfoPtr info, std::vector<std::int64_t> recordIds,
                  CopyMoveMode mode);
  ~ZQFileCopyToRun() override;

  // "Copy one file", "Copy 3 files", "Move one file", ... (any mode but copy
  // reads as a move).
  static std::string caption(CopyMoveMode mode, std::size_t count, const TavrixText& texts);
  // The name numbered n as the overwrite dialog's suggestion numbers it:
  // "report (1)", "report (1).pdf", "a.tar (1).gz", "x(1).y (1).pdf".
  static std::string numberedName(const std::string& name, int n);

  const std::vector<std::int64_t>& recordIds() const { return recordIds_; }
  CopyMoveMode mode() const { return mode_; }
  std::int64_t sourceFolderId() const { return source_; }
  std::int64_t targetFolderId() const { return target_; }
  std::int64_t browsedFolderId() const { return browsed_; }
  bool processing() const { return processing_; }
  bool cancelRequested() const { return cancel_; }
  // The overwrite question is open: the run waits for the user.
  bool asking() const { return asking_; }
  std::size_t currentIndex() const { return index_; }
  bool canRun() const { return !processing_ && target_ >= 1 && target_ != source_; }

  void setTarget(std::int64_t folderId);
  void setBrowsed(std::int64_t folderId);
  // Cancel: during a run the current file still finishes, then the
  // slide-out closes; before a run it closes at once.
  void cancel();
  engine::async::Future<void> run(const TavrixText& texts);

  void dispose() override;

 private:
  // Ends with true when the file was handled (copied, skipped), false when
  // it failed.
  engine::async::Future<bool> processFile(std::int64_t id, const TavrixText& texts);
  engine::async::Future<bool> act(std::shared_ptr<TavrixFile> file, std::optional<ZQFileOverwriteDialogPayload> answer,
                                  const TavrixText& texts);
  engine::async::Future<bool> copyUnderName(std::shared_ptr<TavrixFile> file, std::optional<std::string> name,
                                            const TavrixText& texts);
  engine::async::Future<bool> overwrite(std::shared_ptr<TavrixFile> file, const TavrixText& texts);
  // The copy's steps on the service; each ends with the copy's id, or fails.
  engine::async::Future<std::int64_t> copyCall(std::shared_ptr<TavrixFile> file, std::optional<std::string> name);
  engine::async::Future<std::int64_t> overwriteCall(std::shared_ptr<TavrixFile> file);
  // Ends with true once the copy exists (and, for a move, its source goes).
  engine::async::Future<bool> placed(engine::async::Future<std::int64_t> copying, std::shared_ptr<TavrixFile> file,
                                     const TavrixText& texts);
  // The first numbered name free in the target; fails when none is.
  engine::async::Future<std::string> freeNumberedName(std::shared_ptr<TavrixFile> file, const TavrixText& texts);
  // Awaits a call of the run: its value, or none after a failure, which is
  // reported (a disposal goes on up).
  template <class T>
  engine::async::Future<std::optional<T>> attempt(engine::async::Future<T> call, const TavrixText& texts);
  void removeSource(const TavrixFile& file);
  void report(std::exception_ptr failure, const TavrixText& texts);
  void close();
  void releaseLocks();
  std::int64_t customerId() const;

  ZQFileCopyToServices services_;
  ZQApplicationInfoPtr info_;
  std::vector<std::int64_t> recordIds_;
  CopyMoveMode mode_;
  std::int64_t source_ = 0;
  std::int64_t target_ = 0;
  std::int64_t browsed_ = 0;
  std::size_t index_ = 0;
  bool processing_ = false;
  bool cancel_ = false;
  bool asking_ = false;
  // The last answer; before the first one a clash is copied under a
  // numbered name.
  ZQFileOverwriteDialogPayload remembered_{.rename = true};
  bool released_ = false;
  // Last, so that it goes first.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
