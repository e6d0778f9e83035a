/*
 * Keeps the mapping of field names to template blocks in step with the names that are selected.
 * Loading starts in the constructor and runs in two steps, first the blocks and then the file's
 * metadata fields, while setValue may replace the document at any time in between. The mapping
 * document and the selection are separate containers holding the same names, so code that selects
 * or deselects has to change both. The lists inside the document are shared with its readers and
 * are edited in place.
 */
#include "metadata/stavik/pdf_stavik_form_parameters_provider.h"

#include <algorithm>

#include "core/json/json_object_v2.h"
#include "core/json/value_checks.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/text/text.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_pdf_block_dim.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

using BlockDims = std::vector<std::shared_ptr<TavrixPdfBlockDim>>;

const engine::log::Logger& providerLogger() { return engine::log::Logger::get("PdfStavikFormParametersProvider"); }

ValueListPtr emptyNames() { return ValueList::make({}, ElementType::text); }

// Sorts the texts of the list by UTF-16 code units, in place (the list is
// shared with the document's readers); other items go after them.
void sortNames(ValueList& list) {
  // Two items that are no texts count as equal, which keeps the ordering consistent and leaves
  // them in their old order: [7, "b", "a"] becomes ["a", "b", 7].
  std::stable_sort(list.items.begin(), list.items.end(), [](const Value& a, const Value& b) {
    if (!a.isString() || !b.isString()) return a.isString() && !b.isString();
    return text::compareUtf16(a.asString(), b.asString()) < 0;
  });
}

// Removes the first item that is the text.
bool removeFirst(ValueList& list, std::string_view name) {
  auto it = std::find_if(list.items.begin(), list.items.end(),
                         [&](const Value& item) { return item.isString() && item.asString() == name; });
  if (it == list.items.end()) return false;
  list.items.erase(it);
  return true;
}

}  // namespace

PdfStavikFormParametersProvider::PdfStavikFormParametersProvider(
    std::shared_ptr<Client> client, std::shared_ptr<MetadataDefinitionsStore> metadataDefinitionsStore,
    std::int64_t customerId, std::int64_t fileId)
    : client_(std::move(client)),
      definitions_(std::move(metadataDefinitionsStore)),
      customerId_(customerId),
      fileId_(fileId),
      mapping_(ValueMap::make({{std::string(kSource), Value(emptyNames())}})) {
  // Loading starts in the body, when all members are initialised, because load uses the guard and
  // the mapping. Without a client the provider works on the given document alone and offers no
  // fields.
  if (client_) load();
}

PdfStavikFormParametersProvider::~PdfStavikFormParametersProvider() { guard_.dispose(); }

