#pragma once

// The user texts of the record pickers, fields, file controls, upload
// components and folder indicators, in English and Dutch
// (zq_component_texts.inc, listed in ui/components/files/zq_file_icons.cpp).
// The components choose them by the current language (nl: the Dutch
// translations are current).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/translations/text_area.h"

namespace tavrix {

class ZQComponentTexts final : public TextArea {
 public:
  explicit ZQComponentTexts(bool nl) : TextArea(TavrixText::in(nl)) {}
#include "core/translations/text_area_begin.inc"
#include "ui/components/common/zq_component_texts.inc"
#include "core/translations/text_area_end.inc"
};

namespace component_texts {

inline std::string showInactiveItems(bool nl) { return std::string(ZQComponentTexts(nl).showInactiveItems()); }
inline std::string switchingToCustomer(bool nl, std::string_view name) {
  return ZQComponentTexts(nl).switchingToCustomer(name);
}
inline std::string switchingToUser(bool nl, std::string_view name) { return ZQComponentTexts(nl).switchingToUser(name); }
inline std::string switchToUser(bool nl, std::string_view name) { return ZQComponentTexts(nl).switchToUser(name); }
inline std::string userGroups(bool nl) { return std::string(ZQComponentTexts(nl).userGroups()); }
inline std::string users(bool nl) { return std::string(ZQComponentTexts(nl).users()); }
inline std::string combination(bool nl) { return std::string(ZQComponentTexts(nl).combination()); }
inline std::string impersonateUser(bool nl) { return std::string(ZQComponentTexts(nl).impersonateUser()); }
inline std::string tooManyFailedLoginAttempts(bool nl) {
  return std::string(ZQComponentTexts(nl).tooManyFailedLoginAttempts());
}
inline std::string browse(bool nl) { return std::string(ZQComponentTexts(nl).browse()); }
inline std::string dropFilesHere(bool nl) { return std::string(ZQComponentTexts(nl).dropFilesHere()); }
inline std::string selectShopDna(bool nl) { return std::string(ZQComponentTexts(nl).selectShopDna()); }
inline std::string root(bool nl) { return std::string(ZQComponentTexts(nl).root()); }
inline std::string backTo(bool nl, std::string_view parent) { return ZQComponentTexts(nl).backTo(parent); }
// 1 Folder, 0 Folders, 3 Folders (1 Map, 3 Mappen).
inline std::string folderCount(bool nl, std::int64_t count) { return ZQComponentTexts(nl).folderCount(count); }
// Lower case: 1 file, 3 files (1 bestand, 3 bestanden).
inline std::string fileCount(bool nl, std::int64_t count) { return ZQComponentTexts(nl).fileCount(count); }
inline std::string diskStorageUsed(bool nl) { return std::string(ZQComponentTexts(nl).diskStorageUsed()); }
inline std::string displayFileContent(bool nl, bool available) {
  const ZQComponentTexts texts(nl);
  return std::string(available ? texts.displayFileContent() : texts.fileContentNotAvailable());
}
inline std::string downloadTheFile(bool nl, bool available) {
  const ZQComponentTexts texts(nl);
  return std::string(available ? texts.downloadTheFile() : texts.fileDownloadNotAvailable());
}
inline std::string download() { return "Download"; }
inline std::string downloadFilesWithParcelo(bool nl) {
  return std::string(ZQComponentTexts(nl).downloadFilesWithParcelo());
}

}  // namespace component_texts

}  // namespace tavrix
