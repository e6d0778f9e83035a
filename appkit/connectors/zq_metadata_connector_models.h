#pragma once

// The metadata connectors' list of ids: a record's metadataDefinitionIds,
// filled from the definitions that apply to the record's class.
//
// One record (ZQMetadataIdList::forRecord) offers the definitions of the
// record's customer, from a store of the connector's own that is fetched
// when the connector starts and once more half a second later; many records
// (ZQMetadataIdList::forBatch) offer the session's definitions. The
// connectors reach customers, files, folders, users and user groups.

#include <memory>
#include <string>

#include "appkit/connectors/zq_connector_core.h"

namespace tavrix {

class ZQMetadataIdList final : public ZQIdList {
 public:
  static constexpr int kSecondFetchDelay = 500;

  static std::unique_ptr<ZQMetadataIdList> forRecord(ZQConnectorServices services);
  static std::unique_ptr<ZQMetadataIdList> forBatch(ZQConnectorServices services);
  ~ZQMetadataIdList() override;

  // The definitions offered (the connector's own store, before its start:
  // none; the session's for a batch).
  const std::shared_ptr<MetadataDefinitionsStore>& store() const { return store_; }

  std::vector<std::int64_t> ids(const IDatabaseObject& record) const override;
  void setIds(IDatabaseObject& record, std::vector<std::int64_t> ids) const override;
  ZQConnectorEntries entries() const override;
  ZQConnectorEntries entriesFor(EntityClass klass) const override;
  bool loading() const override;
  std::shared_ptr<IDatabaseObject> cached(EntityClass klass, std::int64_t id) const override;
  void start(const IDatabaseObject* record, engine::async::LifetimeGuard& guard,
             std::function<void()> changed) override;
  void dispose() override;
  // The session's definitions for a batch (the connector's own store tells
  // of its changes itself).
  std::shared_ptr<engine::view::Listenable> source() const override;
  bool reportsFailedUnlock() const override { return !ownStore_; }

  // The caption: the class's text around the parameters' label.
  static std::string caption(const ZQConnectorParameters& parameters, const TavrixText& texts);
  // "Add selected fields" / "Remove selected fields".
  static std::string modeText(ZQBatchConnectorRun::Mode mode, const TavrixText& texts);

 private:
  ZQMetadataIdList(ZQConnectorServices services, bool ownStore);

  bool ownStore_;
  std::shared_ptr<MetadataDefinitionsStore> store_;
  std::size_t storeListener_ = 0;
};

}  // namespace tavrix
