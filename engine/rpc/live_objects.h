#pragma once

// The GObjects the runtime makes for its own use (its HTTP sessions, the
// cancellables of its exchanges and sockets, the secret store's question),
// counted while they live. An
// object that outlives its owner because a reference was taken and never
// given back is no leak to the leak detector (a GLib list still holds it);
// this count sees it. The test programs check at their end that none is left;
// the program itself never turns the count on, so its exchanges pay nothing.

#include <cstddef>
#include <map>
#include <string>

extern "C" {
typedef struct _GObject GObject;
}

namespace engine::rpc {

// Turns the count on (off at start); objects made before are not counted.
void countLiveObjects();

// Counts the object until it is finalized, once the count is on; returns it.
GObject* trackObject(GObject* object);
template <class T>
T* tracked(T* object) {
  trackObject(reinterpret_cast<GObject*>(object));
  return object;
}

// The tracked objects still alive, by their type's name.
std::map<std::string, std::size_t> liveTrackedObjects();

}  // namespace engine::rpc
