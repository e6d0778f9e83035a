/*
 * Builds one shared table of metadata input types on first use, answers lookups from it by name
 * and by value type, and passes its rows on to the definitions store. The constructor writes the
 * rows first and then an index from name to row position, and both stay unchanged afterwards, so
 * pointers handed out by the lookups remain valid. The static registration object passes on only a
 * function, so registering does not depend on the table having been built.
 */
#include "metadata/input_types/input_types.h"

#include <algorithm>
#include <utility>

#include "core/models/record_stores/metadata_definitions_store.h"

namespace tavrix {

namespace {

// These must match the record class names passed to isAllowedOn() letter for letter. Being
// constexpr, they are ready even if the table is built during static initialization.
constexpr std::string_view kFile = "TavrixFile";
constexpr std::string_view kFolder = "TavrixFolder";

// The definitions store reads the registry through its registration hook.
std::vector<MetadataInputTypeInfo> inputTypeInfos() {
  // Builds a new list on every call, with each text turned from a view into a std::string, and
  // keeps the order of the table.
  std::vector<MetadataInputTypeInfo> infos;
  for (const auto& type : InputTypes::instance().all()) {
    MetadataInputTypeInfo info{.inputType = std::string(type.inputType()),
                               .inputTagName = std::string(type.inputTagName()),
                               .viewerTagName = std::string(type.viewerTagName())};
    // A type with no restriction copies nothing here, so its empty list goes on meaning "any
    // class".
    for (auto className : type.onlyAllowedOnTheseClasses()) info.onlyAllowedOnTheseClasses.emplace_back(className);
    infos.push_back(std::move(info));
  }
  return infos;
}

// A namespace-scope object, so its constructor registers the function during static
// initialization, without a call from elsewhere. Whenever that function runs, it goes through
// instance(), which builds the table on demand.
const MetadataDefinitionsStore::InputTypesRegistration registration(&inputTypeInfos);

}  // namespace

// The texts are kept as views, not copies, so the characters must outlive the object. The table
// passes string literals, which live as long as the program; a temporary std::string would leave
// the views dangling.
IMetadataType::IMetadataType(std::string_view inputType, std::string_view inputTagName,
                             std::string_view viewerTagName, std::string_view valueType,
                             std::vector<std::string_view> onlyAllowedOnTheseClasses)
    : inputType_(inputType),
      inputTagName_(inputTagName),
      viewerTagName_(viewerTagName),
      valueType_(valueType),
      onlyAllowedOnTheseClasses_(std::move(onlyAllowedOnTheseClasses)) {}

// Compares whole names, case included. "BrandList" lists only "TavrixFile", so it gives true for
// that and false for "TavrixFolder"; "TextInput" lists nothing, so it gives true for whatever name
// is passed, even an unknown one.
bool IMetadataType::isAllowedOn(std::string_view className) const {
  const auto& only = onlyAllowedOnTheseClasses_;
  return only.empty() || std::find(only.begin(), only.end(), className) != only.end();
}

// A function-local static is built once, on the first call, even when several threads arrive
// together. The object is const from then on, so reading it needs no lock.
const InputTypes& InputTypes::instance() {
  static const InputTypes types;
  return types;
}

// The index yields a position and the result points into types_, so callers do not own it and must
// not delete it. Case counts: "textinput" gives null.
const IMetadataType* InputTypes::find(std::string_view inputType) const {
  auto it = byName_.find(inputType);
  return it == byName_.end() ? nullptr : &types_[it->second];
}

// The returned view refers to the table's own literal, not to the argument, so it may outlive the
// name passed in. Each row has a non-empty value type, so an empty result can only mean an
// unregistered name.
std::string_view InputTypes::valueTypeOf(std::string_view inputType) const {
  const IMetadataType* type = find(inputType);
  return type ? type->valueType() : std::string_view();
}

// Scans the whole table. "bool" gives CheckBox and then LockedByApprovalCheckBox; a value type
// that no row uses gives an empty vector.
std::vector<const IMetadataType*> InputTypes::withValueType(std::string_view valueType) const {
  std::vector<const IMetadataType*> out;
  for (const auto& type : types_) {
    if (type.valueType() == valueType) out.push_back(&type);
  }
  return out;
}

// Decides from the two names alone without consulting the table, so an unregistered name simply
// gives false.
bool InputTypes::isVerticalFormField(ZQMetadataContainerMode mode, std::string_view inputType) {
  return inputType == "BrandList" || (inputType == "PdflibBlocksFieldMapping" && mode == ZQMetadataContainerMode::edit);
}

// Row order is visible outside: all(), withValueType() and the list for the definitions store
// follow it. An empty tag marks a missing component, as in "StockItemViewer", which has a viewer
// but no editor. Value types are matched as whole texts, so a new row has to spell "List<int>"
// exactly as the others do to be grouped with them.
InputTypes::InputTypes() {
  // Name, editor tag, viewer tag, value type, allowed classes (none: any).
  types_ = {
      {"BrandList", "zq-metadata-editor-brand-list", "zq-metadata-viewer-brand-list", "JsonBlob", {kFile}},
      {"CheckBox", "zq-metadata-editor-check-box", "zq-metadata-viewer-check-box", "bool", {}},
      {"ComboBox", "zq-metadata-editor-combo-box", "zq-metadata-viewer-combo-box", "String", {}},
      {"CurrencyInput", "zq-metadata-editor-currency-input", "zq-metadata-viewer-currency-input", "double", {}},
      {"DateInput", "zq-metadata-editor-date-input", "zq-metadata-viewer-date-input", "int", {}},
      {"DateTimeInput", "zq-metadata-editor-date-time-input", "zq-metadata-viewer-date-time-input", "int", {}},
      {"DnaLink", "zq-metadata-editor-dna-link", "zq-metadata-viewer-dna-link", "int", {}},
      {"DnaLinks", "zq-metadata-editor-dna-links", "zq-metadata-viewer-dna-links", "List<int>", {}},
      {"Dummy", "zq-metadata-editor-dummy", "zq-metadata-viewer-dummy", "String", {kFile}},
      {"EMailInput", "zq-metadata-editor-e-mail-input", "zq-metadata-viewer-e-mail-input", "String", {}},
      {"FieldSyncGroup", "zq-metadata-editor-field-sync-group", "zq-metadata-viewer-field-sync-group", "String",
       {kFile}},
      {"FileLink", "zq-metadata-editor-file-link", "zq-metadata-viewer-file-link", "int", {}},
      {"FloatInput", "zq-metadata-editor-float-input", "zq-metadata-viewer-float-input", "double", {}},
      {"FolderLink", "zq-metadata-editor-folder-link", "zq-metadata-viewer-folder-link", "int", {}},
      {"IntegerCheckBox", "zq-metadata-editor-integer-check-box", "zq-metadata-viewer-integer-check-box", "int", {}},
      {"IntegerInput", "zq-metadata-editor-integer-input", "zq-metadata-viewer-integer-input", "int", {}},
      {"JsonProperty", "zq-metadata-editor-json-property", "zq-metadata-viewer-json-property", "JsonBlob", {}},
      {"LocaleTextAreaInput", "zq-metadata-editor-locale-text-area-input",
       "zq-metadata-viewer-locale-text-area-input", "String", {}},
      {"LocaleTextInput", "zq-metadata-editor-locale-text-input", "zq-metadata-viewer-locale-text-input", "String",
       {}},
      {"LockedByApprovalCheckBox", "zq-metadata-editor-locked-by-approval-check-box",
       "zq-metadata-viewer-locked-by-approval-check-box", "bool", {kFolder}},
      {"MultiComboBox", "zq-metadata-editor-multi-combo-box", "zq-metadata-viewer-multi-combo-box", "List<String>",
       {}},
      {"ParallelReviewers", "zq-metadata-editor-parallel-reviewers", "zq-metadata-viewer-parallel-reviewers",
       "List<int>", {kFile}},
      {"PdflibBlocksFieldMapping", "zq-metadata-editor-pdflib-blocks-field-mapping",
       "zq-metadata-viewer-pdflib-blocks-field-mapping", "JsonBlob", {kFile}},
      {"PdflibBlocksTemplateLink", "zq-metadata-editor-pdflib-blocks-template-link",
       "zq-metadata-viewer-pdflib-blocks-template-link", "int", {kFile}},
      {"ProductionTypeGroup", "", "zq-metadata-viewer-production-type-group", "String", {kFile}},
      {"ReadOnlyJsonProperty", "zq-metadata-editor-read-only-json-property",
       "zq-metadata-viewer-read-only-json-property", "JsonBlob", {}},
      {"ShopItemOrderButton", "", "zq-metadata-viewer-shop-item-order-button", "int", {kFile}},
      {"ShopMetadataFieldComboBox", "", "", "String", {}},
      {"ShopOrderAmountLimitInput", "", "", "int", {kFile, kFolder}},
      {"ShopTrunkOrderButton", "zq-metadata-editor-shop-trunk-order-button",
       "zq-metadata-viewer-shop-trunk-order-button", "String", {kFile}},
      {"ShopUserItemOrderButton", "zq-metadata-editor-shop-user-item-order-button",
       "zq-metadata-viewer-shop-user-item-order-button", "int", {kFile}},
      {"StockItem", "zq-metadata-editor-stock-item", "zq-metadata-viewer-dummy", "JsonBlob", {kFile}},
      {"StockItemViewer", "", "zq-metadata-viewer-stock-item-viewer", "JsonBlob", {kFile}},
      {"TextArea", "zq-metadata-editor-text-area", "zq-metadata-viewer-text-area", "String", {}},
      {"TextInput", "zq-metadata-editor-text-input", "zq-metadata-viewer-text-input", "String", {}},
      {"WorkflowSelect", "zq-metadata-editor-workflow-select", "zq-metadata-viewer-workflow-select", "String", {}},
  };
  // Runs after the table is complete, because the positions and the key views come from its rows.
  // emplace keeps the first entry for a name: a second row with the same name would appear in
  // all() but never be returned by find().
  for (std::size_t i = 0; i < types_.size(); ++i) byName_.emplace(types_[i].inputType(), i);
}

}  // namespace tavrix
