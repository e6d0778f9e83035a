// The licences the program ships, as start-up registers them.

#include "app/entry/shipped_licences.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ui/kit/icons/kit_assets.h"

namespace tavrix {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory tree under the temporary directory, named after the process id so
// that processes running side by side do not share it. The root member is initialised before the
// constructor body uses it.
class ShippedLicencesTest : public ::testing::Test {
 protected:
  ShippedLicencesTest() { fs::create_directories(root); }
  ~ShippedLicencesTest() override {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, since an exception leaving
    // a destructor would end the program.
    fs::remove_all(root, ignored);
  }
  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // test reads the file.
    std::ofstream(root / relative) << text;
  }
  const fs::path root = fs::temp_directory_path() / ("tavrix-licences-" + std::to_string(::getpid()));
};

TEST_F(ShippedLicencesTest, LibraryNoticesNameTheLibraryAndItsLicence) {
  write("libsoup/copyright",
        "Format: https://example.org/copyright-format/1.0/\nSource: x\n\nFiles: *\nCopyright: 2001 Someone\n"
        "License: LGPL-2+\n\nLicense: LGPL-2+\n This library is free software.\n .\n On Debian systems, see.\n");
  write("fontconfig/copyright", "Copyright 2001 Keith\n\nPermission to use.\n");
  write("empty/README", "not a notice");
  const auto entries = libraryLicences(root.string());
  // The directory that holds just a README adds no entry, so three directories give two.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].packages, std::vector<std::string>{"fontconfig"});
  // The entries are sorted, fontconfig first although written second. Its notice is free text
  // without a License field, so the licence name stays empty.
  EXPECT_EQ(entries[0].name, "");
  EXPECT_EQ(entries[1].packages, std::vector<std::string>{"libsoup"});
  EXPECT_EQ(entries[1].name, "LGPL-2+");
  // A line with a lone dot separates paragraphs, and the leading space of each line is dropped.
  EXPECT_EQ(entries[1].paragraphs.back().text, "On Debian systems, see.");
}

TEST_F(ShippedLicencesTest, KitPackagesGiveTheirManifestsNameAndEveryLicenceFile) {
  write("@mdi/font/package.json", R"({"name": "@mdi/font", "license": "OFL-1.1"})");
  write("@mdi/font/LICENSE", "Font licence");
  write("@mdi/font/README.md", "Read me");
  write("geist/package.json", R"({"name": "geist", "license": "OFL-1.1"})");
  write("geist/README.md", "Licensed under the OFL.");
  write("bare/package.json", R"({"name": "bare-icons", "license": "MIT"})");
  const auto entries = kitPackageLicences(root.string());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].packages, std::vector<std::string>{"@mdi/font"});
  EXPECT_EQ(entries[0].name, "OFL-1.1");
  EXPECT_EQ(entries[0].paragraphs.front().text, "Font licence");  // the README only without a licence file
  // The name comes from the manifest, not from the directory, which is called "bare".
  EXPECT_EQ(entries[1].packages, std::vector<std::string>{"bare-icons"});
  // With neither a licence file nor a README, the manifest's licence identifier serves as the
  // text.
  EXPECT_EQ(entries[1].paragraphs.front().text, "MIT");
  EXPECT_EQ(entries[2].paragraphs.front().text, "Licensed under the OFL.");
}

TEST_F(ShippedLicencesTest, TheProgramShipsTheLicencesOfItsLibrariesFontsAndIconSets) {
  // The registry is shared state: it is emptied first so that only the shipped licences are
  // collected, and again afterwards so that later tests do not see them.
  LicenseRegistry::resetForTesting();
  registerShippedLicences();
  const auto packages = LicenseRegistry::collectNow();
  LicenseRegistry::resetForTesting();
  auto has = [&](const std::string& name) {
    return std::any_of(packages.begin(), packages.end(), [&](const auto& p) { return p.name == name; });
  };
  EXPECT_TRUE(has("GTK"));
  EXPECT_TRUE(has("libsoup"));
  EXPECT_TRUE(has("ICU"));
  EXPECT_TRUE(has("geist"));
  EXPECT_TRUE(has("lucide-static"));
  for (const auto& p : packages) EXPECT_FALSE(p.paragraphs.empty()) << p.name;
}

}  // namespace
}  // namespace tavrix
