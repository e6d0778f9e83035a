#pragma once

// What a record viewer slide-out shows of one file or folder record: the
// record named by the payload, with the system fields ("active", "name" and,
// for a file, "sortKey") added to its definitions so that they show, its
// parent folder with the context text, the push value's read-only flag, and
// the root folder above it (looked up when the application holds label
// documents: a file lying directly in a root folder whose files use tabs is
// shown with tabs). It follows the store: a stored record of another version
// replaces the one shown, as the store holds it. The file viewer also keeps
// the history report of the version that its history navigator shows.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/listenable.h"

namespace tavrix {

class FoldersStore;
class IDatabaseObject;
class MetadataDefinitionsStore;
class RecordStoreBase;
class TavrixFolder;
class ZQMetadataCallbackProviders;

struct ZQRecordViewerServices {
  std::shared_ptr<RecordStoreBase> store{};  // the files or the folders store
  std::shared_ptr<FoldersStore> folders{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
  std::shared_ptr<const ZQMetadataCallbackProviders> providers{};
  bool hasLabelDocuments = false;
};

class ZQRecordViewerModel final : public engine::view::ChangeNotifier {
 public:
  ZQRecordViewerModel(ZQRecordViewerServices services, std::shared_ptr<IDatabaseObject> payload,
                      std::string pushValue = "");
  ~ZQRecordViewerModel() override;

  // Follows the store and, with label documents, looks the root folder up.
  void start();

  const std::shared_ptr<IDatabaseObject>& record() const { return record_; }
  const std::shared_ptr<TavrixFolder>& parent() const { return parent_; }
  bool readOnly() const { return readOnly_; }
  bool busy() const { return busy_; }
  bool withTabs() const { return withTabs_; }
  const std::string& rootFolderName() const { return rootFolderName_; }
  const std::shared_ptr<const nlohmann::ordered_json>& historyReport() const { return historyReport_; }
  bool isFile() const;

  // Told when the root-folder lookup decided on tabs.
  std::function<void(bool withTabs)> onWithTabs{};

  // The history navigator shows another version, with its differences.
  void showVersion(std::shared_ptr<IDatabaseObject> version, std::shared_ptr<const nlohmann::ordered_json> report);

  void dispose() override;

 private:
  engine::async::Future<void> findRoot();
  void storeChanged();

  ZQRecordViewerServices services_;
  std::shared_ptr<IDatabaseObject> record_;
  std::shared_ptr<TavrixFolder> parent_;
  std::shared_ptr<const nlohmann::ordered_json> historyReport_;
  // The version of the newest record the store gave: an older version the
  // history navigator shows is replaced only when a newer one arrives.
  std::int64_t latestVersion_ = 0;
  std::string rootFolderName_;
  bool readOnly_ = false;
  bool busy_ = false;
  bool withTabs_ = false;
  std::uint64_t listener_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
