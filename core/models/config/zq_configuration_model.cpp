/*
 * Answers which service address and customer name are in force, and tracks the state that depends
 * on the session. Bus events drive it: impersonation and sign-out change customerOverride, and
 * sign-in starts an asynchronous check whose result goes into lettrixGeneratorAvailable_. The
 * client has to be set before client() is called; a sign-in without one leaves the generator
 * marked unavailable.
 */
#include "core/models/config/zq_configuration_model.h"

#include <stdexcept>

#include "core/events/app_events.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "protocol/client/client.h"

namespace tavrix {

namespace {
const engine::log::Logger& configurationModelLogger() { return engine::log::Logger::get("ZQConfigurationModel"); }
}  // namespace

ZQConfigurationModel::ZQConfigurationModel(EventBus& eventBus, ConfigurationArguments arguments)
    : eventBus_(eventBus), arguments_(std::move(arguments)) {
  eventBus_.registerHandler(this, &ZQConfigurationModel::EB_UserIsImpersonating);
  eventBus_.registerHandler(this, &ZQConfigurationModel::EB_SignedIn);
  eventBus_.registerHandler(this, &ZQConfigurationModel::EB_SignedOut);
}

ZQConfigurationModel::~ZQConfigurationModel() {
  // The guard is ended first, while the members that a pending check writes to still exist.
  guard_.dispose();
  eventBus_.unregisterHandler(this, &ZQConfigurationModel::EB_UserIsImpersonating);
  eventBus_.unregisterHandler(this, &ZQConfigurationModel::EB_SignedIn);
  eventBus_.unregisterHandler(this, &ZQConfigurationModel::EB_SignedOut);
}

std::string ZQConfigurationModel::host() const {
  if (arguments_.host && !arguments_.host->empty()) return *arguments_.host;
  return "http://localhost:8080/";
}

std::string ZQConfigurationModel::customer() const {
  // An override holding an empty text still counts: with customerOverride "" and the option "acme"
  // the result is "".
  if (customerOverride) return *customerOverride;
  if (arguments_.customer && !arguments_.customer->empty()) return *arguments_.customer;
  return "";
}

void ZQConfigurationModel::setClient(std::shared_ptr<Client> client) {
  if (client_) throw std::logic_error("ZQConfigurationModel.client is already set");
  client_ = std::move(client);
}

const std::shared_ptr<Client>& ZQConfigurationModel::client() const {
  if (!client_) throw std::logic_error("ZQConfigurationModel.client is not set");
  return client_;
}

void ZQConfigurationModel::EB_SignedIn(const SignedInEvent&) {
  ZQTracerMixin::trace(configurationModelLogger());
  // Counts as unavailable until the check proves otherwise; sign-out puts back the initial true.
  lettrixGeneratorAvailable_ = false;
  if (client_) checkLettrixGenerator(client_);
}

// Asks two questions in turn: the consumer count is requested only when RabbitMQ is reported as
// enabled. No answer counts as not enabled or as 0 consumers, so the flag turns true only on a
// count of 1 or more. The client comes by value, so the coroutine and its lambdas share ownership
// of it across the awaits.
engine::async::Future<void> ZQConfigurationModel::checkLettrixGenerator(std::shared_ptr<Client> client) {
  // Calls are started in statements of their own, then awaited.
  engine::async::Future<std::optional<bool>> pendingEnabled = ZQClientCallMixin::doClientCall<bool>(
      [client] { return client->tavrixRabbitMq.enabled(); }, {.description = "Check if RabbitMQ is enabled"});
  std::optional<bool> enabled = co_await guard_.bind(pendingEnabled);
  if (!enabled.value_or(false)) co_return;
  engine::async::Future<std::optional<std::int64_t>> pendingCount = ZQClientCallMixin::doClientCall<std::int64_t>(
      [client] { return client->tavrixRabbitMq.getConsumerCount("lettrixGenerator"); },
      {.description = "Get consumer count for Lettrix Generator queue"});
  std::optional<std::int64_t> count = co_await guard_.bind(pendingCount);
  lettrixGeneratorAvailable_ = count.value_or(0) > 0;
}

void ZQConfigurationModel::EB_SignedOut(const SignedOutEvent&) {
  ZQTracerMixin::trace(configurationModelLogger());
  customerOverride.reset();
  lettrixGeneratorAvailable_ = true;
}

void ZQConfigurationModel::EB_UserIsImpersonating(const UserIsImpersonatingEvent&) {
  ZQTracerMixin::trace(configurationModelLogger());
  // Masks the command-line customer, so that customer() gives "" until sign-out resets the
  // override. Without that option the override stays as it was.
  if (arguments_.customer) customerOverride = "";
}

}  // namespace tavrix
