/*
 * Finds the text that names a record: a registered provider decides, and without one the record's
 * own translated label is read, with its name as the last resort for the short form. Both
 * providers live in one holder shared by the whole process, so registering again replaces the
 * earlier provider for every caller.
 */
#include "lists/zq_record_list_labels.h"

#include "core/labels/label_translations.h"
#include "protocol/records/i_database_object.h"
#include "ui/kit/common/default_locale.h"

namespace tavrix {

namespace {

struct Providers {
  ZQRecordListLabels::Provider label;
  ZQRecordListLabels::Provider shortLabel;
};

Providers& providers() {
  // Created at the first call, so providers can be registered while other static objects are still
  // being set up.
  static Providers instance;
  return instance;
}

}  // namespace

void ZQRecordListLabels::setLabelProvider(Provider provider) { providers().label = std::move(provider); }
void ZQRecordListLabels::setShortLabelProvider(Provider provider) { providers().shortLabel = std::move(provider); }

std::string ZQRecordListLabels::ownLabel(const IDatabaseObject& record, const std::string& locale) {
  return translationFromJsonString(record.getField("label"), locale);
}

std::string ZQRecordListLabels::label(engine::view::BuildContext& context, const IDatabaseObject& record) {
  if (const auto& provider = providers().label) return provider(context, record);
  return ownLabel(record, DefaultLocale::current());
}

std::string ZQRecordListLabels::shortLabel(engine::view::BuildContext& context, const IDatabaseObject& record) {
  if (const auto& provider = providers().shortLabel) return provider(context, record);
  std::string text = ownLabel(record, DefaultLocale::current());
  return text.empty() ? record.name : text;
}

}  // namespace tavrix
