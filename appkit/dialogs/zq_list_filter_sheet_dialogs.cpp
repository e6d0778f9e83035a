// The saved-filter dialogs are the list-filter edit sheet's Save and Load,
// from when the library is loaded; the list of entries they both show.

#include "appkit/dialogs/zq_list_filter_edit_load_dialog.h"
#include "appkit/dialogs/zq_list_filter_edit_save_dialog.h"
#include "appkit/dialogs/zq_list_filter_saved_entries.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "ui/components/picklist/zq_listbox.h"
#include "ui/scaffold/desktop/zq_list_filter_edit_sheet.h"

namespace tavrix {

// A null saved gives an empty listbox, so the dialogs can build without an application. The items
// share the records with saved, and a click passes on the record itself.
engine::view::ViewPtr savedEntriesListbox(const ZQListFilterSavedEntries* saved,
                                          std::function<void(const std::shared_ptr<IDatabaseObject>&)> onItemClick) {
  ZQRecordItems items;
  if (saved) {
    for (const auto& e : saved->sorted()) items.push_back(e);
  }
  return ZQListbox::make({.items = std::move(items),
                          .labelProvider = [](engine::view::BuildContext&, const IDatabaseObject& r,
                                              const material::ZQLocaleModel*) { return r.name; },
                          .onItemClick = std::move(onItemClick)});
}

namespace {

// The value is of no interest: initialising it runs the lambda, which registers both dialogs with
// the sheet at load time. A linker may leave out an object file of a static library that nobody
// refers to; both dialogs call savedEntriesListbox(), defined here, which ties this registration
// to them.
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
