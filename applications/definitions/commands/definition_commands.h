#pragma once

// The metadata definitions application's own commands over the record
// administration frame (appkit/record_admin/commands/admin_command.h):
// its Add takes over the joker's fields, Users and User-groups open the
// user and user-group connectors, and Export writes link defaults as paths.
// Edit and Duplicate are the frame's.

namespace tavrix {

class AdminCommand;

namespace DefinitionCommands {
const AdminCommand& add();
const AdminCommand& users();
const AdminCommand& userGroups();
const AdminCommand& jsonExport();
}  // namespace DefinitionCommands

}  // namespace tavrix
