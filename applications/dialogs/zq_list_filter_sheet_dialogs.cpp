// The saved-filter dialogs are the list-filter edit sheet's Save and Load,
// from when the library is loaded.

#include "applications/dialogs/zq_list_filter_edit_load_dialog.h"
#include "applications/dialogs/zq_list_filter_edit_save_dialog.h"
#include "ui/scaffold/desktop/zq_list_filter_edit_sheet.h"

namespace tavrix {

namespace {

const bool sheetDialogsRegistered = [] {
  ZQListFilterEditSheet::setDialogs(
      [](engine::view::BuildContext& context, const std::string& settingsName, const std::vector<ListFilterObject>& conditions) {
        return ZQListFilterEditSaveDialog::show(context, settingsName, conditions);
      },
      [](engine::view::BuildContext& context, const std::string& settingsName, const std::vector<ListFilterObject>&) {
        return ZQListFilterEditLoadDialog::show(context, settingsName);
      });
  return true;
}();

}  // namespace

}  // namespace tavrix
