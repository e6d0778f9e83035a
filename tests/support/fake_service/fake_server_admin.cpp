/*
 * Registers handlers on the service that work on this object's plain members, and pushes the
 * resulting messages to the open notification streams. Each handler requires a signed-in user
 * before it touches any state. Update runs put their talkbacks in pending_, which a single timer
 * empties, while the metrics feed and the demo chat have repeating timers listed in sources_. The
 * timers are GLib sources on the default main context, so nothing timed goes out unless that loop
 * runs. Measurements are computed from tick_ and an id, so the same tick gives the same figures
 * again.
 */
#include "tests/support/fake_service/fake_server_admin.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// The lines of an update run: a step that reports its process, noise that
// the client leaves out, and the end.
const std::vector<std::string> kRunMessages = {
    "Fetching the latest version...\n\n   \nkf.windowsystem: KWindowSystem not available",
    "[PROCESS] Compiling executables\nlinking 12 units",
    "Installed the new executables."};

// The figures are waves over tick, shifted by id so that the machines differ. Free memory is the
// total less the used, which holds only while the id is small enough to keep the used part below
// the total.
Json machine(std::int64_t id, const std::string& server, std::int64_t tick, const std::string& time) {
  const std::int64_t total = 16'000'000'000;
  // For id 1 at tick 0 this is 6e9 + 2e9 * sin(1) + 1e8, about 7.78e9, which leaves about 8.22e9
  // free.
  const auto used = static_cast<std::int64_t>(6e9 + 2e9 * std::sin(0.3 * static_cast<double>(tick) + id) + 1e8 * id);
  const std::int64_t virtualTotal = 32'000'000'000;
  const auto virtualUsed = static_cast<std::int64_t>(11e9 + 3e9 * std::cos(0.2 * static_cast<double>(tick) + id));
  Json m{{"id", id},           {"time", time},
         {"version", tick},    {"serverId", server},
         {"osName", "Linux"},  {"osVersion", "6.1"},
         {"osType", "amd64"},  {"buildVersion", "4.12." + std::to_string(id)},
         {"buildRevision", "r2031"},
         {"freePhysicalMemory", total - used},    {"totalPhysicalMemory", total},
         {"usedPhysicalMemory", used},            {"freeVirtualMemory", virtualTotal - virtualUsed},
         {"totalVirtualMemory", virtualTotal},    {"usedVirtualMemory", virtualUsed},
         {"customerId", 0},    {"name", server},
         {"active", true},     {"createdAt", time}};
  // Machine 2 goes out without this member, so clients also meet a measurement that lacks it.
  if (id == 2) m.erase("buildRevision");
  return m;
}

Json queue(std::int64_t id, const std::string& name, std::int64_t tick, const std::string& time) {
  // For ids from 1 on the wave stays at 10 or more (40 - 35 + 5); the floor of 0 matters only for
  // smaller ids.
  const auto jobs = static_cast<std::int64_t>(
      std::max(0.0, 40 + 35 * std::sin(0.25 * static_cast<double>(tick) + 1.7 * id) + 5 * id));
  // The integer division changes the consumers every seven ticks, between 2 and 4: tick 7 with id
  // 1 gives 2 + (1 + 1) % 3 = 4.
  return Json{{"id", id},         {"time", time},     {"version", tick}, {"serverId", "pod-1"}, {"name", name},
              {"jobs", jobs},     {"consumers", 2 + (tick / 7 + id) % 3},
              {"customerId", 0},  {"active", true},   {"createdAt", time}};
}

}  // namespace

