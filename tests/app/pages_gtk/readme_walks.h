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
