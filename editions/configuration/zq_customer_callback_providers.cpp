/*
 * Builds the default set of hooks and copies one set over another. The label, short label and
 * tooltip hooks pass the record to ZQDefaultLabels with the documents that labelDocuments finds,
 * and the caption hook reads its stores from the context. The finder is one slot shared by the
 * whole process, not a member of a set, so it serves every set alike.
 */
#include "editions/configuration/zq_customer_callback_providers.h"

#include "core/mixins/root_context.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/json/json_object_v2.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_provider.h"
#include "editor/app/zq_lettrix_providers.h"
#include "protocol/records/i_database_object.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/common/zq_locale_model_base.h"

namespace tavrix {

namespace {

// A static local is built on first use, so the slot is ready even when called during static
// initialisation. It starts empty, which labelDocuments tests for.
ZQCustomerCallbackProviders::LabelDocumentsFinder& finderSlot() {
  static ZQCustomerCallbackProviders::LabelDocumentsFinder finder;
  return finder;
}

}  // namespace

// Takes effect for sets that already exist, because their hooks ask for the documents on each
// call. An empty finder brings back the lookup through IApplication.
void ZQCustomerCallbackProviders::setLabelDocumentsFinder(LabelDocumentsFinder finder) {
  finderSlot() = std::move(finder);
}

ZQLabelDocuments ZQCustomerCallbackProviders::labelDocuments(BuildContext& context) {
  if (finderSlot()) return finderSlot()(context);
  auto application = ReadContext::maybeRead<IApplication>(context);
  // With neither finder nor application the documents are empty, and label() then returns the
  // record's own translated label.
  if (!application) return {};
  return ZQLabelDocuments{.labels = application->labels(), .names = application->labelNames()};
}

// The default lambdas capture nothing, so their copies in another set do not depend on this
// object. Inherited members are assigned in the body because an initializer list cannot name them.
ZQCustomerCallbackProviders::ZQCustomerCallbackProviders()
    : dnaExcludeSelectableFieldsProvider(
          [](const IDatabaseObject&, const std::string&) { return std::vector<std::string>{}; }),
      shopFilteredFieldsProvider([](const FieldList& fields) { return fields; }),
      labelProvider([](BuildContext& context, const IDatabaseObject& record, const ZQLocaleModelBase& localeModel) {
        return ZQDefaultLabels::label(record, localeModel.locale(), labelDocuments(context), DefaultLocale::current());
      }),
      shortLabelProvider([](BuildContext& context, const IDatabaseObject& record, const ZQLocaleModelBase& localeModel) {
        return ZQDefaultLabels::shortLabel(record, localeModel.locale(), labelDocuments(context),
                                           DefaultLocale::current());
      }),
      tooltipProvider([](BuildContext& context, const IDatabaseObject& record, const ZQLocaleModelBase& localeModel) {
        return ZQDefaultLabels::tooltip(record, localeModel.locale(), labelDocuments(context), DefaultLocale::current());
      }),
      metadataProvider(std::make_shared<MetadataProvider>()),
      categorizeUploadByTrimbox([](const std::string&) { return false; }) {
  // The members of the base that the layers below the editions read.
  fileRecordCaptionProvider = [](BuildContext& context, const IDatabaseObject& record) {
    auto definitions = ReadContext::maybeRead<MetadataDefinitionsStore>(context);
    auto configuration = ReadContext::maybeRead<ZQCustomerConfiguration>(context);
    // The caption takes the configuration by reference, so a default one stands in when the
    // context has none. The definitions may stay null: the caption then has no shop or region
    // part.
    if (!configuration) configuration = std::make_shared<ZQCustomerConfiguration>();
    return ZQDefaultLabels::fileRecordCaption(record, definitions.get(), *configuration, rootTexts());
  };
  // The folder name comes from a newly made base configuration, not from the edition's; an edition
  // with another folder must replace this hook.
  foldersForFilesWithTabs = [] { return std::vector<std::string>{ZQCustomerConfiguration().folderDna()}; };
  lettrixScriptingProvider = std::make_shared<lettrix::ZQLettrixScriptingProvider>();
  lettrixInterpolationProvider = std::make_shared<lettrix::ZQLettrixInterpolationProvider>();
}

// Copies without testing for empty hooks, so an empty one in the other set replaces a default
// here, and after two imports the last wins throughout. A derived set starts from the defaults, so
// hooks it leaves alone arrive as defaults. A new hook needs a line here, or an edition's value
// for it is lost.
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
