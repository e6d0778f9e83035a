#pragma once

// The rounds of the file record editor and of its e-mail variant: validate
// and save through the files persister, the ".pdf" name rule of template
// files, the insert branch that rebuilds a new Lettrix template's PDF, the
// write-back of a "blocks" template on cancel, the reactions to a changed
// field (the sort key that follows the name and the DNA region, the region's
// own fields swapped with the region), the refresh that renders the edited
// record into volatile storage, and the preview pages of "blocks" files.
//
// The e-mail variant has no name rule, no edit-next, nothing after an
// insert, no write-back and no previews; its refresh runs for root users who
// are not managers, whatever the file type.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "appkit/slideouts/zq_record_editor_round.h"
#include "core/values/date_time.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"

namespace tavrix {

class TavrixFile;
class TavrixFolder;
class ZQFilePreviewPages;

enum class ZQFileRecordEditorVariant { file, email };

class ZQFileRecordEditorRound final : public ZQRecordEditorRound {
 public:
  static constexpr int kRefreshDebounce = 1000;
  static constexpr int kPreviewDebounce = 250;
  // How long a refresh waits for the service's preview-changed message
  // before it loads the pages itself (which ends its busy state).
  static constexpr int kPreviewWait = 10000;
  static constexpr const char* kLettrixQueue = "lettrixGenerator";

  ZQFileRecordEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                          std::shared_ptr<TavrixFile> payload,
                          ZQFileRecordEditorVariant variant = ZQFileRecordEditorVariant::file);
  ~ZQFileRecordEditorRound() override;

  // The start: the root folder above the record (when the application holds
  // label documents), the preview pages; and, for the host, the caption and
  // the preview-changed notifications on the bus.
  void start();

  std::shared_ptr<TavrixFile> file() const;
  const std::shared_ptr<TavrixFolder>& parent() const { return parent_; }
  const std::string& rootFolderName() const { return rootFolderName_; }
  bool withTabs() const { return withTabs_; }
  ZQFileRecordEditorVariant variant() const { return variant_; }
  // A "blocks" file (of a valid file type) shows its preview pages.
  bool hasPreviews() const;
  ZQFilePreviewPages& previews() const { return *previews_; }

  // Opens the Lettrix formatter for a new template and completes when it
  // closes; without one the slide-out closes at once.
  std::function<engine::async::Future<void>(std::int64_t newId)> openFormatter{};
  // Shows a short message (the snack bar), while the slide-out is shown.
  std::function<void(const std::string& message)> showMessage{};
  // Told when the root-folder lookup decided on tabs.
  std::function<void(bool withTabs)> onWithTabs{};

  // Renders the edited record into volatile storage.
  engine::async::Future<void> refresh(const TavrixText& texts);
  // A volatile edit's download: the volatile rendering of the record as a
  // temporary file, written into the downloads folder under the name with
  // the local time (volatileDownloadName); the status messages go to the
  // application of applicationId. Gives the path written, or nothing.
  engine::async::Future<std::optional<std::string>> downloadVolatile(const TavrixText& texts,
                                                                    std::string applicationId);
  // "flyer.pdf" at 14:07:09 on 5 March 2024: "flyer-2024-03-05 14:07:09.pdf";
  // a name without a dot is repeated as the extension.
  static std::string volatileDownloadName(const std::string& name, const DateTime& localTime);
  engine::async::Future<void> cancel() override;
  void valueChanged(const std::string& fieldName, const TavrixText& texts) override;
  void dispose() override;

 protected:
  engine::async::Future<std::shared_ptr<TavrixValidationResult>> callValidate(
      const std::shared_ptr<IDatabaseObject>& record) override;
  bool isStored(const IDatabaseObject& record) const override;
  engine::async::Future<void> writeStored(const TavrixText& texts, bool editNext) override;
  engine::async::Future<void> writeNew(const TavrixText& texts, bool editNext) override;
  void addOwnRules(TavrixValidationResult& report, bool onSave, const TavrixText& texts) override;
  engine::async::Future<void> afterValidate() override;
  bool failureDetailOnInsert() const override { return true; }
  void roundStarted() override;
  void roundEnded() override;

 private:
  engine::async::Future<void> findRoot();
  engine::async::Future<void> loadPreviews();
  engine::async::Future<void> runRefresh(const TavrixText& texts);
  engine::async::Future<void> runCancel();
  engine::async::Future<std::optional<std::string>> runDownload(const TavrixText& texts, std::string applicationId);
  engine::async::Future<void> afterInsert(std::int64_t newId, bool editNext, const TavrixText& texts);
  void checkActiveChanged(const std::string& fieldName);
  void checkNameChanged(const std::string& fieldName);
  void checkRegionChanged(const std::string& fieldName);
  void checkVisibility(const std::string& fieldName);
  bool refreshesOnChange() const;
  void scheduleRefresh();

  ZQFileRecordEditorVariant variant_;
  std::shared_ptr<TavrixFolder> parent_;
  std::string rootFolderName_;
  bool withTabs_ = false;
  std::unique_ptr<ZQFilePreviewPages> previews_;
  engine::async::ScopedTimer refreshTimer_, previewTimer_;
  engine::async::StreamSubscription previewChanged_;
  const TavrixText* refreshTexts_ = nullptr;
  // A change's refresh was held back by a validate or save round.
  bool refreshOwed_ = false;
};

}  // namespace tavrix
