// The session's storage: the owner-only file, the key store over it, the
// local preferences, and the connectivity monitor's one report.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/connectivity_monitor.h"
#include "app/session/local_preference_storage.h"
#include "core/platform/preference_store.h"
#include "engine/rpc/auth/auth_module.h"
#include "tests/app/session/session_fixture.h"

namespace tavrix::testing {
namespace {

using engine::async::Millis;

unsigned modeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

std::string contentsOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SecureStorageTest : public LoopFixture {
 public:
  TempFolder folder;
  std::string path = folder.file("tavrix/session.json");

  std::shared_ptr<SecureStorage> open() {
    return std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = path, .trySecretService = false});
  }
};

TEST_F(SecureStorageTest, KeepsTextsAndIntegersInAnOwnerOnlyFileAcrossInstances) {
  auto storage = open();
  settle(storage->setText("a", "first"));
  settle(storage->setInt("n", -42));
  EXPECT_EQ(storage->backend(), SecureStorage::Backend::file);
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(modeOf(folder.file("tavrix")), 0700u);

  auto again = open();  // as at the next start
  EXPECT_EQ(settle(again->getText("a")), "first");
  EXPECT_EQ(settle(again->getInt("n")), -42);
  EXPECT_EQ(settle(again->getText("missing")), std::nullopt);
  EXPECT_EQ(settle(again->getInt("a")), std::nullopt) << "a text that is no integer";

  settle(again->remove("a"));
  settle(again->remove("never stored"));
  EXPECT_EQ(settle(open()->getText("a")), std::nullopt);
  EXPECT_EQ(settle(open()->getInt("n")), -42);
}

TEST_F(SecureStorageTest, RunsOperationsInCallOrder) {
  auto storage = open();
  auto set1 = storage->setText("k", "one");
  auto set2 = storage->setText("k", "two");
  auto read1 = storage->getText("k");
  auto removed = storage->remove("k");
  auto read2 = storage->getText("k");
  auto set3 = storage->setText("k", "three");
  EXPECT_EQ(settle(read1), "two");
  EXPECT_EQ(settle(read2), std::nullopt);
  settle(set3);
  EXPECT_EQ(settle(open()->getText("k")), "three");
}

TEST_F(SecureStorageTest, NarrowsAWiderFileAndFolderAndReplacesAnUnreadableFile) {
  g_mkdir_with_parents(folder.file("tavrix").c_str(), 0755);
  ::chmod(folder.file("tavrix").c_str(), 0755);
  std::ofstream(path) << "this is no JSON";
  ::chmod(path.c_str(), 0644);

  auto storage = open();
  EXPECT_EQ(settle(storage->getText("a")), std::nullopt);
  EXPECT_EQ(modeOf(folder.file("tavrix")), 0700u) << "narrowed at the first read";
  ::chmod(folder.file("tavrix").c_str(), 0755);
  settle(storage->setText("a", "value"));
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(modeOf(folder.file("tavrix")), 0700u) << "narrowed at a write";
  EXPECT_EQ(settle(open()->getText("a")), "value");
}

TEST_F(SecureStorageTest, AWriteThatFailsChangesNothingAndLaterOperationsStillRun) {
  auto storage = open();
  settle(storage->setText("a", "old"));
  // The folder's place is taken by a plain file: nothing can be written any more.
  ASSERT_GT(std::filesystem::remove_all(folder.file("tavrix")), 0u);
  std::ofstream(folder.file("tavrix")) << "x";

  auto failed = storage->setText("a", "new");
  auto removeFailed = storage->remove("a");
  auto read = storage->getText("a");
  EXPECT_ANY_THROW(settle(failed));
  EXPECT_ANY_THROW(settle(removeFailed));
  EXPECT_EQ(settle(read), "old");
  EXPECT_ANY_THROW(settle(open()->getText("a"))) << "an unreadable place is a failure, not an empty store";
}

TEST_F(SecureStorageTest, FallsBackToTheFileWhenNoSecretServiceAnswers) {
  // A session bus that does not exist: the look-up in the secret service fails.
  const std::string bus = "unix:path=" + folder.file("no-bus");
  ASSERT_EQ(::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1), 0);
  auto storage = std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = path});
  EXPECT_EQ(storage->backend(), SecureStorage::Backend::undecided);
  settle(storage->setText("a", "value"));
  EXPECT_EQ(storage->backend(), SecureStorage::Backend::file);
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(settle(open()->getText("a")), "value");
}

