/*
 * Each test runs on a virtual clock and in a folder named after its suite, its name and the
 * process, so tests running side by side don't share files. The constructor saves the root log
 * level before raising it, and the destructor puts it back and deletes the folder. Tests move time
 * through scheduler_ and compare the log through logLines().
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "engine/log/logger.h"

namespace tavrix::testing {

// Virtual time, a scratch folder and the log records written meanwhile (at
// every level).
class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("tavrix-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    previousLevel_ = engine::log::rootLevel();
    engine::log::setRootLevel(engine::log::Level::ALL);
    handler_ = engine::log::addHandler([this](const engine::log::LogRecord& r) { records_.push_back(r); });
  }
  ~PlatformTest() override {
    // The handler holds this and writes to records_, so it has to go before the members are
    // destroyed.
    engine::log::removeHandler(handler_);
    engine::log::setRootLevel(previousLevel_);
    std::filesystem::remove_all(dir_);
  }

  std::string writeFile(const std::string& name, const std::string& content) {
    auto path = dir_ / name;
    // The unnamed stream closes at the end of this statement, so the content is written out when
    // the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  // "LEVEL logger: message" of every record.
  std::vector<std::string> logLines() const {
    std::vector<std::string> lines;
    for (const auto& r : records_) {
      lines.push_back(std::string(engine::log::levelName(r.level)) + " " + r.loggerName + ": " + r.message);
    }
    return lines;
  }

  engine::async::VirtualScheduler scheduler_;
  // Declared after scheduler_, which it is given, and so destroyed before it.
  engine::async::ScopedScheduler scoped_{scheduler_};
  std::filesystem::path dir_;
  std::vector<engine::log::LogRecord> records_;

 private:
  engine::log::Level previousLevel_;
  engine::log::HandlerId handler_ = 0;
};

}  // namespace tavrix::testing
