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

// The engine's own context for native drag and drop: the window and view that
// the native halves attach to.
//
//   "getEngineHandle" -> the number under which the native side knows this
//                        engine's view (> 0 once the view exists)
inline constexpr const char* kEngineContext = "tavrix/engine_context";
inline constexpr const char* kGetEngineHandle = "getEngineHandle";

// The screens of the desktop.
//
//   "getPrimaryDisplay"    -> a display
//   "getAllDisplays"       -> {"displays": [display, ...]}
//   "getCursorScreenPoint" -> {"x": number, "y": number}
// A display is {"id": text, "name": text, "size": {"width", "height"},
// "visiblePosition": {"x", "y"}, "visibleSize": {"width", "height"},
// "scaleFactor": number}, in logical pixels; the visible area leaves out
// panels and docks.
inline constexpr const char* kScreenRetriever = "tavrix/screen_retriever";
inline constexpr const char* kGetPrimaryDisplay = "getPrimaryDisplay";
inline constexpr const char* kGetAllDisplays = "getAllDisplays";
inline constexpr const char* kGetCursorScreenPoint = "getCursorScreenPoint";

// The desktop's clipboard and drops onto the window.
//
//   "getClipboardText" -> the clipboard's text, or null when it holds none
//   "setClipboardText" {"text": text} -> null
// Drops of files onto the window are told to the application on
// kNativeExtensionsEvents (the application registers its handler there):
//   "onDrop" {"uris": [text, ...], "x": number, "y": number}
inline constexpr const char* kNativeExtensions = "tavrix/native_extensions";
inline constexpr const char* kGetClipboardText = "getClipboardText";
inline constexpr const char* kSetClipboardText = "setClipboardText";
inline constexpr const char* kNativeExtensionsEvents = "tavrix/native_extensions/events";
inline constexpr const char* kOnDrop = "onDrop";

// The application window.
//
//   "setTitle" {"title": text}
//   "setSize" {"width": number, "height": number}
//   "getSize" -> {"width": number, "height": number}
//   "setMinimumSize" {"width": number, "height": number}
//   "setPosition" {"x": number, "y": number}
//   "getPosition" -> {"x": number, "y": number}
//   "waitUntilReadyToShow" -> null once the window's first frame is drawn
//   "show", "hide", "focus", "destroy"
//   "setPreventClose" {"isPreventClose": bool}
//   "isPreventClose" -> bool
// Every call without a result answers null. While close prevention is on, a
// request to close the window leaves it open and is told to the application
// on kWindowManagerEvents: "onEvent" {"eventName": "close"}; the
// application then destroys the window itself ("destroy"). Changes of the
// window's size and position are told there as well: "onEvent"
// {"eventName": "resize"} and {"eventName": "move"}.
inline constexpr const char* kWindowManager = "tavrix/window_manager";
inline constexpr const char* kWindowManagerEvents = "tavrix/window_manager/events";

}  // namespace tavrix::platform_channels
