#pragma once

// The Dutch walk over what GTK shows: the texts of every shown widget of
// every mapped window (labels, button labels, tooltips, the hints of empty
// fields, window titles) checked with englishAmong. A view test that runs
// in Dutch calls expectNoEnglishShown at each page or dialog it opens.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/support/dutch_texts.h"

namespace tavrix::test_support {

// The texts shown in the mapped windows now.
inline std::vector<std::string> shownTexts() {
  std::vector<std::string> out;
  auto add = [&out](const Glib::ustring& text) {
    if (!text.empty()) out.emplace_back(text);
  };
  for (auto* top : Gtk::Window::list_toplevels()) {
    if (!top->get_mapped()) continue;
    add(top->get_title());
    for (auto* w : engine::view::gtk::test_support::find<Gtk::Widget>(*top)) {
      if (!w->get_mapped()) continue;
      if (w->get_has_tooltip()) add(w->get_tooltip_text());
      if (auto* label = dynamic_cast<Gtk::Label*>(w)) add(label->get_text());
      if (auto* button = dynamic_cast<Gtk::Button*>(w)) add(button->get_label());
      if (auto* entry = dynamic_cast<Gtk::Entry*>(w); entry && entry->get_text().empty()) add(entry->get_placeholder_text());
    }
  }
  return out;
}

// Fails the test, naming them, when English texts with a Dutch counterpart
// are shown; page names the place in the test.
inline void expectNoEnglishShown(const std::string& page, const std::set<std::string>& data = {}) {
  const auto english = englishAmong(shownTexts(), data);
  std::string list;
  for (const auto& text : english) list += "\n  " + text;
  EXPECT_TRUE(english.empty()) << "English shown in Dutch on " << page << ":" << list;
}

}  // namespace tavrix::test_support
