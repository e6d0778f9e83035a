#pragma once

// A record application's list with the list-filter edit sheet, for the GTK
// test and for looking at it: a page of file names with a "Filters" button
// that opens the sheet, over the user's named settings in memory (whose
// reads can be held back), the desktop kit's theme, an overlay and the text
// catalogues of a language. The page lists the names that pass the
// conditions the sheet last handed it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/models/lists/list_filter_object.h"
#include "engine/view/view.h"

namespace tavrix::demo {

class DemoListFilter {
 public:
  DemoListFilter();
  ~DemoListFilter();
  DemoListFilter(const DemoListFilter&) = delete;
  DemoListFilter& operator=(const DemoListFilter&) = delete;

  static constexpr const char* kSettingsName = "zq-list-filter-zq-file-system-app-gtk";

  // The whole window's view.
  engine::view::ViewPtr root(const std::string& locale, bool dark);

  // As the "Filters" button does, once the page is shown.
  void openSheet();

  // Reads of the settings wait until released.
  void holdReads();
  void releaseReads();
  std::map<std::string, std::string>& settings();

  // What the sheet handed the page, each time.
  const std::vector<std::vector<ListFilterObject>>& notified() const;

  struct Parts;
  std::unique_ptr<Parts> parts;
};

}  // namespace tavrix::demo
