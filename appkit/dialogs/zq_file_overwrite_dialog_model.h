#pragma once

// What the file overwrite dialog decides, without a screen: the five
// decisions, the name check of the typed name against the service (is it a
// valid name of a file record in the target folder, and does it exist
// there), the suggestion of the first free numbered variant, and which
// buttons are offered. A decision dims the dialog and completes `decided()`
// 500 ms later with the result payload.
//
//   ZQFileOverwriteDialogModel model(services, payload, fileCount);
//   model.setInput({.text = [&] { return controller->text(); }, .setText = [&](auto t) { ... }});
//   model.ON_Input("report (1).pdf");
//   model.ON_RenameClick();
//   model.decided().then(...);                 // the payload, targetName from the input

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "appkit/dialogs/zq_file_overwrite_dialog_payload.h"
#include "core/reactive/zq_change_notifier.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/timer.h"

namespace tavrix {

class Client;
class EventBus;
class MetadataDefinitionsStore;
class TavrixValidationResult;
class ZQUserInfoModel;

struct ZQFileOverwriteDialogServices {
  std::shared_ptr<Client> client{};
  std::shared_ptr<EventBus> bus{};
  std::shared_ptr<ZQUserInfoModel> user{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  // The locale the name is validated in ("nl_NL"); none: the default locale.
  std::function<std::string()> locale{};
};

// The name input as the model reads and fills it.
struct ZQFileOverwriteNameInput {
  std::function<std::string()> text{};
  // Puts the text in with the cursor at its end.
  std::function<void(const std::string&)> setText{};
};

class ZQFileOverwriteDialogModel final : public ZQChangeNotifier {
 public:
  static constexpr int kCloseDelayMillis = 500;
  static constexpr int kCheckDelayMillis = 100;
  static constexpr int kSuggestionTries = 255;

  ZQFileOverwriteDialogModel(ZQFileOverwriteDialogServices services, ZQFileOverwriteDialogPayload payload,
                             int fileCount);
  ~ZQFileOverwriteDialogModel() override;
  // Ends the checks and the delayed close: nothing of them runs again.
  void dispose() override;

  void setInput(ZQFileOverwriteNameInput input) { input_ = std::move(input); }
  // The catalogue of what the model announces (kept for the model's life).
  void setTexts(const TavrixText& texts) { texts_ = &texts; }

  // The decision buttons: each sets its decisions and closing, and 500 ms
  // later completes decided(). A second click while closing does nothing.
  void ON_SkipClick();
  void ON_OverwriteClick();
  void ON_RenameClick();
  void ON_CancelClick();
  void ON_ApplyToAllClick(std::optional<bool> value);
  // The name check of a text: validated, then looked up in the target
  // folder. Checks are not serialised: the last answer to arrive wins.
  engine::async::Future<void> ON_Input(std::string text);
  // Puts the first free numbered variant of the input's text into it, and
  // checks the input's text 100 ms later (a new suggestion replaces a
  // pending check).
  engine::async::Future<void> ON_SuggestClick();
  // Keeps the report and, when the number of invalid fields differs from
  // the one last said, announces it.
  void DA_ValidationInfo(std::shared_ptr<TavrixValidationResult> result);

  // The payload the dialog closes with: the decisions, the caller's source
  // and target, and the input's text.
  ZQFileOverwriteDialogPayload close() const;
  // Completes once a decision has been taken, 500 ms after the click.
  engine::async::Future<ZQFileOverwriteDialogPayload> decided() const { return decided_.future(); }

  // The numbered variant n of a name: every "(digits)" removed from the part
  // before the last "." (the whole name without one), trimmed, " (n)"
  // appended: "report (3).pdf" gives "report (1).pdf" for 1.
  static std::string candidateName(const std::string& name, int n);
  // The message of the name field's first error, "" when none or when no
  // definition is named "name".
  std::string errorMessage() const;

  bool all() const { return all_; }
  bool cancel() const { return cancel_; }
  bool rename() const { return rename_; }
  bool skip() const { return skip_; }
  bool overwrite() const { return overwrite_; }
  bool closing() const { return closing_; }
  bool nameExists() const { return nameExists_; }
  const std::shared_ptr<TavrixValidationResult>& validationReport() const { return report_; }
  const ZQFileOverwriteDialogPayload& payload() const { return payload_; }

  bool showApplyToAll() const { return fileCount_ > 1; }
  bool suggestEnabled() const { return !all_; }
  bool renameEnabled() const;
  bool overwriteEnabled() const;
  // The name the input starts with.
  std::string sourceName() const;

 private:
  void decide(std::function<void()> set);
  bool reportHasErrors() const;
  std::int64_t customerId() const;

  ZQFileOverwriteDialogServices services_;
  const ZQFileOverwriteDialogPayload payload_;
  const int fileCount_;
  ZQFileOverwriteNameInput input_;
  const TavrixText* texts_ = &TavrixText::in(TextLanguage::en);
  bool all_, cancel_, rename_, skip_, overwrite_;
  bool closing_ = false;
  bool nameExists_ = true;
  std::shared_ptr<TavrixValidationResult> report_;
  std::size_t announcedInvalid_ = 0;
  engine::async::Completer<ZQFileOverwriteDialogPayload> decided_;
  engine::async::Timer pendingCheck_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
