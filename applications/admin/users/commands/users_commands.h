#pragma once

// The users application's own commands, beside the frame's standard ones
// (frame/commands/admin_command.h): the user-group connectors, deleting one
// or several users, adding a user from a template user and the spreadsheet
// import and export. Each lives as long as the program.

#include <cstdint>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class AdminCommand;
class ZQRecordLock;
struct AdminCommandContext;

// Deletes the cached users of these ids one after the other; a failure
// gives the lock back and is reported, and after the last deletion the
// lock goes back too.
engine::async::Future<void> zqDeleteUsersAndRelease(const AdminCommandContext& context, ZQRecordLock& lock,
                                                    std::vector<std::int64_t> ids);

namespace UsersCommands {
const AdminCommand& userGroups();
const AdminCommand& deleteUser();
const AdminCommand& deleteUsers();
const AdminCommand& addFromTemplate();
const AdminCommand& spreadsheetExport();
const AdminCommand& spreadsheetImport();
}  // namespace UsersCommands

}  // namespace tavrix
