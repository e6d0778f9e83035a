#pragma once

namespace tavrix::runner {

// Decides once, before anything asks for it, whether this process has a
// session bus. Where none is named, GLib looks for one in the user's runtime
// folder and else tries to start one through dbus-launch, each time
// something asks for the bus: the application's registration, the secret
// store, the settings back end. So that no later request looks again, a
// process that finds none names a bus address that fails at once: without
// a bus socket in the runtime folder and without a dbus-launch on the
// program search path it does so without trying at all (the try would fork
// the whole process only to find no program to run); else it tries once. A
// named address or a bus that answers is left as it is.
void settleSessionBus();

}  // namespace tavrix::runner
