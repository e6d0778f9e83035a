#pragma once

// What the batch record editor does, without a screen: it sets one metadata
// field on many records of one class. The field is one of the definitions
// that every record of the batch carries and that are batch editable for
// the user; the value is one for all records (uniform) or one per record
// (unique, typed into each row's editor or pasted from a spreadsheet).
// Validate sends each record whose field changes, reduced to that field's
// definition, to its class's validate call, one after another; Save is
// offered only after a validation without errors and with nothing changed
// since, sends a copy of each changed record to its update call (the store's
// record keeps its saved value until the service's notification replaces
// it), closes the slide-out and hands the changed Lettrix templates to the
// formatter. Every step ends: a failing call is reported on the bus and
// clears busy.
//
// The slide-out's state owns the model, gives it the per-record editors
// (setEditors) and rebuilds whenever it notifies. Disposing it releases the
// locks of every record of the batch while a user is signed in and
// connected.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/slideouts/zq_batch_paste.h"
#include "appkit/slideouts/zq_batch_record_editor_parameters.h"
#include "appkit/slideouts/zq_session_services.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class IDatabaseObject;
class IMetadataEditorState;
class RecordStoreBase;
class TavrixMetadataDefinition;
class TavrixText;
class TavrixValidationResult;

struct ZQBatchRecordEditorServices {
  ZQSessionServices session{};
  // The store of the batch's record class.
  std::shared_ptr<RecordStoreBase> store{};
  // The locale the service validates in ("en_US", "nl_NL").
  std::function<std::string()> locale{};
  // Launches a description under the slide-out's id (the formatter dialog).
  std::function<void(ZQApplicationInfoPtr)> launch{};
  std::function<std::string()> newUuid{};
};

class ZQBatchRecordEditorModel final : public engine::view::ChangeNotifier {
 public:
  static constexpr int kValidateDelay = 500;
  using Record = std::shared_ptr<IDatabaseObject>;
  using Definition = std::shared_ptr<TavrixMetadataDefinition>;
  // The editor of a record's row in unique mode, by its key text; none
  // while that row's editor is not shown.
  using EditorOf = std::function<IMetadataEditorState*(const std::string& keyText)>;

  ZQBatchRecordEditorModel(ZQBatchRecordEditorServices services, ZQApplicationInfoPtr info,
                           std::shared_ptr<ZQBatchRecordEditorParameters> parameters);
  ~ZQBatchRecordEditorModel() override;

  // The record store of a class: the one that the function gives; throws
  // "Not implemented" for a class without a store.
  static void requireStore(const std::shared_ptr<RecordStoreBase>& store);

  // ---- Set-up ----
  // Fetches every record of the batch at once, then collects the common
  // batch-editable definitions. Runs once.
  engine::async::Future<void> start(const TavrixText& texts);
  // The saved choices ("fields", "mode"), once they are read.
  void applySettings(const JsonObjectV2& settings);
  // The choices as the settings keep them.
  JsonObjectPtr settings() const;
  // Told after each change of the field set or the mode.
  std::function<void()> onSettingsChanged{};

  // The batch-editable test of a definition: active, with settings, marked
  // batch editable and not of input type "ParallelReviewers", and valid for
  // the user's groups.
  bool isBatchEditable(const TavrixMetadataDefinition& definition) const;
  // The ids that every list holds, in the order of the first.
  static std::vector<std::int64_t> intersect(const std::vector<std::vector<std::int64_t>>& lists);

  // ---- What the screen shows ----
  const std::vector<std::int64_t>& recordIds() const { return recordIds_; }
  // The batch's records that the store holds, in batch order.
  std::vector<Record> records() const;
  const std::vector<Definition>& definitions() const { return definitions_; }
  // The definitions the field list offers under the search filter.
  std::vector<Definition> offeredDefinitions() const;
  const std::vector<std::string>& fieldNames() const { return fieldNames_; }
  const Definition& selected() const { return selected_; }
  bool hasSelection() const;
  // The chosen definition, or a "Dummy" one without id.
  Definition definitionForView() const;
  ZQBatchRecordEditorFields fieldsMode() const { return fieldsMode_; }
  ZQBatchRecordEditorMode editorMode() const { return editorMode_; }
  const Record& dummyRecord() const { return dummy_; }
  const Value& uniformValue() const { return value_; }
  // The uniform value, or the chosen definition's default when there is none.
  Value newValue() const;
  const std::vector<std::int64_t>& pastedRecordIds() const { return pastedIds_; }
  bool wasPasted(std::int64_t id) const;
  const std::shared_ptr<const TavrixValidationResult>& report() const { return report_; }
  bool validated() const { return validated_; }
  bool busy() const { return busy_; }
  bool disabled() const { return busy_ || definitions_.empty(); }
  int processTotal() const { return processTotal_; }
  int processed() const { return processed_; }
  const std::string& inputError() const { return inputError_; }
  const std::string& rootFolder() const { return rootFolder_; }
  bool canValidate() const { return !busy_ && !definitions_.empty() && hasSelection(); }
  bool canSave() const;
  bool showsPasteButton() const;
  // The key text of a record's editor: definition name, "_", its id, "_",
  // the record id.
  std::string editorKeyText(std::int64_t recordId) const;

