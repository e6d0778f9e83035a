#pragma once

// The customers application: the record administration frame over the
// customer store, for the root customer's staff. Add and Duplicate show on
// the root scaffold only; the export names every customer's definitions.

namespace tavrix {

struct ZQRecordAdminConfig;

const ZQRecordAdminConfig& customersAppConfig();

}  // namespace tavrix
