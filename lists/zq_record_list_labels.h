#pragma once

// How the lists name a record: a field's definition in a column title or a
// field dropdown. The customer's label providers answer; the customer
// editions register them when the library is loaded. Until then, and where
// they give nothing, the record's own "label" answers: for the current
// locale (label) or the default locale (shortLabel).
//
//   ZQRecordListLabels::setShortLabelProvider([](BuildContext& c, const IDatabaseObject& r) { ... });
//   ZQRecordListLabels::shortLabel(context, *definition)   // "Omschrijving"

#include <functional>
#include <string>

#include "engine/view/build_context.h"

namespace tavrix {

class IDatabaseObject;

class ZQRecordListLabels {
 public:
  using Provider = std::function<std::string(engine::view::BuildContext& context, const IDatabaseObject& record)>;

  static void setLabelProvider(Provider provider);
  static void setShortLabelProvider(Provider provider);

  static std::string label(engine::view::BuildContext& context, const IDatabaseObject& record);
  static std::string shortLabel(engine::view::BuildContext& context, const IDatabaseObject& record);
  // The record's "label" for the locale, without the customer's providers.
  static std::string ownLabel(const IDatabaseObject& record, const std::string& locale);
};

}  // namespace tavrix