  // ---- Input ----
  void setEditors(EditorOf editors) { editors_ = std::move(editors); }
  void setSearch(std::function<bool(const TavrixMetadataDefinition&)> filter);
  void chooseField(const std::string& name);
  void toggleFieldsMode();
  void toggleEditorMode();
  // The uniform editor's value changed.
  void setUniformValue(const Value& value);
  // A per-record editor's value changed.
  void recordValueEdited();
  engine::async::Future<void> validate(const TavrixText& texts);
  engine::async::Future<void> save(const TavrixText& texts);
  // The clipboard's text (a failure: its exception) is pasted.
  engine::async::Future<void> paste(engine::async::Future<std::string> clipboard, const TavrixText& texts);
  void cancel();

  // The matching part of a paste: values given to the editors, and the lines
  // of the summary. The pasted ids are not taken over yet.
  struct PasteOutcome {
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    std::vector<std::int64_t> pastedIds;
    std::size_t rowCount = 0;
  };
  PasteOutcome applyPaste(std::string_view text, const TavrixText& texts);

  // ---- The change test ----
  // Gives the record the entered value (in place); the record when that
  // changed its field, none when it did not.
  Record setRecordFieldValue(const Record& record) const;
  // A copy of the record whose definition ids name only the chosen one.
  Record reducedForValidation(const IDatabaseObject& record) const;
  // The batch's records whose validation copy changes.
  std::vector<Record> changedValidationCopies() const;

  // Releases the locks (once) and stops everything bound to the model.
  void dispose() override;
  void close();

 private:
  void collect(const TavrixText& texts);
  Record updatedDummy(const std::string& name) const;
  Definition newPlaceholder() const;
  void clearValidation();
  void setProcessTotal(int total);
  engine::async::Future<bool> validateAll(const TavrixText& texts, bool reportEach);
  engine::async::Future<std::shared_ptr<TavrixValidationResult>> callValidate(const Record& record);
  engine::async::Future<bool> callUpdate(const Record& record);
  void reportFailure(std::exception_ptr failure, const TavrixText& texts);
  void reportInvalid(const std::shared_ptr<TavrixValidationResult>& result, const TavrixText& texts);
  void launchFormatter(const std::vector<std::int64_t>& ids);
  void releaseLocks();
  IMetadataEditorState* editorOf(std::int64_t recordId) const;

  ZQBatchRecordEditorServices services_;
  ZQApplicationInfoPtr info_;
  std::shared_ptr<ZQBatchRecordEditorParameters> parameters_;
  EntityClass entityClass_;
  std::vector<std::int64_t> recordIds_;
  std::vector<std::string> fieldNames_;
  std::vector<Definition> definitions_;
  Definition selected_;
  ZQBatchRecordEditorFields fieldsMode_ = ZQBatchRecordEditorFields::all;
  ZQBatchRecordEditorMode editorMode_ = ZQBatchRecordEditorMode::uniform;
  Record dummy_;
  Value value_;
  std::vector<std::int64_t> pastedIds_;
  std::shared_ptr<const TavrixValidationResult> report_;
  std::vector<std::shared_ptr<TavrixValidationResult>> validationResults_;
  std::function<bool(const TavrixMetadataDefinition&)> search_;
  EditorOf editors_;
  std::string inputError_;
  std::string rootFolder_;
  int processTotal_ = 0;
  int processed_ = 0;
  bool validated_ = false;
  bool busy_ = false;
  bool started_ = false;
  bool released_ = false;
  // Last, so that it goes first.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
