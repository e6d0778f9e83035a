#pragma once

// The user settings application's own commands, beside the frame's
// standard ones (frame/commands/admin_command.h). Each lives as long as
// the program.

namespace tavrix {

class AdminCommand;

namespace UserSettingsCommands {
// A new setting of the chosen user, named by the record label.
const AdminCommand& add();
// Asks, then deletes the selected settings side by side; every lock goes
// back, that of a setting whose deletion failed too.
const AdminCommand& deleteSettings();
}  // namespace UserSettingsCommands

}  // namespace tavrix