// A secret service in memory, which may refuse to store.
class MemorySecretService final : public SecretService {
 public:
  std::map<std::string, std::string> secrets;
  bool refuseStoring = false;

  engine::async::Future<bool> answers(Millis) override { return engine::async::Future<bool>::value(true); }
  engine::async::Future<std::optional<std::string>> lookup(std::string key) override {
    auto it = secrets.find(key);
    return engine::async::Future<std::optional<std::string>>::value(
        it == secrets.end() ? std::nullopt : std::optional<std::string>(it->second));
  }
  engine::async::Future<void> store(std::string key, std::string value) override {
    if (refuseStoring) return engine::async::Future<void>::error(std::make_exception_ptr(std::runtime_error("locked")));
    secrets[key] = value;
    return engine::async::Future<void>::value();
  }
  engine::async::Future<void> clear(std::string key) override {
    secrets.erase(key);
    return engine::async::Future<void>::value();
  }
};

TEST_F(SecureStorageTest, WhenTheSecretServiceAnswersALeftOverFileIsMovedIntoItAndRemoved) {
  {
    auto fileOnly = open();  // an earlier run without a secret service
    settle(fileOnly->setText("key", "7:secret"));
    settle(fileOnly->setText("user", "{}"));
  }
  for (const bool refuse : {true, false}) {
    SCOPED_TRACE(refuse ? "the secret service refuses" : "the secret service takes the values");
    auto secrets = std::make_shared<MemorySecretService>();
    secrets->secrets["user"] = "older";
    secrets->refuseStoring = refuse;
    auto storage = std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = path, .secretService = secrets});
    auto read = storage->getText("key");
    EXPECT_EQ(storage->backend(), SecureStorage::Backend::undecided);
    if (refuse) {
      EXPECT_EQ(settle(read), std::nullopt) << "the operation runs all the same";
      EXPECT_TRUE(g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) << "kept for the next start";
      continue;
    }
    EXPECT_EQ(settle(read), "7:secret");
    EXPECT_EQ(storage->backend(), SecureStorage::Backend::secretService);
    EXPECT_EQ(secrets->secrets, (std::map<std::string, std::string>{{"key", "7:secret"}, {"user", "{}"}}));
    EXPECT_FALSE(g_file_test(path.c_str(), G_FILE_TEST_EXISTS));
    settle(storage->setText("key", "8:new"));
    EXPECT_EQ(secrets->secrets.at("key"), "8:new");
    EXPECT_FALSE(g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) << "nothing is written to a file any more";
  }
}

// What the storage can tell without asking the bus: nothing is stored while
// neither its file nor the list of the secret service's names is there. The
// list names what the secret service holds, never a value, also a value that
// a run without the list stored, and goes with the last of them.
TEST_F(SecureStorageTest, TellsWithoutTheBusWhetherAnythingCanBeStored) {
  const std::string names = folder.file("tavrix/session.names");
  const auto listed = [&] { return g_file_test(names.c_str(), G_FILE_TEST_EXISTS) ? contentsOf(names) : "none"; };
  EXPECT_TRUE(open()->knownEmpty());
  {
    auto fileOnly = open();
    settle(fileOnly->setText("key", "7:secret"));
    EXPECT_FALSE(fileOnly->knownEmpty());
    settle(fileOnly->remove("key"));
    EXPECT_FALSE(fileOnly->knownEmpty()) << "the file is still there: the read tells";
    ASSERT_EQ(g_unlink(path.c_str()), 0);
  }
  auto secrets = std::make_shared<MemorySecretService>();
  secrets->secrets["user"] = "{}";  // stored by a run that kept no list
  const auto openWithSecrets = [&] {
    return std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = path, .secretService = secrets});
  };
  auto storage = openWithSecrets();
  EXPECT_TRUE(storage->knownEmpty()) << "the secret service alone would have to be asked";
  EXPECT_EQ(settle(storage->getText("user")), "{}");
  EXPECT_EQ(listed(), R"(["user"])") << "a value found is listed for the next start";
  EXPECT_FALSE(openWithSecrets()->knownEmpty());

  settle(storage->setText("key", "7:secret"));
  EXPECT_EQ(listed(), R"(["key","user"])");
  EXPECT_EQ(modeOf(names), 0600u);
  EXPECT_FALSE(g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) << "no value goes to a file";
  settle(storage->remove("user"));
  EXPECT_EQ(listed(), R"(["key"])");
  secrets->secrets.clear();  // gone from the secret service behind the storage's back
  EXPECT_EQ(settle(openWithSecrets()->getText("key")), std::nullopt);
  EXPECT_EQ(listed(), "none") << "a listed name without a value is dropped, the empty list removed";
  EXPECT_TRUE(openWithSecrets()->knownEmpty());
}

