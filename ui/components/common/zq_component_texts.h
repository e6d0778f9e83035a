#pragma once

// The user texts of the record pickers, fields, file controls, upload
// components and folder indicators, in English and Dutch. The components
// choose them by the current language (nl: the Dutch translations are
// current).

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrix::component_texts {

inline std::string pick(bool nl, std::string_view en, std::string_view dutch) {
  return std::string(nl ? dutch : en);
}

inline std::string showInactiveItems(bool nl) { return pick(nl, "Show inactive items", "Bekijk inactieve items"); }
inline std::string switchingToCustomer(bool nl, std::string_view name) {
  return pick(nl, "Switching to customer '", "Omschakelen naar klant '") + std::string(name) + "'";
}
inline std::string switchingToUser(bool nl, std::string_view name) {
  return pick(nl, "Switching to user '", "Omschakelen naar gebruiker '") + std::string(name) + "'";
}
inline std::string switchToUser(bool nl, std::string_view name) {
  return pick(nl, "Switch to user '", "Terug naar '") + std::string(name) + "'";
}
inline std::string userGroups(bool nl) { return pick(nl, "User-groups", "Gebruikersgroepen"); }
inline std::string users(bool nl) { return pick(nl, "Users", "Gebruikers"); }
inline std::string combination(bool nl) { return pick(nl, "Combination", "Combinatie"); }
inline std::string impersonateUser(bool nl) { return pick(nl, "Impersonate user", "Gebruiker imiteren"); }
inline std::string tooManyFailedLoginAttempts(bool nl) {
  return pick(nl, "Too many failed login attempts", "Te veel mislukte inlog pogingen");
}
inline std::string browse(bool nl) { return pick(nl, "Browse", "Bladeren"); }
inline std::string dropFilesHere(bool nl) { return pick(nl, "Drop files here", "Sleep hier bestanden naar toe"); }
inline std::string selectShopDna(bool nl) { return pick(nl, "Select shop DNA", "Selecteer winkel DNA"); }
inline std::string root(bool nl) { return pick(nl, "root", "basis"); }
inline std::string backTo(bool nl, std::string_view parent) {
  return pick(nl, "Back to '", "Terug naar '") + std::string(parent) + "'";
}
// 1 Folder, 0 Folders, 3 Folders (1 Map, 3 Mappen).
inline std::string folderCount(bool nl, std::int64_t count) {
  return std::to_string(count) + (count == 1 ? pick(nl, " Folder", " Map") : pick(nl, " Folders", " Mappen"));
}
// Lower case: 1 file, 3 files (1 bestand, 3 bestanden).
inline std::string fileCount(bool nl, std::int64_t count) {
  return std::to_string(count) + (count == 1 ? pick(nl, " file", " bestand") : pick(nl, " files", " bestanden"));
}
inline std::string diskStorageUsed(bool nl) { return pick(nl, "Disk storage used", "Schijfgebruik"); }
inline std::string displayFileContent(bool nl, bool available) {
  return available ? pick(nl, "Display file content", "Inhoud weergeven")
                   : pick(nl, "File content not available", "Inhoud niet beschikbaar");
}
inline std::string downloadTheFile(bool nl, bool available) {
  return available ? pick(nl, "Download the file", "Download het bestand")
                   : pick(nl, "File download not available", "Bestandsdownload niet beschikbaar");
}
inline std::string download() { return "Download"; }
inline std::string downloadFilesWithParcelo(bool nl) {
  return pick(nl, "Download files with parcelo", "Download bestanden met parcelo");
}

}  // namespace tavrix::component_texts