// The handlers capture this object's address, so it must live for as long as the service can call
// them.
FakeServerAdmin::FakeServerAdmin(FakeService& service, FakeRecordStore& records)
    : service_(service), records_(records) {
  futureCalls = {
      Json{{"__className__", "FutureCallInfo"}, {"id", 1}, {"name", "Nightly clean-up"},
           {"time", "2030-01-01T03:00:00.000Z"}, {"serverId", "pod-1"}},
      Json{{"__className__", "FutureCallInfo"}, {"id", 2}, {"name", "Week mailing"},
           {"time", "2030-02-10T08:30:00.000Z"}, {"data", R"({"customerId": 1})"}, {"serverId", "pod-1"}},
  };
  service_.handle("tavrixAdmin", "getMaintenanceMode", [this](const CallRequest& r) -> Json {
    r.requireUser();
    return maintenance;
  });
  service_.handle("tavrixAdmin", "setMaintenanceMode", [this](const CallRequest& r) -> Json {
    r.requireUser();
    // A missing argument reads as false; one that is no boolean makes the JSON library throw,
    // which the service answers with status 500.
    maintenance = r.arguments.value("maintenance", false);
    // The flag is stored and the callback told before the push, so a client that asks again on the
    // notification finds the new mode.
    if (maintenanceChanged) maintenanceChanged(maintenance);
    service_.pushNotification("tavrixAdmin", Json{{"__className__", "TavrixMaintenanceMode"}, {"maintenance", maintenance}});
    return nullptr;
  });
  for (const auto& [method, className] : {std::pair{"activateServerExecutables", "TavrixAdminActivateServerTalkback"},
                                          std::pair{"activateScriptExecutables", "TavrixAdminActivateScriptsTalkback"}}) {
    service_.handle("tavrixAdmin", method, [this, className = std::string(className)](const CallRequest& r) -> Json {
      r.requireUser();
      // A missing address throws from at() and ends as status 500, while one of the wrong type
      // gets the 400 below.
      const Json& address = r.arguments.at("talkbackAddress");
      if (!address.is_string()) throw ServiceFailure{400, "Bad request: talkbackAddress"};
      runAddresses.push_back(address.get<std::string>());
      run(className, address.get<std::string>());
      return nullptr;
    });
  }
  service_.handle("tavrixAdmin", "restart", [this](const CallRequest& r) -> Json {
    r.requireUser();
    ++restarts;
    return nullptr;
  });
  service_.handle("tavrixFutureCalls", "list", [this](const CallRequest& r) -> Json {
    r.requireUser();
    return futureCalls;
  });
  service_.handle("tavrixChat", "say", [this](const CallRequest& r) -> Json {
    r.requireUser();
    const Json& customer = r.arguments.at("customerId");
    const Json& user = r.arguments.at("userId");
    const Json& message = r.arguments.at("message");
    if (!customer.is_number_integer() || !user.is_number_integer() || !message.is_string()) {
      throw ServiceFailure{400, "Bad request"};
    }
    // The sender's name comes from the records and not from the call; an unknown user 7 appears as
    // "user 7".
    const auto record = records_.find("TavrixUser", user.get<std::int64_t>());
    Json m{{"__className__", "TavrixChatMessage"},
           {"customerId", customer},
           {"userId", user},
           {"userName", record ? record->value("name", "") : std::string("user ") + user.dump()},
           {"message", message},
           {"timestamp", nowText()}};
    said.push_back(m);
    // Reaches the open chat streams of all customers, the sender's included; customerId is what
    // tells the rooms apart.
    service_.pushNotification("tavrixChat", m);
    return true;
  });
}

// The timers hold a raw pointer to this object, so they must go before it does.
FakeServerAdmin::~FakeServerAdmin() {
  for (unsigned source : sources_) g_source_remove(source);
  if (talkbackSource_ != 0) g_source_remove(talkbackSource_);
}

void FakeServerAdmin::run(const std::string& className, const std::string& address) {
  std::vector<Json> steps;
  for (std::size_t i = 0; i < kRunMessages.size(); ++i) {
    steps.push_back(Json{{"__className__", className},
                         {"talkbackAddress", address},
                         {"message", kRunMessages[i]},
                         {"ready", i + 1 == kRunMessages.size()}});
  }
  // Without a pause the whole run is pushed inside the call, before the client gets its answer.
  if (talkbackStepMillis == 0) {
    for (const auto& step : steps) service_.pushNotification("tavrixAdmin", step);
    return;
  }
  // One talkback per step of the clock, in order, for every run at once.
  pending_.insert(pending_.end(), steps.begin(), steps.end());
  // A timer already under way takes the added steps too: two runs started together at 150 ms send
  // six talkbacks, the last after about 900 ms.
  if (talkbackSource_ != 0) return;
  talkbackSource_ = g_timeout_add(talkbackStepMillis, +[](gpointer data) -> gboolean {
    auto* self = static_cast<FakeServerAdmin*>(data);
    // The queue is never empty here, as the timer starts after steps are added and ends with the
    // last one.
    self->service_.pushNotification("tavrixAdmin", self->pending_.front());
    self->pending_.pop_front();
    if (!self->pending_.empty()) return G_SOURCE_CONTINUE;
    // Cleared so that the next run starts a new timer and the destructor does not remove a source
    // that has ended.
    self->talkbackSource_ = 0;
    return G_SOURCE_REMOVE;
  }, this);
}

void FakeServerAdmin::announce(std::int64_t customerId, std::int64_t userId, const std::string& userName) {
  service_.pushNotification("tavrixChat", Json{{"__className__", "TavrixChatUserEntered"},
                                               {"customerId", customerId},
                                               {"userId", userId},
                                               {"userName", userName}});
}

