// The files store with a hostile proxy between its client and the fake
// service over loopback: answers cut halfway, answers held past the call's
// time-out, and a record that cannot be read on its way. Each fault gives a
// failure that is told (no record taken for a cut or late answer), and the
// store answers again as soon as the proxy behaves.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/models/record_stores/files_store.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_file.h"
#include "tests/core/record_stores/store_fixture.h"
#include "tests/support/fake_service/hostile_proxy.h"

namespace tavrix::testing {
namespace {

using engine::async::Millis;

class HostileProxyTest : public StoreFixture {
 public:
  fake::HostileProxy proxy{service.port()};
  Client viaProxy{proxy.address(), [](auto&&...) {}, {.callTimeout = Millis(500)}};
  FilesStore store{viaProxy, bus, user};
  std::vector<std::string> told;
  engine::log::HandlerId handler = engine::log::addHandler([this](const engine::log::LogRecord& r) {
    if (r.level >= engine::log::Level::WARNING || r.message.find("[RpcError]") != std::string::npos) {
      told.push_back(r.message);
    }
  });

  // The failures' trace lines are below the usual level.
  const engine::log::Level previousLevel = engine::log::rootLevel();

  HostileProxyTest() {
    engine::log::setRootLevel(engine::log::Level::ALL);
    signIn();
    deliver();
    seed(EntityClass::TavrixFile, 11, 7, 500, "report.pdf", 1);
  }
  ~HostileProxyTest() override {
    engine::log::removeHandler(handler);
    engine::log::setRootLevel(previousLevel);
    store.dispose();
  }

  std::shared_ptr<TavrixFile> read(std::int64_t id) {
    return settle(store.fetchById(Value(id), {.ifNotPresent = false}));
  }
  bool toldOf(const std::string& text) const {
    for (const auto& line : told) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// An answer cut after its first bytes, at the headers or in the body, is a
// failure, never a record; once the proxy passes whole answers the same
// read gives the record.
TEST_F(HostileProxyTest, ACutAnswerIsAToldFailureAndTheNextWholeOneIsRead) {
  for (const std::size_t cut : {std::size_t{20}, std::size_t{150}, std::size_t{260}}) {
    SCOPED_TRACE(cut);
    told.clear();
    proxy.cutAfter(cut);
    proxy.dropAll();
    EXPECT_EQ(read(11), nullptr);
    EXPECT_EQ(store.findById(11), nullptr);
    EXPECT_TRUE(toldOf("[RpcError]")) << "the failure is told";
  }
  proxy.cutAfter(std::nullopt);
  proxy.dropAll();
  auto file = read(11);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->name, "report.pdf");
}

// Answers held back past the call's time-out: the read gives up and says
// so; let go, the next read is answered.
TEST_F(HostileProxyTest, AnAnswerHeldPastItsTimeOutIsAToldFailureAndTheNextReadIsAnswered) {
  proxy.hold(true);
  auto reading = store.fetchById(Value(11), {.ifNotPresent = false});
  pump([&] { return proxy.accepted() > 0 && calls("tavrixFilePersister", "findById") > 0; });
  EXPECT_FALSE(reading.isCompleted());
  scheduler.advance(Millis(600));
  EXPECT_EQ(settle(reading), nullptr);
  EXPECT_TRUE(toldOf("[RpcError]"));
  proxy.hold(false);
  proxy.dropAll();
  auto file = read(11);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->name, "report.pdf");
}

// A record that cannot be read on its way through the proxy is counted and
// told; the folder's other records are listed.
TEST_F(HostileProxyTest, ADamagedRecordOnItsWayIsCountedAndTheRestOfTheFolderListed) {
  seed(EntityClass::TavrixFile, 12, 7, 500, "damaged", 1);
  seed(EntityClass::TavrixFile, 13, 7, 500, "slides.pdf", 1);
  records.change("TavrixFile", 12, [](fake::Json& record) { record["__className__"] = "TavrixFolder"; });
  const auto files = settle(store.fetch(Value(500)));
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(store.unreadableCount(Value(500)), 1u);
  EXPECT_TRUE(toldOf("could not be read"));
}

}  // namespace
}  // namespace tavrix::testing
