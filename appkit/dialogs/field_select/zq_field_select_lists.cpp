/*
 * Splits one record class's definitions into those still open and those already picked. fields_ is
 * the shared state: available() leaves out the names in it and chosen() follows its order, and
 * both ask the store afresh on each call. A change through setChosen or setFields therefore shows
 * in the next call, with nothing cached to refresh.
 */
#include "appkit/dialogs/field_select/zq_field_select_lists.h"

#include <algorithm>

#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/text/text.h"
#include "metadata/input_types/input_types.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// originalFields_ copies the member fields_, since the parameter has been moved from by then; this
// needs fields_ to stay declared before originalFields_.
ZQFieldSelectLists::ZQFieldSelectLists(const MetadataDefinitionsStore& store, std::string className,
                                       std::vector<std::string> excluded, std::vector<std::string> fields)
    : store_(store),
      className_(std::move(className)),
      excluded_(std::move(excluded)),
      fields_(std::move(fields)),
      originalFields_(fields_) {}

bool ZQFieldSelectLists::showable(const TavrixMetadataDefinition& definition) const {
  const IMetadataType* type = InputTypes::instance().find(definition.inputType);
  return type && !type->viewerTagName().empty() && definition.active && !listed(excluded_, definition.name);
}

std::vector<ZQFieldSelectLists::Definition> ZQFieldSelectLists::available() const {
  std::vector<Definition> out;
  for (auto& d : store_.findAllForClass(className_)) {
    if (d && showable(*d) && !listed(fields_, d->name)) out.push_back(std::move(d));
  }
  // Definitions with equal names keep the order the store gave them.
  std::stable_sort(out.begin(), out.end(),
                   [](const Definition& a, const Definition& b) { return text::compareUtf16(a->name, b->name) < 0; });
  return out;
}

std::vector<ZQFieldSelectLists::Definition> ZQFieldSelectLists::chosen() const {
  std::vector<Definition> out;
  for (const auto& name : fields_) {
    auto d = store_.findByName(name);
    if (d && showable(*d)) out.push_back(std::move(d));
  }
  return out;
}

// Null items are skipped and order is kept. originalFields_ stays untouched, so the starting
// choice can still be restored.
void ZQFieldSelectLists::setChosen(const std::vector<std::shared_ptr<IDatabaseObject>>& items) {
  fields_.clear();
  for (const auto& item : items) {
    if (item) fields_.push_back(item->name);
  }
}

}  // namespace tavrix
