#pragma once

// The walks of the README's run: the program against the development
// service's data (tests/support/fake_service/development_service.h), served
// in-process, signed in with the demo account or the shop user of four
// shops, driven through the display server as the README tells a new user.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/services/file_io.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/development_service.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {

inline constexpr const char* kDemoEmail = "demo@tavrix.test";
inline constexpr const char* kDemoPassword = "Demo!Pass12";

class ReadmeWalk : public ProgramWalk {
 protected:
  explicit ReadmeWalk(const std::string& area) : ProgramWalk(area) {
    service.allowUnscriptedCalls();
    customer = development.demoCustomer();
    std::filesystem::create_directories(downloads);
    FileIo::instance().setDownloadsDirectory(downloads.string());
  }
  ~ReadmeWalk() override {
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    std::filesystem::remove_all(downloads);
    std::filesystem::remove_all(samples);
  }

  void signInAsDemo(Gtk::Window& window) { signIn(window, kDemoEmail, kDemoPassword); }

  std::string files() const { return t("Files and folders", "Bestanden en mappen"); }
  std::string management() const { return t("Management", "Beheer"); }

  // Signed in, "Files and folders" open on the root folder of the name.
  void openFolder(Gtk::Window& window, const std::string& folder) {
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, files()); })) << shownTexts(window);
    clickText(window, files());
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(500);
    engine::view::gtk::test_support::clickAt(*tables(window)[0], 1, row(rootFolderRow(folder)));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the folder's files";
    pause(1000);
  }
  // In the open folder, the file of the name ticked.
  void tickFile(Gtk::Window& window, const std::string& folder, const std::string& name) {
    const int at = fileRow(fake::Json(idOf("TavrixFolder", folder)), name);
    engine::view::gtk::test_support::clickAt(*tables(window)[1], 1, row(at));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("1 Selected", "1 Geselecteerd")); })) << shownTexts(window);
    pause(300);
  }
  // The entries of the file system's menu, in turn.
  void chooseInMenu(Gtk::Window& window, const std::vector<std::string>& entries) {
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, files()));
    for (const auto& entry : entries) {
      ASSERT_TRUE(waitFor([&] { return shows(window, entry); })) << entry << " in " << shownTexts(window);
      pause(500);
      clickText(window, entry);
    }
  }

  // Signed in, the shop folder's duplicates report run from the file
  // system's menu, until it is ready.
  void runDuplicatesReport(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openFolder(window, "Shop"));
    const std::string entry = t("Shop item duplicates report", "Webwinkel dubbele artikelen rapport");
    ASSERT_NO_FATAL_FAILURE(chooseInMenu(window, {management(), entry}));
    clickText(window, t("DUPLICATES", "DUBBELEN"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Ready..."); })) << shownTexts(window);
  }

  // The files the downloads folder holds, by name.
  std::vector<std::string> downloaded() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(downloads)) out.push_back(e.path().filename().string());
    return out;
  }

  std::filesystem::path samples =
      std::filesystem::temp_directory_path() / ("readme-samples-" + std::to_string(::getpid()));
  std::filesystem::path downloads =
      std::filesystem::temp_directory_path() / ("readme-downloads-" + std::to_string(::getpid()));
  fake::DevelopmentService development{service, records, publicApi, storage,
                                       fake::DevelopmentAccount{"Demo User", kDemoEmail, kDemoPassword},
                                       samples.string()};
};

}  // namespace tavrix
