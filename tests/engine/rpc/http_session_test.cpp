// Downloads through the client's HTTP session, against the fake service over
// loopback: size limits by kind, streaming into a file, the receive
// time-out, text decoded with replacement characters, the rule that the
// authorization key goes to the service's own origin only, and exchanges
// that wait for the program's first frame.

#include "engine/rpc/http_session.h"

#include "engine/async/virtual_scheduler.h"
#include "engine/loading/first_frame_hold.h"
#include "engine/rpc/authentication_key_manager.h"
#include "engine/rpc/rpc_client.h"
#include "engine/rpc/rpc_errors.h"
#include "tests/engine/rpc/rpc_test_support.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/loop_runner.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine::rpc {
namespace {

namespace fs = std::filesystem;
using tavrix::fake::awaitFuture;
using tavrix::fake::FakeService;
using tavrix::fake::runLoopUntil;

// The pattern has a period of 251, a prime, and runs through 251 different values before it
// repeats: bytes 0, 1 and 2 are 0, 138 and 25. A piece that is lost, doubled or out of place
// therefore changes the comparison, unless the shift is a multiple of 251.
std::string bytesOf(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) % 251);
  return bytes;
}

using testing::failureText;
// Each test gets its own service, client and temporary folder. The limits are a few hundred or
// thousand bytes, so small bodies can cross them; a test that needs a larger download builds its
// own client.
class HttpSessionTest : public ::testing::Test {
 protected:
  HttpSessionTest() {
    // GLib hands over the string it allocates, so it is freed once the path has copied it.
    gchar* made = g_dir_make_tmp("http-session-XXXXXX", nullptr);
    folder_ = made;
    g_free(made);
  }
  ~HttpSessionTest() override { fs::remove_all(folder_); }

  // A file that cannot be opened reads as an empty string, so this comparison alone does not tell
  // a missing file from an empty one.
  std::string read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Lists whatever is in the folder, not just the target name, so a leftover under another name
  // would show up too. The order is unspecified.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }

  // Must stay ahead of client_, whose initializer asks the service for its address. Destruction
  // runs the other way round, so the client goes before the service it talks to.
  FakeService service_;
  RpcClient client_{service_.address(), nullptr, nullptr,
                    ClientOptions{.downloads = {.fontFile = 1000, .download = 3000, .thumbnail = 500}}};
  fs::path folder_;
};

