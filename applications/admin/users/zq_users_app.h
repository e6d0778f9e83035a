#pragma once

// The users application ("zq-users-app"): the customer's users in the
// record administration frame, with the user-group filter in its toolbar,
// the impersonation icon on the rows, the user-group connectors, deleting
// users and adding a user from a template user.

namespace tavrix {

struct ZQRecordAdminConfig;

const ZQRecordAdminConfig& usersAppConfig();

}  // namespace tavrix
