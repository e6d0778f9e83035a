// The record lists name records (a field's column title, a field in the
// condition filter) with the customer's label providers, from when the
// library is loaded.

#include "core/reactive/zq_provider.h"
#include "editions/configuration/zq_customer_callback_providers.h"
#include "lists/zq_record_list_labels.h"
#include "protocol/records/i_database_object.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/material/zq_locale_model.h"

namespace tavrix {

namespace {

using Member = ZQCustomerCallbackProviders::RecordTextProvider ZQCustomerCallbackProviders::*;

ZQRecordListLabels::Provider providerOf(Member member) {
  return [member](engine::view::BuildContext& context, const IDatabaseObject& record) -> std::string {
    auto providers = ZQProvider<ZQCustomerCallbackProviders>::maybeOf(context);
    auto locale = ZQProvider<material::ZQLocaleModel>::maybeOf(context);
    if (!providers || !locale || !((*providers).*member)) {
      return ZQRecordListLabels::ownLabel(record, DefaultLocale::current());
    }
    return ((*providers).*member)(context, record, *locale);
  };
}

const bool recordListLabelsRegistered = [] {
  ZQRecordListLabels::setLabelProvider(providerOf(&ZQCustomerCallbackProviders::labelProvider));
  ZQRecordListLabels::setShortLabelProvider(providerOf(&ZQCustomerCallbackProviders::shortLabelProvider));
  return true;
}();

}  // namespace

}  // namespace tavrix
