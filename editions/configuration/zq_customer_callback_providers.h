#pragma once

// The hooks through which a customer edition changes generic behaviour: how a
// record is labelled, captioned and explained, which fields are hidden,
// validated, computed or offered, which folders show files with tabs, the
// template editor's scripting and interpolation, and whether an uploaded PDF
// is filed by its trim box. One shared set, made with the defaults; an
// edition's set is merged into it with importFrom. The formula, visibility
// and validation providers, the file record caption and the folders whose
// files show tabs are those of the base that the layers below read.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/config/zq_base_callback_providers.h"
#include "editions/configuration/zq_default_labels.h"
#include "engine/view/build_context.h"

namespace tavrix {

class IDatabaseObject;
class ZQLocaleModelBase;

class ZQCustomerCallbackProviders : public ZQMetadataCallbackProviders {
 public:
  using BuildContext = engine::view::BuildContext;
  using RecordTextProvider =
      std::function<std::string(BuildContext&, const IDatabaseObject& record, const ZQLocaleModelBase& localeModel)>;
  using FieldList = std::vector<std::shared_ptr<IDatabaseObject>>;

  // Installs the fourteen defaults.
  ZQCustomerCallbackProviders();

  // Where the default label providers find the customer's label documents:
  // by default those of the IApplication provided above the context.
  using LabelDocumentsFinder = std::function<ZQLabelDocuments(BuildContext&)>;
  static void setLabelDocumentsFinder(LabelDocumentsFinder finder);
  static ZQLabelDocuments labelDocuments(BuildContext& context);

  // Replaces each member by the other set's.
  void importFrom(const ZQCustomerCallbackProviders& other);

  // Field names a shop record's field selection leaves out (default: none).
  std::function<std::vector<std::string>(const IDatabaseObject& record, const std::string& folderName)>
      dnaExcludeSelectableFieldsProvider;
  // The fields the shop offers (default: the given list unchanged).
  std::function<FieldList(const FieldList& fields)> shopFilteredFieldsProvider;
  RecordTextProvider labelProvider;
  RecordTextProvider shortLabelProvider;
  RecordTextProvider tooltipProvider;
  std::shared_ptr<MetadataProvider> metadataProvider;
  // Whether a PDF uploaded under the path is filed by its trim box (default: no).
  std::function<bool(const std::string& path)> categorizeUploadByTrimbox;
};

}  // namespace tavrix