TEST_F(HttpSessionTest, BodiesOverTheLimitOfTheirKindAreRefusedAndLeaveNoFile) {
  struct Case {
    const char* name;
    DownloadKind kind;
    std::size_t size;
    bool chunked;
    bool toFile;
    std::string limit;  // in the failure's text; empty: no failure
  };
  // The font file pair pins the boundary: 1000 bytes pass a limit of 1000 and 1001 do not. With no
  // announced length the limit can only be noticed while bytes arrive, hence the chunked cases.
  const std::vector<Case> cases = {
      {"a font file within its limit", DownloadKind::fontFile, 1000, false, false, ""},
      {"a font file over its limit", DownloadKind::fontFile, 1001, false, false, "1000"},
      {"a thumbnail over its limit, length unannounced", DownloadKind::thumbnail, 600, true, false, "500"},
      {"a download over its limit", DownloadKind::download, 5000, false, true, "3000"},
      {"a download over its limit, length unannounced", DownloadKind::download, 200000, true, true, "3000"},
      {"a download within its limit, length unannounced", DownloadKind::download, 3000, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = bytesOf(c.size);
    service_.serveBody("/body", bytes, c.chunked);
    // The query is there to be searched for in the failure text below. The address already ends in
    // a slash, so the path is added without one.
    const std::string url = service_.address() + "body?token=secret";
    const fs::path target = folder_ / "body.part";
    // Held as a callable because a refused case needs it more than once: for the type of the
    // exception, then for its text.
    std::function<void()> transfer = [&] {
      if (c.toFile) {
        awaitFuture(client_.http().download(url, target.string(), c.kind));
        EXPECT_EQ(read(target), bytes);
      } else {
        EXPECT_EQ(awaitFuture(client_.http().fetch(url, c.kind)), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      }
    };
    if (c.limit.empty()) {
      transfer();
    } else {
      EXPECT_THROW(transfer(), BodyTooLargeError);
      const std::string text = failureText(transfer);
      EXPECT_NE(text.find("larger than the limit of " + c.limit + " bytes"), std::string::npos) << text;
      EXPECT_EQ(text.find("secret"), std::string::npos) << "the link's query stays out of the text";
      EXPECT_TRUE(files().empty()) << "nothing of a refused download stays behind";
    }
    // Removing a file that does not exist is no error, so this also suits the fetch cases. It
    // clears the folder for the next case's check that nothing stays behind.
    fs::remove(target);
  }
}

TEST_F(HttpSessionTest, ABodyCutShortFailsAndLeavesNoFile) {
  // Six bytes are sent and 3000 announced. 3000 is exactly the download limit, so the announced
  // length is still allowed and the failure comes from the missing bytes, not from the size.
  service_.serveCutBody("/cut.pdf", "%PDF-1", 3000);
  for (bool toFile : {false, true}) {
    SCOPED_TRACE(toFile);
    const std::string url = service_.address() + "cut.pdf";
    std::function<void()> transfer = [&] {
      if (toFile) {
        awaitFuture(client_.http().download(url, (folder_ / "cut.pdf").string(), DownloadKind::download));
      } else {
        awaitFuture(client_.http().fetch(url, DownloadKind::download));
      }
    };
    EXPECT_THROW(transfer(), TruncatedBodyError);
    EXPECT_EQ(failureText(transfer), "Refused the download " + url + ": 6 bytes came where 3000 were announced");
    EXPECT_TRUE(files().empty());
  }
}

// A POST takes the answer whatever its status, and fails when it is not over
// in time: when nothing moved for its idle time, or when its deadline passed.
TEST_F(HttpSessionTest, APostGivesAnyAnswerAndFailsWhenItIsNotOverInTime) {
  // An error status completes the post normally, unlike a download, which throws for a status
  // outside 2xx.
  service_.handleRaw("/echo", [](const tavrix::fake::RawRequest&) { return 418u; });
  auto answer = awaitFuture(client_.http().post(service_.address() + "echo", "ping", {.what = "the echo"}));
  EXPECT_EQ(answer.status, 418u);

  // The handler returns without using its reply, so the exchange stays open until one of the
  // post's own limits ends it.
  service_.handleAsync("tavrixAdmin", "restart", [](const tavrix::fake::CallRequest&, tavrix::fake::Reply) {});
  for (bool idle : {true, false}) {
    SCOPED_TRACE(idle);
    // The conditional below yields the field itself, so the first pass shortens only the idle time
    // and the second only the deadline. The other one keeps its default, which shows that each
    // works alone.
    PostOptions options{.what = "the restart"};
    (idle ? options.idle : options.deadline) = async::Millis(200);
    auto posting = client_.http().post(service_.address() + "tavrixAdmin", R"({"method":"restart"})", options);
    EXPECT_THROW(awaitFuture(posting), TimeoutError);
  }
}

TEST_F(HttpSessionTest, ADownloadStreamsIntoItsFileAndLandsWhole) {
  // The fixture's limit of 3000 bytes would refuse this body of 3145728 bytes, so this client
  // allows 8388608.
  RpcClient client(service_.address(), nullptr, nullptr, ClientOptions{.downloads = {.download = 8 << 20}});
  const std::string bytes = bytesOf(3 << 20);
  service_.serveBody("/large.pdf", bytes);
  std::vector<std::uint64_t> received;
  std::optional<std::uint64_t> announced;
  awaitFuture(client.http().download(service_.address() + "large.pdf", (folder_ / "large.pdf").string(),
                                     DownloadKind::download,
                                     [&](std::uint64_t sum, std::optional<std::uint64_t> total) {
                                       received.push_back(sum);
                                       announced = total;
                                     }));
  EXPECT_EQ(read(folder_ / "large.pdf"), bytes);
  // An assertion that stops the test, since back() below needs at least one entry.
  ASSERT_GT(received.size(), 10u) << "the body arrives piece by piece, never held whole";
  // The callback gets the running sum, not the size of the latest piece, so the values never fall
  // and the last one is the whole size.
  EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));
  EXPECT_EQ(received.back(), bytes.size());
  EXPECT_EQ(announced, bytes.size());

  EXPECT_THROW(awaitFuture(client.http().download(service_.address() + "missing", (folder_ / "missing").string(),
                                                  DownloadKind::download)),
               ClientError)
      << "only a 2xx answer counts";
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(HttpSessionTest, TheKeyGoesToTheServicesOwnOriginOnly) {
  client_.setAuthenticationKeyManager(std::make_shared<testing::MemoryKeyManager>("3:abc"));
  FakeService other;
  service_.serveBody("/font", "F");
  other.serveBody("/font", "F");
  // Same service and port, reached under another host name, so only the spelling of the origin
  // differs.
  const std::string byName = "http://localhost:" + std::to_string(service_.port()) + "/font";
  for (const auto& url : {service_.address() + "font", other.address() + "font", byName}) {
    awaitFuture(client_.http().fetch(url, DownloadKind::fontFile));
  }
  // Two of the three fetches land here, in loop order: index 0 used the service's own address,
  // index 1 the host name. The count is asserted before the entries are indexed.
  ASSERT_EQ(service_.bodyRequests().size(), 2u);
  EXPECT_EQ(service_.bodyRequests()[0].authorization, basicAuthorization("3:abc"));
  EXPECT_EQ(service_.bodyRequests()[1].authorization, std::nullopt) << "another host name is another origin";
  ASSERT_EQ(other.bodyRequests().size(), 1u);
  EXPECT_EQ(other.bodyRequests()[0].authorization, std::nullopt) << "another port is another origin";
}

TEST_F(HttpSessionTest, AFetchThatReceivesNothingWithinItsTimeOutFailsAsATimeOut) {
  // The time-out runs on virtual time, so thirty seconds pass without waiting for them.
  async::VirtualScheduler scheduler;
  async::ScopedScheduler scoped(scheduler);
  service_.holdBody("/silent");
  auto fetching = client_.http().fetch(service_.address() + "silent", DownloadKind::content,
                                       {.receiveTimeout = async::Millis(30000)});
  // The request has to reach the service before the clock moves, so that the time-out is measured
  // on an exchange that is really waiting.
  ASSERT_TRUE(tavrix::fake::runLoopWithMicrotasks(scheduler, [&] { return !service_.bodyRequests().empty(); }));
  scheduler.advance(async::Millis(29000));
  EXPECT_FALSE(fetching.isCompleted()) << "the time-out has not run out yet";
  // 29000 and 1000 make exactly 30000 milliseconds: the time-out is due at its full value, not one
  // step later.
  scheduler.advance(async::Millis(1000));
  EXPECT_THROW(tavrix::fake::settleWithMicrotasks(scheduler, fetching), TimeoutError);

  // An answer in time is not cut off by the time-out.
  service_.serveBody("/quick", "in time");
  auto quick = client_.http().fetchText(service_.address() + "quick", DownloadKind::content,
                                        {.receiveTimeout = async::Millis(30000)});
  EXPECT_EQ(tavrix::fake::settleWithMicrotasks(scheduler, quick), "in time");
  // Goes well past the 30000 milliseconds of the finished fetch, so a timer still armed would run
  // within this test.
  scheduler.advance(async::Millis(60000));
}

TEST_F(HttpSessionTest, TextIsDecodedWithAReplacementCharacterForEachIllFormedSequence) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // A valid beginning that breaks off counts as one sequence: E2 82 before "z" gives one
  // replacement. A byte that cannot continue what precedes it starts anew: after ED only 80 to 9F
  // may follow, so ED A0 80 gives three. Literals are split where a hex escape would swallow the
  // next letter, and the NUL case passes its length because the text would otherwise end at the
  // NUL.
  const std::vector<Case> cases = {
      {"plain ASCII", "plain", "plain"},
      {"well-formed multi-byte text", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a stray continuation byte", "a\x80" "b", "a" + fffd + "b"},
      {"a Latin-1 byte", "caf\xE9!", "caf" + fffd + "!"},
      {"a sequence cut short, then text", "\xE2\x82z", fffd + "z"},
      {"a sequence cut short at the end", "end\xF0\x9F\x98", "end" + fffd},
      {"an overlong form", "\xC0\xAF", fffd + fffd},
      {"a surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"a NUL byte stays", std::string("a\0" "b", 3), std::string("a\0" "b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HttpSession::decodeUtf8Lossy(c.bytes), c.text) << c.name;
  }
  // FC and F6 never occur in UTF-8, and DF wants a continuation byte but meets "e", so each of the
  // three becomes one replacement.
  service_.serveBody("/latin1.txt", "Gr\xFC\xDF" "e aus K\xF6ln");
  EXPECT_EQ(awaitFuture(client_.http().fetchText(service_.address() + "latin1.txt", DownloadKind::content)),
            "Gr" + fffd + fffd + "e aus K" + fffd + "ln");
}

// An exchange begun while the program holds back what its first frame does
// without goes out once the hold ends: when the frame is painted, or by
// itself after a while when no frame comes.
TEST_F(HttpSessionTest, AnExchangeBegunBeforeTheFirstFrameGoesOutOnceTheHoldEnds) {
  int requests = 0;
  service_.handleRaw("/echo", [&requests](const tavrix::fake::RawRequest&) {
    ++requests;
    // 204 is a 2xx status without a body, so the fetch succeeds as well and yields nothing.
    return 204u;
  });
  for (bool painted : {true, false}) {
    SCOPED_TRACE(painted ? "the frame is painted" : "no frame comes");
    requests = 0;
    loading::holdUntilFirstFrame();
    auto answer = client_.http().post(service_.address() + "echo", "ping", {.what = "the echo"});
    auto fetched = client_.http().fetch(service_.address() + "echo", DownloadKind::content);
    // The condition is never true, so the loop runs for the full 300 milliseconds and a request
    // not held back would have time to arrive.
    runLoopUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(requests, 0) << "a request went out while the first frame was held";
    EXPECT_FALSE(answer.isCompleted());
    // In the second pass nothing releases the hold; awaiting the answer keeps the loop running
    // until the hold ends by itself.
    if (painted) loading::releaseFirstFrameHold();
    EXPECT_EQ(awaitFuture(answer).status, 204u);
    EXPECT_TRUE(awaitFuture(fetched).empty());
    EXPECT_EQ(requests, 2);
    EXPECT_FALSE(loading::firstFrameHeld());
  }
}

// A hold extended when the first frame is on its way lasts past the time at
// which it would have ended by itself: a slow start does not let the work out
// just before the frame.
TEST_F(HttpSessionTest, AHoldExtendedWhenTheFrameIsOnItsWayOutlastsItsFirstDeadline) {
  int requests = 0;
  service_.handleRaw("/echo", [&requests](const tavrix::fake::RawRequest&) {
    ++requests;
    return 204u;
  });
  loading::holdUntilFirstFrame();
  auto answer = client_.http().post(service_.address() + "echo", "ping", {.what = "the echo"});
  // The checks run 3500 milliseconds after the hold began, 1500 after it was extended. They prove
  // the extension only while the hold's own time lies between 2000 and 3500 milliseconds, so these
  // waits must change along with it.
  runLoopUntil([] { return false; }, std::chrono::milliseconds(2000));
  loading::extendFirstFrameHold();
  runLoopUntil([] { return false; }, std::chrono::milliseconds(1500));
  EXPECT_TRUE(loading::firstFrameHeld()) << "the hold ended at its first deadline";
  EXPECT_EQ(requests, 0);
  // An extended hold still ends at once when released, and the waiting post goes out exactly once.
  loading::releaseFirstFrameHold();
  EXPECT_EQ(awaitFuture(answer).status, 204u);
  EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace engine::rpc
