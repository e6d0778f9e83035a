#pragma once

namespace tavrix::runner {

// Decides once, before anything asks for it, whether this process has a
// session bus. Where none is named and none is found, GLib would try to
// start one (through dbus-launch) each time something asks for the bus: the
// application's registration, the secret store, the settings back end. When
// that one try fails, the process names a bus address that fails at once, so
// that no later request tries again; a named address or a bus that answers
// is left as it is.
void settleSessionBus();

}  // namespace tavrix::runner
