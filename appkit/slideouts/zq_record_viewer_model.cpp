/*
 * Keeps the record a viewer shows and replaces it whole when the store or the history navigator
 * gives another version, telling the listeners after each replacement. The constructor copies the
 * payload and finds its parent folder; start() then subscribes to the store and may begin the root
 * lookup, so listeners belong between the two. Both dispose() and the destructor end the
 * subscription, whichever comes first.
 */
#include "appkit/slideouts/zq_record_viewer_model.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "appkit/slideouts/zq_slideout_records.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_base_callback_providers.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "engine/async/outcome.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace ea = engine::async;

ZQRecordViewerModel::ZQRecordViewerModel(ZQRecordViewerServices services, std::shared_ptr<IDatabaseObject> payload,
                                         std::string pushValue)
    : services_(std::move(services)), readOnly_(ZQSlideoutRecords::readOnlyOfPushValue(pushValue)) {
  // The definitions below are added to this copy, not to the record the caller passed in.
  record_ = ZQSlideoutRecords::copyOf(*payload);
  if (services_.definitions) {
    if (isFile()) {
      ZQSlideoutRecords::addSystemFieldDefinitions(*record_, *services_.definitions, {"active", "name", "sortKey"});
    } else {
      ZQSlideoutRecords::addSystemFieldDefinitions(*record_, *services_.definitions, {"active", "name"});
    }
  }
  parent_ = ZQSlideoutRecords::parentWithContext(*services_.folders, record_->parentId);
  latestVersion_ = record_->version;
}

ZQRecordViewerModel::~ZQRecordViewerModel() {
  guard_.dispose();
  if (listener_ && services_.store) services_.store->removeChangedListener(listener_);
}

bool ZQRecordViewerModel::isFile() const { return record_->klass() == EntityClass::TavrixFile; }

void ZQRecordViewerModel::start() {
  listener_ = services_.store->addChangedListener([this](std::int64_t, std::int64_t) { storeChanged(); });
  if (services_.hasLabelDocuments && isFile()) findRoot();
}

void ZQRecordViewerModel::storeChanged() {
  if (!record_->id) return;
  auto stored = std::dynamic_pointer_cast<IDatabaseObject>(services_.store->findModelById(*record_->id));
  // Compared with the newest version the store gave, not with the one on screen: with
  // latestVersion_ 5 and version 3 shown from the history, a store change that leaves the record
  // at 5 keeps 3 in view, while 6 replaces it.
  if (!stored || stored->version == latestVersion_) return;
  // A newer version of the record: shown as it is, without the colours of
  // the differences between two older ones.
  latestVersion_ = stored->version;
  record_ = stored;
  historyReport_.reset();
  notifyListeners();
}

ea::Future<void> ZQRecordViewerModel::findRoot() {
  busy_ = true;
  notifyListeners();
  auto finding = services_.folders->findRootForId(record_->parentId.value_or(0));
  const auto found = co_await ea::outcomeOf(guard_, finding);
  // A failed lookup counts as no root: busy_ is still cleared and the listeners told, but
  // onWithTabs is not called.
  const auto root = found.valueOr(nullptr);
  busy_ = false;
  if (root) {
    rootFolderName_ = root->name;
    const auto tabFolders =
        services_.providers ? services_.providers->foldersForFilesWithTabs() : std::vector<std::string>{"DNA"};
    // A file with parent 12 under root 12 gets tabs if that root's name is listed; one in
    // subfolder 15 of the same root does not.
    withTabs_ = record_->parentId && root->id && *record_->parentId == *root->id &&
                std::find(tabFolders.begin(), tabFolders.end(), root->name) != tabFolders.end();
  }
  notifyListeners();
  if (root && onWithTabs) onWithTabs(withTabs_);
}

void ZQRecordViewerModel::showVersion(std::shared_ptr<IDatabaseObject> version,
                                      std::shared_ptr<const nlohmann::ordered_json> report) {
  record_ = std::move(version);
  historyReport_ = std::move(report);
  notifyListeners();
}

void ZQRecordViewerModel::dispose() {
  guard_.dispose();
  if (listener_ && services_.store) services_.store->removeChangedListener(listener_);
  // Zero marks the listener as removed, so the destructor does not remove it again.
  listener_ = 0;
  ChangeNotifier::dispose();
}

}  // namespace tavrix
