/*
 * Keeps a mutex-guarded table from object address to type name, filled by trackObject(), emptied
 * by a GLib weak-reference callback and tallied by type on request.
 */
#include "engine/rpc/live_objects.h"

#include <glib-object.h>

#include <atomic>
#include <mutex>

namespace engine::rpc {
namespace {

// An object's last reference may go on any thread.
struct Live {
  std::mutex mutex;
  std::map<GObject*, std::string> objects;
};

std::atomic<bool> counting{false};

Live& live() {
  static auto* table = new Live();  // outlives every object it counts
  return *table;
}

void forget(gpointer, GObject* finalized) {
  auto& table = live();
  std::lock_guard lock(table.mutex);
  table.objects.erase(finalized);
}

}  // namespace

void countLiveObjects() { counting.store(true, std::memory_order_relaxed); }

GObject* trackObject(GObject* object) {
  // Null and uncounted objects pass straight through, without a lock or a weak reference.
  if (!object || !counting.load(std::memory_order_relaxed)) return object;
  {
    auto& table = live();
    std::lock_guard lock(table.mutex);
    // The name is copied, so the tally never touches the object; tracking it twice still leaves
    // one entry.
    table.objects[object] = G_OBJECT_TYPE_NAME(object);
  }
  g_object_weak_ref(object, &forget, nullptr);
  return object;
}

std::map<std::string, std::size_t> liveTrackedObjects() {
  auto& table = live();
  std::lock_guard lock(table.mutex);
  std::map<std::string, std::size_t> out;
  // A missing type starts at zero: two objects of one type give 2.
  for (const auto& [object, type] : table.objects) ++out[type];
  return out;
}

}  // namespace engine::rpc
