/*
 * Lists customers for a picker, keeps its setting for inactive ones and carries out the switch to
 * another customer. Selection and progress are both derived from the filtered list, so changing
 * the setting can affect them. The asynchronous steps wait through a lifetime guard that the
 * destructor disposes.
 */
#include "ui/components/pickers/zq_customer_picker_logic.h"

#include <algorithm>

#include "core/json/json_object_v2.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/i_application.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/types/alert_event.h"
#include "core/values/record_ids.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_customer.h"
#include "ui/components/common/zq_component_texts.h"

namespace tavrix {

namespace {

using engine::async::Future;

const engine::log::Logger& customerPickerLogicLogger() { return engine::log::Logger::get("ZQCustomerPicker"); }

}  // namespace

ZQCustomerPickerLogic::ZQCustomerPickerLogic(Params params) : p_(std::move(params)) {
  customerId_ = p_.user->customerId().value_or(0);
  // The customer's name is part of the settings name, so each name has its own stored setting. The
  // default is put in before loadSettings reads the stored one.
  cookieSettingsName = "zq-customer-picker-settings-" + p_.user->customerName().value_or("");
  cookieSettings()->set("showInactive", Value(false));
}

ZQCustomerPickerLogic::~ZQCustomerPickerLogic() { guard_.dispose(); }

std::vector<std::shared_ptr<TavrixCustomer>> ZQCustomerPickerLogic::listedCustomers() const {
  std::vector<std::shared_ptr<TavrixCustomer>> out;
  for (const auto& record : p_.customers->findAll()) {
    auto customer = std::static_pointer_cast<TavrixCustomer>(record);
    if (showInactive_ || customer->active) out.push_back(customer);
  }
  // The sort is stable: names that differ only in case keep the store's order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return text::toLower(a->name) < text::toLower(b->name);
  });
  return out;
}

std::shared_ptr<TavrixCustomer> ZQCustomerPickerLogic::selected() const {
  for (const auto& c : listedCustomers()) {
    if (c->id == customerId_) return c;
  }
  return nullptr;
}

// An inactive selection is not listed while inactive customers are hidden, so it leads to the
// progress indicator too.
bool ZQCustomerPickerLogic::showsProgress() const { return !selected() || p_.customers->length() < 2; }

Future<void> ZQCustomerPickerLogic::loadSettings() {
  auto loading = doLoadCookieSettings(*p_.application);
  JsonObjectPtr settings = co_await guard_.bind(loading);
  if (settings && settings->containsKey("showInactive")) {
    const Value value = settings->getField("showInactive");
    // A stored value of another type is ignored and the current setting stays.
    if (value.isBool()) showInactive_ = value.asBool();
  }
}

Future<void> ZQCustomerPickerLogic::setShowInactive(std::optional<bool> value) {
  if (value) showInactive_ = *value;
  cookieSettings()->set("showInactive", Value(showInactive_));
  return doSaveCookieSettings(*p_.application);
}

Future<bool> ZQCustomerPickerLogic::ON_CustomerClick(std::optional<std::int64_t> id, ZQComponentTexts texts) {
  ZQTracerMixin::trace(customerPickerLogicLogger(), std::to_string(id.value_or(0)));
  // A click during a running switch is turned down, so two switches cannot interleave.
  if (!id || !isRecordId(Value(*id)) || *id == customerId_ || switching_) co_return false;
  auto customer = p_.customers->findById(*id);
  if (!customer) co_return false;

  switching_ = true;
  // Local shared pointers keep the client and the user alive across the waits, independently of
  // this object.
  std::shared_ptr<Client> client = p_.client;
  std::shared_ptr<ZQUserInfoModel> user = p_.user;
  bool switched = false;
  try {
    p_.application->setLabelNames({});
    p_.application->setLabels(nullptr);
    // The user's locks in the old customer go first; a failure here leaves
    // everything as it was.
    auto releasing = client->tavrixEntityLocks.unlockAll(user->customerId().value_or(0), user->userId().value_or(0));
    co_await guard_.bind(releasing);
    // Must follow the first release, which reads the customer id from the user and would otherwise
    // address the new customer.
    user->setImpersonateCustomer(customer);
    // Set before the second release: if that one fails, the error is reported and no alert is
    // fired, but the switch stands and the result is true.
    switched = true;
    customerId_ = *id;
    if (user->impersonateUser()) {
      auto releasingUser =
          client->tavrixEntityLocks.unlockAll(user->customerId().value_or(0), user->userId().value_or(0));
      co_await guard_.bind(releasingUser);
    }
    const auto now = user->customer();
    p_.bus->fire(AlertEvent(texts.switchingToCustomer(now ? now->name : customer->name), "",
                            ErrorSeverity::info));
  } catch (const engine::async::DisposedError&) {
    // The guard is disposed when this object is destroyed, so rethrowing skips the write to
    // switching_ below.
    throw;
  } catch (...) {
    ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
  }
  // Reached after success and after a reported failure, so the picker accepts clicks again in both
  // cases.
  switching_ = false;
  co_return switched;
}

}  // namespace tavrix
