#pragma once

// The import definitions application ("zq-import-definitions-app"): the
// effective customer's import definitions in the record administration
// frame, with the import definition editor and viewer and the batch editor,
// all at the full width, and a drawer of Edit, Add, Duplicate and Export.

namespace tavrix {

struct ZQRecordAdminConfig;

const ZQRecordAdminConfig& importDefinitionsAppConfig();

}  // namespace tavrix
