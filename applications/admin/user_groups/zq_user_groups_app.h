#pragma once

// The user groups application ("zq-user-groups-app"): the customer's user
// groups in the record administration frame, with the user-group editor
// and viewer slide-outs and the metadata connectors.

namespace tavrix {

struct ZQRecordAdminConfig;

const ZQRecordAdminConfig& userGroupsAppConfig();

}  // namespace tavrix
