#pragma once

// The metadata definitions application ("zq-metadata-definitions-app"): the
// effective customer's metadata definitions in the record administration
// frame, with the definition editor and viewer, the batch editor, and the
// user and user-group connectors in the drawer (Edit, Add, Duplicate,
// Users, User-groups, Export).

namespace tavrix {

struct ZQRecordAdminConfig;

const ZQRecordAdminConfig& metadataDefinitionsAppConfig();

}  // namespace tavrix
