#pragma once

// The store of TavrixMetadataDefinition records: all definitions of the
// effective customer, loaded at once, and the look-ups of definitions by
// name, input type and record class, and of the fields a view leaves out.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/models/record_stores/record_store.h"
#include "core/types/view_type.h"

namespace engine::view {
class View;
}

namespace tavrix {

class Client;
class IWidgetFactory;
class TavrixMetadataDefinition;

// What the store reads of one entry of the input type registry.
struct MetadataInputTypeInfo {
  std::string inputType = {};
  std::string inputTagName = {};   // the editor's tag; may be empty
  std::string viewerTagName = {};  // the viewer's tag; may be empty
  std::vector<std::string> onlyAllowedOnTheseClasses = {};  // empty: any class
};

// Whether a component made by the registry is a viewer (editor) component
// that has a component for the view type.
using ComponentViewTypeTest =
    std::function<bool(const std::shared_ptr<const engine::view::View>& component, ViewType viewType)>;

class MetadataDefinitionsStore : public RecordStore<TavrixMetadataDefinition> {
 public:
  MetadataDefinitionsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo,
                           std::optional<std::int64_t> fixedCustomerId = std::nullopt);

  using InputTypesSource = std::function<std::vector<MetadataInputTypeInfo>()>;

  // The input type registry, in registration order, for this store alone;
  // without one the store reads the registry that the program registered.
  void setInputTypes(InputTypesSource inputTypes) { inputTypes_ = std::move(inputTypes); }

  // The program's input type registry, registered by the file that defines it
  // when the library is loaded (once; a second registration throws
  // std::logic_error):
  //   static const MetadataDefinitionsStore::InputTypesRegistration reg(&inputTypeInfos);
  struct InputTypesRegistration {
    explicit InputTypesRegistration(InputTypesSource source);
  };

  // All definitions of the effective customer; one debounced notification at the end.
  engine::async::Future<void> fetch();
  // Another customer's definitions, added beside the store's own; notifies at once.
  engine::async::Future<void> fetchForCustomer(std::int64_t customerId);
  engine::async::Future<void> fetchIfEmpty();

  std::shared_ptr<TavrixMetadataDefinition> findByName(const std::string& name) const;
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> findAllByInputType(const std::string& inputType) const;
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> findAllForClass(const std::string& className) const;
  std::vector<std::string> findAllNames() const;
  std::vector<std::string> findNamesFromIds(const std::optional<std::vector<std::int64_t>>& ids) const;
  std::vector<std::string> findExcludedViewerFieldsForViewType(const IWidgetFactory& factory,
                                                               const ComponentViewTypeTest& isViewerFor,
                                                               ViewType viewtype = ViewType::form) const;
  std::vector<std::string> findExcludedEditorFieldsForViewType(const IWidgetFactory& factory,
                                                               const ComponentViewTypeTest& isEditorFor) const;

  // Only the effective customer's definitions; parentId is ignored.
  std::vector<std::int64_t> findIds(const FindIdsArgs& args = {}) const override;

 protected:
  void onCustomerChanged() override;
  void onCleared() override {
    fixedCustomerId_.reset();
    byNameValid_ = false;
  }

 private:
  engine::async::Future<void> load(std::int64_t customerId);
  std::vector<MetadataInputTypeInfo> inputTypes() const;
  std::vector<std::string> excluded(const IWidgetFactory& factory, const ComponentViewTypeTest& test, ViewType viewType,
                                    bool editor) const;
  Client& client_;
  InputTypesSource inputTypes_;
  // The first cached definition of each name, read again after any change.
  mutable std::unordered_map<std::string, std::shared_ptr<TavrixMetadataDefinition>> byName_;
  mutable bool byNameValid_ = false;
};

}  // namespace tavrix
