// The toolkit's own texts in the interface language chosen last: the
// language named before GTK starts, from the local preferences, is the one
// of GTK's file chooser; the chooser's title and buttons, which the program
// gives, are in the interface's language when the chooser opens. A set of
// its own: GTK must not have started in the process before the test names
// the language.

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filechooserwidget.h>
#include <gtkmm/label.h>
#include <gtkmm/main.h>
#include <gtkmm/treeview.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/text/text_scope.h"
#include "app/toolkit_language.h"
#include "core/platform/platform_channels.h"
#include "core/platform/preference_store.h"
#include "core/reactive/navigator_key.h"
#include "engine/channels/channel_registry.h"
#include "engine/view/layout_views.h"
#include "runner/plugins/engine_context.h"
#include "runner/plugins/file_saver_plugin.h"
#include "runner/plugins/file_selector_plugin.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "ui/components/platform/zq_file_upload_components.h"
#include "ui/kit/material/zq_material_theme.h"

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

// GTK started once in the process, after the language was named from the
// stored choice of Dutch.
void startToolkitInDutch() {
  static const bool started = [] {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tavrix-toolkit-language-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto store = std::make_shared<PreferenceStore>((folder / "preferences.conf").string());
    store->setString("userlocale", "nl_NL");
    PreferenceStore::setShared(store);
    nameToolkitLanguage();
    new Gtk::Main();
    PreferenceStore::setShared(nullptr);
    std::filesystem::remove_all(folder);
    return true;
  }();
  (void)started;
}

TEST(ToolkitLanguageGtk, TheFileChooserSpeaksTheLanguageChosenLast) {
  startToolkitInDutch();
  // The chooser as GTK builds it: its texts are there before it is shown.
  Gtk::FileChooserWidget chooser(Gtk::FILE_CHOOSER_ACTION_OPEN);
  pumpPending();
  std::set<std::string> texts;
  collectTexts(chooser, texts);
  EXPECT_TRUE(texts.count("Andere locaties") == 1 || texts.count("Naam") == 1)
      << "the chooser's places and columns in Dutch";
  EXPECT_EQ(texts.count("Other Locations"), 0u);
  EXPECT_EQ(texts.count("Name"), 0u);
}

// The browse button of the uploads under the interface's texts in a
// language, with the desktop's own file chooser and save dialog behind the
// channels.
class FileChooserTextsGtkTest : public GtkHost {
 protected:
  static void SetUpTestSuite() { startToolkitInDutch(); }
  void SetUp() override {
    GtkHost::SetUp();
    auto& registry = engine::channels::ChannelRegistry::instance();
    runner::FileSelectorPlugin::registerWith(registry, [this] { return &window; });
    runner::FileSaverPlugin::registerWith(registry, engine_);
  }
  void TearDown() override {
    auto& registry = engine::channels::ChannelRegistry::instance();
    registry.removeHandler(platform_channels::kFileSelector);
    registry.removeHandler(platform_channels::kFileSaver);
    GtkHost::TearDown();
  }

  void showBrowseButton(const std::string& locale, bool multiple) {
    using namespace engine::view;
    ViewPtr button = ZQBrowseFileAndUploadButton::make(
        {.onBrowseCancel = [this] { ++cancels; }, .multiple = multiple, .showLabel = true});
    ViewPtr root = Builder({.key = navigatorKey(), .builder = [button](BuildContext&) { return Center(button); }});
    open(textCatalogues(locale, ZQMaterialTheme::make({.child = root})));
  }
  // The shown label of the text, in any case (a button shows its label in
  // capitals).
  Gtk::Label* labelled(const std::string& text) {
    auto upper = [](std::string t) {
      for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return t;
    };
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_mapped() && upper(l->get_text()) == upper(text)) return l;
    }
    return nullptr;
  }
  // The file chooser that is shown, or none.
  static Gtk::Dialog* mappedChooser() {
    for (auto* top : Gtk::Window::list_toplevels()) {
      if (GTK_IS_FILE_CHOOSER_DIALOG(top->gobj()) && top->get_mapped()) return dynamic_cast<Gtk::Dialog*>(top);
    }
    return nullptr;
  }
  // The file chooser once it is shown.
  static Gtk::Dialog* shownChooser() {
    Gtk::Dialog* found = nullptr;
    pumpUntil([&] { return (found = mappedChooser()) != nullptr; });
    return found;
  }
  // The chooser's buttons by their shown texts.
  static std::map<std::string, Gtk::Button*> buttonsOf(Gtk::Widget& chooser) {
    std::map<std::string, Gtk::Button*> out;
    for (auto* button : find<Gtk::Button>(chooser)) {
      if (!button->get_mapped()) continue;
      for (auto* label : find<Gtk::Label>(*button)) out[label->get_text()] = button;
    }
    return out;
  }

  // A click on the chooser's cancel button, which closes the chooser: no
  // frame of it follows the release.
  static void cancel(Gtk::Button& button) {
    pressAt(button, button.get_allocated_width() / 2, button.get_allocated_height() / 2);
    releasePointer();
    EXPECT_TRUE(pumpUntil([] { return mappedChooser() == nullptr; })) << "the chooser closed";
  }

  std::shared_ptr<runner::EngineContext> engine_ = std::make_shared<runner::EngineContext>();
  int cancels = 0;
};

