/*
 * Calls the file-selector and open-file plug-ins through a ChannelRegistry and plays the user's
 * part in the GTK dialog that comes up. A test invokes a method, gets a Future back, and must turn
 * the main loop itself, because no application runs one here. runUntil does that turning, and the
 * helpers that wait for a result or a visible dialog are built on it. The dialog is answered by a
 * response sent from the test, after which the Future completes and its value or exception is
 * read.
 */
#include <gtkmm.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/platform/platform_channels.h"
#include "engine/channels/channel_registry.h"
#include "runner/plugins/file_selector_plugin.h"
#include "runner/plugins/open_file_plugin.h"
#include "tests/support/library_leaks.h"

namespace tavrix::runner {
namespace {

using engine::async::Future;
using engine::channels::ChannelRegistry;
using engine::channels::Json;

// The plug-ins on a real GTK main loop (the tests run under Xvfb).
class DesktopPluginsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // gtk_init_check reports a missing display as false, where gtk_init would end the whole test
    // process.
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
    Gtk::Main::init_gtkmm_internals();
  }

  void SetUp() override {
    // The process id in the name keeps test programs that run side by side out of each other's
    // folder.
    dir_ = std::filesystem::temp_directory_path() / ("tavrix-plugins-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    FileSelectorPlugin::registerWith(registry_, [] { return nullptr; });
    OpenFilePlugin::registerWith(registry_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs the loop until done() holds; fails after five seconds of real time.
  template <class F>
  bool runUntil(F done) {
    // The timer writes to this local through a pointer, so the source must not outlive the call.
    // The timer also wakes the blocking iteration below when no other event arrives.
    bool expired = false;
    const guint guard = g_timeout_add(5000, [](gpointer flag) {
      *static_cast<bool*>(flag) = true;
      return G_SOURCE_REMOVE;
    }, &expired);
    while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
    // A timer that fired has already removed itself, so only one still pending is removed here.
    if (!expired) g_source_remove(guard);
    return !expired;
  }

  template <class T>
  void await(const Future<T>& future) {
    // ASSERT macros need a function that returns void, so the bool of runUntil is checked in this
    // wrapper.
    ASSERT_TRUE(runUntil([&] { return future.isCompleted(); }));
  }

  // The file-selection dialog once it is shown.
  GtkFileChooser* shownDialog() {
    GtkFileChooser* found = nullptr;
    runUntil([&] {
      // The caller owns the list but not the windows in it, so the list alone is freed.
      GList* windows = gtk_window_list_toplevels();
      for (GList* w = windows; w != nullptr; w = w->next) {
        if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
          found = GTK_FILE_CHOOSER(w->data);
        }
      }
      g_list_free(windows);
      return found != nullptr;
    });
    return found;
  }

  ChannelRegistry registry_;
  std::filesystem::path dir_;
};

TEST_F(DesktopPluginsTest, SelectorShowsTheTypeGroupAndStartFolderAndCancelGivesNothing) {
  Json arguments = {{"acceptedTypeGroups", Json::array({{{"label", "Upload ([pdf])"}, {"extensions", {"pdf"}}}})},
                    {"initialDirectory", dir_.string()}};
  auto result = registry_.invoke(platform_channels::kFileSelector, "openFiles", arguments);
  GtkFileChooser* dialog = shownDialog();
  ASSERT_NE(dialog, nullptr);

  GSList* filters = gtk_file_chooser_list_filters(dialog);
  ASSERT_EQ(g_slist_length(filters), 1u);
  EXPECT_STREQ(gtk_file_filter_get_name(GTK_FILE_FILTER(filters->data)), "Upload ([pdf])");
  g_slist_free(filters);
  gchar* folder = nullptr;
  // The poll stops at the first non-null folder, so there is one string to free.
  runUntil([&] { return (folder = gtk_file_chooser_get_current_folder(dialog)) != nullptr; });
  EXPECT_EQ(std::string(folder != nullptr ? folder : ""), dir_.string());
  g_free(folder);

  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  await(result);
  // A cancelled openFiles is an ordinary, empty answer and no error.
  EXPECT_EQ(result.get(), Json::array());
}

TEST_F(DesktopPluginsTest, SelectorAnswersTheChosenPath) {
  const auto path = (dir_ / "Poster.PDF").string();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // dialog reads the folder.
  std::ofstream(path) << "%PDF";
  Json arguments = {{"acceptedTypeGroups", Json::array({{{"label", "Upload ([pdf])"}, {"extensions", {"pdf"}}}})},
                    {"initialDirectory", dir_.string()}};
  auto result = registry_.invoke(platform_channels::kFileSelector, "openFile", arguments);
  GtkFileChooser* dialog = shownDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(gtk_file_chooser_select_filename(dialog, path.c_str()));
  {
    // GTK's file chooser drops the error of a folder load it cancels itself.
    tavrix::testing::LibraryLeaksIgnored gtkFileChooser;
    // The selection takes effect once the folder has loaded. Accepting before the dialog reports a
    // file name could answer without the path.
    ASSERT_TRUE(runUntil([&] {
      gchar* chosen = gtk_file_chooser_get_filename(dialog);
      const bool ok = chosen != nullptr;
      g_free(chosen);
      return ok;
    }));
  }
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  await(result);
  EXPECT_EQ(result.get(), Json(path));  // the upper-case extension matches too
}

TEST_F(DesktopPluginsTest, OpeningReportsMissingFilesAndRejectsBadCalls) {
  auto missing = registry_.invoke(platform_channels::kOpenFileService, "open", Json{{"path", (dir_ / "nope.pdf").string()}});
  await(missing);
  // A missing file is told in the result's type field; the calls below instead store an exception
  // that get() throws.
  EXPECT_EQ(missing.get()["type"], "fileNotFound");

  auto bad = registry_.invoke(platform_channels::kOpenFileService, "open", Json{{"file", 1}});
  await(bad);
  EXPECT_THROW(bad.get(), engine::channels::PlatformException);

  auto unknown = registry_.invoke(platform_channels::kOpenFileService, "print", Json());
  await(unknown);
  EXPECT_THROW(unknown.get(), engine::channels::MissingPluginException);
}

}  // namespace
}  // namespace tavrix::runner
