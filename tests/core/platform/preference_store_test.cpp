/*
 * Checks a store of texts and flags through its calls and through the file it leaves on disk.
 * Several tests write through one handle and read through another on the same path, so the values
 * compared have passed through the file. The fixture works in a folder named by process and test,
 * which it removes before and after, so a test starts with no file at all.
 */
#include "core/platform/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tavrix {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tavrix-prefs-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The fixture creates neither dir_ nor conf, so the first write has to make both folders.
  std::string file() const { return (dir_ / "conf" / "preferences.conf").string(); }

  fs::path dir_;
};

TEST_F(PreferenceStoreTest, KeepsTextsAndFlagsApartAcrossHandles) {
  PreferenceStore writer(file());
  EXPECT_EQ(writer.getString("theme.mode"), std::nullopt);
  EXPECT_EQ(writer.getBool("fixed.drawer.only.icons"), std::nullopt);

  writer.setString("theme.mode", "dark");
  writer.setBool("fixed.drawer.only.icons", true);

  PreferenceStore reader(file());  // a fresh handle reads what the other wrote
  EXPECT_EQ(reader.getString("theme.mode"), "dark");
  EXPECT_EQ(reader.getBool("fixed.drawer.only.icons"), true);
  // A value of the other kind is no value of this kind.
  EXPECT_EQ(reader.getBool("theme.mode"), std::nullopt);
  EXPECT_EQ(reader.getString("fixed.drawer.only.icons"), std::nullopt);

  // Setting a key as the other kind replaces the value.
  reader.setBool("theme.mode", false);
  // writer sees a change made through reader, so a handle can't answer from what it wrote itself.
  EXPECT_EQ(writer.getBool("theme.mode"), false);
  EXPECT_EQ(writer.getString("theme.mode"), std::nullopt);
}

TEST_F(PreferenceStoreTest, KeysAndValuesWithFileSyntaxStayIntact) {
  PreferenceStore store(file());
  // Written out as it stands, this key would break into several lines and open a section of its
  // own.
  const std::string nastyKey = "a=b\n[strings]\nc d]";
  const std::string nastyValue = "line one\nline two = [x]\\ ; # \t trailing ";
  store.setString(nastyKey, nastyValue);
  store.setString("", "empty key");
  store.setString("a", "plain");
  store.setString("\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC 5");

  PreferenceStore reader(file());
  EXPECT_EQ(reader.getString(nastyKey), nastyValue);
  EXPECT_EQ(reader.getString(""), "empty key");
  EXPECT_EQ(reader.getString("a"), "plain");
  EXPECT_EQ(reader.getString("\xC3\xA9t\xC3\xA9"), "\xE2\x82\xAC 5");
  // a=b is the text of nastyKey up to its line break; a value here would mean that the key had
  // been cut there.
  EXPECT_EQ(reader.getString("a=b"), std::nullopt);
}

TEST_F(PreferenceStoreTest, FileIsReadableByTheOwnerOnly) {
  PreferenceStore store(file());
  store.setString("session.key", "secret");
  struct stat info {};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((dir_ / "conf").c_str(), &info), 0);
  // For the folder only the group and other bits are checked; the owner's bits are left open.
  EXPECT_EQ(info.st_mode & 0077, 0u);

  // A file that was made readable by others is replaced by an owner-only one.
  ::chmod(file().c_str(), 0644);
  store.setString("session.key", "other");
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PreferenceStoreTest, DamagedFileReadsAsEmptyAndIsReplacedOnWrite) {
  fs::create_directories(dir_ / "conf");
  std::ofstream(file()) << "this is not a key file\n\x01\x02";
  PreferenceStore store(file());
  EXPECT_EQ(store.getString("x"), std::nullopt);
  store.setString("x", "1");
  EXPECT_EQ(PreferenceStore(file()).getString("x"), "1");
}

TEST_F(PreferenceStoreTest, UnusableLocationFails) {
  fs::create_directories(dir_);
  // A regular file takes the place of the parent folder, so that folder can't be made, whatever
  // rights the tests run with.
  std::ofstream(dir_ / "blocker") << "a file where a folder should be";
  PreferenceStore store((dir_ / "blocker" / "preferences.conf").string());
  // Creating the handle above raises nothing; the failure comes with the write.
  EXPECT_THROW(store.setString("k", "v"), PreferenceStoreError);
}

TEST(PreferenceStoreShared, DefaultsToTheUserConfigurationFolderAndCanBeReplaced) {
  EXPECT_TRUE(PreferenceStore::defaultPath().ends_with("/tavrix/preferences.conf"));
  auto replacement = std::make_shared<PreferenceStore>("/nonexistent/preferences.conf");
  PreferenceStore::setShared(replacement);
  EXPECT_EQ(PreferenceStore::shared(), replacement);
  // Also keeps the replacement from staying in place for tests that run later in this process.
  PreferenceStore::setShared(nullptr);
  EXPECT_EQ(PreferenceStore::shared(), nullptr);
}

}  // namespace
}  // namespace tavrix
