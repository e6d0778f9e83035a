#include "applications/admin_tools/zq_admin_app_model.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "applications/admin_tools/zq_admin_tools_texts.h"
#include "core/extensions/string_extension.h"
#include "core/formatters/date_time_extension.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_log_info.h"
#include "core/reactive/zq_log_viewer_store.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/types/zq_uuid_factory.h"
#include "core/values/date_time.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/messages/future_call_info.h"
#include "protocol/messages/tavrix_admin_activate_scripts_talkback.h"
#include "protocol/messages/tavrix_admin_activate_server_talkback.h"
#include "protocol/records/tavrix_customer.h"

namespace tavrix {

using engine::async::Future;

namespace {

const engine::log::Logger& adminLog() { return engine::log::Logger::get("ZQAdminApp"); }

constexpr const char* kNoBreakSpace = "\u00A0";

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// "customerId" of a job's data as a whole number; 0 when absent or unreadable.
std::int64_t dataCustomerId(const std::optional<std::string>& data) {
  const auto json = nlohmann::json::parse(data.value_or("{}"), nullptr, false);
  if (!json.is_object() || !json.contains("customerId")) return 0;
  const auto& id = json["customerId"];
  if (id.is_number_integer()) return id.get<std::int64_t>();
  if (id.is_string()) return parseIntStrict(id.get<std::string>()).value_or(0);
  return 0;
}

}  // namespace

std::vector<ZQTalkbackLine> talkbackLines(const std::string& message) {
  const bool bold = message.find("[PROCESS]") != std::string::npos || message.find("[PROJECT]") != std::string::npos;
  std::vector<ZQTalkbackLine> out;
  std::size_t start = 0;
  while (start <= message.size()) {
    const auto end = message.find('\n', start);
    std::string line = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!trimmed(line).empty() && line.find("KWindowSystem") == std::string::npos) {
      out.push_back({.text = std::move(line), .bold = bold});
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::string humanDistance(const DateTime& now, const DateTime& time) {
  const std::int64_t ms = now.millisecondsSinceEpoch() - time.millisecondsSinceEpoch();
  const std::int64_t days = ms / 86'400'000;  // toward zero
  const std::int64_t years = std::llabs(days) / 365;
  const std::int64_t rest = days % 365;
  const std::int64_t months = std::llabs(rest) / 31;
  const std::int64_t dayCount = std::llabs(rest % 31);
  std::string out;
  auto part = [&out](std::int64_t n, const char* one, const char* many) {
    if (n > 0) out += std::to_string(n) + kNoBreakSpace + (n == 1 ? one : many);
  };
  part(years, "year, ", "years, ");
  part(months, "month, ", "months, ");
  part(dayCount, "day ", "days ");
  if (ms > 0) {
    out += "ago";
  } else if (!out.empty()) {
    out += std::string("from") + kNoBreakSpace + "now";
  } else {
    out += "tomorrow";
  }
  if (const auto comma = out.rfind(", "); comma != std::string::npos) out.replace(comma, 2, " and ");
  if (const auto andAgo = out.find("and ago"); andAgo != std::string::npos) out.replace(andAgo, 7, "ago");
  out = trimmed(out);
  return out == "ago" ? "today" : out;
}

std::string futureCallLine(const FutureCallInfo& call, const std::function<std::string(std::int64_t)>& customerName,
                           const DateTime& now) {
  const std::int64_t customerId = dataCustomerId(call.data);
  std::string customer = customerId < 1 || !customerName ? std::string() : customerName(customerId);
  if (customer.empty()) customer = "system";
  return call.name + ", " + customer + ", " + DateTimeExtension::toFormattedDateTime(call.time) + ", " +
         humanDistance(now, call.time) + ".";
}

ZQAdminAppModel::ZQAdminAppModel(Setup setup)
    : setup_(std::move(setup)),
      log_(std::make_shared<ZQLogViewerStore>()),
      talkbackAddress_("admin.tools." + ZQUuidFactory::instance().newUuid()) {
  if (setup_.bus) {
    setup_.bus->registerHandler<AnyServiceMessageEvent>(
        this, "EB_Talkback", [this](const AnyServiceMessageEvent& e) { EB_ServiceMessage(e); });
    connected_ = true;
  }
}

ZQAdminAppModel::~ZQAdminAppModel() { dispose(); }

void ZQAdminAppModel::dispose() {
  if (connected_) {
    setup_.bus->unregisterHandler(this, "EB_Talkback");
    connected_ = false;
  }
  guard_.dispose();
  ZQBusyModel::dispose();
}

void ZQAdminAppModel::EB_ServiceMessage(const AnyServiceMessageEvent& event) {
  if (auto server = std::dynamic_pointer_cast<TavrixAdminActivateServerTalkback>(event.model)) {
    EB_Talkback(server->talkbackAddress, server->message, server->ready);
  } else if (auto scripts = std::dynamic_pointer_cast<TavrixAdminActivateScriptsTalkback>(event.model)) {
    EB_Talkback(scripts->talkbackAddress, scripts->message, scripts->ready);
  }
}

Future<void> ZQAdminAppModel::EB_Talkback(std::string address, std::string message, bool ready) {
  if (address != talkbackAddress_) co_return;
  for (auto& line : talkbackLines(message)) {
    auto adding = add(std::move(line.text), line.bold, ErrorSeverity::ok);
    co_await guard_.bind(adding);
  }
  if (ready) decrement();
}

Future<void> ZQAdminAppModel::add(std::string text, bool bold, ErrorSeverity severity) {
  return log_->actions().add.call(ZQLogInfo(std::move(text), {.bold = bold, .severity = severity}));
}

Future<void> ZQAdminAppModel::greeting() {
  ZQTracerMixin::trace(adminLog(), "greeting");
  const TextLanguage language = setup_.language ? setup_.language() : TextLanguage::en;
  const TavrixText& common = TavrixText::in(language);
  const ZQAdminToolsTexts texts(language);
  auto clearing = log_->actions().clear.call();
  co_await guard_.bind(clearing);
  const std::pair<std::string, std::string> blocks[] = {
      {std::string(common.startMaintenance()), std::string(texts.maintenanceDescription())},
      {std::string(texts.updateScripts()), std::string(texts.scriptsDescription())},
      {std::string(texts.updateServer()), std::string(texts.serverDescription())},
      {std::string(common.serverRestart()), std::string(texts.restartDescription())}};
  for (const auto& [title, description] : blocks) {
    auto adding1 = add(title, true, ErrorSeverity::error);
    co_await guard_.bind(adding1);
    auto adding2 = add(description, false, ErrorSeverity::ok);
    co_await guard_.bind(adding2);
    auto adding3 = add("", false, ErrorSeverity::ok);
    co_await guard_.bind(adding3);
  }
}

Future<void> ZQAdminAppModel::maintenance() {
  ZQTracerMixin::trace(adminLog(), "maintenance");
  auto asking = setup_.client->tavrixAdmin.getMaintenanceMode();
  const auto current = co_await engine::async::outcomeOf(guard_, asking);
  if (current.failed()) {
    if (setup_.reportError) setup_.reportError(current.failure());
    co_return;
  }
  auto setting = setup_.client->tavrixAdmin.setMaintenanceMode(!current.value());
  const auto set = co_await engine::async::outcomeOf(guard_, setting);
  if (set.failed() && setup_.reportError) setup_.reportError(set.failure());
}

Future<void> ZQAdminAppModel::updateServer() { return update(true); }
Future<void> ZQAdminAppModel::updateScripts() { return update(false); }

Future<void> ZQAdminAppModel::update(bool server) {
  ZQTracerMixin::trace(adminLog(), server ? "updateServer" : "updateScripts");
  auto clearing = log_->actions().clear.call();
  co_await guard_.bind(clearing);
  increment();
  const std::string locale = setup_.locale ? setup_.locale() : std::string("en_US");
  // The endpoint's own stub names one address for every client; this run
  // names its own.
  nlohmann::ordered_json args = nlohmann::ordered_json::object();
  args["locale"] = locale;
  args["talkbackAddress"] = talkbackAddress_;
  auto starting = setup_.client->callVoid("tavrixAdmin",
                                          server ? "activateServerExecutables" : "activateScriptExecutables", args);
  // The progress comes as talkbacks; a run the service refused sends none,
  // so its failure ends the busy state here.
  const auto started = co_await engine::async::outcomeOf(guard_, starting);
  if (started.failed()) {
    auto adding = add(engine::async::errorText(started.failure()), false, ErrorSeverity::error);
    co_await guard_.bind(adding);
    decrement();
    if (setup_.reportError) setup_.reportError(started.failure());
  }
}

Future<void> ZQAdminAppModel::restart() {
  ZQTracerMixin::trace(adminLog(), "restart");
  auto restarting = setup_.client->tavrixAdmin.restart();
  const auto restarted = co_await engine::async::outcomeOf(guard_, restarting);
  if (restarted.failed() && setup_.reportError) setup_.reportError(restarted.failure());
}

Future<void> ZQAdminAppModel::listFutureCalls() {
  ZQTracerMixin::trace(adminLog(), "listFutureCalls");
  auto clearing = log_->actions().clear.call();
  co_await guard_.bind(clearing);
  increment();
  auto listing = setup_.client->tavrixFutureCalls.list();
  const auto listed = co_await engine::async::outcomeOf(guard_, listing);
  std::vector<std::shared_ptr<FutureCallInfo>> calls;
  if (listed.failed()) {
    adminLog().info("Fetch future calls: " + engine::async::errorText(listed.failure()));
    if (setup_.reportError) setup_.reportError(listed.failure());
  } else {
    calls = listed.value();
  }
  const DateTime now = DateTime::now();
  auto customerName = [this](std::int64_t id) -> std::string {
    auto customer = setup_.customers ? setup_.customers->findById(id) : nullptr;
    return customer ? customer->name : std::string();
  };
  for (const auto& call : calls) {
    if (!call) continue;
    auto adding = add(futureCallLine(*call, customerName, now), false, ErrorSeverity::ok);
    co_await guard_.bind(adding);
  }
  decrement();
}

}  // namespace tavrix
