#pragma once

// The channels of the desktop plug-ins that the application calls, with the
// JSON messages they take and answer. The runner registers their native
// halves; tests register fakes (engine/channels).

namespace tavrix::platform_channels {

// The desktop's file-selection dialog.
//
//   "openFile"   {"acceptedTypeGroups": [{"label": text, "extensions": [text, ...]}, ...],
//                 "initialDirectory": text or null}
//                -> the chosen file's absolute path (text), or null when cancelled.
//   "openFiles"  the same arguments
//                -> an array of the chosen files' absolute paths, in the dialog's
//                   order; empty (or null) when cancelled.
// A type group without extensions accepts every file; extensions are given
// without the leading dot.
inline constexpr const char* kFileSelector = "tavrix/file_selector";
inline constexpr const char* kOpenFile = "openFile";
inline constexpr const char* kOpenFiles = "openFiles";

// The desktop's save dialog.
//
//   "getSavePath" {"acceptedTypeGroups": [...as above...], "initialDirectory": text or null,
//                  "suggestedName": text or null}
//                 -> the chosen absolute path (text), or null when cancelled.
inline constexpr const char* kFileSaver = "tavrix/file_saver";
inline constexpr const char* kGetSavePath = "getSavePath";

// Opening a local file with the application that the desktop associates with
// it (the desktop's own opener; no program is started by the caller).
//
//   "open" {"path": absolute path}
//          -> {"type": "done" | "error" | "fileNotFound" | "noAppToOpen" | "permissionDenied",
//              "message": text}
inline constexpr const char* kOpenFileService = "tavrix/open_file";
inline constexpr const char* kOpen = "open";

// Opening a web address in the desktop's browser (or a mailto: address in its
// mail program).
//
//   "canLaunch" {"url": text} -> true when the desktop has a handler for the address
//   "launch"    {"url": text} -> true when the address was handed to that handler
inline constexpr const char* kUrlLauncher = "tavrix/url_launcher";
inline constexpr const char* kCanLaunch = "canLaunch";
inline constexpr const char* kLaunch = "launch";

}  // namespace tavrix::platform_channels
