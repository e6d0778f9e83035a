#pragma once

// What each settings form of a metadata input type is made of, without a
// view: the settings fields it shows (each becomes an unsaved definition
// that the metadata container edits), the normalisation of the settings it
// is opened with, its checks, the last touch of the settings it gives back
// and the JSON Schema fragment it derives from them. One table entry per
// form, found by input type; the forms' views (zq_metadata_form.h) only
// show what these give.
//
//   const auto* rules = ZQMetadataFormRules::find("IntegerInput");
//   auto fragment = rules->inputValidation(*settings);   // {"type":"integer",...}
//   auto errors = rules->check(ZQMetadataFormTexts(TextLanguage::en), *settings);

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/value.h"

namespace tavrix {

class JsonObjectV2;
class TavrixMetadataDefinition;
class TavrixValidationError;
class ZQMetadataFormTexts;

// How a form lays itself out.
enum class ZQMetadataFormLayout {
  // A metadata container over the settings.
  container,
  // The container and an editor of the options of a choice list.
  comboBox,
  // The same for the packing units of a stock item.
  stockItem,
  // The container and two lists of metadata definitions (order buttons).
  orderPickers,
  // A search box above a chooser of metadata definitions.
  definitionPicklist,
  // The no-fields text only.
  noFields,
  // The no-fields text and the stock item field it shows.
  stockItemViewer,
};

// One settings field of a form.
struct ZQMetadataFormField {
  // Settings of the field's own editor.
  enum class Own { none, numberLimits, minimumOne, formSettings, emptyInputValidation };
  std::string name;
  std::string sortKey;
  std::string inputType;
  std::string valueType;
  std::string_view (ZQMetadataFormTexts::*label)() const = nullptr;
  Own own = Own::none;
};

using ZQMetadataFormErrors = std::vector<std::shared_ptr<TavrixValidationError>>;

struct ZQMetadataFormRules {
  std::string inputType;
  // The component's name: "ZQMetadataForm" and the input type.
  std::string className;
  bool validating = false;
  ZQMetadataFormLayout layout = ZQMetadataFormLayout::container;
  std::vector<ZQMetadataFormField> fields{};
  // Applied to the copy of the settings a form opens with.
  void (*normalise)(JsonObjectV2& settings) = nullptr;
  ZQMetadataFormErrors (*checks)(const ZQMetadataFormTexts& texts, const JsonObjectV2& settings) = nullptr;
  // Applied to the settings read back from the container.
  void (*finish)(JsonObjectV2& settings) = nullptr;
  JsonObjectPtr (*fragment)(const JsonObjectV2& settings) = nullptr;
  // The chooser of definitions offers the buttons that reorder the chosen list.
  bool reorderChosen = false;

  // "zq-metadata-form-" and the input type in kebab case.
  std::string tag() const;
  // The fragment of the settings (a new object).
  JsonObjectPtr inputValidation(const JsonObjectV2& settings) const;
  // The errors of the settings, in the order of the checks (none for a form
  // that does not check).
  ZQMetadataFormErrors check(const ZQMetadataFormTexts& texts, const JsonObjectV2& settings) const;
  // The settings fields as unsaved definitions of the customer; a field of
  // Own::formSettings carries the given settings as its own.
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions(std::int64_t customerId,
                                                                    const JsonObjectV2* formSettings = nullptr) const;

  // Every form, in the order of the input types' names.
  static const std::vector<ZQMetadataFormRules>& all();
  static const ZQMetadataFormRules* find(std::string_view inputType);
};

// The settings as a form reads them back: one entry per metadata row of the
// record (key and typed value), in the rows' order.
JsonObjectPtr metadataFormSettingsOf(const class IDatabaseObject& record);
// A new dummy record carrying the settings as its metadata rows.
std::shared_ptr<IDatabaseObject> metadataFormRecordOf(const JsonObjectV2& settings);
// A deep copy through JSON text.
JsonObjectPtr metadataFormCopy(const JsonObjectV2& settings);

}  // namespace tavrix
