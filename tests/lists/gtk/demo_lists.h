#pragma once

// The record lists' pages of the demonstration window, signed in to the fake
// service in-process (the common components' frame) with a folder of 45
// brochures whose records carry a description, a printed flag and a page
// count (every fifth without the page count's definition, so its lists show
// the placeholder of a field the record does not carry there):
//   lists_demo --section lists-table       the brochures as a table with its toolbar
//   lists_demo --section lists-tiles       as tiles
//   lists_demo --section lists-tiles-coloured  as tiles, the summer sale's on an orange of their own
//   lists_demo --section lists-actions     as a table with one menu of actions per row
//   lists_demo --section lists-grid        in the data grid
//   lists_demo --section lists-empty       an empty folder: the empty-list picture
//   lists_demo --section lists-brand       a brand list, searched for "al"
//   lists_demo --section lists-save-filter the save dialog of the saved filters, open
//   lists_demo --section lists-load-filter the load dialog, open
// The viewers and editors not built yet show their values plainly.
//
// The GTK tests read what the lists told their owner.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavrix::demo {

struct DemoListsObserved {
  // The page ids after each recompute, and the selections told.
  std::vector<std::vector<std::int64_t>> pages;
  std::vector<std::vector<std::int64_t>> selections;
  // The ids of the brochures, by name order.
  std::vector<std::int64_t> brochures;
  // The row actions called: "edit 1009", "content 1009 brochure-01.pdf pdf".
  std::vector<std::string> actions;
  // The locale of each table title made by the list's label provider
  // (empty: none was provided).
  std::vector<std::string> titleLocales;
  // How many filters the search box handed the list.
  int searchFilters = 0;
  // The brand list's taps.
  std::vector<std::int64_t> brandTaps;
  // What each closed filter dialog answered: the fields of its conditions.
  std::vector<std::vector<std::string>> dialogAnswers;
  // The user's named settings as the pages last wrote them.
  std::map<std::string, std::string> settings;
  // Whether the brand list and the save dialog are typed into for the
  // looker (a test types itself).
  bool typeForTheLooker = true;
};

DemoListsObserved& demoListsObserved();

}  // namespace tavrix::demo
