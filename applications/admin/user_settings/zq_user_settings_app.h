#pragma once

// The user settings application: the record administration frame over a
// settings store of its own (zq_user_settings_app_state.h), with a user
// picker in its toolbar and Delete in its drawer; it offers its store to
// the slide-outs it opens.

namespace tavrix {

struct ZQRecordAdminConfig;

const ZQRecordAdminConfig& userSettingsAppConfig();

}  // namespace tavrix