// A click on the button opens the chooser with the title and the buttons in
// the interface's language, also when it changed after GTK started; its
// cancel button closes it without a file.
TEST_F(FileChooserTextsGtkTest, TheChoosersTitleAndButtonsAreInTheInterfacesLanguage) {
  struct Case {
    const char* locale;
    bool multiple;
    const char* browse;
    const char* title;
    const char* accept;
    const char* cancel;
    std::vector<const char*> absent;
  } cases[] = {
      {"nl_NL", false, "Bladeren", "Bestand openen", "Openen", "Annuleren", {"Open", "Cancel", "Open File"}},
      {"nl_NL", true, "Bladeren", "Bestanden openen", "Openen", "Annuleren", {"Open", "Cancel", "Open Files"}},
      {"en_US", false, "Browse", "Open File", "Open", "Cancel", {"Openen", "Annuleren", "Bestand openen"}},
      {"en_US", true, "Browse", "Open Files", "Open", "Cancel", {"Openen", "Annuleren", "Bestanden openen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + (c.multiple ? " several files" : " one file"));
    showBrowseButton(c.locale, c.multiple);
    Gtk::Widget* browse = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (browse = labelled(c.browse)) != nullptr; }));
    pointAt(*browse);
    clickAt(*browse);
    Gtk::Dialog* chooser = shownChooser();
    ASSERT_NE(chooser, nullptr) << "no chooser";
    pumpPending();
    screenshotIfAsked(*chooser, std::string("chooser-") + c.locale + (c.multiple ? "-files" : "-file"));
    EXPECT_EQ(std::string(chooser->get_title()), c.title);
    auto buttons = buttonsOf(*chooser);
    EXPECT_EQ(buttons.count(c.accept), 1u);
    std::set<std::string> texts;
    collectTexts(*chooser, texts);
    for (const char* text : c.absent) EXPECT_EQ(texts.count(text), 0u) << text;
    ASSERT_EQ(buttons.count(c.cancel), 1u);
    const int before = cancels;
    cancel(*buttons[c.cancel]);
    EXPECT_TRUE(pumpUntil([&] { return cancels == before + 1; })) << "cancelled without a file";
  }
}

// The save dialog, asked for on its channel as the application asks, takes
// its texts from the interface as the chooser does.
TEST_F(FileChooserTextsGtkTest, TheSaveDialogsTitleAndButtonsAreInTheInterfacesLanguage) {
  struct Case {
    const char* locale;
    const char* title;
    const char* accept;
    const char* cancel;
  } cases[] = {{"nl_NL", "Bestand opslaan", "Opslaan", "Annuleren"}, {"en_US", "Save File", "Save", "Cancel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    showBrowseButton(c.locale, false);
    auto answer = engine::channels::ChannelRegistry::instance().invoke(
        platform_channels::kFileSaver, platform_channels::kGetSavePath, {{"suggestedName", "export.csv"}});
    Gtk::Dialog* dialog = shownChooser();
    ASSERT_NE(dialog, nullptr) << "no save dialog";
    pumpPending();
    screenshotIfAsked(*dialog, std::string("save-") + c.locale);
    EXPECT_EQ(std::string(dialog->get_title()), c.title);
    auto buttons = buttonsOf(*dialog);
    EXPECT_EQ(buttons.count(c.accept), 1u);
    ASSERT_EQ(buttons.count(c.cancel), 1u);
    cancel(*buttons[c.cancel]);
    ASSERT_TRUE(pumpUntil([&] { return answer.isCompleted(); }));
    EXPECT_TRUE(answer.get().is_null()) << "cancelled without a path";
  }
}

}  // namespace
}  // namespace tavrix
