/*
 * Loads the definitions of one customer from the client into the base store's cache and answers
 * look-ups from there without calling the service. A customer change reaches onCustomerChanged,
 * which starts fetch; load streams the records in, and the changed listener set up in the
 * constructor marks the name index stale, so findByName rebuilds it on its next call. Class and
 * exclusion look-ups join the cached definitions with the input type registry, which comes either
 * from the store's own source or from the one registered for the program.
 */
#include "core/models/record_stores/metadata_definitions_store.h"

#include <algorithm>
#include <stdexcept>

#include "core/reactive/i_widget_factory.h"
#include "core/text/text.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

using engine::async::Future;
using Definition = std::shared_ptr<TavrixMetadataDefinition>;

namespace {
// Definitions have no parent: findIds ignores a parent argument and changed listeners get 0 as the
// parent id. The label names a call by its cause; id 7 of customer 3 after a create event gives
// "Fetch TavrixMetadataDefinition with id 7 for customer 3 after create event", while a bulk load
// leaves the id out.
RecordStoreSettings definitionsSettings() {
  return RecordStoreSettings{
      .className = "TavrixMetadataDefinition",
      .entityClass = EntityClass::TavrixMetadataDefinition,
      .loggerName = "MetadataDefinitionsStore",
      .testRecordId = false,
      .findIdsByParent = false,
      .listenersGetParent = false,
      .label =
          [](StoreCall call, std::int64_t id, std::int64_t customerId) {
            auto base = "Fetch TavrixMetadataDefinition with id " + std::to_string(id) + " for customer " +
                        std::to_string(customerId);
            switch (call) {
              case StoreCall::afterCreate:
                return base + " after create event";
              case StoreCall::afterChange:
                return base + " after change event";
              case StoreCall::bulkLoad:
                return "Fetch TavrixMetadataDefinitions for customer " + std::to_string(customerId);
              case StoreCall::fetchById:
                break;
            }
            return base;
          },
  };
}

// A static inside a function is built on the first call, so a registration made by a static object
// of another source file finds it ready whatever the order in which files are initialized.
MetadataDefinitionsStore::InputTypesSource& registeredInputTypes() {
  static MetadataDefinitionsStore::InputTypesSource source;
  return source;
}

// Stable, so definitions that compare equal stay in cache order.
void sortByCompareTo(std::vector<Definition>& definitions) {
  std::stable_sort(definitions.begin(), definitions.end(),
                   [](const Definition& a, const Definition& b) { return a->compareTo(*b) < 0; });
}
}  // namespace

MetadataDefinitionsStore::MetadataDefinitionsStore(Client& client, EventBus& bus,
                                                   std::shared_ptr<IStoreUserInfo> userInfo,
                                                   std::optional<std::int64_t> fixedCustomerId)
    : RecordStore(
          bus, std::move(userInfo), definitionsSettings(),
          [&client](std::int64_t customerId, std::int64_t id) {
            return client.tavrixMetadataDefinitionPersister.findById(customerId, id).then(
                [](const Definition& d) { return Record(d); });
          },
          fixedCustomerId),
      client_(client) {
  // Every record stored, replaced or removed may change a name.
  addChangedListener([this](std::int64_t, std::int64_t) { byNameValid_ = false; });
}

Future<void> MetadataDefinitionsStore::load(std::int64_t customerId) {
  auto& persister = client_.tavrixMetadataDefinitionPersister;
  auto pending1 = loadStream(
      [&persister, customerId] { return persister.find(customerId); },
      "Fetch TavrixMetadataDefinitions for customer " + std::to_string(customerId));
  co_await pending1;
}

// The notification follows the awaited load, so viewers redraw once for the whole set of
// definitions.
Future<void> MetadataDefinitionsStore::fetch() {
  auto pending2 = load(effectiveCustomerId());
  co_await guard_.bind(pending2);
  notifyListenersDebounced(30);
}

// These definitions go into the same cache. findIds leaves them out while their customer is not
// the effective one; the look-ups by name, input type and class make no customer test.
Future<void> MetadataDefinitionsStore::fetchForCustomer(std::int64_t customerId) {
  auto pending3 = load(customerId);
  co_await guard_.bind(pending3);
  notifyListeners();
}

Future<void> MetadataDefinitionsStore::fetchIfEmpty() {
  if (isEmpty()) co_await fetch();
}

// Starts the load without waiting for it. The base store has already set the new customer when it
// calls this.
void MetadataDefinitionsStore::onCustomerChanged() { fetch(); }

std::vector<std::int64_t> MetadataDefinitionsStore::findIds(const FindIdsArgs& args) const {
  FindIdsArgs own = args;
  const auto customerId = effectiveCustomerId();
  // The customer test sees the cached record itself, before any transformer.
  std::vector<std::int64_t> allowed;
  for (const auto& d : find()) {
    if (d->customerId == customerId && d->id) allowed.push_back(*d->id);
  }
  // The base applies the filters and the order, and the erase below only takes ids out, so that
  // order stays. If the base gives 4, 9, 2 and the customer owns 2 and 4, the result is 4, 2.
  auto ids = RecordStore::findIds(own);
  std::erase_if(ids, [&](std::int64_t id) { return std::find(allowed.begin(), allowed.end(), id) == allowed.end(); });
  return ids;
}

