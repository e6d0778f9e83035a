#pragma once

// The users application's own commands, beside the frame's standard ones
// (frame/commands/admin_command.h): the user-group connectors, deleting one
// or several users and adding a user from a template user. Each lives as
// long as the program.

namespace tavrix {

class AdminCommand;

namespace UsersCommands {
const AdminCommand& userGroups();
const AdminCommand& deleteUser();
const AdminCommand& deleteUsers();
const AdminCommand& addFromTemplate();
}  // namespace UsersCommands

}  // namespace tavrix
