#include "runner/session_bus.h"

#include <gio/gio.h>

namespace tavrix::runner {

namespace {

// A socket that cannot exist: connecting fails without a search or a launch.
constexpr const char* kNoBus = "unix:path=/nonexistent/tavrix-no-session-bus";

// Whether GLib's own search could find a bus: something at the runtime
// folder's bus socket (GLib looks at it more closely), or a dbus-launch to
// start one or to name the one that the display's session runs.
bool busMayBeFound() {
  gchar* socket = g_build_filename(g_get_user_runtime_dir(), "bus", nullptr);
  const bool socketThere = g_file_test(socket, G_FILE_TEST_EXISTS);
  g_free(socket);
  if (socketThere) return true;
  gchar* launcher = g_find_program_in_path("dbus-launch");
  const bool launcherThere = launcher != nullptr;
  g_free(launcher);
  return launcherThere;
}

}  // namespace

void settleSessionBus() {
  if (g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  // GLib shares the connection while someone holds it: kept for the
  // process, the application registers on it instead of connecting again.
  static GDBusConnection* kept = nullptr;
  if (kept != nullptr) return;
  if (busMayBeFound()) {
    if (gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
      // Named before the connection starts its thread.
      g_setenv("DBUS_SESSION_BUS_ADDRESS", address, TRUE);
      g_free(address);
      GError* error = nullptr;
      kept = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
      if (kept != nullptr) return;
      g_error_free(error);
    }
  }
  g_setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, TRUE);
}

}  // namespace tavrix::runner
