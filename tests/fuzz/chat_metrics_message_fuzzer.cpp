// The chat and metrics messages as the stores keep them: the input is a
// sequence of push messages, one JSON envelope {"className", "data"} a line
// (an envelope that does not decode is skipped as the session skips it).
// Machine and queue measurements go into the bounded metrics tables (at
// most kIdsKept ids, whose order, series and storage agree, with time going
// by as the first byte of a line says), "user entered" and "user left" into
// the chat's presence (each user once, found by id).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_text.h"
#include "core/models/data_stores/chat_presence.h"
#include "core/models/data_stores/metrics_stores.h"
#include "core/values/errors.h"
#include "protocol/client/service_protocol.h"
#include "protocol/messages/machine_metrics.h"
#include "protocol/messages/queue_metrics.h"
#include "protocol/messages/tavrix_chat_user_entered.h"
#include "protocol/messages/tavrix_chat_user_left.h"

using namespace tavrix;

namespace {

std::int64_t lengthOf(const SerializableModel& model) {
  return static_cast<std::int64_t>(jsonEncode(Value(model.toJson())).size());
}

template <class Table>
void checkTable(const Table& table) {
  if (table.entries.size() > Table::kIdsKept || table.order.size() != table.entries.size() ||
      table.recency.size() != table.entries.size() || table.storage < 0) {
    std::abort();
  }
  std::int64_t storage = 0;
  for (std::int64_t id : table.order) {
    const auto* e = table.find(id);
    if (!e || !e->latest || !e->previous) std::abort();
    storage += e->latestLength + e->previousLength;
  }
  if (storage != table.storage) std::abort();
}

ModelPtr decoded(std::string_view line) {
  try {
    const Value value = ServiceProtocol::deserializeByClassName(jsonDecode(line));
    return value.isModel() ? value.asModel() : nullptr;
  } catch (const FormatException&) {
  } catch (const TypeError&) {
  } catch (const TypeNotFoundError&) {
  } catch (const ArgumentError&) {
  }
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MachineMetricsStore::Table machines;
  QueueMetricsStore::Table queues;
  ChatPresence<TavrixChatUserEntered> presence;
  std::map<std::int64_t, bool> present;
  std::int64_t now = 0;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty()) continue;
    // A second to an hour between two messages.
    now += 1000 * (1 + static_cast<std::uint8_t>(line.front()) * 14);
    line.remove_prefix(1);
    const ModelPtr message = decoded(line);
    if (auto m = std::dynamic_pointer_cast<MachineMetrics>(message); m && m->id) {
      machines.take(*m->id, m, lengthOf(*m), now);
      machines.prune(now);
    } else if (auto q = std::dynamic_pointer_cast<QueueMetrics>(message); q && q->id) {
      queues.take(*q->id, q, lengthOf(*q), now);
      queues.prune(now);
    } else if (auto entered = std::dynamic_pointer_cast<TavrixChatUserEntered>(message)) {
      presence.enter(entered, lengthOf(*entered));
      present[entered->userId] = true;
    } else if (auto left = std::dynamic_pointer_cast<TavrixChatUserLeft>(message)) {
      presence.leave(left->userId);
      present.erase(left->userId);
    }
    checkTable(machines);
    checkTable(queues);
    if (presence.count() != present.size()) std::abort();
  }
  for (const auto& user : presence.users()) {
    if (!present.contains(user->userId)) std::abort();
  }
  return 0;
}