// Only the effect on the shared source counts; the object itself holds nothing. An empty source
// does not count as registered, so a later registration is still accepted.
MetadataDefinitionsStore::InputTypesRegistration::InputTypesRegistration(InputTypesSource source) {
  if (registeredInputTypes()) throw std::logic_error("the input type registry is registered twice");
  registeredInputTypes() = std::move(source);
}

// The store's own source wins over the program's. With neither, the list is empty: findAllForClass
// then finds nothing and the excluded fields are just those of inactive definitions.
std::vector<MetadataInputTypeInfo> MetadataDefinitionsStore::inputTypes() const {
  if (inputTypes_) return inputTypes_();
  if (const auto& registered = registeredInputTypes()) return registered();
  return {};
}

Definition MetadataDefinitionsStore::findByName(const std::string& name) const {
  if (!byNameValid_) {
    byName_.clear();
    // emplace keeps the entry that is already there, so of several definitions with one name the
    // first in cache order wins, as in the scan below.
    for (const auto& d : find()) byName_.emplace(d->name, d);
    byNameValid_ = true;
  }
  // The name is compared again because a record changed in place calls no listener and leaves its
  // old name in the index. After a rename from "size" to "width", "size" finds the entry but is
  // refused here, and "width" is found by the scan.
  if (auto it = byName_.find(name); it != byName_.end() && it->second->name == name) return it->second;
  // A definition renamed in place since: the index is read again next time.
  for (const auto& d : find()) {
    if (d->name == name) {
      byNameValid_ = false;
      return d;
    }
  }
  return nullptr;
}

std::vector<Definition> MetadataDefinitionsStore::findAllByInputType(const std::string& inputType) const {
  std::vector<Definition> out;
  for (const auto& d : find()) {
    if (d->inputType == inputType) out.push_back(d);
  }
  sortByCompareTo(out);
  return out;
}

// The types are read once before the loop, since inputTypes builds a new list on each call.
// Inactive definitions are included; callers that want active ones must test for that themselves.
std::vector<Definition> MetadataDefinitionsStore::findAllForClass(const std::string& className) const {
  const std::vector<MetadataInputTypeInfo> types = inputTypes();
  std::vector<Definition> out;
  for (const auto& d : find()) {
    auto type = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.inputType == d->inputType; });
    // An input type the registry does not know is allowed nowhere.
    if (type == types.end()) continue;
    const auto& only = type->onlyAllowedOnTheseClasses;
    // An empty class list allows the definition everywhere; a list with just "A" keeps it out of
    // the result for "B".
    if (only.empty() || std::find(only.begin(), only.end(), className) != only.end()) out.push_back(d);
  }
  sortByCompareTo(out);
  return out;
}

std::vector<std::string> MetadataDefinitionsStore::findAllNames() const {
  std::vector<std::string> out;
  for (const auto& d : find()) {
    if (d->active) out.push_back(d->name);
  }
  return out;
}

// Ids that are not cached are skipped, so the result can be shorter than ids and its positions
// need not match. No list at all gives an empty result.
std::vector<std::string> MetadataDefinitionsStore::findNamesFromIds(
    const std::optional<std::vector<std::int64_t>>& ids) const {
  std::vector<std::string> out;
  if (!ids) return out;
  for (auto id : *ids) {
    if (auto d = findById(id)) out.push_back(d->name);
  }
  return out;
}

// Collects names from two sides: inactive definitions, and definitions whose input type has no
// component fit for the view. A definition that meets both conditions is listed twice. The second
// side walks the registry, so an active definition with an unregistered input type is not
// excluded.
std::vector<std::string> MetadataDefinitionsStore::excluded(const IWidgetFactory& factory,
                                                            const ComponentViewTypeTest& test, ViewType viewType,
                                                            bool editor) const {
  std::vector<std::string> names;
  for (const auto& d : find()) {
    if (!d->active) names.push_back(d->name);
  }
  const std::vector<MetadataInputTypeInfo> types = inputTypes();
  for (const auto& type : types) {
    const auto& tag = editor ? type.inputTagName : type.viewerTagName;
    bool exclude = tag.empty();
    if (!exclude) {
      auto builder = factory.factory(tag);
      if (!builder) {
        exclude = true;
      } else {
        // Whether a component suits the view can only be asked of an instance, so one is built for
        // the test and dropped again. Without a test function no type can pass, and its
        // definitions are all excluded.
        auto component = (*builder)(nullptr, nullptr);
        exclude = !component || !test || !test(component, viewType);
      }
    }
    if (!exclude) continue;
    for (const auto& d : findAllByInputType(type.inputType)) names.push_back(d->name);
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return text::compareUtf16(a, b) < 0; });
  return names;
}

std::vector<std::string> MetadataDefinitionsStore::findExcludedViewerFieldsForViewType(
    const IWidgetFactory& factory, const ComponentViewTypeTest& isViewerFor, ViewType viewtype) const {
  return excluded(factory, isViewerFor, viewtype, false);
}

// Editors are always tested against the form view, so callers choose no view type here.
std::vector<std::string> MetadataDefinitionsStore::findExcludedEditorFieldsForViewType(
    const IWidgetFactory& factory, const ComponentViewTypeTest& isEditorFor) const {
  return excluded(factory, isEditorFor, ViewType::form, true);
}

}  // namespace tavrix
