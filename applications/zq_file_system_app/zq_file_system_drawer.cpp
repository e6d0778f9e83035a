// The file system application's drawer: its items for the present gates and
// focus, in the language of the texts given.

#include "applications/zq_file_system_app/zq_file_system_app_state.h"
#include "applications/zq_file_system_app/zq_file_system_texts.h"
#include "core/translations/tavrix_text.h"

namespace tavrix {

// Turns one snapshot of the gates into the drawer's entries, in the order of the calls below. A
// gate that is off leaves its entry out rather than showing it disabled. The focus and the DNA
// folder flag only change labels here; which commands appear is decided by the gates alone. Labels
// are copied into the entries, so the result does not depend on the texts living on.
std::vector<FileSystemDrawerItem> ZQFileSystemAppState::drawerItems(const TavrixText& texts) {
  using I = material::ZQIcons;
  using C = FileSystemCommand;
  // While busy the drawer is empty, and the gates are not even computed.
  if (busy_) return {};
  const ZQFileSystemTexts t(texts);
  const auto g = gates();
  std::vector<FileSystemDrawerItem> items;
  auto item = [&](bool gate, std::string_view label, I icon, C command) {
    if (gate) items.push_back({std::string(label), icon, command, {}});
  };
  // A group carries C::none, its commands sit in subItems. Its own gate decides whether it
  // appears: with moveCopy and copyTo on but moveTo off, it holds one sub-item; with all subs off
  // it would still be added, empty.
  auto group = [&](bool gate, std::string_view label, I icon,
                   std::vector<std::tuple<bool, std::string_view, I, C>> subs) {
    if (!gate) return;
    FileSystemDrawerItem entry{std::string(label), icon, C::none, {}};
    for (auto& [on, subLabel, subIcon, command] : subs) {
      if (on) entry.subItems.push_back({std::string(subLabel), subIcon, command, {}});
    }
    items.push_back(std::move(entry));
  };
  const bool onFolders = isFocusOnFolders();
  const bool shop = isDnaFolder_;
  item(g.edit, t.edit(), I::edit, C::edit);
  // The focus is tested before the folder kind: in a DNA folder this reads "add folder" while the
  // folder pane has the focus and "create shop" once the file pane has it. The command is C::add
  // in each case.
  item(g.add, onFolders ? texts.addFolder() : shop ? t.createShop() : texts.addFile(), I::add, C::add);
  item(g.duplicate, t.duplicate(), I::copy, C::duplicate);
  group(g.moveCopy, t.moveCopy(), I::moveCopy,
        {{g.copyTo, t.copyTo(), I::moveCopy, C::copyTo}, {g.moveTo, t.moveTo(), I::moveCopy, C::moveTo}});
  group(g.uploadDownload, t.transfer(), I::fileUpload,
        {{g.upload, t.upload(), I::fileUpload, C::upload}, {g.download, t.download(), I::fileDownload, C::download}});
  group(g.importExport, t.importExport(), I::importExport,
        {{g.dnaHistoryExport, t.dnaHistoryExport(), I::history, C::dnaHistoryExport},
         {g.spreadsheetImport, t.importSpreadsheet(), I::fileDownload, C::spreadsheetImport},
         {g.spreadsheetExport, t.exportSpreadsheet(), I::fileUpload, C::spreadsheetExport},
         {g.jsonImport, t.jsonImport(), I::fileDownload, C::jsonImport},
         {g.jsonExport, onFolders ? t.jsonExportFolders() : t.jsonExportFiles(), I::fileUpload, C::jsonExport}});
  // Unlike the add entry, the shop labels here ignore the focus.
  group(g.deleteAny, t.delete_(), I::trash,
        {{g.deleteFolder, t.deleteFolder(), I::trash, C::deleteFolder},
         {g.deleteFolderRecursive, t.deleteFolderRecursive(), I::trash, C::deleteFolderRecursive},
         {g.deleteFile, shop ? t.deleteShop() : t.deleteFile(), I::trash, C::deleteFile},
         {g.deleteFiles, shop ? t.deleteShops() : t.deleteFiles(), I::trash, C::deleteFiles}});
  group(g.management, t.management(), I::settings,
        {{g.metadata, t.metadata(), I::metadata, C::metadata},
         {g.users, t.users(), I::users, C::users},
         {g.userGroups, t.userGroups(), I::userGroup, C::userGroups},
         {g.formulasTouchUp, t.touchUpFormulas(), I::touchUp, C::formulasTouchUp},
         {g.shopDuplicatesReport, t.shopDuplicatesReport(), I::duplicate, C::shopDuplicatesReport}});
  group(g.pdfTemplates, t.pdfTemplates(), I::refresh,
        {{g.formatPdfTemplates, t.format(), I::refresh, C::pdfTemplatesFormat},
         {g.replaceTemplate, t.replaceTemplate(), I::moveCopy, C::lettrixTemplateReplace}});
  return items;
}

}  // namespace tavrix
