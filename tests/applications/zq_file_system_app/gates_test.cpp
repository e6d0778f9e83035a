// The drawer's gates as a table of users and states.

#include <gtest/gtest.h>

#include "applications/zq_file_system_app/zq_file_system_gates.h"

namespace tavrix {
namespace {

// The role lists below nest the groups: admin passes all four predicates, dev all but deleteFile,
// manager only its own. nobody is in no list and passes none. root is in no list either, but
// passes each one unless the case is read-only.
enum class Who { nobody, manager, dev, admin, root };

FileSystemRoles rolesOf(Who who, bool readOnly) {
  auto in = [who, readOnly](std::vector<Who> groups, bool) {
    // Everything is captured by value because the predicates are called after rolesOf has returned
    // and its group vectors are gone.
    return [who, readOnly, groups] {
      // Read-only is tested ahead of root, so with readOnly set even root is refused all four
      // roles.
      if (readOnly) return false;
      if (who == Who::root) return true;
      for (Who g : groups) {
        if (g == who) return true;
      }
      return false;
    };
  };
  return {.manager = in({Who::admin, Who::dev, Who::manager}, false),
          .developer = in({Who::admin, Who::dev}, false),
          .deleteFile = in({Who::admin}, true),
          .deleteFolderRecursive = in({Who::admin, Who::dev}, true)};
}

// One row of the table: a user, the facts about focus and selection, and the gates the row is
// about. A gate that a row does not list is not checked by that row.
struct GateCase {
  const char* name;
  Who who;
  FileSystemGateFacts facts;
  // A pointer to member names the gate, so one loop can read whichever bool of FileSystemGates a
  // row asks for.
  std::vector<std::pair<bool FileSystemGates::*, bool>> expected;
};

TEST(FileSystemGates, FollowTheUserTheFocusAndTheSelection) {
  using G = FileSystemGates;
  // Two files are selected, which separates the gates for one record from those for several: the
  // admin row expects deleteFiles true but deleteFile false.
  const FileSystemGateFacts filesSelected{.focus = FileSystemFocusMode::files,
                                          .selectedFolders = {10},
                                          .selectedFiles = {1, 2},
                                          .currentFolderId = 10};
  const FileSystemGateFacts folderSelected{.focus = FileSystemFocusMode::folders,
                                           .selectedFolders = {10},
                                           .currentFolderId = 10};
  // This variant and the next copy filesSelected and change one field each, so a different answer
  // can be traced to that field.
  FileSystemGateFacts readOnly = filesSelected;
  readOnly.readOnly = true;
  FileSystemGateFacts dnaFiles = filesSelected;
  dnaFiles.dnaFolder = true;
  FileSystemGateFacts locked = folderSelected;
  locked.lockedByApproval = true;
  // Copied from locked, so both flags are set. Being the root of the lock is what turns edit from
  // false to true for the same admin and the same folder.
  FileSystemGateFacts lockedRoot = locked;
  lockedRoot.selectedFolderIsApprovalRoot = true;
  FileSystemGateFacts running = folderSelected;
  running.talkingBack = true;
  // Both files stay selected while the focus moves to the folders. For an admin moveTo then drops
  // from true to false, yet formatPdfTemplates is still expected open, so the focus does not close
  // every gate that needs files.
  FileSystemGateFacts filesButFolderFocus = filesSelected;
  filesButFolderFocus.focus = FileSystemFocusMode::folders;
  // Nothing is selected here, so a manager finds metadata closed although management and the
  // duplicates report are open.
  FileSystemGateFacts inShop{.focus = FileSystemFocusMode::folders, .currentFolderId = 10, .inShop = true};
  FileSystemGateFacts readOnlyInShop = inShop;
  readOnlyInShop.readOnly = true;

  const std::vector<GateCase> cases{
      {"manager with files", Who::manager, filesSelected,
       {{&G::metadata, true}, {&G::users, true}, {&G::userGroups, true}, {&G::management, true},
        {&G::moveCopy, false}, {&G::jsonExport, false}, {&G::jsonImport, false}, {&G::deleteAny, false},
        {&G::edit, true}, {&G::duplicate, false}}},
      {"dev with a folder", Who::dev, folderSelected,
       {{&G::deleteFolder, true}, {&G::deleteFolderRecursive, true}, {&G::deleteFile, false},
        {&G::jsonExport, true}, {&G::menuIconEnabled, true}}},
      {"admin with files", Who::admin, filesSelected,
       {{&G::deleteFiles, true}, {&G::deleteFile, false}, {&G::copyTo, true}, {&G::moveTo, true}}},
      {"nobody with files", Who::nobody, filesSelected,
       {{&G::edit, true}, {&G::add, true}, {&G::management, false}, {&G::menuIconEnabled, false}}},
      {"read-only manager", Who::manager, readOnly,
       {{&G::download, true}, {&G::upload, false}, {&G::uploadDownload, true}, {&G::edit, false},
        {&G::add, false}, {&G::management, false}, {&G::importExport, false}, {&G::deleteAny, false}}},
      {"read-only root user", Who::root, readOnly, {{&G::download, true}, {&G::pdfTemplates, false}}},
      {"manager in the shop DNA folder", Who::manager, dnaFiles,
       {{&G::dnaHistoryExport, true}, {&G::pdfTemplates, false}, {&G::formatPdfTemplates, true},
        {&G::replaceTemplate, true}}},
      {"manager outside the shop DNA folder", Who::manager, filesSelected,
       {{&G::dnaHistoryExport, false}, {&G::pdfTemplates, true}}},
      {"inside an approval lock", Who::admin, locked,
       {{&G::edit, false}, {&G::add, false}, {&G::upload, false}, {&G::deleteFolderRecursive, true},
        {&G::deleteFolder, true}, {&G::management, false}}},
      {"the approval lock's own folder", Who::admin, lockedRoot, {{&G::edit, true}, {&G::duplicate, false}}},
      {"while a task runs", Who::admin, running,
       {{&G::deleteAny, false}, {&G::download, false}}},
      {"files selected, folders focused", Who::admin, filesButFolderFocus,
       {{&G::formatPdfTemplates, true}, {&G::moveTo, false}, {&G::formulasTouchUp, false}}},
      {"manager in the shop, nothing selected", Who::manager, inShop,
       {{&G::shopDuplicatesReport, true}, {&G::management, true}, {&G::metadata, false}, {&G::menuIconEnabled, true}}},
      {"manager outside the shop", Who::manager, filesSelected, {{&G::shopDuplicatesReport, false}}},
      {"nobody in the shop", Who::nobody, inShop, {{&G::shopDuplicatesReport, false}, {&G::management, false}}},
      {"read-only manager in the shop", Who::manager, readOnlyInShop, {{&G::shopDuplicatesReport, false}}},
  };
  for (const auto& c : cases) {
    // Role gates keep their first answers, so each row needs an object of its own; a shared one
    // would carry the first row's user into the later rows.
    ZQFileSystemRoleGates roles(rolesOf(c.who, c.facts.readOnly));
    FileSystemGateFacts facts = c.facts;
    // The root flag is a fact beside the roles. Deriving it from the same user keeps a row from
    // setting the two at odds.
    facts.rootUser = c.who == Who::root;
    const FileSystemGates gates = computeFileSystemGates(facts, roles);
    for (const auto& [gate, value] : c.expected) {
      EXPECT_EQ(gates.*gate, value) << c.name;
    }
  }
}

TEST(FileSystemGates, KeepTheFirstAnswerOfEachRoleGate) {
  // The predicate captures this by reference, so after the change below it would answer true if it
  // were asked again.
  bool manager = false;
  ZQFileSystemRoleGates roles({.manager = [&manager] { return manager; },
                               .developer = [] { return false; },
                               .deleteFile = [] { return false; },
                               .deleteFolderRecursive = [] { return false; }});
  const FileSystemGateFacts facts{.focus = FileSystemFocusMode::files, .selectedFiles = {1}, .currentFolderId = 3};
  // This first read makes the role gate ask and keep false. The second read passes the same roles
  // object and must still get false.
  EXPECT_FALSE(computeFileSystemGates(facts, roles).metadata);
  manager = true;  // the user's groups change while the application is open
  EXPECT_FALSE(computeFileSystemGates(facts, roles).metadata);
}

// The application is built before its first folder is shown, so the shop
// folder is not known at the gates' first reads: the report follows the
// folder shown, while the user's part keeps its first answer.
TEST(FileSystemGates, TheDuplicatesReportFollowsTheShownFolderIntoAndOutOfTheShop) {
  // One roles object serves all three reads, so the manager answer is settled before the shop is
  // known and only the facts can move the gate.
  ZQFileSystemRoleGates roles(rolesOf(Who::manager, false));
  FileSystemGateFacts facts{.focus = FileSystemFocusMode::folders};
  EXPECT_FALSE(computeFileSystemGates(facts, roles).shopDuplicatesReport) << "no folder shown yet";
  facts.currentFolderId = 10;
  facts.inShop = true;
  EXPECT_TRUE(computeFileSystemGates(facts, roles).shopDuplicatesReport) << "in the shop";
  // The folder id stays 10 and only the flag changes, so the report is shown to follow inShop and
  // not the id.
  facts.inShop = false;
  EXPECT_FALSE(computeFileSystemGates(facts, roles).shopDuplicatesReport) << "back in another root folder";
}

}  // namespace
}  // namespace tavrix
