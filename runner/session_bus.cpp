#include "runner/session_bus.h"

#include <gio/gio.h>

namespace tavrix::runner {

namespace {
// A socket that cannot exist: connecting fails without a search or a launch.
constexpr const char* kNoBus = "unix:path=/nonexistent/tavrix-no-session-bus";
}  // namespace

void settleSessionBus() {
  if (g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  GError* error = nullptr;
  // GLib shares the connection while someone holds it: kept for the
  // process, the application registers on it instead of connecting again.
  static GDBusConnection* kept = nullptr;
  if (kept != nullptr) return;
  kept = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (kept != nullptr) return;
  g_error_free(error);
  g_setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, TRUE);
}

}  // namespace tavrix::runner