void FakeServerAdmin::pushMetrics() {
  // Counted up first, so the first measurements carry version 1; all five of a round share one
  // tick and time.
  ++tick_;
  const std::string time = nowText();
  // The class name is passed separately because the measurement holds no "__className__" to read
  // it from.
  service_.pushNotification("tavrixMachineMetrics", "MachineMetrics", machine(1, "pod-1", tick_, time));
  service_.pushNotification("tavrixMachineMetrics", "MachineMetrics", machine(2, "pod-2", tick_, time));
  std::int64_t id = 0;
  for (const char* name : {"pod_tavrix_orders", "pod_tavrix_previews", "mailer"}) {
    service_.pushNotification("tavrixQueueMetrics", "QueueMetrics", queue(++id, name, tick_, time));
  }
}

// Leaves tick_ alone, so the storm repeats the version of the last regular round.
void FakeServerAdmin::pushMachineStorm(std::int64_t count) {
  const std::string time = nowText();
  Json first = machine(1, "pod-1", tick_, time);
  // Only the used figure is replaced; the free and total ones keep their usual values.
  first["usedPhysicalMemory"] = std::numeric_limits<std::int64_t>::max();
  service_.pushNotification("tavrixMachineMetrics", "MachineMetrics", first);
  for (std::int64_t i = 0; i < count; ++i) {
    // The figures of a machine like the others, under an id and a name of its own.
    Json m = machine(3 + i % 40, "storm-" + std::to_string(i), tick_, time);
    // Set after the figures are made from ids 3 to 42: an id of 1000 in the formula would give
    // over 100e9 used of 16e9. Machine 40 thus has the figures of machine 0 but the id 1040.
    m["id"] = 1000 + i;
    service_.pushNotification("tavrixMachineMetrics", "MachineMetrics", m);
  }
}

void FakeServerAdmin::announceStorm(std::int64_t customerId, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) announce(customerId, 5000 + i, "Storm " + std::to_string(i));
}

// The first round comes after one interval, not at once. Each call adds a further feed, and all
// advance the same tick_.
void FakeServerAdmin::startMetricsFeed(unsigned intervalMillis) {
  sources_.push_back(g_timeout_add_full(
      G_PRIORITY_DEFAULT, intervalMillis,
      +[](gpointer data) -> gboolean {
        static_cast<FakeServerAdmin*>(data)->pushMetrics();
        return G_SOURCE_CONTINUE;
      },
      this, nullptr));
}

void FakeServerAdmin::startDemoChat(std::int64_t customerId, std::vector<std::string> names, unsigned intervalMillis) {
  demoCustomer_ = customerId;
  demoNames_ = std::move(names);
  constexpr unsigned kAnnounceMillis = 5000;
  // Speech is counted in announcement ticks: 12000 ms gives 2, so a line every 10 seconds.
  // Anything under 5000 ms would give 0 and is raised to 1, which keeps the remainder in
  // demoChatTick() defined.
  demoSayEvery_ = std::max(1u, intervalMillis / kAnnounceMillis);
  sources_.push_back(g_timeout_add_full(
      G_PRIORITY_DEFAULT, kAnnounceMillis,
      +[](gpointer data) -> gboolean {
        static_cast<FakeServerAdmin*>(data)->demoChatTick();
        return G_SOURCE_CONTINUE;
      },
      this, nullptr));
}

// Announces everybody on each tick and lets one person speak on every demoSayEvery_-th.
void FakeServerAdmin::demoChatTick() {
  static const char* const kLines[] = {"Good morning!", "The week's files are in.", "Who approves week 7?",
                                       "Orders look fine here.", "Thanks, see you tomorrow."};
  std::int64_t userId = 900;
  for (const auto& name : demoNames_) announce(demoCustomer_, ++userId, name);
  // The empty check comes first, since the choice of speaker below divides by the number of names.
  if (demoNames_.empty() || ++demoTicks_ % demoSayEvery_ != 0) return;
  // Starts at 1, so with two names the second (user 902) speaks first, with the second line; names
  // and lines then each wrap around on their own.
  const auto n = static_cast<std::size_t>(demoTicks_ / demoSayEvery_);
  const std::size_t who = n % demoNames_.size();
  Json m{{"__className__", "TavrixChatMessage"},
         {"customerId", demoCustomer_},
         {"userId", 901 + static_cast<std::int64_t>(who)},
         {"userName", demoNames_[who]},
         {"message", kLines[n % std::size(kLines)]},
         {"timestamp", nowText()}};
  // Kept beside the messages of real calls, so said holds both kinds in the order they went out.
  said.push_back(m);
  service_.pushNotification("tavrixChat", m);
}

}  // namespace tavrix::fake
