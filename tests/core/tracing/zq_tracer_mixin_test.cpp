/*
 * Checks how the tracer words its log lines: the calling class and method, then the message in
 * brackets when one is given. A sample class derives from the mixin and calls the level helpers
 * from its own methods, while the fixture gathers the records through a log handler so that whole
 * lines can be compared in order. The root level decides whether a call builds any text. Two
 * tables feed the parsers behind the names directly, one with stack texts and one with function
 * signatures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/future.h"
#include "engine/async/virtual_scheduler.h"

namespace tavrix {
namespace {

using engine::log::Level;
using engine::log::Logger;
using engine::log::LogRecord;

class ZQSample : public ZQTracerMixin {
 public:
  // The logger's name and the class name are the same word, so it appears twice in an expected
  // line: first from the logger, then from the traced method.
  static const Logger& log() { return Logger::get("ZQSample"); }

  void doWork() { trace(log()); }
  void doWorkWith(std::string_view message) { trace(log(), message); }
  // The order of these calls is the order of the expected lines in the test below, so a call added
  // or moved here needs the same change there.
  void doEverything() {
    config(log());
    config(log(), {.context = "Explicit.context", .message = "m"});
    // skip counts the levels above the mixin: 0 names the mixin's own method, the default names
    // the caller, and 2 finds no name and gives "<unknown>".
    config(log(), {.message = "self", .skip = 0});
    config(log(), {.skip = 2});
    finest(log(), "fine");
    info(log(), "informed");
    warning(log(), "careful");
    error(log());
    error(log(), "failed");
    static_trace(log(), "static");
    tavrix::static_trace(log(), "free");
    // A lambda has no name of its own in the line; the enclosing method stands for it.
    [] { trace(log()); }();
  }
  // The trace stands behind an await, and its line must still name this method rather than
  // whatever resumed it.
  engine::async::Future<void> doLoad() {
    co_await engine::async::Future<void>::value();
    trace(log(), "after await");
  }
};

class TracerTest : public ::testing::Test {
 protected:
  // The scheduler is declared before the object that installs it, so it is built first and
  // destroyed last.
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler install{scheduler};
  // The root level belongs to the whole process, so it is kept here and put back by the
  // destructor; otherwise one test would change the logging of the next.
  Level saved = engine::log::rootLevel();
  std::vector<LogRecord> records;
  // The handler writes into records through this. It is declared after records, and the destructor
  // removes it before the members go.
  engine::log::HandlerId handler =
      engine::log::addHandler([this](const LogRecord& r) { records.push_back(r); });

  ~TracerTest() override {
    engine::log::removeHandler(handler);
    engine::log::setRootLevel(saved);
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& r : records) {
      out.push_back(std::string(engine::log::levelName(r.level)) + " " + r.loggerName + " " + r.message);
    }
    return out;
  }
};

TEST_F(TracerTest, LinesNameTheCallingMethod) {
  engine::log::setRootLevel(Level::ALL);
  ZQSample sample;
  sample.doWork();
  sample.doWorkWith("loaded 3 rows");
  sample.doWorkWith("");
  sample.doEverything();
  // The future is held while the microtasks run, so that the coroutine gets past its await before
  // the lines are read.
  auto loading = sample.doLoad();
  scheduler.flushMicrotasks();
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "INFO ZQSample ZQSample.doWork",
                         "INFO ZQSample ZQSample.doWorkWith(loaded 3 rows)",
                         "INFO ZQSample ZQSample.doWorkWith()",
                         "CONFIG ZQSample ZQSample.doEverything",
                         "CONFIG ZQSample Explicit.context(m)",
                         "CONFIG ZQSample ZQTracerMixin.config(self)",
                         "CONFIG ZQSample <unknown>",
                         "FINEST ZQSample ZQSample.doEverything(fine)",
                         "INFO ZQSample ZQSample.doEverything(informed)",
                         "WARNING ZQSample ZQSample.doEverything(careful)",
                         "SEVERE ZQSample ZQSample.doEverything",
                         "SEVERE ZQSample ZQSample.doEverything(failed)",
                         "INFO ZQSample ZQSample.doEverything(static)",
                         "INFO ZQSample ZQSample.doEverything(free)",
                         "INFO ZQSample ZQSample.doEverything",
                         "INFO ZQSample ZQSample.doLoad(after await)",
                     }));
}

TEST_F(TracerTest, DisabledLevelBuildsNothingAndEnabledWritesOneRecord) {
  // At this level the calls at CONFIG, FINEST and INFO are switched off, and trace counts among
  // them because it writes at INFO.
  engine::log::setRootLevel(Level::WARNING);
  ZQSample sample;
  // The counter is a running total, so the test compares it with its value at this point instead
  // of with zero.
  const auto before = detail::traceTextsBuilt();
  sample.doWork();
  sample.doWorkWith("x");
  ZQTracerMixin::config(ZQSample::log(), {.context = "C"});
  ZQTracerMixin::finest(ZQSample::log());
  ZQTracerMixin::info(ZQSample::log(), "i");
  static_trace(ZQSample::log());
  EXPECT_EQ(detail::traceTextsBuilt(), before);
  EXPECT_TRUE(records.empty());

  // An enabled call builds its text once and passes on one record.
  ZQTracerMixin::warning(ZQSample::log(), "w");
  EXPECT_EQ(detail::traceTextsBuilt(), before + 1);
  EXPECT_EQ(records.size(), 1u);
}

TEST(ZQTracerMixinContext, ContextOfAppFromStackText) {
  struct Case {
    std::string stack;
    int skip;
    std::string context;
  };
  const std::string stack =
      "#0      ZQTracerMixin.trace (package:tavrix/core/zq_tracer_mixin.dart:20:5)\n"
      "#1      ZQFoo.doBar (package:tavrix/foo.dart:10:7)\n"
      "#2      ZQFoo.<anonymous closure> (package:tavrix/foo.dart:30:9)\n"
      "single\n";
  const Case cases[] = {
      {stack, 1, "ZQFoo.doBar"},
      {stack, 0, "ZQTracerMixin.trace"},
      {stack, 2, "closure>"},
      {stack, 3, "<unknown>"},  // a frame line of one piece
      {stack, 4, "<unknown>"},  // the empty line after the last line feed
      {stack, 5, "<unknown>"},  // beyond the lines
      {"#0 only.one (x)", 1, "<unknown>"},
      {"", 0, "<unknown>"},
      {"   a b   ", 0, "a"},  // trimmed first
      {"a  b", 0, ""},  // a run of blanks gives an empty piece
  };
  for (const auto& c : cases) EXPECT_EQ(ZQTracerMixin::contextOfApp(c.stack, c.skip), c.context) << c.skip;
}

TEST(ZQTracerMixinContext, MethodContextFromSignatures) {
  struct Case {
    const char* signature;
    const char* context;
  };
  // The signatures are written as GCC spells them. Return type, parameters, template arguments and
  // namespaces drop out, and of nested classes only the innermost stays. The cases with commas,
  // blanks and brackets inside template arguments or operator names guard against cutting at the
  // wrong sign.
  const Case cases[] = {
      {"void tavrix::ZQFoo::doBar(int)", "ZQFoo.doBar"},
      {"virtual void tavrix::ZQFoo::dispose()", "ZQFoo.dispose"},
      {"static const std::string& tavrix::ZQFoo::name() const", "ZQFoo.name"},
      {"tavrix::ZQFoo::ZQFoo(std::shared_ptr<int>)", "ZQFoo.ZQFoo"},
      {"std::map<int, std::pair<int, int> > tavrix::ZQBar<T>::rows(int) [with T = int]", "ZQBar.rows"},
      {"engine::async::Future<void> tavrix::ZQFoo::doLoad()", "ZQFoo.doLoad"},
      {"tavrix::ZQFoo::doBar()::<lambda(int)>", "ZQFoo.doBar"},
      {"tavrix::ZQFoo::doBar()::<lambda()>::<lambda()>", "ZQFoo.doBar"},
      {"void tavrix::doThing(int)", "doThing"},
      {"int main(int, char**)", "main"},
      {"void tavrix::{anonymous}::helper()", "helper"},
      {"void tavrix::{anonymous}::ZQLocal::run()", "ZQLocal.run"},
      {"bool tavrix::ZQFoo::operator<(const tavrix::ZQFoo&) const", "ZQFoo.operator<"},
      {"void tavrix::ZQFoo::operator()(int)", "ZQFoo.operator()"},
      {"tavrix::ZQFoo::operator bool() const", "ZQFoo.operator bool"},
      {"void tavrix::ZQOuter::ZQInner::run()", "ZQInner.run"},
      {"", "<unknown>"},
      {"not a signature", "<unknown>"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQTracerMixin::methodContext(c.signature), c.context) << c.signature;
}

}  // namespace
}  // namespace tavrix
