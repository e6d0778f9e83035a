#include "editions/configuration/zq_customer_callback_providers.h"

#include "editions/configuration/zq_customer_configuration.h"
#include "protocol/records/i_database_object.h"
#include "ui/kit/common/zq_locale_model_base.h"

namespace tavrix {

ZQCustomerCallbackProviders::ZQCustomerCallbackProviders()
    : fileRecordCaptionProvider([](BuildContext&, const IDatabaseObject& record) { return record.name; }),
      dnaExcludeSelectableFieldsProvider(
          [](const IDatabaseObject&, const std::string&) { return std::vector<std::string>{}; }),
      lettrixScriptingProvider(std::make_shared<ZQLettrixScriptingProvider>()),
      lettrixInterpolationProvider(std::make_shared<ZQLettrixInterpolationProvider>()),
      shopFilteredFieldsProvider([](const FieldList& fields) { return fields; }),
      formulaProvider(std::make_shared<FormulaProvider>()),
      labelProvider([](BuildContext&, const IDatabaseObject& record, const ZQLocaleModelBase&) {
        return record.getString("label");
      }),
      shortLabelProvider([](BuildContext&, const IDatabaseObject& record, const ZQLocaleModelBase&) {
        return record.getString("label");
      }),
      tooltipProvider([](BuildContext&, const IDatabaseObject& record, const ZQLocaleModelBase&) {
        return record.getString("help");
      }),
      metadataProvider(std::make_shared<MetadataProvider>()),
      foldersForFilesWithTabs([] { return std::vector<std::string>{ZQCustomerConfiguration().folderDna()}; }),
      validationProvider(std::make_shared<ValidationProvider>()),
      visibilityProvider(std::make_shared<VisibilityProvider>()),
      categorizeUploadByTrimbox([](const std::string&) { return false; }) {}

void ZQCustomerCallbackProviders::importFrom(const ZQCustomerCallbackProviders& other) {
  if (&other == this) return;
  fileRecordCaptionProvider = other.fileRecordCaptionProvider;
  dnaExcludeSelectableFieldsProvider = other.dnaExcludeSelectableFieldsProvider;
  lettrixScriptingProvider = other.lettrixScriptingProvider;
  lettrixInterpolationProvider = other.lettrixInterpolationProvider;
  shopFilteredFieldsProvider = other.shopFilteredFieldsProvider;
  formulaProvider = other.formulaProvider;
  labelProvider = other.labelProvider;
  shortLabelProvider = other.shortLabelProvider;
  tooltipProvider = other.tooltipProvider;
  metadataProvider = other.metadataProvider;
  foldersForFilesWithTabs = other.foldersForFilesWithTabs;
  validationProvider = other.validationProvider;
  visibilityProvider = other.visibilityProvider;
  categorizeUploadByTrimbox = other.categorizeUploadByTrimbox;
}

}  // namespace tavrix
