#pragma once

// What the simple order processor decides, without a screen: the form
// record (a dummy record that is never stored; every form value is one of
// its metadata values), the imposition templates of the service and of
// linked template files, the template and column choices, the values
// derived from the chosen files and folders (the pickers' start folders,
// the media folder, the order number), the spreadsheet's columns with their
// defaults, the completeness rule, and the run: the parameters record in
// wire order, the service's talkbacks of this view's own address shown in
// the output log, and the output folder offered once the run is ready.
// The view (zq_simple_order_processor_app.h) shows it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/values/data_object.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/timer.h"

namespace tavrix {

class Client;
class FilesStore;
class FoldersStore;
class IDatabaseObject;
class TavrixGenericProgressTalkback;
class TavrixSimpleOrderProcessorParameters;
class TavrixValidationResult;
class ZQImpositionParametersModel;
class ZQLogViewerStore;
class ZQShopTexts;
class ZQUserInfoModel;
enum class TextLanguage;

class ZQSimpleOrderProcessor final : public ZQChangeNotifier {
 public:
  using Templates = std::vector<std::pair<std::string, std::shared_ptr<ZQImpositionParametersModel>>>;
  static constexpr const char* kImpositionFolder = "Imposition";

  struct Setup {
    Client* client = nullptr;
    std::shared_ptr<ZQUserInfoModel> user{};
    std::shared_ptr<FilesStore> files{};
    std::shared_ptr<FoldersStore> folders{};
    std::shared_ptr<ZQLogViewerStore> log{};
    // The current locale's name ("nl_NL").
    std::function<std::string()> locale{};
    std::function<TextLanguage()> language{};
    // This view's own address, for every run.
    std::string talkbackAddress{};
    // Reports a failure (by default the error-reporting mixin).
    std::function<void(std::exception_ptr)> reportError{};
    // How long a run may go without a talkback before it is given up.
    std::chrono::milliseconds silence = kSilence;
  };
  static constexpr std::chrono::milliseconds kSilence{300000};

  explicit ZQSimpleOrderProcessor(Setup setup);
  ~ZQSimpleOrderProcessor() override;
  void dispose() override;

  // ---- The form ----
  const std::shared_ptr<IDatabaseObject>& form() const { return form_; }
  Value value(const std::string& key) const;
  std::string text(const std::string& key) const;
  bool flag(const std::string& key) const;
  bool holdsRecordId(const std::string& key) const;
  void setValue(const std::string& key, Value value);

  // ---- Templates and choices ----
  engine::async::Future<void> loadTemplates();
  const Templates& templates() const { return templates_; }
  void setTemplates(Templates templates);
  // {"objects": [{"value": "", "label": "--"}, one per template name]}.
  Value templateChoices() const;
  const std::vector<DataObject>& columns() const { return columns_; }
  // {"defaultValue": the form value, "objects": the column choices}.
  Value columnChoices(const std::string& key) const;
  bool isOneUpTemplate() const;

  // ---- Changes ----
  // After container 1's values were merged into the form: the rules, the
  // template file, the derivations, the completeness; a new spreadsheet
  // starts loading (not awaited), a new emergency-package file is awaited.
  // The field's name is its own: the caller's is gone once the template
  // file has been fetched.
  engine::async::Future<void> container1Changed(std::string changedField);
  // After container 2's or 3's values were merged into the form.
  void otherContainerChanged();
  // The rule that enables Process.
  void validate();
  bool incomplete() const { return incomplete_; }
  // What a chosen sheet was refused for; its words come from the texts in
  // use when it is drawn, so a language switch changes a refusal shown.
  enum class SheetRefusal { notASpreadsheet, cannotBeRead, hasNoColumns };
  struct Refusal {
    std::string field;
    SheetRefusal kind;
  };
  const std::optional<Refusal>& refusal() const { return refusal_; }
  // The refusal at its field in the texts' language (an empty result without one).
  std::shared_ptr<TavrixValidationResult> validationErrors(const ZQShopTexts& texts) const;

  // ---- Derived values ----
  void updateNoodpakkettenFolderFromSpreadsheet();
  void updateSpreadsheetFolderFromNoodpakketten();
  void updateMediaFolder();
  void updateOrdernummer();
  engine::async::Future<void> updateSpreadsheetColumns();
  engine::async::Future<void> updateNoodpakkettenColumns();
  // The choices and defaults from the sheet's column texts.
  void setColumnTexts(const std::vector<std::string>& texts);

  // ---- The run ----
  bool busy() const { return busy_; }
  bool finished() const { return finished_; }
  bool creatingOutput() const { return creatingOutput_; }
  int progress() const { return progress_; }
  std::int64_t outputFolderId() const { return outputFolderId_; }
  void doDisable();
  void doEnable();
  std::string impositionTemplate() const;
  std::shared_ptr<TavrixSimpleOrderProcessorParameters> parameters() const;
  // Starts a run; completes once it was sent (the service's talkbacks follow).
  engine::async::Future<void> process();
  engine::async::Future<void> talkback(const TavrixGenericProgressTalkback& message);
  // Empties the form (and the log).
  engine::async::Future<void> clear();

 private:
  std::int64_t customerId() const;
  std::shared_ptr<IDatabaseObject> sourceFile() const;
  void report(std::exception_ptr failure) const;
  // The field's sheet refused: kept, and said in the form in wire form.
  void refuseSheet(const std::string& field, SheetRefusal kind);
  ZQShopTexts texts() const;
  // No sheet, no media folder or no template.
  bool computeIncomplete() const;
  // A run that has been silent too long: the log says so, the form is free.
  void giveUp();
  engine::async::Future<void> loadColumns();

  Setup setup_;
  std::shared_ptr<IDatabaseObject> form_;
  Templates templates_;
  std::vector<DataObject> columns_;
  std::optional<Refusal> refusal_;
  bool busy_ = false;
  bool finished_ = false;
  bool creatingOutput_ = false;
  bool incomplete_ = true;
  int progress_ = -1;
  std::int64_t outputFolderId_ = 0;
  engine::async::ScopedTimer silence_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