class KeyStoreTest : public SecureStorageTest {};

TEST_F(KeyStoreTest, HeaderValueIsBasicAndTheBase64OfTheKeyText) {
  AuthenticationKeyStore keys("production", open());
  EXPECT_EQ(keys.toHeaderValue(engine::rpc::auth::keyText(12, "abc")), "Basic MTI6YWJj");
  EXPECT_EQ(keys.toHeaderValue(std::string("12:äbc")), "Basic MTI6w6RiYw==") << "the UTF-8 bytes";
  EXPECT_EQ(keys.toHeaderValue(std::nullopt), std::nullopt);
}

TEST_F(KeyStoreTest, ReadsTheStoredKeyOnceThenAnswersFromMemory) {
  auto storage = open();
  settle(storage->setText(AuthenticationKeyStore::keyName("production"), "12:abc"));
  settle(storage->setText(AuthenticationKeyStore::keyName("test"), "other"));

  AuthenticationKeyStore keys("production", storage);
  EXPECT_FALSE(keys.loaded());
  EXPECT_EQ(settle(keys.get()), "12:abc");
  EXPECT_TRUE(keys.loaded());

  settle(storage->remove(AuthenticationKeyStore::keyName("production")));
  EXPECT_EQ(settle(keys.get()), "12:abc") << "later reads come from memory";
}

TEST_F(KeyStoreTest, PutAndRemoveReachTheFileAndAreNotUndoneByALoadStartedBefore) {
  AuthenticationKeyStore keys("production", open());
  auto loading = keys.get();
  auto put = keys.put("7:secret");
  EXPECT_EQ(settle(loading), "7:secret");
  settle(put);
  EXPECT_EQ(settle(AuthenticationKeyStore("production", open()).get()), "7:secret");

  settle(keys.remove());
  EXPECT_EQ(settle(keys.get()), std::nullopt);
  EXPECT_EQ(settle(AuthenticationKeyStore("production", open()).get()), std::nullopt);
  EXPECT_EQ(contentsOf(path).find("secret"), std::string::npos);
}

class LocalPreferenceStorageTest : public LoopFixture {
 public:
  TempFolder folder;
  LocalPreferenceStorageTest() {
    PreferenceStore::setShared(std::make_shared<PreferenceStore>(folder.file("preferences.conf")));
  }
  ~LocalPreferenceStorageTest() override { PreferenceStore::setShared(nullptr); }
};

TEST_F(LocalPreferenceStorageTest, GetsSetsAndRemovesTextsAndIntegers) {
  LocalPreferenceStorage storage;
  settle(storage.setText("name", "value"));
  settle(storage.setInt("version", 2));
  EXPECT_EQ(settle(storage.getText("name")), "value");
  EXPECT_EQ(settle(storage.getInt("version")), 2);
  EXPECT_EQ(settle(storage.getInt("name")), std::nullopt);
  settle(storage.remove("name"));
  EXPECT_EQ(settle(storage.getText("name")), std::nullopt);
  EXPECT_EQ(settle(storage.getInt("version")), 2);
}

TEST_F(LoopFixture, ConnectivityMonitorReportsConnectedOnceAfterThreeSeconds) {
  std::vector<bool> reports;
  {
    ConnectivityMonitor monitor;
    monitor.addListener([&](bool connected) { reports.push_back(connected); });
    scheduler.advance(Millis(2999));
    EXPECT_TRUE(reports.empty());
    scheduler.advance(Millis(1));
    EXPECT_EQ(reports, std::vector<bool>{true});
    scheduler.advance(Millis(60000));
    EXPECT_EQ(reports, std::vector<bool>{true});
  }
  {
    reports.clear();
    auto monitor = std::make_unique<ConnectivityMonitor>();
    monitor->addListener([&](bool connected) { reports.push_back(connected); });
    monitor.reset();  // gone before its time: its timer must not fire
    scheduler.advance(Millis(5000));
    EXPECT_TRUE(reports.empty());
  }
}

}  // namespace
}  // namespace tavrix::testing
