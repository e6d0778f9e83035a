/*
 * Pins the list of plug-in registrations and how a run over such a list copes with exceptions. The
 * second test passes registerApplicationPlugins its own list and a string stream, so no real
 * plug-in is touched and the printed text can be compared whole.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/entry/app_plugins.h"

namespace tavrix {
namespace {

TEST(AppPluginsTest, TheSevenRegistrationsComeInTheirOrder) {
  std::vector<std::string> names;
  for (const auto& plugin : applicationPlugins()) names.push_back(plugin.name);
  EXPECT_EQ(names, (std::vector<std::string>{"device_info", "file_picker", "file_selector", "open_file",
                                             "standard_directories", "local_preferences", "url_launcher"}));
}

TEST(AppPluginsTest, AFailingRegistrationPrintsOneLineAndTheNextOneFollows) {
  std::vector<std::string> ran;
  const std::vector<AppPluginRegistration> plugins = {
      {.name = "first", .registerPlugin = [&] { ran.push_back("first"); }},
      {.name = "broken", .registerPlugin = [&] {
         ran.push_back("broken");
         throw std::runtime_error("no native half");
       }},
      {.name = "odd", .registerPlugin = [&] {
         ran.push_back("odd");
         // An int does not derive from std::exception, so there is no what() text to print and the
         // line reads "unknown error".
         throw 42;
       }},
      {.name = "last", .registerPlugin = [&] { ran.push_back("last"); }},
  };
  std::ostringstream out;
  // The result is the number of failures: two of the four entries throw.
  EXPECT_EQ(registerApplicationPlugins(plugins, out), 2);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "broken", "odd", "last"}));
  EXPECT_EQ(out.str(),
            "Plug-in broken failed to register (no native half); the application may not work as expected.\n"
            "Plug-in odd failed to register (unknown error); the application may not work as expected.\n");
}

}  // namespace
}  // namespace tavrix
