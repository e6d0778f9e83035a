#pragma once

// What the import definition editor does with its record, without a screen:
// the general settings' eleven field definitions (made anew at every
// build), the field mapping entries that the mapping forms edit in place
// (added, duplicated before their source, removed, given transformations),
// the entries written into the record's "fields" row before each validation
// and save, and the persister's validate, insert and update. The rest of
// the round (collect, 500 ms, validate, the announcement that counts
// pathless errors, close, the lock's release) is ZQRecordEditorRound's.
//
//   round_ = std::make_shared<ZQImportDefinitionEditorRound>(services, info, record, store, uuids);
//   round_->setSettingsForm(form);
//   round_->addEntry(now);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "applications/definitions/zq_import_definition_document.h"
#include "appkit/slideouts/zq_record_editor_round.h"
#include "appkit/slideouts/zq_stored_document.h"

namespace tavrix {

class DateTime;
class ImportDefinitionsStore;
class IUuidFactory;
class TavrixImportDefinition;
class TavrixMetadataDefinition;

namespace ZQImportDefinitionForms {
// The general settings' field definitions, in sort order, for the customer.
std::vector<std::shared_ptr<TavrixMetadataDefinition>> generalDefinitions(std::int64_t customerId, const DateTime& now);
// The field mapping's database types, in menu order.
const std::vector<std::string>& fieldTypes();
}  // namespace ZQImportDefinitionForms

class ZQImportDefinitionEditorRound final : public ZQRecordEditorRound {
 public:
  // With a payload the record's stored entries are opened (repaired and
  // stamped); without one the mapping list starts empty.
  ZQImportDefinitionEditorRound(ZQRecordEditorServices services, ZQApplicationInfoPtr info,
                                const std::shared_ptr<TavrixImportDefinition>& record, bool withPayload,
                                std::shared_ptr<ImportDefinitionsStore> store, const IUuidFactory& uuids);

  std::shared_ptr<TavrixImportDefinition> definition() const;
  ZQImportDefinitionDocument::Entries& entries() { return entries_; }
  // The stored mapping as opened: one that cannot be read in full is not
  // written (the rest of the record is) and its list takes no changes,
  // until the user starts anew with an empty list.
  const ZQStoredDocument& mapping() const { return mapping_; }
  void startMappingAnew();
  std::int64_t customerId() const;
  const IUuidFactory& uuids() const { return uuids_; }

  // The settings form as the round reads it; the entries are written into
  // what it collects once their content differs from what was opened (a
  // stored list left alone stays as stored), and a record type that is none
  // of the three is saved as the "File" the form shows.
  void setSettingsForm(ZQRecordEditorForm form);
  // Each list change first takes the typed settings into the record.
  void addEntry(const DateTime& now);
  void duplicateEntry(std::size_t index);
  void removeEntry(std::size_t index);
  void addTransformation(std::size_t index, const std::string& kind, const DateTime& now);

  // "active" takes the form's data at once, so that the list follows it.
  void valueChanged(const std::string& fieldName, const TavrixText& texts) override;

 protected:
  engine::async::Future<std::shared_ptr<TavrixValidationResult>> callValidate(
      const std::shared_ptr<IDatabaseObject>& record) override;
  bool isStored(const IDatabaseObject& record) const override;
  engine::async::Future<void> writeStored(const TavrixText& texts, bool editNext) override;
  engine::async::Future<void> writeNew(const TavrixText& texts, bool editNext) override;

 private:
  void takeTypedSettings();

  std::shared_ptr<ImportDefinitionsStore> store_;
  const IUuidFactory& uuids_;
  ZQImportDefinitionDocument::Entries entries_;
  // The content of the stored entries as opened (contentOf); none for a new
  // definition, whose first save replaces its sample entries.
  std::optional<std::string> openedContent_;
  ZQStoredDocument mapping_ = ZQStoredDocument::readable();
};

}  // namespace tavrix
