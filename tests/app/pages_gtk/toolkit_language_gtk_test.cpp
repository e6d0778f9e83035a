// The toolkit's own texts in the interface language chosen last: the
// language named before GTK starts, from the local preferences, is the one
// of GTK's file chooser. A set of its own: GTK must not have started in the
// process before the test names the language.

#include <gtest/gtest.h>
#include <gtkmm/filechooserwidget.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/treeview.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <unistd.h>

#include "app/toolkit_language.h"
#include "core/platform/preference_store.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

TEST(ToolkitLanguage, FollowsTheStoredChoiceElseTheSystemLocaleAsTheInterfaceDoes) {
  struct Case {
    std::optional<std::string_view> stored;
    std::string_view system;
    const char* language;
  } cases[] = {
      {std::nullopt, "en_US", "en"}, {std::nullopt, "nl_NL", "nl"}, {"", "en_US", "en"},
      {"nl_NL", "en_US", "nl"},      {"en_US", "nl_NL", "en"},      {std::nullopt, "de_DE", "nl"},
      {"fr_FR", "en_US", "nl"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toolkitLanguage(c.stored, c.system), c.language) << c.stored.value_or("(none)") << " on " << c.system;
  }
}

// Every text that the widget shows: its labels and its lists' column titles.
void collectTexts(Gtk::Widget& widget, std::set<std::string>& texts) {
  if (auto* label = dynamic_cast<Gtk::Label*>(&widget)) texts.insert(label->get_text());
  if (auto* tree = dynamic_cast<Gtk::TreeView*>(&widget)) {
    for (auto* column : tree->get_columns()) texts.insert(column->get_title());
  }
  if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
    for (auto* child : container->get_children()) collectTexts(*child, texts);
  }
}

TEST(ToolkitLanguageGtk, TheFileChooserSpeaksTheLanguageChosenLast) {
  const auto folder = std::filesystem::temp_directory_path() / ("tavrix-toolkit-language-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  auto store = std::make_shared<PreferenceStore>((folder / "preferences.conf").string());
  store->setString("userlocale", "nl_NL");
  PreferenceStore::setShared(store);

  nameToolkitLanguage();
  static Gtk::Main* kit = new Gtk::Main();
  (void)kit;
  // The chooser as GTK builds it: its texts are there before it is shown.
  Gtk::FileChooserWidget chooser(Gtk::FILE_CHOOSER_ACTION_OPEN);
  pumpPending();
  std::set<std::string> texts;
  collectTexts(chooser, texts);
  EXPECT_TRUE(texts.count("Andere locaties") == 1 || texts.count("Naam") == 1)
      << "the chooser's places and columns in Dutch";
  EXPECT_EQ(texts.count("Other Locations"), 0u);
  EXPECT_EQ(texts.count("Name"), 0u);

  PreferenceStore::setShared(nullptr);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tavrix
