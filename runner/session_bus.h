#pragma once

namespace tavrix::runner {

// Decides once, before anything asks for it, whether this process has a
// session bus, and names its address in the environment. Where none is
// named, GLib looks for one in the user's runtime folder and else tries to
// start one through dbus-launch, and so do the accessibility bridge's
// libraries, each time something asks for the bus: the accessibility
// bridge, the application's registration, the secret store, the settings
// back end. The address found is named for all of them; a process that
// finds none names an address that fails at once. Without a bus socket in
// the runtime folder and without a dbus-launch on the program search path
// nothing is tried at all (the try would fork the whole process only to
// find no program to run). A named address is left as it is.
//
// Call it before GTK starts (the accessibility bridge asks for the bus as
// it does) and before other threads run: it may change the environment.
void settleSessionBus();

}  // namespace tavrix::runner
