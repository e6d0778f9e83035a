#include "applications/admin/slideouts/zq_admin_own_definitions.h"

#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "engine/async/outcome.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

ZQAdminOwnDefinitions::ZQAdminOwnDefinitions(ZQAdminRecordKind kind, const IDatabaseObject& record,
                                                   Client* client, std::shared_ptr<EventBus> bus,
                                                   std::shared_ptr<ZQUserInfoModel> user,
                                                   std::shared_ptr<MetadataDefinitionsStore> session,
                                                   std::function<void()> changed)
    : bus_(std::move(bus)), session_(std::move(session)), changed_(std::move(changed)) {
  const std::int64_t id = record.id.value_or(0);
  const auto effective = user ? user->customerId() : std::nullopt;
  if (kind != ZQAdminRecordKind::customer || id < 1 || effective == id || !client || !bus_) return;
  own_ = std::make_shared<MetadataDefinitionsStore>(*client, *bus_, user, id);
  busy_ = true;
  fetch();
}

ZQAdminOwnDefinitions::~ZQAdminOwnDefinitions() { dispose(); }

std::shared_ptr<MetadataDefinitionsStore> ZQAdminOwnDefinitions::store() const { return own_ ? own_ : session_; }

engine::async::Future<void> ZQAdminOwnDefinitions::fetch() {
  auto fetching = own_->fetch();
  const auto fetched = co_await engine::async::outcomeOf(guard_, fetching);
  // A failed fetch frees the buttons as well: the form shows what it can.
  if (fetched.failed()) ZQErrorHandlingMixin::doReportErrorResult(fetched.failure());
  busy_ = false;
  if (changed_) changed_();
}

void ZQAdminOwnDefinitions::dispose() {
  guard_.dispose();
  if (own_) own_->dispose();
  own_.reset();
  busy_ = false;
}

}  // namespace tavrix
