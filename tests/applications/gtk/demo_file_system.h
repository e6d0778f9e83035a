#pragma once

// The file system application's pages of the demonstration window, signed
// in to the fake service as its demo user, over the development service's
// demo content and folder tree:
//   file_system_demo --section file-system            the application at the root folders
//   file_system_demo --section file-system-shop       an administrator's: the folder "Shop" open, a file selected, the drawer open
//   file_system_demo --section file-system-dna        the shop DNA application (fixed folder "DNA")
//   file_system_demo --section file-system-deleting   the deleting-files dialog, the second of five under way
//   file_system_demo --section file-system-deleting-end   the same, the last of five under way
//   file_system_demo --section file-system-file-picker     the file picker at the folder "Shop"
//   file_system_demo --section file-system-folder-picker   the folder picker beside "Posters"
//   file_system_demo --section file-system-pickers-none    a picker opened with nothing chosen (-1):
//                                                           DEMO_PICKER names it: file, folder, fixed-file, fixed-files
// The GTK tests read what the pages launched.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/view.h"

namespace Gtk {
class DrawingArea;
}

namespace tavrix {
class ZQApplicationInfo;
class ZQUserInfoModel;
}

namespace tavrix::demo {

struct DemoFileSystemObserved {
  // The tags of the descriptions the application launched, in order.
  std::vector<std::string> launched;
  // The error messages and the OK messages fired, in order.
  std::vector<std::string> errors;
  std::vector<std::string> oks;
  // The session's user model.
  std::weak_ptr<ZQUserInfoModel> user;
  // What the pickers answered, in order: an id, or the ids as "[a,b]".
  std::vector<std::string> pickerAnswers;
  // The named settings stored so far, by name.
  std::function<std::map<std::string, std::string>()> settings;
};
DemoFileSystemObserved& demoFileSystemObserved();

// The deleting-files dialog's page: the service answers the first
// deletions at once and holds the next one until released.
struct DemoDeleting {
  // The ids the dialog asked the service to delete, in order.
  std::vector<std::int64_t> asked;
  // Answers the held deletion (nothing while none is held).
  std::function<void()> releaseHeld;
  // What the dialog closed with, once it closed.
  std::string result;
};
DemoDeleting& demoDeleting();

// The content under the stores of the file system application, signed in,
// with an overlay for dialogs below them; the demo tree seeded.
engine::view::ViewPtr withFileSystemStores(std::function<engine::view::ViewPtr(engine::view::BuildContext&)> content);
// The ids of the demo tree's folders "Shop" and "Beeldbank".
std::int64_t demoShopFolderId();
std::int64_t demoBeeldbankFolderId();
// The place of a root folder of the demo tree in the folder list, which
// lists them by name.
int demoRootFolderRow(const std::string& name);
// The drawn tables of the shown windows (wider than 200), from left to right.
std::vector<Gtk::DrawingArea*> demoShownTables();

}  // namespace tavrix::demo
