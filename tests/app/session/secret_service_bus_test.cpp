// The session's storage asks the session bus over GIO whether a secret
// service is there before it opens the secret store library: a bus without
// one leaves the library unopened and the storage takes its owner-only file.

#include <dlfcn.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unwind.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/loading/first_frame_hold.h"
#include "tests/app/session/session_fixture.h"

namespace {

// Every exception raised in this program, rethrown ones too (they are raised
// by this call, as thrown ones are).
std::atomic<int> raisedExceptions{0};

}  // namespace

extern "C" _Unwind_Reason_Code _Unwind_RaiseException(_Unwind_Exception* exception) {
  using Raise = _Unwind_Reason_Code (*)(_Unwind_Exception*);
  static const auto next = reinterpret_cast<Raise>(::dlsym(RTLD_NEXT, "_Unwind_RaiseException"));
  raisedExceptions.fetch_add(1);
  return next(exception);
}

namespace tavrix::testing {
namespace {

constexpr const char* kSecretStore = "libsecret-1.so.0";

bool loaded(const char* library) {
  void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
}

// A session bus of the test's own, named by the process's environment while
// it lasts.
class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) previous_ = address;
    bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(bus_);
  }
  ~PrivateSessionBus() {
    if (name_ != 0) g_bus_unown_name(name_);
    if (owner_ != nullptr) {
      g_dbus_connection_close_sync(owner_, nullptr, nullptr);
      g_object_unref(owner_);
    }
    // The secret store library keeps its connection: the bus is stopped
    // without waiting for every connection to go.
    g_test_dbus_stop(bus_);
    g_object_unref(bus_);
    if (previous_) {
      g_setenv("DBUS_SESSION_BUS_ADDRESS", previous_->c_str(), TRUE);
    } else {
      g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
  }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // Owns the name on a connection of its own, which answers no call; true
  // once the bus has given it.
  void own(const char* name, bool& acquired) {
    owner_ = g_dbus_connection_new_for_address_sync(
        g_test_dbus_get_bus_address(bus_),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    name_ = g_bus_own_name_on_connection(
        owner_, name, G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, gpointer data) { *static_cast<bool*>(data) = true; }, nullptr, &acquired,
        nullptr);
  }

 private:
  GTestDBus* bus_ = nullptr;
  GDBusConnection* owner_ = nullptr;
  guint name_ = 0;
  std::optional<std::string> previous_;
};

class SecretServiceBusTest : public LoopFixture {
 public:
  TempFolder folder;
};

// Every start of a process without a session bus asks for one: that no bus
// answers is an outcome like a bus without a secret service, not an error
// that unwinds through the start (the unwinder reads the program's tables of
// frames and handlers, most of them, to find where it is caught).
TEST_F(SecretServiceBusTest, WithoutASessionBusTheStorageTakesItsFileWithoutRaisingAnError) {
  const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::optional<std::string> before = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
  g_setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder.file("no-bus")).c_str(), TRUE);

  const int raisedBefore = raisedExceptions.load();
  auto storage = std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = folder.file("session.json")});
  settle(storage->setText("a", "value"));
  EXPECT_EQ(storage->backend(), SecureStorage::Backend::file);
  EXPECT_EQ(settle(storage->getText("a")), "value");
  EXPECT_EQ(raisedExceptions.load() - raisedBefore, 0) << "the missing bus was raised as an error";
  EXPECT_FALSE(loaded(kSecretStore)) << "a process without a bus opened the secret store library";

  if (before) {
    g_setenv("DBUS_SESSION_BUS_ADDRESS", before->c_str(), TRUE);
  } else {
    g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

TEST_F(SecretServiceBusTest, TheSecretStoreLibraryIsOpenedOnlyWhenTheBusHasASecretService) {
  ASSERT_FALSE(loaded(kSecretStore)) << "the test program itself loads the secret store library";
  PrivateSessionBus bus;

  auto without = std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = folder.file("without.json")});
  settle(without->setText("a", "value"));
  EXPECT_EQ(without->backend(), SecureStorage::Backend::file);
  EXPECT_FALSE(loaded(kSecretStore)) << "a bus without a secret service opened the library";
  EXPECT_EQ(settle(without->getText("a")), "value");

  // A secret service named on the bus is asked, through the library; one that
  // answers nothing is none, and the file is taken all the same.
  bool acquired = false;
  bus.own("org.freedesktop.secrets", acquired);
  pump([&] { return acquired; });
  auto named = std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = folder.file("named.json")});
  settle(named->setText("b", "value"));
  EXPECT_TRUE(loaded(kSecretStore)) << "the secret service named on the bus was not asked";
  EXPECT_EQ(named->backend(), SecureStorage::Backend::file);
  EXPECT_EQ(settle(named->getText("b")), "value");
}

// A start that holds its window for what is stored (a session can be) asks
// a secret service named on the bus at once: its first frame waits for that
// read, and would otherwise wait until its hold gives up.
TEST_F(SecretServiceBusTest, AFirstFrameThatWaitsForWhatIsStoredHasTheSecretServiceAskedAtOnce) {
  PrivateSessionBus bus;
  bool acquired = false;
  bus.own("org.freedesktop.secrets", acquired);
  pump([&] { return acquired; });
  engine::loading::holdUntilFirstFrame();
  engine::loading::holdFirstFrameContent();
  auto storage = std::make_shared<SecureStorage>(SecureStorageOptions{.filePath = folder.file("session.json")});
  auto read = storage->getText("a");
  pump([&] { return read.isCompleted(); });
  EXPECT_TRUE(engine::loading::firstFrameHeld()) << "read before the first frame";
  EXPECT_EQ(storage->backend(), SecureStorage::Backend::file) << "a service that answers nothing is none";
  engine::loading::decideFirstFrameContent();
  engine::loading::markFirstFramePainted();
  engine::loading::releaseFirstFrameHold();
}

}  // namespace
}  // namespace tavrix::testing
