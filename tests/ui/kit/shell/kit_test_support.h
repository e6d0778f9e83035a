/*
 * Swaps the shared PreferenceStore for one on a file in a fresh temporary directory, and on
 * destruction puts the earlier store back and deletes the directory. The fake application keeps
 * cookies in a map that tests can fill or inspect directly, and returns futures made from a value
 * or an error.
 */
#pragma once

// A private preference store for the test's lifetime, and an application
// object whose settings answer at once.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/platform/preference_store.h"
#include "core/reactive/i_application.h"
#include "engine/async/future.h"

namespace tavrix::testing {

class TemporaryPreferences {
 public:
  TemporaryPreferences() {
    static int counter = 0;
    // The process id keeps parallel test runs apart, the counter instances within one run: the
    // third in process 812 gets "tavrix-kit-prefs-812-3".
    dir_ = std::filesystem::temp_directory_path() /
           ("tavrix-kit-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir_);
    store = std::make_shared<PreferenceStore>((dir_ / "preferences.conf").string());
    // Must be read before setShared, or the destructor would reinstate the temporary store.
    // Overlapping instances must therefore end in reverse order of creation.
    previous_ = PreferenceStore::shared();
    PreferenceStore::setShared(store);
  }
  ~TemporaryPreferences() {
    PreferenceStore::setShared(previous_);
    // With an error code, a failed removal is not thrown out of the destructor, which would end
    // the test process.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // A copy would restore the store and delete the directory a second time.
  TemporaryPreferences(const TemporaryPreferences&) = delete;
  TemporaryPreferences& operator=(const TemporaryPreferences&) = delete;

  std::shared_ptr<PreferenceStore> store;

 private:
  std::filesystem::path dir_;
  std::shared_ptr<PreferenceStore> previous_;
};

class FakeApplication : public IApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    // Counted before the failure check, so failed reads count too.
    ++reads;
    if (failReads) return engine::async::Future<std::string>::error(std::runtime_error("no settings"));
    auto it = cookies.find(name);
    // An unknown name yields an empty string, just like a cookie stored empty.
    return engine::async::Future<std::string>::value(it == cookies.end() ? std::string() : it->second);
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    cookies[name] = value;
    return engine::async::Future<void>::value();
  }

  std::map<std::string, std::string> cookies;
  // Affects getCookie only; setCookie still stores and succeeds.
  bool failReads = false;
  int reads = 0;
};

}  // namespace tavrix::testing