void PdfStavikFormParametersProvider::dispose() {
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

engine::async::Future<void> PdfStavikFormParametersProvider::load() {
  BlockDims blocks;
  try {
    auto asking = client_->tavrixPdfInfo.getBlockDim(customerId_, fileId_);
    blocks = co_await guard_.bind(asking);
  } catch (const std::exception& e) {
    // Without the template's blocks there is nothing to offer: the document
    // keeps what it was given.
    providerLogger().warning("No blocks of file " + std::to_string(fileId_) + ": " + e.what());
    co_return;
  }
  blockDims_ = blocks;
  for (const auto& block : blockDims_) {
    // A sub type whose name is not known is kept as undefined, so each block has an entry here.
    blockSubTypes_[block->name] = blockSubTypeByName(block->subType).value_or(BlockSubType::undefined);
    // Only blocks that the document lacks are added, each with a list of its own; names already
    // placed on a block stay. Listeners hear of the blocks only after the file has been fetched
    // too.
    if (!mapping_->contains(block->name)) mapping_->set(block->name, Value(emptyNames()));
  }
  // These two are offered for any file whose blocks arrived, even when the file is not found or
  // carries no metadata definitions.
  fields_ = {"name", "active"};

  // The call gets copies of the ids and the client, so it does not depend on this object while it
  // runs.
  const std::int64_t customerId = customerId_;
  const std::int64_t fileId = fileId_;
  auto client = client_;
  auto fetching = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixFile>>(
      [client, customerId, fileId] { return client->tavrixFilePersister.findById(customerId, fileId); },
      {.description = "Fetch file for metadata definitions"});
  auto file = co_await guard_.bind(fetching);
  if (file && *file && (*file)->metadataDefinitionIds && definitions_) {
    for (std::int64_t id : *(*file)->metadataDefinitionIds) {
      auto definition = definitions_->findById(id);
      if (!definition) continue;
      // Definitions may share a name with each other or with the two fixed fields; each name is
      // offered once.
      if (std::find(fields_.begin(), fields_.end(), definition->name) != fields_.end()) continue;
      if (definition->inputType.find("PdflibBlocksFieldMapping") != std::string::npos) continue;
      fields_.push_back(definition->name);
    }
  }
  std::sort(fields_.begin(), fields_.end(),
            [](const std::string& a, const std::string& b) { return text::compareUtf16(a, b) < 0; });
  notifyListeners();
}

// Gives the "_source_" list that lies in the document itself, so what a caller adds to it is in
// the document at once. A missing key is put in front by rebuilding the map: {"Title": ["name"]}
// becomes {"_source_": [], "Title": ["name"]}.
ValueListPtr PdfStavikFormParametersProvider::sourceList() {
  const Value* source = mapping_->find(kSource);
  if (source && source->isList()) return source->asList();
  auto list = emptyNames();
  if (source) {
    mapping_->set(kSource, Value(list));
  } else {
    // The key keeps its first place.
    auto rest = std::make_shared<ValueMap>(*mapping_);
    mapping_->clear();
    mapping_->set(kSource, Value(list));
    for (const auto& [key, value] : *rest) mapping_->set(key, value);
  }
  return list;
}

void PdfStavikFormParametersProvider::setValue(const Value& value) {
  const std::string text = value.toString();
  if (!looksLikeJson(text)) return;
  auto document = JsonObjectV2::fromJsonString(text);
  // The text is parsed before the old document is cleared. "_source_" is set before the entries
  // are copied, so it stays the first key wherever the new document has it; only its list is
  // sorted, and block lists keep the order they came in.
  mapping_->clear();
  mapping_->set(kSource, Value(emptyNames()));
  for (const auto& [key, entry] : document->entries()) mapping_->set(key, entry);
  if (const Value* source = mapping_->find(kSource); source && source->isList()) sortNames(*source->asList());

  // The selection is derived anew from all lists: {"_source_": ["active"], "Title": ["name",
  // "shop"]} selects active, name and shop, and the status reads "3 / 1".
  selectedFields_.clear();
  for (const auto& [key, entry] : *mapping_) {
    if (!entry.isList()) continue;
    for (const Value& item : entry.asList()->items) {
      if (item.isString()) selectedFields_.push_back(item.asString());
    }
  }
  notifyListenersDebounced();
}

ValueMapPtr PdfStavikFormParametersProvider::toJson() const { return std::make_shared<ValueMap>(*mapping_); }

std::string PdfStavikFormParametersProvider::getStatus() const {
  // One key is "_source_" and no block. The test for an empty map keeps the unsigned subtraction
  // from wrapping round.
  const std::size_t blocks = mapping_->empty() ? 0 : mapping_->size() - 1;
  return std::to_string(selectedFields_.size()) + " / " + std::to_string(blocks);
}

bool PdfStavikFormParametersProvider::isSelectedField(std::string_view name) const {
  return std::find(selectedFields_.begin(), selectedFields_.end(), name) != selectedFields_.end();
}

void PdfStavikFormParametersProvider::doToggleField(const std::string& name) {
  // Fetched before the loop below, because making a missing "_source_" list rebuilds the map,
  // which must not happen while it is iterated.
  ValueListPtr source = sourceList();
  auto selected = std::find(selectedFields_.begin(), selectedFields_.end(), name);
  if (selected != selectedFields_.end()) {
    selectedFields_.erase(selected);
    // The name may have been dragged to any block, so each list is searched, not just "_source_".
    for (const auto& [key, entry] : *mapping_) {
      if (entry.isList()) removeFirst(*entry.asList(), name);
    }
  } else {
    selectedFields_.push_back(name);
    source->items.emplace_back(name);
  }
  sortNames(*source);
  notifyListeners();
}

}  // namespace tavrix
