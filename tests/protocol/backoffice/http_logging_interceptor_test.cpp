// The back office's HTTP logging hook: it passes every event on and never
// writes a secret.

#include "protocol/backoffice/http_logging_interceptor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/logger.h"

namespace tavrix::trevano {
namespace {

using Hook = HttpLoggingInterceptor;

class HttpLoggingInterceptorTest : public ::testing::Test {
 protected:
  HttpLoggingInterceptorTest() {
    previous_ = engine::log::rootLevel();
    engine::log::setRootLevel(engine::log::Level::ALL);
    handler_ = engine::log::addHandler([this](const engine::log::LogRecord& r) {
      if (r.loggerName == "HttpLoggingInterceptor") lines_.push_back(r.message);
    });
  }
  ~HttpLoggingInterceptorTest() override {
    engine::log::removeHandler(handler_);
    engine::log::setRootLevel(previous_);
  }

  void runAll(const Hook& hook) {
    hook.onRequest({.method = "GET", .url = "https://bo.example/files/logo.png?size=2"},
                   [this](Hook::RequestOptions o) { passed_.push_back(o.url); });
    hook.onResponse({.statusCode = 200, .statusMessage = "OK"}, [this](Hook::Response r) {
      passed_.push_back(std::to_string(r.statusCode));
    });
    hook.onError({.message = "connection refused"}, [this](Hook::Error e) { passed_.push_back(e.message); });
  }

  engine::log::Level previous_;
  engine::log::HandlerId handler_;
  std::vector<std::string> lines_;
  std::vector<std::string> passed_;
};

TEST_F(HttpLoggingInterceptorTest, LevelNonePassesEverythingOnAndWritesNothing) {
  runAll(Hook());
  EXPECT_TRUE(lines_.empty());
  EXPECT_EQ(passed_, (std::vector<std::string>{"https://bo.example/files/logo.png?size=2", "200", "connection refused"}));
}

TEST_F(HttpLoggingInterceptorTest, OtherLevelsWriteOneLinePerEvent) {
  runAll(Hook(Hook::Level::basic));
  EXPECT_EQ(lines_, (std::vector<std::string>{"[soup] --> GET https://bo.example/files/logo.png?size=2",
                                              "[soup] <-- 200 OK", "[soup] <-- HTTP FAILED: connection refused"}));
  EXPECT_EQ(passed_.size(), 3u);
  EXPECT_EQ(Hook::responseLine({.statusCode = 204, .statusMessage = std::nullopt}), "[soup] <-- 204 ");
}

TEST_F(HttpLoggingInterceptorTest, SecretsNeverReachTheLine) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"https://ann:s3cret@bo.example/a?x=1", "https://***@bo.example/a?x=1"},
      {"https://bo.example/a?apiKey=abc&page=2", "https://bo.example/a?apiKey=***&page=2"},
      {"https://bo.example/a?page=2&password=hunter2#top", "https://bo.example/a?page=2&password=***#top"},
      {"https://bo.example/a?sessionId=77&access_token=t", "https://bo.example/a?sessionId=***&access_token=***"},
      {"failed: Authorization: Basic QWxhZGRpbjpvcGVu", "failed: Authorization: ***"},
      {"https://bo.example/plain?name=x", "https://bo.example/plain?name=x"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hook::redact(c.text), c.expected) << c.text;

  Hook hook(Hook::Level::basic);
  hook.onRequest({.method = "POST", .url = "https://u:pw@bo.example/?key=k1"}, [](Hook::RequestOptions) {});
  hook.onError({.message = "401 for https://bo.example/?password=pw"}, [](Hook::Error) {});
  for (const auto& line : lines_) {
    EXPECT_EQ(line.find("pw"), std::string::npos) << line;
    EXPECT_EQ(line.find("k1"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tavrix::trevano
