#pragma once

// A run of the shop duplicates report: for every file name that occurs more
// than once in the shop's folder tree, whether those files lead to the same
// media (a file is its own media, or the file its one file link names; a
// trunk order item is always its own), compared by the content hash the
// service keeps. The findings go into the report's log store; the progress
// line into the status text. One run at a time.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "core/types/error_severity.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class FilesStore;
class FoldersStore;
class IStoreUserInfo;
class MetadataDefinitionsStore;
class TavrixFile;
class ZQCustomerConfiguration;
class ZQLogViewerStore;

class ZQShopDuplicatesReportRun final : public ZQChangeNotifier {
 public:
  struct Setup {
    std::shared_ptr<Client> client{};
    std::shared_ptr<IStoreUserInfo> user{};
    std::shared_ptr<ZQCustomerConfiguration> configuration{};
    std::shared_ptr<FilesStore> files{};
    std::shared_ptr<FoldersStore> folders{};
    std::shared_ptr<MetadataDefinitionsStore> definitions{};
    std::shared_ptr<ZQLogViewerStore> log{};
    // Reports a failed call to the user.
    std::function<void(std::exception_ptr)> reportError{};
  };

  explicit ZQShopDuplicatesReportRun(Setup setup);
  ~ZQShopDuplicatesReportRun() override;
  void dispose() override;

  bool processing() const { return processing_; }
  // "Poster A3.pdf • 2 / 7" while a name is checked; empty otherwise.
  const std::string& status() const { return status_; }
  static std::string statusOf(const std::string& name, std::size_t position, std::size_t count);
  // The names of a file's folders from the top down joined by "/".
  static std::string folderPath(const std::vector<std::string>& folderNames);

  // Clears the log and runs; a failed call is reported, ends the run with an
  // error line and lets the user run again.
  engine::async::Future<void> run();

 private:
  engine::async::Future<void> runSteps();
  engine::async::Future<void> checkName(const std::string& name, const std::vector<std::int64_t>& treeIds,
                                        std::int64_t shopId);
  engine::async::Future<std::string> pathOf(std::int64_t fileId);
  engine::async::Future<void> reportMultipleLinks(std::shared_ptr<TavrixFile> file, std::vector<std::string> names);
  void add(std::string message, ErrorSeverity severity);
  std::int64_t customerId() const;
  std::int64_t userId() const;

  Setup setup_;
  bool processing_ = false;
  std::string status_;
  std::set<std::int64_t> fileLinks_;
  std::set<std::int64_t> trunkOrders_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
