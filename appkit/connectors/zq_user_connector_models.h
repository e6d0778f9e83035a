#pragma once

// The user and user-group connectors' lists of ids: a record's userIds or
// userGroupIds, filled from the session's users or user groups.
//
// One record may be a file, folder, metadata definition or user; many
// records may also be cards, customers, histories, import definitions, user
// groups and user settings; another class fails with NotImplementedException
// "Not implemented". The users lists fetch the customer's users first when
// the users store holds at most one (right after sign-in it holds the
// user's own).

#include <memory>
#include <string>
#include <vector>

#include "appkit/connectors/zq_connector_core.h"

namespace tavrix {

// Which list a connector changes.
enum class ZQUserLinkKind { users, userGroups };

namespace ZQLinkRecords {
// The record's list of the kind (empty when it has none), and setting it.
std::vector<std::int64_t> linked(const IDatabaseObject& record, ZQUserLinkKind kind);
void setLinked(IDatabaseObject& record, ZQUserLinkKind kind, std::vector<std::int64_t> ids);
// An entry's text: the user's "email" field, the group's description; the
// batch user connector shows the user's name.
std::string entryText(ZQUserLinkKind kind, const IDatabaseObject& entry, bool batch);
}  // namespace ZQLinkRecords

namespace ZQUserConnectors {
// The list of the kind for a record of the class (batch: for many records).
std::unique_ptr<ZQIdList> list(ZQUserLinkKind kind, ZQConnectorServices services, EntityClass klass, bool batch);
// "Edit folder '<label>' users" and so on, by kind and class.
std::string caption(ZQUserLinkKind kind, const ZQConnectorParameters& parameters, const TavrixText& texts);
// "User" / "User-group".
std::string batchCaption(ZQUserLinkKind kind, const TavrixText& texts);
// "Add selected users" / "Remove selected usergroups" and so on.
std::string modeText(ZQUserLinkKind kind, ZQBatchConnectorRun::Mode mode, const TavrixText& texts);
}  // namespace ZQUserConnectors

}  // namespace tavrix
