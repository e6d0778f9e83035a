#pragma once

// The field mapping document of a print template while it is edited or
// shown: which of the template record's data fields feed which named block
// of the template. The document is a JSON object whose first key is always
// "_source_" (the selected field names that lie on no block), followed by
// one key per block listing the field names placed on it:
//
//   {"_source_": ["active"], "Title": ["name", "shop"], "Logo": []}
//
// The provider loads the template's blocks and then the record (for the
// names of its metadata fields) from the service when it is made; the
// document given to setValue before the blocks arrive keeps its order, and
// blocks it lacks are appended when they come. It notifies when the
// blocks and fields have arrived, when a field is toggled (at once) and
// when a document is set (debounced). The mapping builder of the editor
// moves names between the lists of mapping() itself and then calls
// notifyListeners.
//
//   auto model = std::make_shared<PdfStavikFormParametersProvider>(client, definitions, customerId, fileId);
//   model->setValue(record->getField("mapping"));
//   model->getStatus();  // "2 / 5": two selected names, five blocks

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/types/block_sub_type.h"
#include "core/values/value.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class MetadataDefinitionsStore;
class TavrixPdfBlockDim;

class PdfStavikFormParametersProvider : public ZQChangeNotifier {
 public:
  // The key of the selected names that lie on no block.
  static constexpr std::string_view kSource = "_source_";

  // Starts loading the blocks of the template file and then the file's
  // fields; returns at once.
  PdfStavikFormParametersProvider(std::shared_ptr<Client> client,
                                  std::shared_ptr<MetadataDefinitionsStore> metadataDefinitionsStore,
                                  std::int64_t customerId, std::int64_t fileId);
  ~PdfStavikFormParametersProvider() override;

  // Replaces the document by the one whose JSON text is the value's text
  // form; a text that does not look like JSON changes nothing.
  void setValue(const Value& value);
  // The document: a new map of the same keys in the same order whose lists
  // are those of mapping() itself.
  ValueMapPtr toJson() const;
  // The number of selected names, " / " and the number of blocks ("2 / 5").
  std::string getStatus() const;
  bool isSelectedField(std::string_view name) const;
  // Selects the name (appended to "_source_") or deselects it (its first
  // occurrence leaves the selection and every list).
  void doToggleField(const std::string& name);

  // The template's blocks in the service's order.
  const std::vector<std::shared_ptr<TavrixPdfBlockDim>>& blockDims() const { return blockDims_; }
  // The kind of each block by name.
  const std::map<std::string, BlockSubType, std::less<>>& blockSubTypes() const { return blockSubTypes_; }
  // The names offered for selection, sorted by UTF-16 code units.
  const std::vector<std::string>& fields() const { return fields_; }
  // The selected names; a name on two lists is there twice.
  const std::vector<std::string>& selectedFields() const { return selectedFields_; }
  // The document itself, in its key order.
  const ValueMapPtr& mapping() const { return mapping_; }

  void dispose() override;

 private:
  engine::async::Future<void> load();
  ValueListPtr sourceList();

  std::shared_ptr<Client> client_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::int64_t customerId_;
  std::int64_t fileId_;
  std::vector<std::shared_ptr<TavrixPdfBlockDim>> blockDims_;
  std::map<std::string, BlockSubType, std::less<>> blockSubTypes_;
  std::vector<std::string> fields_;
  std::vector<std::string> selectedFields_;
  ValueMapPtr mapping_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
