/*
 * Checks path text handling and the folders that ZQPaths finds or makes when it is constructed.
 * Construction reads HOME, XDG_CONFIG_HOME and the working directory, all of them state of the
 * whole process, so the tests set these first, construct second and restore them afterwards. A
 * global environment gives the shared instance a temporary home, while the fixture gives each of
 * its tests a folder of its own and collects the log lines written during construction.
 */
#include "core/paths/file_extension.h"
#include "core/paths/zq_paths.h"
#include "engine/log/logger.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tavrix {
namespace {

namespace fs = std::filesystem;
namespace log = engine::log;

// The run's own ZQPaths instance makes its user folders in a home of its own,
// not in the home of whoever runs the tests.
class TemporaryHome : public ::testing::Environment {
 public:
  void SetUp() override {
    // The process id keeps runs that go on at the same time out of each other's folder.
    home_ = fs::temp_directory_path() / ("zq_paths_home_" + std::to_string(::getpid()));
    fs::create_directories(home_);
    if (const char* home = std::getenv("HOME")) old_ = home;
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    if (old_) setenv("HOME", old_->c_str(), 1);
    fs::remove_all(home_);
  }

 private:
  fs::path home_;
  std::optional<std::string> old_;
};

// GoogleTest takes ownership of the object, so it is not deleted here. Registration happens while
// statics are initialised, and SetUp then runs before the first test can ask for the shared
// instance.
[[maybe_unused]] ::testing::Environment* const temporaryHome = ::testing::AddGlobalTestEnvironment(new TemporaryHome);

TEST(FileExtension, NamesAndSeparators) {
  // The separator is read from the path itself, with "/" when it has none. The name is what
  // follows the last separator, so "/data/" gives an empty name.
  struct Case {
    const char* path;
    const char* separator;
    const char* name;
  } cases[] = {{"C:\\data\\plan.pdf", "\\", "plan.pdf"}, {"/data/plan.pdf", "/", "plan.pdf"},
               {"plan.pdf", "/", "plan.pdf"},            {"/data/", "/", ""},
               {"", "/", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(FileExtension::getPathSeparator(c.path), c.separator) << c.path;
    EXPECT_EQ(FileExtension::getName(c.path), c.name) << c.path;
  }
  EXPECT_EQ(FileExtension::pathSeparator(), "/");
  // The first separator query made the run's directories.
  EXPECT_EQ(ZQPaths::instance().home(), std::getenv("HOME"));
  EXPECT_TRUE(fs::is_directory(ZQPaths::instance().documents()));
}

TEST(FileExtension, ResolvedPath) {
  // Segments are resolved as text, without these folders being made: "." and empty ones vanish and
  // ".." removes the one before it. With nothing left to remove, ".." stays: in "/a/../../x" the
  // first cancels "a" and the second remains, giving "/../x". Relative paths start from the
  // working directory.
  struct Case {
    std::string path;
    std::string resolved;
  } cases[] = {{"/home/a/./b/../c//d", "/home/a/c/d"},
               {"/a/../../x", "/../x"},
               {"/..", "/.."},
               {"/", "/"},
               {"/a/..", "/"},
               {"x/../y", fs::current_path().string() + "/y"},
               {"./z", fs::current_path().string() + "/z"}};
  for (const auto& c : cases) EXPECT_EQ(FileExtension::resolvedPath(c.path), c.resolved) << c.path;
}

// Runs each test in a fresh folder with HOME and the working directory under control.
class ZQPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("zq_paths_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, as the tests rely on
    // which folders exist.
    fs::remove_all(root_);
    fs::create_directories(root_);
    oldCwd_ = fs::current_path();
    if (const char* home = std::getenv("HOME")) oldHome_ = home;
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = config;
    // Otherwise the configuration of whoever runs the tests could point the folders outside root_.
    unsetenv("XDG_CONFIG_HOME");
    oldLevel_ = log::rootLevel();
    // The paths are logged at CONFIG; a stricter root level would leave lines_ empty.
    log::setRootLevel(log::Level::CONFIG);
    handler_ = log::addHandler([this](const log::LogRecord& r) {
      if (r.loggerName == "ZQPaths" && r.level == log::Level::CONFIG) lines_.push_back(r.message);
    });
  }

  void TearDown() override {
    // The handler captures this, so it has to go before the fixture does. The working directory is
    // likewise restored before root_ is removed, because a test may have moved into it.
    log::removeHandler(handler_);
    log::setRootLevel(oldLevel_);
    fs::current_path(oldCwd_);
    if (oldHome_) {
      setenv("HOME", oldHome_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    if (oldConfig_) {
      setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    fs::remove_all(root_);
  }

  fs::path root_;
  fs::path oldCwd_;
  // An empty optional means the variable was not set, which TearDown restores with unsetenv; that
  // differs from a variable set to empty text.
  std::optional<std::string> oldHome_;
  std::optional<std::string> oldConfig_;
  log::Level oldLevel_ = log::Level::WARNING;
  log::HandlerId handler_ = 0;
  std::vector<std::string> lines_;
};

TEST_F(ZQPathsTest, WithoutHomeTheFoldersAreMadeInTheWorkingDirectory) {
  unsetenv("HOME");
  fs::current_path(root_);
  const ZQPaths paths;
  // Without HOME the paths stay relative to ".", which is why the folders are looked for under
  // root_, the working directory at construction.
  EXPECT_EQ(paths.home(), ".");
  EXPECT_EQ(paths.documents(), "./Documents");
  EXPECT_EQ(paths.downloads(), "./Downloads");
  EXPECT_EQ(paths.fonts(), "./.fonts");
  for (const char* folder : {"Documents", "Downloads", ".fonts"}) EXPECT_TRUE(fs::is_directory(root_ / folder));
  // On Linux /proc/self/exe links to the running program, so the expected folder does not depend
  // on how the test was started.
  EXPECT_EQ(paths.executable(), fs::canonical("/proc/self/exe").parent_path().string());
}

TEST_F(ZQPathsTest, ExistingFoldersAreKeptAndEachPathIsLoggedInOrder) {
  for (const char* folder : {"Documents", "Downloads", ".fonts"}) fs::create_directory(root_ / folder);
  std::ofstream(root_ / "Documents" / "keep.txt") << "x";
  setenv("HOME", root_.c_str(), 1);
  const ZQPaths paths;
  EXPECT_TRUE(fs::exists(root_ / "Documents" / "keep.txt"));
  // ASSERT stops the test here, so the indexing below cannot run past a shorter list.
  ASSERT_EQ(lines_.size(), 6u);
  const std::string home = root_.string();
  EXPECT_EQ(lines_[0], "tmp: " + fs::temp_directory_path().string());
  EXPECT_EQ(lines_[1], "home: " + home);
  EXPECT_EQ(lines_[2], "documents: " + home + "/Documents");
  EXPECT_EQ(lines_[3], "downloads: " + home + "/Downloads");
  EXPECT_EQ(lines_[4], "fonts: " + home + "/.fonts");
  EXPECT_EQ(lines_[5], "executable: " + paths.executable());
}

TEST_F(ZQPathsTest, HomeThatDoesNotExistFallsBackToTheWorkingDirectory) {
  setenv("HOME", (root_ / "missing").c_str(), 1);
  // The fallback also makes its folders in the working directory, so this must come before the
  // construction.
  fs::current_path(root_);
  EXPECT_EQ(ZQPaths().home(), ".");
}

TEST_F(ZQPathsTest, TheDesktopsConfiguredDocumentsAndDownloadsFoldersAreTaken) {
  setenv("HOME", root_.c_str(), 1);
  fs::create_directories(root_ / ".config");
  const fs::path elsewhere = root_ / "elsewhere";
  std::ofstream(root_ / ".config" / "user-dirs.dirs") << "# written by the desktop\n"
                                                       << "XDG_DESKTOP_DIR=\"$HOME/Bureaublad\"\n"
                                                       << "XDG_DOWNLOAD_DIR=\"$HOME/Binnengehaald\"\n"
                                                       << "XDG_DOCUMENTS_DIR=\"" << elsewhere.string() << "\"\n";
  // $HOME in the file stands for the home folder, an absolute path is used as it is, and the
  // comment and desktop lines are passed over.
  const ZQPaths paths;
  EXPECT_EQ(paths.downloads(), (root_ / "Binnengehaald").string());
  EXPECT_EQ(paths.documents(), elsewhere.string());
  EXPECT_TRUE(fs::is_directory(root_ / "Binnengehaald")) << "made when missing";

  // XDG_CONFIG_HOME names where the file is; a value that is no path of the
  // home folder nor an absolute one is not taken.
  const fs::path config = root_ / "config";
  fs::create_directories(config);
  std::ofstream(config / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"Downloads elsewhere\"\n"
                                           << "XDG_DOCUMENTS_DIR=\"$HOME/Stukken\"\n";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // The file under .config still names "Binnengehaald", but XDG_CONFIG_HOME goes first. Entries
  // are judged one by one: the rejected download value falls back to Downloads in the home folder,
  // while "Stukken" is still taken.
  const ZQPaths again;
  EXPECT_EQ(again.downloads(), (root_ / "Downloads").string());
  EXPECT_EQ(again.documents(), (root_ / "Stukken").string());
}

TEST_F(ZQPathsTest, AFolderThatCannotBeMadeFailsTheConstruction) {
  // A plain file holding the name stops the folder from being made even for a superuser, which
  // withdrawn write permission would not.
  std::ofstream(root_ / "Downloads") << "a file in the way";
  setenv("HOME", root_.c_str(), 1);
  EXPECT_THROW(ZQPaths(), std::runtime_error);
}

}  // namespace
}  // namespace tavrix
