#pragma once

// The metadata definitions application's own commands over the record
// administration frame (applications/admin/frame/commands/admin_command.h):
// its Edit, Add and Duplicate open the editors at the full width, Add takes
// over the joker's fields, Edit drops the active field of the definition
// named "active", Users and User-groups open the user and user-group
// connectors, and Export writes link defaults as paths.

#include <string>

#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {

class AdminCommand;
struct AdminCommandContext;

namespace DefinitionCommands {
const AdminCommand& edit();
const AdminCommand& add();
const AdminCommand& duplicate();
const AdminCommand& users();
const AdminCommand& userGroups();
const AdminCommand& jsonExport();
}  // namespace DefinitionCommands

// The slide-out of the tag at the application's full width.
ZQApplicationInfoPtr zqWideSlideout(const AdminCommandContext& context, std::string tag, std::string payload);

}  // namespace tavrix
